#pragma once
// The fulfilment report "Rapporto Ordinato, Confermato, Evaso": every row of the orders (never the
// quotations) of a period, with what was ordered, confirmed and fulfilled and what is still open:
//
//   Val_Conf   TotArt of a confirmed row ("C"), else 0
//   Inev_Conf  Val_Conf - TotArtE of a confirmed row, else 0
//   Inev_Ord   TotArt - TotArtE of a confirmed row, else TotArt (an unconfirmed row counts whole)
//
// The article's description comes from its full key (principal, code, season), so that a code kept in
// several seasons counts once, and a row whose article is no longer in the list is still reported.

#include "orders/OrderCriteria.h"
#include "reports/Report.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace db {
class Database;
}

namespace orders {

struct AgentLetterhead;

enum class FulfilmentRows { All, Confirmed, NotConfirmed };   // "Tutte", "Confermate", "Non Confermate"

struct FulfilmentCriteria {
    OrderCriteria orders;
    FulfilmentRows rows = FulfilmentRows::All;
    bool singleSubAgent = false;   // "SubAgente"; "Agente" covers every order, those of sub-agents too
    QVariant codSubAge;            // the chosen CodSubAgente, null when none
    QString subAgentName;          // its name, for the group header

    // The orders' checks, then "SubAgente" without a sub-agent; "" when valid.
    QString refusal() const;
    // QryEvaso: one line per row, ordered by principal, client, order number, date and article.
    QString sql() const;
    QVariantList params() const;
    // "SubAgente : " and the name, or "Agente titolare".
    QString agentLine() const;
    // "Rapporto Ordinato, Confermato, Evaso : " and the period.
    QString title() const;
};

// Declares Rep_DistintaEvaso (A4 landscape) on the lines of QryEvaso.
void declareDistintaEvaso(reports::Report& r);
// Its texts before printing: the title, the agent line, PrzUn with `priceDecimals` (2 to 4) and the
// agent's letterhead in the page footer.
void applyDistintaEvaso(reports::Report& r, const FulfilmentCriteria& criteria, int priceDecimals, const AgentLetterhead& agent);

// The agent's letterhead from the first row of Rivova (empty without one).
AgentLetterhead loadAgentLetterhead(db::Database& db);

} // namespace orders
