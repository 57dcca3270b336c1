#pragma once
// "Distinta provvigioni" (Rep_Distinta, A4): the commission list of a period, one line per order line
// with its value and its commission, grouped by principal, client, order number and date with the
// order's partial totals, the general totals at the end and the agent's letterhead at the foot.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "statistics/StatProvv.h"

namespace statistics {

class DistintaReport {
public:
    explicit DistintaReport(db::Database& db);

    // Runs the list of `stat`; false (nothing to print) when it is empty.
    bool open(const StatProvv& stat);

    db::Dataset rows;
    reports::Report Rep_Distinta;

private:
    void declare();

    db::Database& db_;
};

} // namespace statistics
