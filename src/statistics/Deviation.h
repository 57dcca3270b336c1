#pragma once
// The deviation of a period from its compare period, month by month (Appo_Scostamento): the value of
// each month of the current period against the same month of the compare period, the difference and
// the deviation in percent, and the deviation of the whole period.
//
// The percent: (current - compare) / compare x 100; against a compare of 0 it is 100 when the current
// value is not 0 and 0 when both are 0 (1200/1000 -> 20, 800/1000 -> -20, 500/0 -> 100, 0/500 -> -100,
// 0/0 -> 0). The same rule gives the overall deviation from the two totals.

#include "core/Money.h"
#include "statistics/StatMonths.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

namespace db {
class Database;
}

namespace statistics {

double scostamento(core::Money current, core::Money compare);
// The same rule for quantities.
double scostamento(double current, double compare);

// The last run of the monthly statistics that passed its checks with the compare active: what the
// deviation works on.
struct CompareRun {
    QDate start;
    QDate end;
    int compareYear = 0;
    std::vector<StatMonth> current;
    std::vector<StatMonth> compare;   // completed, time order (Appo_Conf)

    int yearsApart() const { return start.year() - compareYear; }
};

struct DeviationRow {
    QString mese;               // the month's label (deviationMonthLabel): "Feb", or "Feb-19"
    int numMese = 0;
    int year = 0;               // the year of the period's month the row stands for
    core::Money corrente;       // FattAnCorrente
    core::Money confronto;      // FattAnConfronto
    core::Money differenza;     // Diff_Fatturato
    double percent = 0;         // Scostamento
};

struct Deviation {
    std::vector<DeviationRow> rows;   // time order
    core::Money totCorrente;
    core::Money totConfronto;
    double overall = 0;
};

// The label of a row of the deviation, in its table, its chart and its printout: the month's
// abbreviation ("Feb") where the period lies within one calendar year; where it spans more, a month can
// come twice, so the label names the year too, as the monthly charts do ("Feb-19").
QString deviationMonthLabel(int year, int month, bool withYear);

// A row per month of the current period; each compare month goes to the month at the same place in the
// current period, which starts `yearsApart` years after the compare period (Feb-18 to Feb-19 for a
// period of 2019 against 2018, also when the period holds a second February), or becomes a row of its
// own, for that month of the period, with a current value of 0. No compare month is dropped or set
// against another. Rows in time order (within one calendar year, month order: every row has the
// period's year); the totals are the sums of the rows.
Deviation deviation(const CompareRun& run);

// Empties Appo_Scostamento and writes the rows, in one transaction, in their order: the windows read them
// back in the order written (rowid).
void storeDeviation(db::Database& db, const Deviation& d);

// "Scostamento complessivo nel periodo : 12,50 %".
QString overallTitle(const Deviation& d);

} // namespace statistics
