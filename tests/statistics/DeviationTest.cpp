#include "StatFixture.h"
#include "statistics/Deviation.h"

#include <gtest/gtest.h>

using core::Money;
using statistics::StatMonth;
using testing_support::StatFixture;

namespace {

// "Gen-19": January 2019.
StatMonth month(const char* mese, int num, int value)
{
    const QString label = QString::fromUtf8(mese);
    return {label, num, Money::fromInt(value), 1, 2000 + label.right(2).toInt()};
}

} // namespace

// The percent of a month: 0 against 0 is 0, a value against 0 is 100, else the change over the compare.
TEST(Deviation, PercentOfAMonth)
{
    struct Case {
        int current, compare;
        double percent;
    };
    const Case cases[] = {{1200, 1000, 20}, {800, 1000, -20}, {0, 500, -100}, {500, 0, 100}, {0, 0, 0}, {-50, 0, 100}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(statistics::scostamento(Money::fromInt(c.current), Money::fromInt(c.compare)), c.percent)
            << c.current << "/" << c.compare;
}

// A period over a year against a compare period two years earlier: two Januaries are two rows and the
// compare January goes to the one at its place (the first); a compare month whose place in the period
// holds no orders becomes a row of its own for that month of the period; the period spans two calendar
// years, so every row names its year and the rows go in time order. The totals are those of the rows,
// the overall deviation follows the same rule, and the table is stored in the rows' order.
TEST(Deviation, MergesTheMonthsAndStoresThem)
{
    StatFixture f;
    const statistics::Deviation d = statistics::deviation(
        {QDate(2019, 1, 1), QDate(2020, 3, 31), 2017,
         {month("Gen-19", 1, 1200), month("Feb-19", 2, 800), month("Gen-20", 1, 0), month("Mar-20", 3, 0)},
         {month("Gen-17", 1, 1000), month("Feb-17", 2, 1000), month("Mar-17", 3, 0), month("Apr-17", 4, 500)}});
    QStringList rows;
    for (const statistics::DeviationRow& r : d.rows)
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(r.mese).arg(r.corrente.toDouble()).arg(r.confronto.toDouble()).arg(r.differenza.toDouble()).arg(r.percent);
    EXPECT_EQ(rows, QStringList({"Gen-19 1200 1000 200 20", "Feb-19 800 1000 -200 -20", "Mar-19 0 0 0 0", "Apr-19 0 500 -500 -100",
                                 "Gen-20 0 0 0 0", "Mar-20 0 0 0 0"}));
    EXPECT_EQ(d.totCorrente, Money::fromInt(2000));
    EXPECT_EQ(d.totConfronto, Money::fromInt(2500));
    EXPECT_DOUBLE_EQ(d.overall, -20);
    EXPECT_EQ(statistics::overallTitle(d), QStringLiteral("Scostamento complessivo nel periodo : -20,00 %"));

    statistics::storeDeviation(f.db(), d);
    statistics::storeDeviation(f.db(), d);   // emptied before each filling
    const db::QueryResult stored = f.db().query(
        QStringLiteral("SELECT Mese, FattAnCorrente, Scostamento FROM Appo_Scostamento ORDER BY rowid"));
    ASSERT_EQ(stored.rows.size(), 6u);
    EXPECT_EQ(stored.rows.at(3).at(0).toString(), QStringLiteral("Apr-19"));
    EXPECT_DOUBLE_EQ(stored.rows.at(3).at(2).toDouble(), -100);
    EXPECT_EQ(stored.rows.at(5).at(0).toString(), QStringLiteral("Mar-20"));

    // Within one calendar year the months alone. Nothing in either period: 0 overall; a compare year
    // without orders: 100 everywhere.
    const QDate start(2019, 1, 1), end(2019, 12, 31);
    EXPECT_DOUBLE_EQ(statistics::deviation({start, end, 2018, {month("Gen-19", 1, 0)}, {month("Gen-18", 1, 0)}}).overall, 0);
    const statistics::Deviation none = statistics::deviation(
        {start, end, 2018, {month("Gen-19", 1, 5), month("Feb-19", 2, 7)}, {month("Gen-18", 1, 0), month("Feb-18", 2, 0)}});
    EXPECT_EQ(none.rows.at(0).mese, QStringLiteral("Gen"));
    EXPECT_EQ(none.rows.at(1).mese, QStringLiteral("Feb"));
    EXPECT_DOUBLE_EQ(none.rows.at(0).percent, 100);
    EXPECT_DOUBLE_EQ(none.rows.at(1).percent, 100);
    EXPECT_DOUBLE_EQ(none.overall, 100);
}
