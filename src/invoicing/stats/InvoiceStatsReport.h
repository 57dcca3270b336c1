#pragma once
// "Fatturato e conteggio IVA" (Rep_Qry_FAttOrd_Report): A4, per principal the months of the period with
// the taxable, the VAT, the pension contribution and the withholding, the principal's totals ("TOT.
// Ditta") and the grand totals ("TOT. GENERALE"); the agent's letterhead at the foot of every page.

#include "db/Dataset.h"
#include "invoicing/stats/InvoiceStats.h"
#include "reports/Report.h"

namespace invoicing {

class InvoiceStatsReport {
public:
    explicit InvoiceStatsReport(db::Database& db);

    // Runs the report's query for `options`; false (nothing to print) when it is empty.
    bool open(const InvoiceStatsOptions& options);

    db::Dataset rows;
    reports::Report Rep_Qry_FAttOrd_Report;

private:
    void declare();

    db::Database& db_;
};

} // namespace invoicing
