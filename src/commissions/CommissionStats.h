#pragma once
// "Statistiche Veline - Provvigioni": month by month on the due date, what the veline of the chosen rows
// are worth (FatMensile, the taxable ImpVel), what has been paid on them without VAT and grossed up before
// the financial discount (SaldMensile: ImpVelSaldato x 100 / (100 + AliIva) x 100 / (100 - ScFin)) and the
// commission they carry (ProvvMensile). The rows are those of the velina-row query, with this window's
// own reading of the sub-agent choice:
//   "Tutti"              every velina, agent + sub-agent commission
//   "Agente"             every velina (sub-agents' too), the agent's share only
//   "Tutti i SubRivova"  veline of any sub-agent, the sub-agent's share
//   a sub-agent          that sub-agent's veline, his share
// A missing VAT rate or amount counts as 0. A row with a financial discount of 100 % has no paid base: it
// stays out of SaldMensile and is counted in `rowsWithoutPaidBase` so that the window can say so.
//
// The commissions list ("Distinta Provvigioni") has one line per velina and due date with the commission
// summed, in date, principal and client order.

#include "commissions/VelinaRowQuery.h"
#include "core/Money.h"
#include "db/Dataset.h"
#include "reports/Report.h"

#include <vector>

namespace commissions {

struct MonthlyCommission {
    QString mese;        // "Gen-19", "-" for rows without a due date
    QVariant numMese;    // 1-12, null for "-"
    double fatMensile = 0;
    double saldMensile = 0;
    double provvMensile = 0;
};

struct CommissionStats {
    std::vector<MonthlyCommission> months;   // in calendar order, only months holding rows
    int rowsWithoutPaidBase = 0;             // rows left out of SaldMensile (financial discount 100 %)

    // The sum of FatMensile, rounded to cents half away from zero.
    core::Money total() const;
};

// The checks of this window, in order: the period, the principal, the client, the sub-agent.
QString commissionStatsRefusal(const VelinaRowOptions& options);

// The monthly buckets of `options` (period on the velina or the due date, principal, client, sub-agent).
CommissionStats commissionStats(db::Database& db, const VelinaRowOptions& options);

// The chart's subtitle: " Impon. Tot. per data Doc. : € 1.234,50 - Agente e SubRivova ".
QString commissionStatsSubtitle(VelinaDate date, const FiltroSubAgente& subAgent, core::Money total);

// The commissions list: IdMand, IdCli, DataVelina, NumVelina, DataScad, TotProvvl, Flag_Provv_Pag, Ditta,
// Cliente, CodSubAge.
VelinaRowQuery commissionsListQuery(const VelinaRowOptions& options);

// Rep_DistintaProvvPag: A4, one line per velina and due date, the commission total at the end.
class CommissionsListReport {
public:
    explicit CommissionsListReport(db::Database& db);

    // Runs the list of `options`; false (nothing to print) when it is empty.
    bool open(const VelinaRowOptions& options);

    db::Dataset rows;
    reports::Report report;

private:
    void declare();
};

} // namespace commissions
