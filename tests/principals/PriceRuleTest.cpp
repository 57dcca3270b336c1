#include "common/TestContext.h"
#include "db/Dataset.h"
#include "principals/ArticleRules.h"
#include "principals/PriceRule.h"

#include <gtest/gtest.h>

using namespace principals;
using core::Money;

namespace {

const QDate kStart(2019, 9, 10);
const QDate kEnd(2019, 9, 12);

Money m(double v)
{
    return Money::fromDouble(v);
}

// List price 2 (list 1: 1.8), pack of 6 priced per piece, excise 0.10, an offer of 1.5 from 10 to 12
// September 2019.
ArticlePriceData packArticle()
{
    ArticlePriceData a;
    a.listPrices = {m(2), m(1.8), m(1.7), m(1.6), m(1.5)};
    for (auto& list : a.discounts)
        list = {10.0, 0.0, 0.0};
    a.sconto4 = 0;
    a.multiplier = true;
    a.qtaConfezione = 6;
    a.excise = m(0.10);
    a.offerPrice = m(1.5);
    a.iniOfferta = kStart;
    a.finOfferta = kEnd;
    a.vatRate = 22;
    return a;
}

} // namespace

TEST(PriceRule, WorkedExampleOfTheCascade)
{
    ArticlePriceData a;
    a.listPrices[0] = m(100);
    a.discounts[0] = {10.0, 5.0, 0.0};
    a.sconto4 = 0;
    a.vatRate = 22;
    const ArticlePrice p = priceOf(a, PriceList::Base, PriceUse::PrintedList, kEnd);
    EXPECT_FALSE(p.offerActive);
    EXPECT_EQ(p.price, m(100));
    ASSERT_TRUE(p.steps[3] && p.withVat);
    EXPECT_DOUBLE_EQ(*p.steps[0], 90);
    EXPECT_DOUBLE_EQ(*p.steps[1], 85.5);
    EXPECT_DOUBLE_EQ(*p.steps[2], 85.5);
    EXPECT_DOUBLE_EQ(*p.steps[3], 85.5);
    EXPECT_EQ(p.withVatAt(2), m(104.31));
}

TEST(PriceRule, NothingIsRoundedInsideTheCascade)
{
    ArticlePriceData a;
    a.listPrices[0] = m(10.33);
    a.discounts[0] = {7.5, 0.0, 0.0};
    a.sconto4 = 0;
    const ArticlePrice p = priceOf(a, PriceList::Base, PriceUse::PrintedList, kEnd);
    // 10.33 less 7.5% is 9.55525: shown with 2 or 4 decimals, half away from zero.
    EXPECT_EQ(p.net(2), m(9.56));
    EXPECT_EQ(p.net(4), m(9.5553));
    EXPECT_FALSE(p.withVat);   // no VAT rate: no VAT-inclusive price
}

TEST(PriceRule, EveryUseAppliesItsOwnOfferPackAndExcise)
{
    struct Case {
        PriceUse use;
        PriceList list;
        QDate day;
        bool offer;
        double listPrice, offerPrice, price, excise;
    };
    const Case cases[] = {
        // printed lists: the multiplier on the offer or list price
        {PriceUse::PrintedList, PriceList::Base, kStart, true, 12, 9, 9, 0.10},
        {PriceUse::PrintedList, PriceList::Base, kEnd, true, 12, 9, 9, 0.10},              // last day included
        {PriceUse::PrintedList, PriceList::Base, kEnd.addDays(1), false, 12, 0, 12, 0.10},  // the day after
        {PriceUse::PrintedList, PriceList::Base, kStart.addDays(-1), false, 12, 0, 12, 0.10},
        {PriceUse::PrintedList, PriceList::L1, kEnd, true, 10.8, 9, 9, 0.10},             // the offer replaces list 1 too
        {PriceUse::PrintedList, PriceList::L4, kEnd.addDays(1), false, 9, 0, 9, 0.10},
        // the season print: no multiplier
        {PriceUse::PrintedSeasonList, PriceList::Base, kEnd, true, 2, 1.5, 1.5, 0.10},
        // "Tutti i listini": no offer, the multiplier on the list price
        {PriceUse::AllLists, PriceList::L2, kEnd, false, 10.2, 0, 10.2, 0.10},
        // into the open order from the principals window: stored prices
        {PriceUse::OrderInsertion, PriceList::Base, kEnd, true, 2, 1.5, 1.5, 0.10},
        {PriceUse::OrderInsertion, PriceList::Base, kEnd.addDays(1), false, 2, 0, 2, 0.10},
        // the order picker: list price and excise per pack, the offer as stored
        {PriceUse::OrderPicker, PriceList::Base, kEnd, true, 12, 1.5, 1.5, 0.60},
        {PriceUse::OrderPicker, PriceList::L3, kEnd.addDays(1), false, 9.6, 0, 9.6, 0.60},
        // quick entry: everything as stored
        {PriceUse::QuickEntry, PriceList::Base, kEnd, true, 2, 1.5, 1.5, 0.10},
        // the invoice picker: the list price per pack, excise and offer as stored
        {PriceUse::InvoicePicker, PriceList::Base, kEnd, true, 12, 1.5, 1.5, 0.10},
        {PriceUse::InvoicePicker, PriceList::L1, kEnd.addDays(1), false, 10.8, 0, 10.8, 0.10},
        // exports: the stored list price, never the offer
        {PriceUse::StoredList, PriceList::Base, kEnd, false, 2, 0, 2, 0.10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("use %1, %2, %3").arg(int(c.use)).arg(priceListName(c.list), c.day.toString(Qt::ISODate)).toStdString());
        const ArticlePrice p = priceOf(packArticle(), c.list, c.use, c.day);
        EXPECT_EQ(p.offerActive, c.offer);
        EXPECT_EQ(p.listPrice, m(c.listPrice));
        EXPECT_EQ(p.offerPrice, m(c.offerPrice));
        EXPECT_EQ(p.price, m(c.price));
        EXPECT_EQ(p.excise, m(c.excise));
    }
}

TEST(PriceRule, OfferNeedsBothDates)
{
    for (const auto& [ini, fin] : {std::pair{QDate(), kEnd}, std::pair{kStart, QDate()}, std::pair{QDate(), QDate()}}) {
        ArticlePriceData a = packArticle();
        a.iniOfferta = ini;
        a.finOfferta = fin;
        for (PriceUse use : {PriceUse::PrintedList, PriceUse::OrderInsertion, PriceUse::OrderPicker, PriceUse::QuickEntry, PriceUse::InvoicePicker})
            EXPECT_FALSE(priceOf(a, PriceList::Base, use, kEnd).offerActive) << int(use);
    }
    EXPECT_TRUE(OffertaAttiva(kStart, kStart, kStart));
    EXPECT_FALSE(OffertaAttiva(kEnd, kStart, kEnd));   // reversed dates: never
}

TEST(PriceRule, DiscountsCarriedByEachUse)
{
    ArticlePriceData a = packArticle();
    a.discounts[0] = {10.0, std::nullopt, 5.0};
    a.sconto4 = 2;
    const auto discounts = [&](PriceUse use, const QDate& day) { return priceOf(a, PriceList::Base, use, day).discounts; };
    using D = std::array<std::optional<double>, 4>;
    const QDate noOffer = kEnd.addDays(1);
    EXPECT_EQ(discounts(PriceUse::PrintedList, kEnd), (D{10.0, std::nullopt, 5.0, 2.0}));
    EXPECT_EQ(discounts(PriceUse::OrderInsertion, kEnd), (D{10.0, std::nullopt, 5.0, 2.0}));   // also on an offer
    EXPECT_EQ(discounts(PriceUse::QuickEntry, kEnd), (D{10.0, 0.0, 5.0, 2.0}));                // empty as 0, also on an offer
    EXPECT_EQ(discounts(PriceUse::OrderPicker, kEnd), (D{0.0, 0.0, 0.0, 0.0}));                // an offer carries none
    EXPECT_EQ(discounts(PriceUse::OrderPicker, noOffer), (D{10.0, std::nullopt, 5.0, 2.0}));
    EXPECT_EQ(discounts(PriceUse::InvoicePicker, kEnd), (D{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(discounts(PriceUse::AllLists, noOffer), (D{0.0, 0.0, 0.0, 0.0}));

    // An empty discount empties what follows it, the VAT-inclusive price too.
    const ArticlePrice printed = priceOf(a, PriceList::Base, PriceUse::PrintedList, noOffer);
    ASSERT_TRUE(printed.steps[0]);
    EXPECT_DOUBLE_EQ(*printed.steps[0], 10.8);
    EXPECT_FALSE(printed.steps[1] || printed.steps[2] || printed.steps[3] || printed.withVat);
    EXPECT_FALSE(printed.net(2));
    const ArticlePrice quick = priceOf(a, PriceList::Base, PriceUse::QuickEntry, noOffer);
    EXPECT_EQ(quick.net(4), m(2 * 0.9 * 0.95 * 0.98));
}

TEST(PriceRule, AZeroOfferIsNoOfferOnlyForThePickers)
{
    ArticlePriceData a = packArticle();
    a.offerPrice = Money();
    EXPECT_TRUE(priceOf(a, PriceList::Base, PriceUse::PrintedList, kEnd).offerActive);
    EXPECT_TRUE(priceOf(a, PriceList::Base, PriceUse::OrderInsertion, kEnd).offerActive);
    for (PriceUse use : {PriceUse::OrderPicker, PriceUse::QuickEntry, PriceUse::InvoicePicker})
        EXPECT_FALSE(priceOf(a, PriceList::Base, use, kEnd).offerActive) << int(use);
}

TEST(PriceRule, ReadsAStoredArticle)
{
    testing_support::TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO Mandante (Idmand, RagioneSociale, Prov, CodDitta) VALUES (1, 'Ditta', 'MI', 'D1')"));
    c.db().exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Prz_L2, Sc1_L2, Sc2_L2, Sc3_L2, Sconto4, "
                               "PrezzoOfferta, IniOfferta, FinOfferta, FlagMoltiplicatore, QtaConfezione, AliquotaIVA, Accisa) "
                               "VALUES (1, 'A', 'Articolo', 'PZ', 3.5, 10, NULL, 0, 0, 2.25, '2019-09-01', '2019-09-12 00:00:00', 's', 4, 10, 0.05)"));
    db::Dataset article(c.db());
    article.setTable(QStringLiteral("Articoli"));
    article.open();
    const ArticlePriceData data = ArticlePriceData::fromDataset(article);
    EXPECT_EQ(data.listPrices[2], m(3.5));
    EXPECT_EQ(data.discounts[2][0], 10.0);
    EXPECT_FALSE(data.discounts[2][1]);
    EXPECT_TRUE(data.multiplier);
    EXPECT_EQ(data.qtaConfezione, 4);
    EXPECT_EQ(data.finOfferta, QDate(2019, 9, 12));   // a stored time of day does not end the offer early
    EXPECT_EQ(priceOf(data, PriceList::L2, PriceUse::PrintedList, c.clock.today()).price, m(9));
    EXPECT_EQ(priceOf(data, PriceList::L2, PriceUse::PrintedList, c.clock.today().addDays(1)).price, m(14));
}
