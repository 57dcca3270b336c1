/*
 * Exercises order rows through the fixture's model and database: appending, editing, recomputing
 * on header saves, fulfilling and deleting. Each test reads stored columns and article stock back
 * from the tables. The OrderRows fixture supplies one fully discounted row and a header with a 10%
 * client discount, so figures such as TotArt 27.4459 recur across tests. Tests first create
 * articles with a starting stock, then an order header, then append rows, and only then edit or
 * delete through model(). Failures are forced with database triggers created mid-test, to check
 * that a refused write leaves rows, header and stock as they were.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderStock.h"

using core::Money;
using orders_test::money;
using orders::NewOrderRow;

namespace {

// Adds two builders to the shared fixture, a discounted row and a header with a client discount,
// whose combined totals several tests check.
class OrderRows : public orders_test::OrderFixture {
protected:
    // Three units at 10.006 with two line discounts, 0.50 of excise per unit and an 8% company
    // rate. Appended under clientOrder it stores TotArt 27.4459, which is a commission base of
    // 25.9459 plus 3 × 0.50 of excise.
    NewOrderRow workedExample()
    {
        NewOrderRow r = row(QStringLiteral("A1"), 3, 10.006);
        r.sc1 = 10;
        r.sc2 = 4;
        r.accisaArt = money("0.50");
        r.provvDitta = 8;
        return r;
    }
    // The order's header carries the client's 10% discount.
    qint64 clientOrder(int number = 1)
    {
        return order(number, {{QStringLiteral("Sc1Cli"), 10}});
    }
    // Reads a row column back as Money from its database value, so the checks use Money's equality
    // rather than comparing doubles.
    Money stored(qint64 prgRiga, const char* field) { return Money::fromDb(rowValue(prgRiga, QString::fromUtf8(field))); }
};

TEST_F(OrderRows, AnAppendedRowIsNumberedAndTotalled)
{
    article(QStringLiteral("A1"));
    const qint64 codOrd = clientOrder();
    const qint64 prg = append(codOrd, workedExample());
    // The 10% client discount is not in TotArt but is in TotProvv: 25.9459 × 0.90 × 8% = 1.8681.
    // Both VAT-inclusive totals are 1.22 times their nets (27.4459 → 33.48, 1.50 → 1.83).
    EXPECT_EQ(stored(prg, "TotArt"), money("27.4459"));
    EXPECT_EQ(stored(prg, "TotArtIvato"), money("33.48"));
    EXPECT_EQ(stored(prg, "TotAccisaArt"), money("1.50"));
    EXPECT_EQ(stored(prg, "TotAccisaArtIvato"), money("1.83"));
    EXPECT_EQ(stored(prg, "TotProvv"), money("1.8681"));
    // With no agent rate and nothing fulfilled yet, the agent's commission and the fulfilled value
    // stay at a zero Money.
    EXPECT_EQ(stored(prg, "TotProvvAge"), Money());
    EXPECT_EQ(stored(prg, "TotArtE"), Money());
    // The row takes the principal of its order's header and gets a non-zero UniRiga on append.
    EXPECT_EQ(rowValue(prg, QStringLiteral("IdMand")).toLongLong(), idMand);
    EXPECT_EQ(rowValue(prg, QStringLiteral("FlagSC")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rowValue(prg, QStringLiteral("FlagConf")).toString(), QStringLiteral("C"));
    EXPECT_NE(rowValue(prg, QStringLiteral("UniRiga")).toLongLong(), 0);
}

TEST_F(OrderRows, TheSubAgentsRateSplitsTheCommission)
{
    article(QStringLiteral("A1"));
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num02 = 3"));
    const qint64 codOrd = order(1, {{QStringLiteral("CodSubAge"), QStringLiteral("LV")}});
    NewOrderRow r = row(QStringLiteral("A1"), 4, 2.3455);
    r.flagPeso = QStringLiteral("V");
    r.pesoProdotto = 2.5;
    r.scontoProv = 5;
    r.aliIva = 10;
    r.provvDitta = 3;
    r.provvAge = 5;
    r.diffProvv = 1;
    const qint64 prg = append(codOrd, r);
    // With the sub-agent the two totals stand 3 to 4 on one base, about 0.2229 per point, which is
    // the agent's 5 less the diffProvv point.
    EXPECT_EQ(stored(prg, "TotProvv"), money("0.6686"));
    EXPECT_EQ(stored(prg, "TotProvvAge"), money("0.8915"));
    // Without the sub-agent the points come off the agent's rate: the header's save recomputes the row.
    EXPECT_TRUE(model().saveHeader(codOrd, {{QStringLiteral("CodSubAge"), QVariant()}}).saved());
    // After the save they stand 2 to 5 on the same base. Their sum of 1.5601 is unchanged, so one
    // point moved from TotProvv to TotProvvAge.
    EXPECT_EQ(stored(prg, "TotProvv"), money("0.4457"));
    EXPECT_EQ(stored(prg, "TotProvvAge"), money("1.1144"));
}

TEST_F(OrderRows, CommissionRatesOfANewRow)
{
    // Wraps rowCommission so that each case compares just the pair of rates it splits out.
    const auto rates = [](std::optional<double> s, double p, double q) {
        const masterdata::RowCommission split = masterdata::rowCommission(s, p, q);
        return std::make_pair(split.provvDitta, split.provvAge);
    };
    // Without s, all of p stays in provvDitta. With s = 3 the pair adds up to p = 8 in both cases,
    // and q = 2 moves one point from provvDitta to provvAge.
    EXPECT_EQ(rates(std::nullopt, 8, 2), std::make_pair(8.0, 0.0));
    EXPECT_EQ(rates(3.0, 8, 0), std::make_pair(3.0, 5.0));
    EXPECT_EQ(rates(3.0, 8, 2), std::make_pair(2.0, 6.0));
}

TEST_F(OrderRows, StockOfInsertedRows)
{
    // Starting stocks of 10, 3 and 0 cover three cases: a stock that is enough, one the order
    // overdraws, and one already at zero.
    article(QStringLiteral("S10"), 10);
    article(QStringLiteral("S3"), 3);
    article(QStringLiteral("S0"), 0);
    const qint64 codOrd = clientOrder();
    // Every row here costs 1, and only lowersStock decides whether the append touches stock.
    const auto insert = [&](const char* code, double qta, bool lowers) {
        NewOrderRow r = row(QString::fromUtf8(code), qta, 1);
        r.lowersStock = lowers;
        append(codOrd, r);
    };
    insert("S10", 4, true);
    insert("S10", 2.5, true);   // made whole: 2
    insert("S10", 3, false);    // a writer that keeps no stock
    // 10 − 4 − 2 = 4: the 2.5 counts as 2, and the row that does not lower stock counts for
    // nothing.
    EXPECT_EQ(stock(QStringLiteral("S10")), 4);
    insert("S3", 5, true);
    // 3 − 5 = −2: a single row may overdraw a positive stock.
    EXPECT_EQ(stock(QStringLiteral("S3")), -2);
    insert("S3", 5, true);   // below 0 once, then left alone
    EXPECT_EQ(stock(QStringLiteral("S3")), -2);
    insert("S0", 3.5, true);
    // A stock at 0 is not lowered at all, even by 3.5, which wholeQuantity makes 4.
    EXPECT_EQ(stock(QStringLiteral("S0")), 0);
    // The results 2.5 → 2, 3.5 → 4 and −2.5 → −2 all fit rounding a half to its even neighbour.
    EXPECT_EQ(orders::wholeQuantity(3.5), 4);
    EXPECT_EQ(orders::wholeQuantity(-2.5), -2);
}

TEST_F(OrderRows, StockFollowsTheEditedQuantityAndIsNotGivenBack)
{
    // from and to are the row's quantity before and after the edit. The stock values are the
    // article's before the append and after the edit.
    struct Case {
        double from, to;
        int stockBefore, stockAfter;
    };
    int number = 1;
    // Raising 10 → 12 takes 2 from a stock of 5, and lowering 12 → 10 gives 2 back to 3. A stock
    // at 0 or −1 is left as it is. The append itself moves no stock, since these rows lower none.
    for (const Case& k : {Case{10, 12, 5, 3}, Case{10, 12, 0, 0}, Case{12, 10, 3, 5}, Case{12, 10, -1, -1}}) {
        SCOPED_TRACE(k.stockBefore);
        // Each case gets its own article and order number so that the stocks do not mix.
        const QString code = QStringLiteral("E%1").arg(number);
        article(code, k.stockBefore);
        const qint64 codOrd = clientOrder(number++);
        const qint64 prg = append(codOrd, row(code, k.from, 1));
        EXPECT_TRUE(model().saveRow(prg, {{QStringLiteral("Qta"), k.to}}).saved());
        EXPECT_EQ(stock(code), k.stockAfter);
        // At a price of 1, TotArt equals the new quantity, so the header's 10% client discount is
        // not in it.
        EXPECT_EQ(stored(prg, "TotArt"), Money::fromDouble(k.to));
        model().deleteRow(prg);
        EXPECT_EQ(stock(code), k.stockAfter);
    }
    // Deleting an order gives nothing back either.
    article(QStringLiteral("D1"), 10);
    const qint64 codOrd = clientOrder(number);
    // For D1, the append leaves 10 and the edit from 2 to 4 takes 2. Deleting the order then
    // leaves 8 and removes its rows.
    const qint64 prg = append(codOrd, row(QStringLiteral("D1"), 2, 1));
    model().saveRow(prg, {{QStringLiteral("Qta"), 4}});
    model().deleteOrder(codOrd);
    EXPECT_EQ(stock(QStringLiteral("D1")), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}), 0);
}

TEST_F(OrderRows, ARefusedOrFailedRowLeavesNothing)
{
    article(QStringLiteral("A1"), 10);
    const qint64 codOrd = clientOrder();
    std::vector<platform::Message> shown;
    // The sink appends rows to one order and routes its messages through this callback, which
    // records each one and answers Ok.
    const auto sink = model().rowSink(codOrd, [&shown](const platform::Message& msg) {
        shown.push_back(msg);
        return platform::MessageAnswer::Ok;
    });
    EXPECT_EQ(sink->order().idMand, idMand);
    EXPECT_EQ(sink->order().idCli, idCli);

    // An empty article code is refused before any write with a single warning, even though the row
    // would lower stock.
    NewOrderRow noCode = row(QString(), 1, 1);
    noCode.lowersStock = true;
    EXPECT_FALSE(sink->append(noCode).saved);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].text, QStringLiteral("Inserire almeno un articolo."));
    EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);

    // The database refuses the write after the stock was lowered in the same transaction.
    db().exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON RigheOrdine WHEN NEW.Nota_Art = 'rifiuta' "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    // Four units would bring A1 from 10 to 6. Because the trigger aborts the insert, the lowering
    // is undone with it.
    NewOrderRow refused = row(QStringLiteral("A1"), 4, 1);
    refused.lowersStock = true;
    refused.notaArt = QStringLiteral("rifiuta");
    const orders::AppendResult r = sink->append(refused);
    EXPECT_FALSE(r.saved);
    // The database's abort text reaches the result's error.
    EXPECT_TRUE(r.error.contains(QStringLiteral("riga rifiutata")));
    EXPECT_EQ(stock(QStringLiteral("A1")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine")), 0);

    // Without the note the same row goes through and lowers the stock by 4.
    refused.notaArt.clear();
    EXPECT_TRUE(sink->append(refused).saved);
    EXPECT_EQ(stock(QStringLiteral("A1")), 6);
}

TEST_F(OrderRows, AFailedRowRewriteLeavesHeaderRowsAndStockAsBefore)
{
    article(QStringLiteral("A1"), 10);
    const qint64 codOrd = clientOrder();
    const qint64 first = append(codOrd, workedExample());
    NewOrderRow second = workedExample();
    second.notaArt = QStringLiteral("rifiuta");
    append(codOrd, second);
    // The trigger blocks only the second row's TotArt rewrite, which a header save performs on
    // each row of the order.
    db().exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE OF TotArt ON RigheOrdine WHEN OLD.Nota_Art = 'rifiuta' "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    // Raising the client discount to 20 makes the save rewrite both rows. The second row refuses
    // and db::Error escapes saveHeader, leaving the header at 10 and the first commission at
    // 1.8681 rather than 25.9459 × 0.80 × 8% = 1.6605.
    EXPECT_THROW(model().saveHeader(codOrd, {{QStringLiteral("Sc1Cli"), 20}}), db::Error);
    EXPECT_EQ(headerValue(codOrd, QStringLiteral("Sc1Cli")).toDouble(), 10);
    EXPECT_EQ(stored(first, "TotProvv"), money("1.8681"));
    // A row edit that fails keeps the stock it would have moved.
    db().exec(QStringLiteral("CREATE TRIGGER refuse_qta BEFORE UPDATE OF Qta ON RigheOrdine WHEN NEW.Qta = 9 "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    // Going from 3 to 9 would take 6 of A1's 10. The edit throws instead, and both stock and
    // quantity stay as before.
    EXPECT_THROW(model().saveRow(first, {{QStringLiteral("Qta"), 9}}), db::Error);
    EXPECT_EQ(stock(QStringLiteral("A1")), 10);
    EXPECT_EQ(rowValue(first, QStringLiteral("Qta")).toDouble(), 3);
}

TEST_F(OrderRows, HeaderSaveRecomputesEveryRow)
{
    article(QStringLiteral("A1"));
    const qint64 codOrd = clientOrder();
    const qint64 prg = append(codOrd, workedExample());
    // An imported row whose totals nobody computed.
    db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Qta, PrzUn, ProvvDitta, TotArt, TotProvv, FlagSC, UniRiga) "
                             "VALUES (?, ?, 'A1', 2, 5, 10, 999, 999, 'S', 0)"),
              {codOrd, idMand});
    const qint64 imported = db().lastInsertId();
    // Saving the header with Sc1Cli 0 recomputes each row of the order, the imported one included.
    EXPECT_TRUE(model().saveHeader(codOrd, {{QStringLiteral("Sc1Cli"), 0}}).saved());
    EXPECT_EQ(stored(prg, "TotProvv"), money("2.0757"));   // 25.9459 x 8%
    // The imported row is recomputed from its own columns: 2 × 5 = 10 and 10 × 10% = 1. Its
    // UniRiga of 0 is replaced.
    EXPECT_EQ(stored(imported, "TotArt"), money("10"));
    EXPECT_EQ(stored(imported, "TotProvv"), money("1"));
    EXPECT_NE(rowValue(imported, QStringLiteral("UniRiga")).toLongLong(), 0);
}

TEST_F(OrderRows, EveryRowHasAUniRigaOfItsOwn)
{
    article(QStringLiteral("A1"));
    const qint64 codOrd = clientOrder();
    const qint64 first = append(codOrd, workedExample());
    const qint64 number = rowValue(first, QStringLiteral("UniRiga")).toLongLong();
    // A size/colour copy brings the number of the row it was copied from.
    NewOrderRow copy = workedExample();
    copy.tgColore = QStringLiteral("M / Rosso");
    copy.uniRiga = number;
    const qint64 second = append(codOrd, copy);
    EXPECT_EQ(rowValue(first, QStringLiteral("UniRiga")).toLongLong(), number);
    // The copy is stored with a number of its own, while the first row keeps its number.
    EXPECT_NE(rowValue(second, QStringLiteral("UniRiga")).toLongLong(), number);
    // Older rows sharing a number, or without one: the first keeps it, the others get their own.
    db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Qta, UniRiga) VALUES (?, ?, 'A1', 1, ?), (?, ?, 'A1', 1, 0)"),
              {codOrd, idMand, number, codOrd, idMand});
    // A header save with no changes is enough to renumber the rows that share a UniRiga or have 0.
    model().saveHeader(codOrd);
    EXPECT_EQ(rowValue(first, QStringLiteral("UniRiga")).toLongLong(), number);
    // Four rows in the order give four distinct non-zero numbers.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(DISTINCT UniRiga) FROM RigheOrdine WHERE CodOrd = ? AND UniRiga <> 0"), {codOrd}), 4);
}

TEST_F(OrderRows, FulfilmentOfTheConfirmedRowsComputesTheirFulfilledValuesAsTheRowItself)
{
    article(QStringLiteral("A1"));
    const qint64 codOrd = clientOrder();
    NewOrderRow r = row(QStringLiteral("A1"), 4, 10);
    r.sc1 = 10;
    r.sc4 = 5;           // never applied
    r.scontoProv = 50;   // applied, as in every computation of the row
    r.accisaArt = money("0.5");
    r.provvDitta = 8;
    const qint64 confirmed = append(codOrd, r);
    r.flagConf = QStringLiteral("N");
    const qint64 open = append(codOrd, r);
    // Only the row with the default confirmed flag is fulfilled, so the count is 1. The row marked
    // N keeps QtaEvasa 0 and a zero TotArtE.
    EXPECT_EQ(model().fulfil(codOrd), 1);
    EXPECT_EQ(rowValue(confirmed, QStringLiteral("QtaEvasa")).toDouble(), 4);
    EXPECT_EQ(stored(confirmed, "TotArtE"), money("20"));   // 40 x 0.9 x 0.5 + 4 x 0.5 of excise
    // The fulfilled value and commissions equal the row's own totals, because the same computation
    // runs on the full quantity.
    EXPECT_EQ(stored(confirmed, "TotArtE"), stored(confirmed, "TotArt"));
    EXPECT_NE(stored(confirmed, "TotProvvE"), money("0"));
    EXPECT_EQ(stored(confirmed, "TotProvvE"), stored(confirmed, "TotProvv"));
    EXPECT_EQ(stored(confirmed, "TotProvvEAge"), stored(confirmed, "TotProvvAge"));
    EXPECT_EQ(rowValue(open, QStringLiteral("QtaEvasa")).toDouble(), 0);
    EXPECT_EQ(stored(open, "TotArtE"), money("0"));
}

} // namespace
