#pragma once
// The commission statistics of orders: month by month the net ordered value of a period beside the
// commission earned on it, and the commission list one line per order line, for the agent, for one
// sub-agent or for both together. Only orders count; the commissions are those the order window stored
// on the lines:
//
//   choice            orders          commission of a line
//   Agente            every order     TotProvvAge on a sub-agent's order when not negative, else TotProvv
//   SubAgente         his orders      TotProvv, or TotProvvAge when that is negative
//   AgenteESubAge     every order     TotProvv + TotProvvAge
//
// An order without a sub-agent (NULL, blank or "--") is the agent's own: "Agente" takes its TotProvv.

#include "core/Money.h"
#include "statistics/FiltroStatOrdini.h"

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace statistics {

enum class ProvvChoice { Agente = 0, SubAgente = 1, AgenteESubAge = 2 };

struct StatProvvOptions {
    StatOrdiniOptions base;           // period, principal and client; the sub-agent comes from below
    ProvvChoice choice = ProvvChoice::Agente;
    QString subAgentText;             // RagSoc_SubAge as shown
    QVariant codSubAgente;            // its key; null when no row is chosen
};

struct ProvvMonth {
    QString mese;          // "Feb-19"
    int numMese = 0;
    core::Money fatMensile;
    core::Money provvMensile;
};

struct ProvvMonths {
    std::vector<ProvvMonth> months;
    core::Money totalOrdinato() const;   // to cents
    core::Money totalProvv() const;
};

class StatProvv {
public:
    explicit StatProvv(StatProvvOptions options);

    const StatProvvOptions& options() const { return o_; }
    const FiltroStatOrdini& filtro() const { return filtro_; }

    // The checks of "Esegui" (forList false) or of the list (true): the first failing message or "".
    QString refusal(bool forList) const;

    // The commission of one line, as SQL over RigheOrdine and TestaOrdine.
    QString commissionSql() const;

    // Mese, FatMensile, NumMese, ProvvMensile: one row per month of `period` holding orders, in calendar
    // order.
    StatSql monthlyQuery(const StatPeriod& period) const;
    // The list's rows, in the list's order: IdMand, IdCli, NOrd_Ditta, DataOrd, CodArt, DesArticolo, Qta,
    // PrzUn, Ditta, Cliente, UM, TArticolo, Provvigione. A line whose article left the price list keeps its
    // code, with an empty description.
    StatSql distintaQuery() const;

    // The chart's title: "Ditta : ...", "Cliente : ...", "SubAgente : ...", then "Periodo : <start> -
    // <end> Tot. ordinato : € 1.234,56 - Tot. Provv. : € 12,34".
    QStringList titleLines(const ProvvMonths& result) const;
    // The list's label of whose commission: "Agente titolare", "SubAgente : <name>", "Agente titolare e
    // SubRivova ".
    QString commissionLabel() const;

private:
    StatProvvOptions o_;
    FiltroStatOrdini filtro_;
};

// The months of the period, read a calendar year at a time (a month never spans two years): `progress`
// hears (years read, years) after each.
ProvvMonths provvMonths(db::Database& db, const StatProvv& stat, const std::function<void(int done, int total)>& progress = {});

} // namespace statistics
