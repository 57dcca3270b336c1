// The rules of the order row tools: quick entry, sizes and colours, price change, article information.

#include "OrderFixture.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/ArticleInfo.h"
#include "orders/OrderRecord.h"
#include "orders/PriceChoice.h"
#include "orders/QuickEntry.h"
#include "orders/SizeColourEntry.h"

#include <QtCore/QSet>

using core::Money;
using principals::PriceList;

namespace {

const QString kNoSeason = QStringLiteral("Art. non Stagionale");

// Fixture for the row tools; entry and quick build quick-entry rows from the article list of the
// fixture's principal.
class OrderRowTools : public orders_test::OrderFixture {
protected:
    // The first entry of the quick-entry list whose code is `code`, at the test clock.
    orders::EntryValues entry(const QString& code)
    {
        // Reloads the list at the test clock's date on each call and keeps it in list_, because
        // the returned reader looks values up there.
        list_ = orders::quickEntryArticles(db(), idMand, c.clock.today());
        // The expectation flags a missing code, but the test goes on reading whatever row is
        // current.
        EXPECT_TRUE(list_->locate(QStringLiteral("CodiceArticolo"), code));
        // The reader captures this, not the dataset, so an earlier EntryValues reads from the list
        // of the latest entry call.
        return [this](const QString& f) { return list_->field(f).value(); };
    }

    orders::NewOrderRow quick(const QString& code, PriceList level, std::optional<double> subAgent = std::nullopt)
    {
        const orders::EntryValues e = entry(code);
        // Uses the default edits for the list level, so the row is what the quick entry proposes
        // before any typing; subAgent is the sub-agent's commission share.
        return orders::quickEntryRow(e, level, orders::quickEntryEdits(e, level), subAgent);
    }

    // Owns the dataset consulted by the readers from entry; it is replaced on each entry call.
    std::unique_ptr<db::Dataset> list_;
};

// Price, discounts 1-3 and commission come from the chosen list; Sconto4 and the offer from the entry.
TEST_F(OrderRowTools, QuickEntryTakesPriceDiscountsAndCommissionOfTheChosenList)
{
    // Article L has a base price and four list levels, each with its own price, three discounts
    // and commission, and Sc2 of list 3 is null. The minimum quantity of 3, unit CF, excise 0.5
    // and a pack of 6 with the multiplier flag set are common to all levels.
    article(QStringLiteral("L"), 0,
            {{QStringLiteral("PrezzoUnitario"), 10.0}, {QStringLiteral("Sconto1"), 1}, {QStringLiteral("Sconto2"), 2},
             {QStringLiteral("Sconto3"), 3}, {QStringLiteral("Sconto4"), 4}, {QStringLiteral("ProvvProdotto"), 8},
             {QStringLiteral("Prz_L1"), 11.0}, {QStringLiteral("Sc1_L1"), 11}, {QStringLiteral("Sc2_L1"), 12},
             {QStringLiteral("Sc3_L1"), 13}, {QStringLiteral("ProvvProd_L1"), 9},
             {QStringLiteral("Prz_L2"), 12.0}, {QStringLiteral("Sc1_L2"), 21}, {QStringLiteral("Sc2_L2"), 22},
             {QStringLiteral("Sc3_L2"), 23}, {QStringLiteral("ProvvProd_L2"), 10},
             {QStringLiteral("Prz_L3"), 13.5}, {QStringLiteral("Sc1_L3"), 31}, {QStringLiteral("Sc2_L3"), QVariant()},
             {QStringLiteral("Sc3_L3"), 33}, {QStringLiteral("ProvvProd_L3"), 11},
             {QStringLiteral("Prz_L4"), 14.25}, {QStringLiteral("Sc1_L4"), 41}, {QStringLiteral("Sc2_L4"), 42},
             {QStringLiteral("Sc3_L4"), 43}, {QStringLiteral("ProvvProd_L4"), 12},
             {QStringLiteral("QtaMinima"), 3}, {QStringLiteral("UM"), QStringLiteral("CF")}, {QStringLiteral("AliquotaIVA"), 22},
             {QStringLiteral("Accisa"), 0.5}, {QStringLiteral("FlagMoltiplicatore"), QStringLiteral("S")},
             {QStringLiteral("QtaConfezione"), 6}});
    struct Case {
        PriceList level;
        double price;
        double sc1, sc2, sc3;
        double commission;
    };
    // Expected price, discounts 1-3 and commission for each level, copied from the article's
    // columns.
    const Case cases[] = {
        {PriceList::Base, 10.0, 1, 2, 3, 8},   {PriceList::L1, 11.0, 11, 12, 13, 9},  {PriceList::L2, 12.0, 21, 22, 23, 10},
        {PriceList::L3, 13.5, 31, 0, 33, 11},  // an empty discount is 0
        {PriceList::L4, 14.25, 41, 42, 43, 12},
    };
    for (const Case& k : cases) {
        // Labels each failure with the list level's name.
        SCOPED_TRACE(principals::priceListName(k.level).toStdString());
        const orders::NewOrderRow r = quick(QStringLiteral("L"), k.level);
        // Stored prices, no pack multiplier.
        EXPECT_EQ(r.przUn, Money::fromDouble(k.price));
        EXPECT_EQ(r.przListino, Money::fromDouble(k.price));
        // No offer is running: empty offer price and flag N.
        EXPECT_EQ(r.przOfferta, Money());
        EXPECT_EQ(r.flagOfferta, QStringLiteral("N"));
        EXPECT_EQ((std::array<double, 3>{r.sc1, r.sc2, r.sc3}), (std::array<double, 3>{k.sc1, k.sc2, k.sc3}));
        // Sconto4 is 4 whatever the level.
        EXPECT_EQ(r.sc4, 4);
        EXPECT_EQ(r.provvDitta, k.commission);
        // Without a sub-agent, the whole commission stays in provvDitta.
        EXPECT_EQ(r.provvAge, 0);
        // The quantity starts at the article's minimum of 3.
        EXPECT_EQ(r.qta, 3);
        EXPECT_EQ(r.unMis, QStringLiteral("CF"));
        EXPECT_EQ(r.accisaArt, Money::fromDouble(0.5));
        EXPECT_TRUE(r.lowersStock);
    }
    // With a sub-agent at 2 %: 2 to the sub-agent's side, the rest to the agent.
    const orders::NewOrderRow split = quick(QStringLiteral("L"), PriceList::Base, 2.0);
    // From the base commission of 8, 2 goes to provvDitta and 8 - 2 = 6 goes to provvAge.
    EXPECT_EQ(split.provvDitta, 2);
    EXPECT_EQ(split.provvAge, 6);
}

// The offer is taken while it runs today, its last day included; an offer price of 0 is no offer.
TEST_F(OrderRowTools, QuickEntryAppliesTheOfferFromItsFirstToItsLastDay)
{
    // Each offer article costs 20 and has an offer price, 15 unless given, that runs between the
    // two ISO dates.
    const auto offer = [this](const char* code, const char* from, const char* to, double price = 15.0) {
        article(QString::fromUtf8(code), 0,
                {{QStringLiteral("PrezzoUnitario"), 20.0}, {QStringLiteral("PrezzoOfferta"), price},
                 {QStringLiteral("IniOfferta"), QString::fromUtf8(from)}, {QStringLiteral("FinOfferta"), QString::fromUtf8(to)}});
    };
    // RUNS and TODAY both include the test clock's day, ENDED ended before it, and FREE runs but
    // at price 0.
    offer("RUNS", "2019-09-11", "2019-09-13");
    offer("TODAY", "2019-09-01", "2019-09-12");
    offer("ENDED", "2019-09-01", "2019-09-10");
    offer("FREE", "2019-09-01", "2019-09-13", 0.0);
    for (const char* code : {"RUNS", "TODAY"}) {
        // The offer wins whatever the list level; here it is list 2.
        const orders::NewOrderRow r = quick(QString::fromUtf8(code), PriceList::L2);
        EXPECT_EQ(r.przUn, Money::fromDouble(15)) << code;
        EXPECT_EQ(r.flagOfferta, QStringLiteral("O")) << code;
        EXPECT_EQ(r.przOfferta, Money::fromDouble(15)) << code;
        EXPECT_EQ(r.przListino, Money()) << code;   // the list price of "Listino 2"
    }
    for (const char* code : {"ENDED", "FREE"}) {
        // Without a valid offer, the base price of 20 applies.
        const orders::NewOrderRow r = quick(QString::fromUtf8(code), PriceList::Base);
        EXPECT_EQ(r.przUn, Money::fromDouble(20)) << code;
        EXPECT_EQ(r.flagOfferta, QStringLiteral("N")) << code;
        EXPECT_EQ(r.przOfferta, Money()) << code;
    }
}

// The stock falls by the quantity only when the row is saved, and only from above 0.
TEST_F(OrderRowTools, QuickEntryLowersTheStockOnlyForASavedRow)
{
    // Stocks above, at and below zero.
    article(QStringLiteral("S3"), 3);
    article(QStringLiteral("S0"), 0);
    article(QStringLiteral("SN"), -2);
    const qint64 codOrd = order(1);
    // The sink appends rows to the order and reports whether each one was saved.
    const std::unique_ptr<orders::OrderRowSink> sink = model().rowSink(codOrd);
    for (const char* code : {"S3", "S0", "SN"}) {
        const orders::EntryValues e = entry(QString::fromUtf8(code));
        orders::QuickEntryEdits edits = orders::quickEntryEdits(e, PriceList::Base);
        edits.qta = 5;   // typed in "Qta :"
        EXPECT_TRUE(sink->append(orders::quickEntryRow(e, PriceList::Base, edits, std::nullopt)).saved);
    }
    // S3 falls by 3 - 5 = -2, so a stock that starts above zero may end below it; S0 and SN are
    // left as they were.
    EXPECT_EQ(stock(QStringLiteral("S3")), -2);
    EXPECT_EQ(stock(QStringLiteral("S0")), 0);
    EXPECT_EQ(stock(QStringLiteral("SN")), -2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RigheOrdine WHERE CodOrd = ? AND Qta = 5"), {codOrd}), 3);

    // A row the database refuses leaves the stock as it was.
    article(QStringLiteral("S9"), 9);
    orders::NewOrderRow refused = quick(QStringLiteral("S9"), PriceList::Base);
    // An over-long unit makes the database refuse the insert.
    refused.unMis = QStringLiteral("TROPPO LUNGA PER IL CAMPO");
    EXPECT_FALSE(sink->append(refused).saved);
    EXPECT_EQ(stock(QStringLiteral("S9")), 9);
}

TEST_F(OrderRowTools, QuickEntrySeasonsAndTheLastOrderedOne)
{
    // A, B and C give the fixture's principal two seasons; X's season belongs to otherMand and
    // must not be listed.
    article(QStringLiteral("A"), 0, {{QStringLiteral("Stagione"), QStringLiteral("PE2019")}});
    article(QStringLiteral("B"), 0, {{QStringLiteral("Stagione"), QStringLiteral("AI2019")}});
    article(QStringLiteral("C"), 0, {{QStringLiteral("Stagione"), QStringLiteral("AI2019")}});
    article(QStringLiteral("X"), 0, {{QStringLiteral("Stagione"), QStringLiteral("Altra")}}, otherMand);
    QStringList seasons = orders::quickEntrySeasons(db(), idMand);
    // The list opens with "Tutte", and the test sorts the seasons after it rather than rely on
    // their order.
    EXPECT_EQ(seasons.takeFirst(), QStringLiteral("Tutte"));
    seasons.sort();
    EXPECT_EQ(seasons, QStringList({QStringLiteral("AI2019"), QStringLiteral("PE2019")}));

    // With no ordered rows yet, the result is empty text.
    EXPECT_EQ(orders::lastOrderedSeason(db(), idMand), QString());
    const qint64 codOrd = order(1);
    orders::NewOrderRow r = row(QStringLiteral("A"), 1, 10);
    r.stagione = QStringLiteral("PE2019");
    append(codOrd, r);
    r.codArt = QStringLiteral("B");
    r.stagione = QStringLiteral("AI2019");
    append(codOrd, r);
    // The season of the row appended last, AI2019, becomes the last ordered one.
    EXPECT_EQ(orders::lastOrderedSeason(db(), idMand), QStringLiteral("AI2019"));

    const QStringList items = orders::quickEntrySeasons(db(), idMand);
    // The last ordered season is preselected when it is still in the list; otherwise, and when it
    // is empty, "Tutte" is.
    EXPECT_EQ(orders::preselectedSeason(items, QStringLiteral("AI2019")), QStringLiteral("AI2019"));
    EXPECT_EQ(orders::preselectedSeason(items, QStringLiteral("PE2018")), QStringLiteral("Tutte"));   // no longer listed
    EXPECT_EQ(orders::preselectedSeason(items, QString()), QStringLiteral("Tutte"));
    // A season with a quote in it is a value like any other.
    EXPECT_EQ(orders::preselectedSeason({QStringLiteral("Tutte"), QStringLiteral("P'E")}, QStringLiteral("P'E")), QStringLiteral("P'E"));

    // The code is checked before the description, and a complete pair gives no message.
    EXPECT_EQ(orders::quickEntryMissing(QString(), QStringLiteral("x")), QStringLiteral("Codice Articolo non definito."));
    EXPECT_EQ(orders::quickEntryMissing(QStringLiteral("A"), QString()), QStringLiteral("Descrizione Articolo non definita."));
    EXPECT_FALSE(orders::quickEntryMissing(QStringLiteral("A"), QStringLiteral("x")));
}

TEST_F(OrderRowTools, SizeAndColourListsSplitAtEachSemicolon)
{
    // Empty middle names are kept, a trailing semicolon adds no name, and empty text gives one
    // empty name.
    const std::pair<const char*, QStringList> cases[] = {
        {"S;M;L", {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}},
        {"S;;L", {QStringLiteral("S"), QString(), QStringLiteral("L")}},
        {"Rosso;Blu;", {QStringLiteral("Rosso"), QStringLiteral("Blu")}},
        {"Unica", {QStringLiteral("Unica")}},
        {"", {QString()}},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(orders::splitSizeColourList(QString::fromUtf8(text)), names) << text;
    // A comma is the decimal separator, so 2,5 is 2.5; text that is not a number gives no value.
    EXPECT_EQ(orders::cellQuantity(QStringLiteral("2,5")), 2.5);
    EXPECT_FALSE(orders::cellQuantity(QStringLiteral("2,,5")));
}

// Enables sizes and colours for the fixture's principal and gives T1 two seasons: PE2019 with
// stock 0 and size XS, and AI2019 with stock 10, sizes S, M and L and colours Rosso and Blu. The
// fresh row is T1 of AI2019, quantity 2 at 30, with discount 5 and a note.
class SizeColourRows : public OrderRowTools {
protected:
    void SetUp() override
    {
        OrderRowTools::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {idMand});
        article(QStringLiteral("T1"), 0, {{QStringLiteral("Stagione"), QStringLiteral("PE2019")}, {QStringLiteral("SetTaglie"), QStringLiteral("XS")}});
        article(QStringLiteral("T1"), 10,
                {{QStringLiteral("Stagione"), QStringLiteral("AI2019")},
                 {QStringLiteral("SetTaglie"), QStringLiteral("S;M;L")},
                 {QStringLiteral("SetColori"), QStringLiteral("Rosso;Blu;")}});
        codOrd = order(1);
        orders::NewOrderRow fresh = row(QStringLiteral("T1"), 2, 30);
        fresh.stagione = QStringLiteral("AI2019");
        fresh.sc1 = 5;
        fresh.notaArt = QStringLiteral("consegna a parte");
        freshRow = append(codOrd, fresh);
    }

    // Reads the stored row's values, keyed by its row number.
    orders::SizeColourSource sourceOf(qint64 prgRiga)
    {
        return {prgRiga, orders::readValues(db(), QStringLiteral("RigheOrdine"), QStringLiteral("PrgRiga"), prgRiga)};
    }

    // "size / colour = quantity" of the order's rows.
    QStringList rows()
    {
        // One "size / colour = quantity" text per row of the order, sorted by TGColore.
        QStringList out;
        for (const QVariantList& r :
             db().query(QStringLiteral("SELECT TGColore, Qta FROM RigheOrdine WHERE CodOrd = ? ORDER BY TGColore"), {codOrd}).rows)
            out << r.at(0).toString() + QStringLiteral(" = ") + r.at(1).toString();
        return out;
    }

    qint64 codOrd = 0;
    qint64 freshRow = 0;
};

TEST_F(SizeColourRows, TheGridIsTheArticleOfTheRowsSeason)
{
    // The AI2019 article gives three sizes and two colours, with the trailing semicolon adding
    // none.
    const orders::SizeColourSets sets = orders::articleSizeColourSets(db(), idMand, QStringLiteral("T1"), QStringLiteral("AI2019"));
    EXPECT_TRUE(sets.found);
    EXPECT_EQ(sets.sizes.size(), 3);     // 4 columns with the colours' one
    EXPECT_EQ(sets.colours.size(), 2);   // 3 rows with the sizes' one
    // The PE2019 article of the same code has its own sizes.
    EXPECT_EQ(orders::articleSizeColourSets(db(), idMand, QStringLiteral("T1"), QStringLiteral("PE2019")).sizes,
              QStringList({QStringLiteral("XS")}));
    // An unknown code reports not found.
    EXPECT_FALSE(orders::articleSizeColourSets(db(), idMand, QStringLiteral("NONE"), QString()).found);
}

// A first pass turns the fresh row into M / Rosso and adds L / Rosso; a second pass changes M / Rosso and
// adds S / Blu: the rows are updated, never doubled, and only added rows take from the stock.
TEST_F(SizeColourRows, ASecondPassChangesQuantitiesAndAddsNoRows)
{
    const orders::SizeColourResult first = orders::writeSizeColourRows(
        model(), sourceOf(freshRow), {{QStringLiteral("M"), QStringLiteral("Rosso"), 2}, {QStringLiteral("L"), QStringLiteral("Rosso"), 3}});
    ASSERT_TRUE(first.complete());
    ASSERT_EQ(first.written.size(), 2u);
    // The source row itself takes the first cell.
    EXPECT_EQ(first.written.front(), freshRow);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("L / Rosso = 3"), QStringLiteral("M / Rosso = 2")}));
    // Stock 10 less the added L / Rosso quantity of 3 gives 7; the source row kept its quantity of
    // 2, so it moves nothing.
    EXPECT_EQ(stock(QStringLiteral("T1"), QStringLiteral("AI2019")), 7);

    // The second pass starts from the L / Rosso row, yet its M / Rosso cell updates the existing M
    // / Rosso row, freshRow, so cells find the order's rows by size and colour.
    const orders::SizeColourResult second = orders::writeSizeColourRows(
        model(), sourceOf(first.written.back()), {{QStringLiteral("M"), QStringLiteral("Rosso"), 5}, {QStringLiteral("S"), QStringLiteral("Blu"), 1.5}});
    ASSERT_TRUE(second.complete());
    EXPECT_EQ(second.written.front(), freshRow);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("L / Rosso = 3"), QStringLiteral("M / Rosso = 5"), QStringLiteral("S / Blu = 1.5")}));
    // The edited row moves the stock by its change (2 -> 5) as any edited row; the added one by its
    // whole quantity (1.5 -> 2, halves to even).
    EXPECT_EQ(stock(QStringLiteral("T1"), QStringLiteral("AI2019")), 2);
    // The AI2019 stock above is 7 less the change of 3 and the rounded 2, which leaves 2; the
    // PE2019 season's stock stays 0.
    EXPECT_EQ(stock(QStringLiteral("T1"), QStringLiteral("PE2019")), 0);

    // Every row carries the source's values and totals of its own; each its own row number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RigheOrdine WHERE CodOrd = ? AND Sc1 = 5 AND PrzUn = 30 AND Stagione = 'AI2019' "
                                   "AND Nota_Art = 'consegna a parte'"),
                    {codOrd}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT UniRiga) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}), 3);
    // The source row's total was recomputed for its new quantity: 5 × 30 less 5 % = 142.50.
    EXPECT_EQ(Money::fromDb(rowValue(freshRow, QStringLiteral("TotArt"))), Money::fromDouble(5 * 30 * 0.95));
}

// The order window's new row, not saved yet, becomes the first cell's row; the stock is left to the others.
TEST_F(SizeColourRows, AnUnsavedNewRowIsWrittenAsTheFirstCell)
{
    // Turns the stored row into an unsaved one: no row number, no size and colour, a field that is
    // not in the table, and a given UniRiga.
    orders::SizeColourSource source = sourceOf(freshRow);
    source.prgRiga.reset();
    source.values.insert(QStringLiteral("TGColore"), QVariant());
    source.values.insert(QStringLiteral("D_Articolo"), QStringLiteral("a field of the window, not of the table"));
    source.values.insert(QStringLiteral("UniRiga"), 4242);
    const orders::SizeColourResult r = orders::writeSizeColourRows(model(), source, {{QStringLiteral("S"), QStringLiteral("Blu"), 4}});
    ASSERT_TRUE(r.complete());
    // A new row is inserted instead of updating freshRow.
    EXPECT_NE(r.written.front(), freshRow);
    EXPECT_EQ(rowValue(r.written.front(), QStringLiteral("TGColore")).toString(), QStringLiteral("S / Blu"));
    // The given UniRiga is kept on the written row, and the extra window field does not stop the
    // write.
    EXPECT_EQ(rowValue(r.written.front(), QStringLiteral("UniRiga")).toLongLong(), 4242);
    // Stock stays at 10, since the inserted cell of 4 lowers nothing.
    EXPECT_EQ(stock(QStringLiteral("T1"), QStringLiteral("AI2019")), 10);

    // A row without article is refused: writing stops, nothing is added.
    source.values.insert(QStringLiteral("CodArt"), QString());
    const orders::SizeColourResult refused = orders::writeSizeColourRows(model(), source, {{QStringLiteral("M"), QStringLiteral("Blu"), 1}});
    EXPECT_TRUE(refused.refusal);
    EXPECT_TRUE(refused.written.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}), 2);
}

class PriceChoices : public OrderRowTools {
protected:
    // Adds A1 and opens order 5, the order whose prices are chosen.
    void SetUp() override
    {
        OrderRowTools::SetUp();
        article(QStringLiteral("A1"));
        codOrd = order(5);
    }

    // An earlier order of the client (or a quotation) dated `date` with a row of A1.
    void earlier(int number, const char* date, double price, double sc1, bool quotation = false)
    {
        QVariantHash header{{QStringLiteral("DataOrd"), QString::fromUtf8(date)}};
        if (quotation)
            header.insert(QStringLiteral("FlagPreventivo"), QStringLiteral("P"));
        const qint64 earlierOrder = order(number, header);
        orders::NewOrderRow r = row(QStringLiteral("A1"), 1, price);
        r.sc1 = sc1;
        r.sc2 = 2;
        r.sc3 = 1;
        r.scontoProv = 3;
        r.diffProvv = 1;
        append(earlierOrder, r);
    }

    qint64 codOrd = 0;
};

TEST_F(PriceChoices, TheLastPriceIsTheClientsLatestOtherOrderOfTheArticle)
{
    EXPECT_FALSE(orders::lastPrice(db(), codOrd, idMand, idCli, QStringLiteral("A1")));   // never ordered before
    earlier(1, "2019-03-01", 9.5, 10);
    earlier(2, "2019-06-01", 8.75, 12, true);   // a quotation counts too
    earlier(3, "2019-01-15", 7, 0);
    append(codOrd, row(QStringLiteral("A1"), 1, 6));   // the open order itself is left out
    // The latest order date wins: 1 June, the quotation, beats 1 March and 15 January, and the row
    // of codOrd itself is ignored.
    const std::optional<orders::LastPrice> last = orders::lastPrice(db(), codOrd, idMand, idCli, QStringLiteral("A1"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->przUn, Money::fromDouble(8.75));
    EXPECT_EQ(last->sc1, 12);
    EXPECT_EQ(last->scontoProv, 3);
    EXPECT_EQ(last->dataOrd, QDate(2019, 6, 1));
    // Another principal has no earlier row of A1 for this client.
    EXPECT_FALSE(orders::lastPrice(db(), codOrd, otherMand, idCli, QStringLiteral("A1")));
}

TEST_F(PriceChoices, EachChoiceSetsThePriceItNames)
{
    using orders::PriceChoice;
    // A last row at 8.75 with Sc1 12 and ScontoProv 3, as the LastOrder case expects.
    const orders::LastPrice last{Money::fromDouble(8.75), 12, 2, 1, 4, 3, 1, QDate(2019, 6, 1)};
    // The row starts at list price 10, offer price 7.5 and price 9, with flag O and Sc1 5.
    const QVariantHash start{{QStringLiteral("PrzListino"), 10.0}, {QStringLiteral("PrzOfferta"), 7.5},  {QStringLiteral("PrzUn"), 9.0},
                             {QStringLiteral("FlagOfferta"), QStringLiteral("O")},                       {QStringLiteral("Sc1"), 5.0},
                             {QStringLiteral("Sc2"), 0.0}, {QStringLiteral("Sc3"), 0.0},                 {QStringLiteral("ScontoProv"), 0.0},
                             {QStringLiteral("DiffProvv"), 0.0}, {QStringLiteral("FlagSC"), QStringLiteral("S")}};
    struct Case {
        PriceChoice choice;
        bool hasLast;
        double price;
        const char* flagOfferta;
        double sc1;
        double scontoProv;
    };
    // List, Offer and InOrder set 10, 7.5 and 9, keep Sc1 5, and only Offer keeps flag O.
    // LastOrder copies 8.75, Sc1 12 and ScontoProv 3 from the last row, and without one it sets
    // the price and Sc1 to 0.
    const Case cases[] = {
        {PriceChoice::List, true, 10.0, "N", 5, 0},      {PriceChoice::Offer, true, 7.5, "O", 5, 0},
        {PriceChoice::InOrder, true, 9.0, "N", 5, 0},    {PriceChoice::LastOrder, true, 8.75, "N", 12, 3},
        {PriceChoice::LastOrder, false, 0.0, "N", 0, 0},   // not offered without a last row (below)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(orders::priceChoiceText(k.choice).toStdString());
        orders::ValuesRecord r(start);
        const std::optional<orders::LastPrice> l = k.hasLast ? std::optional(last) : std::nullopt;
        // A last argument of false makes every choice set FlagSC to N.
        orders::applyPriceChoice(r, k.choice, l, false);
        EXPECT_EQ(Money::fromDb(r.value(QStringLiteral("PrzUn"))), Money::fromDouble(k.price));
        EXPECT_EQ(r.text(QStringLiteral("FlagOfferta")), QString::fromUtf8(k.flagOfferta));
        EXPECT_EQ(r.number(QStringLiteral("Sc1")), k.sc1);
        EXPECT_EQ(r.number(QStringLiteral("ScontoProv")), k.scontoProv);
        EXPECT_EQ(r.text(QStringLiteral("FlagSC")), QStringLiteral("N"));
    }
    orders::ValuesRecord kept(start);
    // With true, the row's FlagSC of S is kept.
    orders::applyPriceChoice(kept, PriceChoice::InOrder, std::nullopt, true);
    EXPECT_EQ(kept.text(QStringLiteral("FlagSC")), QStringLiteral("S"));

    // The choices that would set the price to 0 are not offered.
    orders::ValuesRecord noOffer(start);
    noOffer.setValue(QStringLiteral("PrzOfferta"), 0.0);
    // Offer is available only with a non-zero offer price, LastOrder only with a last row, and
    // List always.
    EXPECT_FALSE(orders::priceChoiceAvailable(PriceChoice::Offer, noOffer, last));
    EXPECT_TRUE(orders::priceChoiceAvailable(PriceChoice::Offer, orders::ValuesRecord(start), last));
    EXPECT_FALSE(orders::priceChoiceAvailable(PriceChoice::LastOrder, noOffer, std::nullopt));
    EXPECT_TRUE(orders::priceChoiceAvailable(PriceChoice::LastOrder, noOffer, last));
    EXPECT_TRUE(orders::priceChoiceAvailable(PriceChoice::List, noOffer, std::nullopt));
}

// The sale price is total / quantity: 60 / 12 = 5. The pack net is that same price when the
// quantity is in pieces, and otherwise the price per unit of a pack of 6: 5 / 6 = 0.83. A pack of
// 1 gives no pack line, and a quantity of 0 gives a dash in both.
TEST(ArticleInfoTexts, UnitPricesOfTheRow)
{
    struct Case {
        int pack;
        double total;
        double qta;
        bool inPieces;
        const char* salePrice;
        const char* packNet;
    };
    const Case cases[] = {
        {6, 60, 12, true, "Prezzo per Unità di Vendita : € 5,00", "Netto Unità in Confezione : € 5,00"},
        {6, 60, 12, false, "Prezzo per Unità di Vendita : € 5,00", "Netto Unità in Confezione : € 0,83"},
        {1, 60, 12, false, "Prezzo per Unità di Vendita : € 5,00", ""},
        {6, 60, 0, false, "Prezzo per Unità di Vendita : —", "Netto Unità in Confezione : —"},
    };
    for (const Case& k : cases) {
        const orders::ArticleInfoTexts t = orders::articleInfoTexts(
            {QStringLiteral(" A1 "), QStringLiteral("Caffè in grani  "), k.pack, Money::fromDouble(k.total), k.qta}, k.inPieces);
        // Code and description are trimmed in the title.
        EXPECT_EQ(t.title, QStringLiteral("A1 - Caffè in grani"));
        EXPECT_EQ(t.packQuantity, QStringLiteral("Qta x Confezione : ") + QString::number(k.pack));
        EXPECT_EQ(t.salePrice, QString::fromUtf8(k.salePrice));
        EXPECT_EQ(t.packNet, QString::fromUtf8(k.packNet));
    }
}

TEST_F(OrderRowTools, TheMediaAreThoseOfTheRowsSeason)
{
    // M1 exists in two seasons with different pictures; the AI2019 one has spaces around its path,
    // a pack of 6 and a video.
    article(QStringLiteral("M1"), 0,
            {{QStringLiteral("Stagione"), QStringLiteral("PE2019")}, {QStringLiteral("ImmagineArt"), QStringLiteral("/foto/pe.jpg")}});
    article(QStringLiteral("M1"), 0,
            {{QStringLiteral("Stagione"), QStringLiteral("AI2019")}, {QStringLiteral("ImmagineArt"), QStringLiteral(" /foto/ai.jpg ")},
             {QStringLiteral("QtaConfezione"), 6}, {QStringLiteral("Video"), QStringLiteral("https://video.example/ai")}});
    const orders::RowArticle ai = orders::rowArticle(db(), idMand, QStringLiteral("M1"), QStringLiteral("AI2019"));
    // Paths are trimmed, and a kind with no path gives an empty one.
    EXPECT_EQ(orders::articleMediaPath(ai, orders::ArticleMediaKind::Picture), QStringLiteral("/foto/ai.jpg"));
    EXPECT_EQ(orders::articleMediaPath(ai, orders::ArticleMediaKind::Video), QStringLiteral("https://video.example/ai"));
    EXPECT_EQ(orders::articleMediaPath(ai, orders::ArticleMediaKind::TechnicalSheet), QString());
    EXPECT_EQ(ai.qtaConfezione, 6);
    EXPECT_EQ(orders::rowArticle(db(), idMand, QStringLiteral("M1"), QStringLiteral("PE2019")).immagineArt, QStringLiteral("/foto/pe.jpg"));
    EXPECT_TRUE(orders::rowArticle(db(), idMand, QStringLiteral("M1"), QString()).found);   // no season: the first of the code
    // An unknown code is reported as not found.
    EXPECT_FALSE(orders::rowArticle(db(), idMand, QStringLiteral("NONE"), QString()).found);
    // The message shown when a technical sheet is missing.
    EXPECT_EQ(orders::missingMediaMessage(orders::ArticleMediaKind::TechnicalSheet), QStringLiteral("Per l'articolo non esiste scheda Tecnica."));
}

} // namespace
