#pragma once
// What other windows read of orders: an order by its key CodOrd (the principal, client and number
// repeat across years, so they never identify an order), and the order window's current order and
// row sink while it is open.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Database;
class Dataset;
}

namespace masterdata {

class OrderRowSink;

// An order with its principal and client as the windows that open or read it need them.
struct OrderRef {
    qint64 codOrd = 0;
    qint64 idMand = 0;        // MandanteIdmand
    qint64 idCli = 0;         // ClienteIdCliente
    QString principalName;    // the principal's RagioneSociale, "" when the order has none
    QString clientName;       // the client's RagioneSociale, "" when the order has none
    int number = 0;           // NOrd_Ditta
    QDate date;               // DataOrd
    bool quotation = false;   // FlagPreventivo "P"
};

// The order of key `codOrd`; none when there is no such order.
std::optional<OrderRef> orderByKey(db::Database& db, qint64 codOrd);

// The current header of an order window's TestaOrdine (none when it has no current header).
std::optional<OrderRef> currentOrder(db::Database& db, db::Dataset& headers);

// Moves the window's TestaOrdine onto the order of key `codOrd`; false when it is not there.
bool positionOnOrder(db::Dataset& headers, qint64 codOrd);

// What the order window lends while it is open: its current order (none while it has none or is
// making a new one; the principal and client names of the veline panel come from it), the sink of its
// rows, and itself as the owner of the windows it opens. An opener that shows one order moves the
// window there with showOrder, which finds also the orders the window has not read yet.
class OrderWindowView {
public:
    virtual ~OrderWindowView() = default;
    virtual std::optional<OrderRef> currentOrderRef() = 0;
    virtual bool showOrder(qint64 codOrd) = 0;
    virtual OrderRowSink& rowSink() = 0;
    virtual QWidget* ownerWidget() = 0;
};

// The order window (TOrdini) while it is open, else nullptr.
OrderWindowView* openOrderWindow(app::TDM_Tarsello& dm);

} // namespace masterdata
