#pragma once
// The printed lists of the monthly ordered value:
// - "Tabulato ordini" (Rep_Qry_FAttOrd_Det, A4): the orders of the period, one line each, grouped by
//   principal, agent or sub-agent and client with their totals, sorted by the group fields in group
//   order so that each group prints once and whole; the agent's letterhead at the foot of every page;
// - "Confronto dati" (Rep_Appo_Scostamento, A4): the deviation table month by month with its totals.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "statistics/FiltroStatOrdini.h"

namespace statistics {

class OrdiniDetReport {
public:
    explicit OrdiniDetReport(db::Database& db);

    // Runs the list of `filtro`'s period; false (nothing to print) when it is empty.
    bool open(const FiltroStatOrdini& filtro);

    db::Dataset rows;
    reports::Report Rep_Qry_FAttOrd_Det;

private:
    void declare();

    db::Database& db_;
};

class ScostamentoReport {
public:
    explicit ScostamentoReport(db::Database& db);

    // Reads Appo_Scostamento; the title names the period and the compare year. False when it is empty.
    bool open(const QDate& start, const QDate& end, const QString& compareYear);

    db::Dataset rows;
    reports::Report Rep_Appo_Scostamento;

private:
    void declare();
};

} // namespace statistics
