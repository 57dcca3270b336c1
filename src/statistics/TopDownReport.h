#pragma once
// "Ordinato clienti" (Rep_TopDown, A4): every client with orders in the period, by net ordered value,
// largest first, with the total. The top of the ranking stands out: on the first page, while fewer than
// 22 bands have printed on it (the title and the column titles count), a row's value is on yellow and its
// name on silver; every other row is plain.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "statistics/FiltroStatOrdini.h"

namespace statistics {

class TopDownReport {
public:
    explicit TopDownReport(db::Database& db);

    // The full ranking of clients of the period; false (nothing to print) when it is empty.
    bool open(const StatPeriod& period);

    db::Dataset rows;
    reports::Report Rep_TopDown;

private:
    void declare();

    int bandsOnFirstPage_ = 0;
};

} // namespace statistics
