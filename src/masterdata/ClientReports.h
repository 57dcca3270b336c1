#pragma once
// The printed documents of the client window: the client card, the principals the client ordered
// from, and the client lists (full, compact, compact with the ordered amounts of two years).

#include "db/Dataset.h"
#include "reports/Report.h"

namespace masterdata {

class ClientReports {
public:
    // `client` is the window's current client.
    ClientReports(db::Database& db, db::Dataset& client);

    // The card of the current client, with its codes per principal, places and contacts.
    reports::Report Rep_Cliente{QStringLiteral("Scheda Cliente")};
    // Totals ordered and commissions per principal of the current client.
    reports::Report Rep_DitteUtilizzate{QStringLiteral("Elenco Ditte Utilizzate")};
    // The lists over Qry_Ele_Cli (full and compact) and over Qry_Ele_Comp_Ord.
    reports::Report Rep_Elenco_Alfa{QStringLiteral("Elenco Clienti")};
    reports::Report Rep_Elenco_Compatto{QStringLiteral("Elenco Clienti")};
    reports::Report Rep_Ele_Comp_Ord{QStringLiteral("Elenco Clienti")};
    // The compact list with the last order of each client, over Qry_Ult_Ord_Cli (Appo_Ult_Ord_Cli).
    reports::Report Rep_Elenco_Compatto_UO{QStringLiteral("Elenco Clienti")};

    db::Dataset QryDitteUtilizzate;
    db::Dataset Qry_Ele_Cli;
    db::Dataset Qry_Ele_Comp_Ord;
    db::Dataset Qry_Ult_Ord_Cli;

    // The titles the lists print until they are set again.
    void setListTitle(const QString& title);
    void setCompactTitle(const QString& title);

private:
    void declareCard();
    void declareDitteUtilizzate();
    void declareElencoAlfa();
    void declareCompatto();
    void declareCompOrd();
    void declareCompattoUltOrd();
    void fillCardLines();

    db::Database& db_;
    db::Dataset& client_;
    db::Dataset cardLines_;   // the three lists of the card, one section each
    QString listTitle_ = QStringLiteral("Elenco Clienti");
    QString compactTitle_ = QStringLiteral("Elenco Clienti");
};

} // namespace masterdata
