/*
 * Checks the generator that fills a test database with clients, principals and years of orders. A
 * small fixed set of options gives 2 years of 40 orders with 4 rows each. One test counts what was
 * written and checks the numbering per principal and the row numbers, then saves every header
 * through the order model to show the stored totals match what the model computes. A second test
 * fills two separate contexts with the same options and compares a text dump of all their orders,
 * so equal options must give equal orders.
 */
#include "clientbase/ClientBase.h"
#include "common/TestContext.h"
#include "db/Database.h"
#include "orderbase/OrderBase.h"
#include "orders/OrderModel.h"
#include "principalbase/PrincipalBase.h"

#include <gtest/gtest.h>

namespace {

// The counts asserted below follow from these values: 2 years × 40 orders gives 80 headers and a
// progressive of 80, and 80 × 4 rows gives 320 rows.
orderbase::Options smallBase()
{
    orderbase::Options o;
    o.years = 2;
    o.ordersPerYear = 40;
    o.rowsPerOrder = 4;
    return o;
}

// Both tests fill their bases through this one function, so two bases filled by it can be compared
// directly.
void fill(db::Database& db)
{
    clientbase::fillClientBase(db, 30);
    principalbase::fillPrincipalBase(db, {4, 80, 20});
    orderbase::fillOrderBase(db, smallBase());
}

// Everything the generator wrote, as one text.
QString contents(db::Database& db)
{
    QStringList lines;
    // Rows are ordered by PrgRiga so both dumps list them in the same sequence. Each row becomes
    // its columns joined by '|', and the rows are joined by newlines.
    db.forEach(QStringLiteral("SELECT TestaOrdine.CodOrd, DataOrd, TestaOrdine.IdMand, IdCli, NOrd_Ditta, FlagPreventivo, CodSubAge, Sc1Cli, "
                              "P_SCFin, CodArt, Qta, TotArt, TotProvv, TotProvvAge, UniRiga "
                              "FROM TestaOrdine JOIN RigheOrdine ON RigheOrdine.CodOrd = TestaOrdine.CodOrd ORDER BY PrgRiga"),
               {}, [&lines](const db::Statement& st) {
                   QStringList values;
                   for (int i = 0; i < st.columnCount(); ++i)
                       values << st.value(i).toString();
                   lines << values.join(u'|');
                   return true;
               });
    return lines.join(u'\n');
}

TEST(OrderBase, YearsOfNumberedOrdersWithTheModelsTotals)
{
    testing_support::TestContext c;
    c.connected();
    fill(c.db());
    db::Database& db = c.db();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM TestaOrdine")).toInt(), 80);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM RigheOrdine")).toInt(), 320);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 80);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT Count(*) FROM TestaOrdine WHERE FlagPreventivo = 'P'")).toInt(), 0);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT Count(*) FROM TestaOrdine WHERE CodSubAge IS NOT NULL")).toInt(), 0);
    // Numbers 1..n per principal and year, in date order; a row number of its own in every order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM (SELECT IdMand, substr(DataOrd, 1, 4) AS y, Count(*) AS n, Max(NOrd_Ditta) AS top, "
                                       "Count(DISTINCT NOrd_Ditta) AS d FROM TestaOrdine GROUP BY IdMand, y) WHERE n <> top OR n <> d"))
                  .toInt(),
              0);
    // Within each order the UniRiga values must all differ, and none may be zero.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM (SELECT CodOrd FROM RigheOrdine GROUP BY CodOrd "
                                       "HAVING Count(DISTINCT UniRiga) <> Count(*) OR Min(UniRiga) = 0)"))
                  .toInt(),
              0);

    // Saving every header through the model recomputes the rows to the totals already stored.
    const QString totals = QStringLiteral("SELECT Sum(TotArt), Sum(TotArtIvato), Sum(TotAccisaArtIvato), Sum(TotProvv), Sum(TotProvvAge), "
                                          "Sum(TotArtE), Sum(TotProvvE), Sum(TotProvvEAge) FROM RigheOrdine");
    // The eight sums are read before any save so they can be compared column by column afterwards.
    // A mismatch reports the index of its column.
    const QVariantList before = db.query(totals).rows.at(0);
    orders::OrderModel model(db, c.clock, *c.random);
    // Keys are gathered first, and the saves run only after the scan of TestaOrdine has finished.
    std::vector<qint64> keys;
    db.forEach(QStringLiteral("SELECT CodOrd FROM TestaOrdine"), {}, [&keys](const db::Statement& st) {
        keys.push_back(st.value(0).toLongLong());
        return true;
    });
    for (const qint64 key : keys)
        ASSERT_TRUE(model.saveHeader(key).saved());
    const QVariantList after = db.query(totals).rows.at(0);
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(core::Money::fromDb(before.at(i)), core::Money::fromDb(after.at(i))) << i;
}

TEST(OrderBase, SameOptionsSameOrders)
{
    testing_support::TestContext first;
    testing_support::TestContext second;
    first.connected();
    second.connected();
    fill(first.db());
    fill(second.db());
    // Each context has a database of its own, so equal dumps show that the same options produced
    // the same orders.
    EXPECT_EQ(contents(first.db()), contents(second.db()));
}

} // namespace
