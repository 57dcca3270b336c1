#pragma once
// What the client window lends to other windows while it is open: its current client, the queries and
// reports of the client lists and the print kind of the list. Readers take this interface, so that
// they can be tested with a fake.

#include <QtCore/QString>

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace masterdata {

enum class ClientList {
    Elenco_Alfa,       // Rep_Elenco_Alfa over Qry_Ele_Cli
    Elenco_Compatto,   // Rep_Elenco_Compatto over Qry_Ele_Cli
    Ele_Comp_Ord,      // Rep_Ele_Comp_Ord over Qry_Ele_Comp_Ord
};

class ClientWindowView {
public:
    virtual ~ClientWindowView() = default;

    // The current client (tb_Clienti, the source ds_Clienti): IdCliente, RagioneSociale, the whole row.
    // Readers may requery it; it keeps its position.
    virtual db::Dataset& currentClient() = 0;

    // The list queries: a list dialog closes one, sets its statement, and opens it.
    virtual db::Dataset& Qry_Ele_Cli() = 0;
    virtual db::Dataset& Qry_Ele_Comp_Ord() = 0;
    // Empties the work table Appo_Cli_Ordinato.
    virtual void SvuotaAppo_Cli_Ordinato() = 0;

    // The print kind of the next list: 0 plain, 222 clients by ordered amount (active or not).
    virtual int vStampaTag() const = 0;
    virtual void setStampaTag(int tag, bool activeClients = true) = 0;

    // Prints a list over its query (preview); `title` is the title of the compact lists. The print
    // kind returns to 0 afterwards.
    virtual void printList(ClientList list, const QString& title = {}) = 0;

    // The window, as the owner of the windows it opens.
    virtual QWidget* ownerWidget() = 0;
};

// The client window while it is open, else nullptr.
ClientWindowView* openClientWindow(app::TDM_Tarsello& dm);

} // namespace masterdata
