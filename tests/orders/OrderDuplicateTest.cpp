/*
 * Tests for orders::duplicateOrder, which copies a saved order into a new one. The fixture builds
 * a source order with two rows: one on an offer that has ended and one on an article with stock.
 * The first two tests duplicate it and check which header fields are kept or cleared, how the new
 * number and date are chosen, how row prices and totals are refreshed, and how stock falls. The
 * last test makes the write fail, or the header check refuse, and expects the tables, the stock
 * and the PrgOrd counter to be left as they were.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "orders/OrderDuplicate.h"

using core::Money;

namespace {

// Adds the source order builder to the common order fixture; each test calls source() first so the
// articles and rows exist before duplicating.
class OrderDuplicate : public orders_test::OrderFixture {
protected:
    // An order of March with two rows: an article whose offer ended yesterday and one with stock 3.
    qint64 source(const QString& kind = QStringLiteral("O"))
    {
        // Article OFF has stock 0 and an offer that closed on 2019-09-11, the day before the date
        // the copy is expected to carry (2019-09-12), so its copied offer price must drop to 0.
        article(QStringLiteral("OFF"), 0,
                {{QStringLiteral("PrezzoUnitario"), 12.5}, {QStringLiteral("PrezzoOfferta"), 9.0},
                 {QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-11")},
                 {QStringLiteral("PesoProdotto"), 1.5}});
        // Article STK has stock 3 and an offer that still runs on 2019-09-12, so the copy takes
        // its offer price of 8.
        article(QStringLiteral("STK"), 3, {{QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")},
                                           {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-12")}, {QStringLiteral("PrezzoOfferta"), 8.0}});
        // Order number 4 of March, with kind as FlagPreventivo. Trasporto, CostoTrasporto and
        // RifOrdDitta are set here so the first test can show the copy clears them, while the
        // other fields must come through.
        const qint64 codOrd = order(4, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-10")}, {QStringLiteral("FlagPreventivo"), kind},
                                        {QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Pagamento"), QStringLiteral("30 gg d.f.")},
                                        {QStringLiteral("CodSubAge"), QStringLiteral("LV")}, {QStringLiteral("Annotazioni"), QStringLiteral("Nota")},
                                        {QStringLiteral("Trasporto"), QStringLiteral("Corriere")}, {QStringLiteral("CostoTrasporto"), 10},
                                        {QStringLiteral("RifOrdDitta"), QStringLiteral("R-77")}});
        // row takes the article, the quantity and the unit price. The stale offer flag, offer
        // price and list price let the test show which of them the copy keeps (flag, unit price)
        // and which it reloads from the article (list and offer price).
        orders::NewOrderRow offer = row(QStringLiteral("OFF"), 2, 9);
        offer.flagOfferta = QStringLiteral("O");
        offer.przOfferta = Money::fromInt(9);
        offer.przListino = Money::fromInt(11);
        offer.provvDitta = 3;
        offer.provvAge = 5;
        append(codOrd, offer);
        // 5 units at 10 less the row's 10% discount give the TotArt of 45 checked in the copy; its
        // note is what the failure test's trigger matches on.
        orders::NewOrderRow stocked = row(QStringLiteral("STK"), 5, 10);
        stocked.sc1 = 10;
        stocked.provvDitta = 3;
        stocked.notaArt = QStringLiteral("urgente");
        append(codOrd, stocked);
        return codOrd;
    }
};

// Source stock 3 falls by the 5 copied units to -2, and a second copy leaves it there.
TEST_F(OrderDuplicate, CopiesTheOrderTodayWithRefreshedPricesAndLowersTheStock)
{
    const qint64 from = source();
    // Another order of the same principal numbered 9 makes the copy's number 10, one past the
    // year's highest.
    order(9);   // this year's highest number of the principal
    const orders::DuplicateResult r = orders::duplicateOrder(model(), from);
    ASSERT_TRUE(r.saved());
    const db::QueryResult h = db().query(QStringLiteral("SELECT * FROM TestaOrdine WHERE CodOrd = ?"), {r.codOrd});
    EXPECT_EQ(h.first(QStringLiteral("DataOrd")).toString(), QStringLiteral("2019-09-12"));
    EXPECT_EQ(h.first(QStringLiteral("NOrd_Ditta")).toInt(), 10);
    EXPECT_EQ(h.first(QStringLiteral("Pagamento")).toString(), QStringLiteral("30 gg d.f."));
    EXPECT_EQ(h.first(QStringLiteral("CodSubAge")).toString(), QStringLiteral("LV"));
    EXPECT_EQ(h.first(QStringLiteral("Annotazioni")).toString(), QStringLiteral("Nota"));
    EXPECT_EQ(h.first(QStringLiteral("Sc1Cli")).toDouble(), 10);
    // Transport data and the principal's reference are not carried into the copy.
    EXPECT_TRUE(h.first(QStringLiteral("Trasporto")).toString().isEmpty());
    EXPECT_EQ(h.first(QStringLiteral("CostoTrasporto")).toDouble(), 0);
    EXPECT_TRUE(h.first(QStringLiteral("RifOrdDitta")).isNull());

    // The indexes read below follow this column list: 1 PrzUn, 2 PrzListino, 3 PrzOfferta, 4
    // FlagOfferta, 5 PesoProdotto, 6 ProvvDitta, 7 ProvvAge, 8 Nota_Art, 9 TotArt, 10 TotProvv, 11
    // UniRiga.
    const db::QueryResult rows = db().query(QStringLiteral("SELECT CodArt, PrzUn, PrzListino, PrzOfferta, FlagOfferta, PesoProdotto, ProvvDitta, "
                                                           "ProvvAge, Nota_Art, TotArt, TotProvv, UniRiga FROM RigheOrdine WHERE CodOrd = ? ORDER BY PrgRiga"),
                                            {r.codOrd});
    ASSERT_EQ(rows.rows.size(), 2U);
    const QVariantList& offer = rows.rows[0];
    EXPECT_EQ(offer[1].toDouble(), 9);        // the unit price as it was
    EXPECT_EQ(offer[2].toDouble(), 12.5);     // the list price of today
    EXPECT_EQ(offer[3].toDouble(), 0);        // the offer ended yesterday
    EXPECT_EQ(offer[4].toString(), QStringLiteral("O"));
    EXPECT_EQ(offer[5].toDouble(), 1.5);
    EXPECT_EQ(offer[6].toDouble(), 3);
    EXPECT_EQ(offer[7].toDouble(), 5);
    const QVariantList& stocked = rows.rows[1];
    EXPECT_EQ(stocked[3].toDouble(), 8);      // its offer runs today
    EXPECT_EQ(stocked[8].toString(), QStringLiteral("urgente"));
    EXPECT_EQ(Money::fromDb(stocked[9]), Money::fromInt(45));
    EXPECT_EQ(Money::fromDb(stocked[10]), *Money::parse(QStringLiteral("1.215")));   // 45 x 0.9 x the sub-agent's 3%
    EXPECT_NE(stocked[11].toLongLong(), 0);
    // 3 in stock minus the 5 copied units.
    EXPECT_EQ(stock(QStringLiteral("STK")), -2);

    // Duplicating the same source again still succeeds.
    ASSERT_TRUE(orders::duplicateOrder(model(), from).saved());
    EXPECT_EQ(stock(QStringLiteral("STK")), -2);   // no longer above 0
}

// The quotation kind is kept, and once the clock moves into 2020 no order of that year exists, so
// the number restarts at 1 with the new date.
TEST_F(OrderDuplicate, AQuotationDuplicatedInANewYearIsItsFirst)
{
    const qint64 from = source(QStringLiteral("P"));
    c.clock.set(QDateTime(QDate(2020, 1, 7), QTime(9, 0)));
    const orders::DuplicateResult r = orders::duplicateOrder(model(), from);
    ASSERT_TRUE(r.saved());
    EXPECT_EQ(headerValue(r.codOrd, QStringLiteral("NOrd_Ditta")).toInt(), 1);
    EXPECT_EQ(headerValue(r.codOrd, QStringLiteral("FlagPreventivo")).toString(), QStringLiteral("P"));
    EXPECT_EQ(headerValue(r.codOrd, QStringLiteral("DataOrd")).toString(), QStringLiteral("2020-01-07"));
}

TEST_F(OrderDuplicate, ARefusalOrAFailureLeavesNothingBehind)
{
    const qint64 from = source();
    // Read the order counter before the attempts so each check can show no number was used up.
    const int counter = db().scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt();
    // The state the source alone leaves: one header, its two rows, STK's stock untouched at 3 and
    // the same counter.
    const auto nothingWritten = [&] {
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TestaOrdine")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine")), 2);
        EXPECT_EQ(stock(QStringLiteral("STK")), 3);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), counter);
    };
    // The second row cannot be written: the header and the first row go too.
    db().exec(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE INSERT ON RigheOrdine WHEN NEW.Nota_Art = 'urgente' "
                             "BEGIN SELECT RAISE(ABORT, 'copia rifiutata'); END"));
    // The trigger aborts the insert of the "urgente" row, after the header and the first row have
    // been attempted.
    orders::DuplicateResult r = orders::duplicateOrder(model(), from);
    ASSERT_FALSE(r.saved());
    // The refusal gives a fixed text, and error carries the database's own message from the
    // trigger.
    EXPECT_EQ(r.refusal->text, QStringLiteral("Impossibile inserire in RigheOrd"));
    EXPECT_TRUE(r.error.contains(QStringLiteral("copia rifiutata")));
    nothingWritten();

    // The sub-agent lost his rate at the principal: the header check stops the duplicate.
    db().exec(QStringLiteral("DROP TRIGGER refuse_copy"));
    // With no rows left in SubRivova_Ditte, the header check refuses before anything is written.
    db().exec(QStringLiteral("DELETE FROM SubRivova_Ditte"));
    r = orders::duplicateOrder(model(), from);
    ASSERT_FALSE(r.saved());
    EXPECT_EQ(r.refusal->text, QStringLiteral("Agente assegnato a ditta non di competenza."));
    nothingWritten();
}

} // namespace
