#pragma once
// What the client-list dialogs need of the client window: its list reports, printed on a statement
// the dialog composed, with the title the dialog chose. The client window keeps the reports (their
// previews stay open after a dialog closes).

#include "masterdata/ClientLists.h"

#include <QtCore/QString>

class QWidget;

namespace masterdata {

class ClientListPrinter {
public:
    virtual ~ClientListPrinter() = default;
    // The full list of clients (one block per client).
    virtual void printList(const lists::ListQuery& query, const QString& title) = 0;
    // The compact list: name, composed address, zone, phones.
    virtual void printCompact(const lists::ListQuery& query, const QString& title) = 0;
    // The compact list with the last order of each client (the work table Appo_Ult_Ord_Cli).
    virtual void printLastOrders(const QString& title) = 0;
    // The compact list with last year's and this year's ordered amount (Appo_Cli_Ordinato).
    virtual void printYearComparison(const lists::ListQuery& query, const QString& title) = 0;
};

} // namespace masterdata
