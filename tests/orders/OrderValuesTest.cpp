/*
 * Checks that the C++ functions for an order's net, VAT-inclusive and article totals give the same
 * money as the SQL fragments that lists and statistics sum, and that orderTotals builds the footer
 * values from the stored rows. Rows are written straight into RigheOrdine with their stored totals
 * already set, and no window is involved. The same rows are then summed by SQL through a join with
 * TestaOrdine, which supplies the header discounts. Each C++ result is compared with its SQL
 * result for single rows, for a mixed order, and for the footers at four and two decimals.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderTotals.h"

using core::Money;
using orders_test::money;
using masterdata::OrderDiscounts;
using masterdata::OrderRowValues;

namespace {

// Adds two helpers to the order fixture: storedRow, which writes rows with chosen totals, and
// bySql, which reads back the three SQL sums of one order.
class OrderValues : public orders_test::OrderFixture {
protected:
    // A row with the stored totals given, written as an import would write it.
    void storedRow(qint64 codOrd, const OrderRowValues& r, double qta = 1, const char* provv = "0")
    {
        // FlagSC is 'S' for a row that takes the client discounts and 'N' for a net row. Every row
        // gets the article 'A'. The commission is passed as text so that money() can parse values
        // with four decimals, such as "7.2049".
        db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Qta, FlagSC, TotArt, TotAccisaArt, TotArtIvato, "
                                 "TotAccisaArtIvato, TotProvv) VALUES (?, ?, 'A', ?, ?, ?, ?, ?, ?, ?)"),
                  {codOrd, idMand, qta, r.clientDiscounts ? QStringLiteral("S") : QStringLiteral("N"), r.totArt.toDb(),
                   r.totAccisaArt.toDb(), r.totArtIvato.toDb(), r.totAccisaArtIvato.toDb(), money(provv).toDb()});
    }

    // The three values of the order by SQL, as every list and statistic sums them.
    struct Sums {
        // netto is the net value, ivato is the VAT-inclusive one, and articoli is the articles'
        // value; bySql fills them in that order.
        Money netto, ivato, articoli;
    };
    Sums bySql(qint64 codOrd)
    {
        // The row expressions are summed over the join with TestaOrdine, because the discounts
        // they apply are columns of the header and not of the row.
        const db::QueryResult r = db().query(
            QStringLiteral("SELECT Sum(") + masterdata::nettoRigaOrdineSql() + QStringLiteral("), Sum(") + masterdata::nettoRigaOrdineIvatoSql()
                + QStringLiteral("), Sum(") + masterdata::totaliArticoliRowSql()
                + QStringLiteral(") FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                                 "WHERE TestaOrdine.CodOrd = ?"),
            {codOrd});
        // The query returns one row holding the three sums in the same order as the Sums fields.
        return {Money::fromDb(r.rows.at(0).at(0)), Money::fromDb(r.rows.at(0).at(1)), Money::fromDb(r.rows.at(0).at(2))};
    }
};

// Each case checks one row twice: the C++ functions against the expected money, and the SQL sums
// of the same stored row against the same money.
TEST_F(OrderValues, NetValuesOfARowInCppAndSql)
{
    struct Case {
        bool clientDiscounts;
        const char* netto;
        const char* articoli;
    };
    // Header Sc1Cli 10, P_SCFin 2; the row TotArt 100 with excise 10: 90 x 0.9 x 0.98 + 10 and 90 x 0.9;
    // a net row takes the financial discount only: 90 x 0.98 + 10 and 90.
    for (const Case& k : {Case{true, "89.38", "81"}, Case{false, "98.20", "90"}}) {
        SCOPED_TRACE(k.clientDiscounts);
        // Each case creates its own order, so bySql sums only that case's row.
        const qint64 codOrd = order(k.clientDiscounts ? 1 : 2, {{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Sc2Cli"), 0},
                                                               {QStringLiteral("Sc3Cli"), 0}, {QStringLiteral("P_SCFin"), 2},
                                                               {QStringLiteral("D_SCFin"), QStringLiteral("Rimessa diretta")}});
        const OrderRowValues row{money("100"), money("10"), money("122"), money("12.20"), k.clientDiscounts};
        storedRow(codOrd, row);
        // These are the discounts written into the header above, in the order Sc1Cli, Sc2Cli,
        // Sc3Cli, P_SCFin, so the C++ side and the SQL side see the same percents.
        const OrderDiscounts header{10, 0, 0, 2};
        // The C++ row functions return a double, which is turned into Money so that the comparison
        // happens at Money precision.
        EXPECT_EQ(Money::fromDouble(masterdata::nettoRigaOrdine(row, header)), money(k.netto));
        EXPECT_EQ(Money::fromDouble(masterdata::totaliArticoliRow(row, header)), money(k.articoli));
        EXPECT_EQ(bySql(codOrd).netto, money(k.netto));
        EXPECT_EQ(bySql(codOrd).articoli, money(k.articoli));
    }
}

// This order mixes fractional discounts, four-decimal totals, a row of 0.0001, a negative row with
// negative excise, and a net row with excise, so any difference between C++ and SQL rounding shows
// up in the sums.
TEST_F(OrderValues, SumsInCppEqualTheSqlOnAMixedOrder)
{
    const qint64 codOrd = order(1, {{QStringLiteral("Sc1Cli"), 12.5}, {QStringLiteral("Sc2Cli"), 3}, {QStringLiteral("Sc3Cli"), 1.5},
                                    {QStringLiteral("P_SCFin"), 2.5}, {QStringLiteral("D_SCFin"), QStringLiteral("Anticipato")}});
    const std::vector<OrderRowValues> rows{{money("27.4459"), money("1.5"), money("33.48"), money("1.83"), true},
                                           {money("1234.5678"), money("0"), money("1506.17"), money("0"), true},
                                           {money("0.0001"), money("0"), money("0"), money("0"), false},
                                           {money("-15.25"), money("-0.75"), money("-18.61"), money("-0.92"), true},
                                           {money("999.9999"), money("120.3333"), money("1099.99"), money("132.37"), false}};
    for (const OrderRowValues& r : rows)
        storedRow(codOrd, r);
    const OrderDiscounts header{12.5, 3, 1.5, 2.5};
    const Sums sql = bySql(codOrd);
    // The C++ sums take the same vector that was stored, so the two sides differ only in how they
    // compute.
    EXPECT_EQ(masterdata::totaleNettoOrdine(rows, header), sql.netto);
    EXPECT_EQ(masterdata::totaleNettoOrdineIvato(rows, header), sql.ivato);
    EXPECT_EQ(masterdata::totaliArticoli(rows, header), sql.articoli);
    // The net total and the articles' total must differ here, so the test cannot pass if both
    // paths compute the same expression.
    EXPECT_NE(sql.netto, sql.articoli);
}

TEST_F(OrderValues, FootersOfAnOrder)
{
    const qint64 codOrd = order(1, {{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Sc2Cli"), 0}, {QStringLiteral("Sc3Cli"), 0},
                                    {QStringLiteral("P_SCFin"), 2}, {QStringLiteral("D_SCFin"), QStringLiteral("Rimessa diretta")},
                                    {QStringLiteral("CostoTrasportoIvato"), 12.2}});
    // Without rows: zero, and the transport alone in the VAT-inclusive total.
    orders::OrderTotals t = orders::orderTotals(db(), codOrd, 2);
    // An order with no rows has a zero net total and zero commission.
    EXPECT_EQ(t.netto, Money());
    EXPECT_EQ(t.ivato, money("12.20"));
    EXPECT_EQ(t.provv, Money());

    // The quantities 2.5 and 1.125 add to 3.625, and the commissions 7.2049 and 0.0051 add to
    // 7.2100.
    storedRow(codOrd, {money("100"), money("10"), money("122"), money("12.20"), true}, 2.5, "7.2049");
    storedRow(codOrd, {money("0.0049"), money("0"), money("0.0060"), money("0"), true}, 1.125, "0.0051");
    // 89.38 + 0.0049 x 0.882 = 89.3843218: four decimals of prices keep 89.3843, two give 89.38; the
    // VAT-inclusive 122 -> 12.2 + 109.8 x 0.882 = 109.0436 (+ 0.0053) plus the transport.
    t = orders::orderTotals(db(), codOrd, 4);
    EXPECT_EQ(t.netto, money("89.3843"));
    // The VAT-inclusive part adds 0.0060 x 0.882 = 0.005292, about 0.0053, to 109.0436, giving
    // 109.0489; the transport of 12.20 comes on top.
    EXPECT_EQ(t.ivato, money("109.0489") + money("12.20"));
    // At four decimals the quantity keeps 3.625 exactly.
    EXPECT_DOUBLE_EQ(t.quantity, 3.625);
    // The commission sum is 7.21 even at four decimals, since 7.2049 + 0.0051 = 7.2100.
    EXPECT_EQ(t.provv, money("7.21"));
    t = orders::orderTotals(db(), codOrd, 2);
    EXPECT_EQ(t.netto, money("89.38"));
    // At two decimals the same quantity 3.625 is shown as 3.63.
    EXPECT_DOUBLE_EQ(t.quantity, 3.63);
}

} // namespace
