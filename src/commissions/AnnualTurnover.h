#pragma once
// "Prospetto Annuale Fatturato Clienti": per client, the taxable goods amount (ImpVel) of each month of
// a calendar year, the year's total, the previous year's total and the difference, from the velina
// rows of the print panel's choices with the period replaced by each whole year. Months are those of
// the velina's date, whatever date the period applied to; clients are told apart by their key and
// printed by name.
//
// The work tables Appo_Piv_AC (the year's rows), Appo_Piv_AP (the previous year's) and Appo_Piv_Tot
// (one row per client, in name order) are emptied and refilled in one transaction; a year without rows
// leaves them as they were.

#include "commissions/VelinaRowQuery.h"
#include "core/Money.h"
#include "db/Dataset.h"
#include "reports/Report.h"

#include <array>
#include <vector>

namespace commissions {

struct TurnoverRow {
    qint64 idCli = 0;
    QString cliente;
    std::array<core::Money, 12> months{};   // January to December of the year
    core::Money totAC;                      // the year
    core::Money totAP;                      // the previous year
    core::Money scost;                      // totAC - totAP
};

// Fills the work tables for `year` and returns the rows of Appo_Piv_Tot; empty (tables untouched)
// when the year has no row.
std::vector<TurnoverRow> fillAnnualTurnover(db::Database& db, const VelinaRowOptions& options, int year);

// The line under "Agente/Ditta :": "Agente : " + the sub-agent combo's text (nothing without one),
// " - ", "Ditta : " + the principal's name or "Tutte".
QString turnoverSelectionLine(const QString& subAgentText, bool singlePrincipal, const QString& principalName);

// Rep_Piv_Tot over Appo_Piv_Tot: landscape, one line per client, whole euros, a negative difference in red.
class AnnualTurnoverReport {
public:
    explicit AnnualTurnoverReport(db::Database& db);

    // Reads Appo_Piv_Tot and sets the title of `year` and the selection line.
    void open(int year, const QString& selectionLine);

    db::Dataset rows;
    reports::Report report;

private:
    void declare();
};

} // namespace commissions
