/*
 * Tests the SQL fragments from db/MonthBucket that give a date column a month label, month number
 * and grouping key, and checks that monthBucketLabel in C++ gives the same label as the SQL. The
 * queries are built by joining the fragments around the column "Q7.D" of a subquery, so they must
 * accept a qualified column. In the expected values a label is a month abbreviation, a dash and a
 * two-digit year ("Gen-20"), and a missing date is "-" with a null month number.
 */
#include "common/TestDatabase.h"
#include "db/MonthBucket.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// The buckets of every row of T, as "label/number" in query order.
QStringList buckets(testing_support::TestDatabase& t)
{
    const QString col = QStringLiteral("Q7.D");
    // Grouping and ordering by monthGroupSql sorts by year, then month: "Dic-19" comes before
    // "Gen-20", and January 2019 and January 2020 stay two rows.
    const db::QueryResult r = t->query(QStringLiteral("SELECT ") + db::monthLabelSql(col) + QStringLiteral(" AS Mese, Sum(Q7.V), ")
                                       + db::monthNumberSql(col) + QStringLiteral(" AS NumMese FROM (SELECT D, V FROM T) Q7 GROUP BY ")
                                       + db::monthGroupSql(col) + QStringLiteral(" ORDER BY ") + db::monthGroupSql(col));
    QStringList out;
    for (const QVariantList& row : r.rows)
        out << row.at(0).toString() + QLatin1Char('/') + (row.at(2).isNull() ? QStringLiteral("null") : row.at(2).toString())
                   + QLatin1Char('=') + row.at(1).toString();
    return out;
}

} // namespace

TEST(MonthBucket, LabelsNumbersGroupingAndOrder)
{
    struct Case {
        const char* name;
        QStringList dates;
        QStringList expected;
    };
    // In "missing date first" the NULL date forms its own group, sorted before every real month;
    // "nothing" checks that an empty table yields no rows.
    const Case cases[] = {
        {"year change", {"2019-11-15", "2019-11-30", "2019-12-01", "2020-01-31", "2020-02-10"},
         {"Nov-19/11=2", "Dic-19/12=1", "Gen-20/1=1", "Feb-20/2=1"}},
        {"gaps are not padded", {"2019-06-01", "2019-03-10"}, {"Mar-19/3=1", "Giu-19/6=1"}},
        {"same month of two years", {"2020-01-05", "2019-01-05", "2005-12-31"}, {"Dic-05/12=1", "Gen-19/1=1", "Gen-20/1=1"}},
        {"missing date first", {"2019-04-01", "", "2019-01-01"}, {"-/null=1", "Gen-19/1=1", "Apr-19/4=1"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        testing_support::TestDatabase t;
        t->exec(QStringLiteral("CREATE TABLE T (D TEXT, V INTEGER)"));
        for (const QString& d : c.dates)
            t->exec(QStringLiteral("INSERT INTO T (D, V) VALUES (?, 1)"), {d.isEmpty() ? QVariant() : QVariant(d)});
        EXPECT_EQ(buckets(t), c.expected) << c.name;
    }
}

TEST(MonthBucket, CodeLabelMatchesTheQuery)
{
    testing_support::TestDatabase t;
    t->exec(QStringLiteral("CREATE TABLE T (D TEXT)"));
    // Day 28 exists in every month, so each month of 2019 gets a valid QDate.
    for (int m = 1; m <= 12; ++m) {
        const QDate d(2019, m, 28);
        t->exec(QStringLiteral("DELETE FROM T"));
        t->exec(QStringLiteral("INSERT INTO T (D) VALUES (?)"), {d.toString(Qt::ISODate)});
        EXPECT_EQ(db::monthBucketLabel(d), t->scalar(QStringLiteral("SELECT ") + db::monthLabelSql(QStringLiteral("D")) + QStringLiteral(" FROM T")).toString());
    }
    EXPECT_EQ(db::monthBucketLabel(QDate(2005, 12, 1)), QStringLiteral("Dic-05"));
    // An invalid QDate gives "-", the same label the SQL gives a null date.
    EXPECT_EQ(db::monthBucketLabel(QDate()), QStringLiteral("-"));
}

TEST(MonthBucket, YearlessLabelGroupsAndOrdersByMonthNumber)
{
    testing_support::TestDatabase t;
    t->exec(QStringLiteral("CREATE TABLE T (D TEXT, V INTEGER)"));
    // "2019-03-31 18:30:00" still lands in March (Mar/3=2), so a time after the date does not
    // change the bucket.
    for (const char* d : {"2019-12-01", "2019-03-31 18:30:00", "2019-03-01", "2019-06-15", "2019-01-02"})
        t->exec(QStringLiteral("INSERT INTO T (D, V) VALUES (?, 1)"), {QString::fromLatin1(d)});
    const QString col = QStringLiteral("Q7.D");
    const QString label = db::monthShortLabelSql(col);
    const QString number = db::monthNumberSql(col);
    const db::QueryResult r = t->query(QStringLiteral("SELECT ") + label + QStringLiteral(" AS Mese, Sum(Q7.V), ") + number
                                       + QStringLiteral(" AS NumMese FROM (SELECT D, V FROM T) Q7 GROUP BY ") + label + QStringLiteral(", ")
                                       + number + QStringLiteral(" ORDER BY ") + number);
    QStringList got;
    for (const QVariantList& row : r.rows)
        got << row.at(0).toString() + QLatin1Char('/') + row.at(2).toString() + QLatin1Char('=') + row.at(1).toString();
    EXPECT_EQ(got, (QStringList{QStringLiteral("Gen/1=1"), QStringLiteral("Mar/3=2"), QStringLiteral("Giu/6=1"), QStringLiteral("Dic/12=1")}));
    // For a NULL date the yearless label converts to an empty string, not "-".
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT ") + db::monthShortLabelSql(QStringLiteral("NULL"))).toString(), QString());
}
