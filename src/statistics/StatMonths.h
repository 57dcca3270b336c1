#pragma once
// The monthly ordered value of the order statistics: one row per month holding orders (the buckets of every
// monthly chart: label Mese "Feb-19", NumMese 1-12, FatMensile, and the distinct orders of the month),
// the compare year's months completed with the months of the current period they lack, and the title
// lines of the monthly charts.

#include "core/Money.h"
#include "statistics/FiltroStatOrdini.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace statistics {

struct StatMonth {
    QString mese;          // "Feb-19"
    int numMese = 0;       // 1-12
    core::Money fatMensile;
    int nrOrdini = 0;      // distinct orders of the month
    int year = 0;          // the calendar year of the month
};

struct MonthlyOrders {
    std::vector<StatMonth> months;   // calendar order

    core::Money total() const;   // the sum of FatMensile, to cents
    int orders() const;          // "Nr. Ordini": distinct orders of the period
};

MonthlyOrders monthlyOrders(db::Database& db, const FiltroStatOrdini& filtro, const StatPeriod& period);

// Months in time order: by year, then month (a month's row of the statistics, with its year and NumMese).
template <typename Month> bool timeOrder(const Month& a, const Month& b)
{
    return std::pair(a.year, a.numMese) < std::pair(b.year, b.numMese);
}

// The compare months in time order (which is NumMese order within one calendar year), with a row of 0
// for every month of `current` that they lack, labelled with the year that month has in the compare
// period ("Mar-18"). The current result is never completed.
std::vector<StatMonth> completeCompare(const std::vector<StatMonth>& current, std::vector<StatMonth> compare,
                                       const StatPeriod& comparePeriod);

// Appo_Conf holds the compare months of the last run with the compare: emptied and refilled in one
// transaction.
void storeCompareMonths(db::Database& db, const std::vector<StatMonth>& compare);

// The chart's title: "Ditta : ..." (one principal), "Cliente : ..." (one client), "Periodo : <start> -
// <end> Tot. Ordinato : € 1.234,56 (Nr. Ordini : 3 )", "Stagione : ..." (one season). `start` and `end`
// are written by the caller: dd/mm/yyyy for the period, d/m/yyyy for the compare period.
QStringList titleLines(const StatOrdiniOptions& options, const QString& start, const QString& end, core::Money total, int orders);
QStringList titleLines(const StatOrdiniOptions& options, const StatPeriod& period, const MonthlyOrders& result);
QStringList compareTitleLines(const StatOrdiniOptions& options, const StatPeriod& comparePeriod, const MonthlyOrders& result);

} // namespace statistics
