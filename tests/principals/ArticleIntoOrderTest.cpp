// The row an article saved from the order window becomes.

#include "principals/ArticleIntoOrder.h"

#include <QtCore/QVariantHash>
#include <gtest/gtest.h>

using core::Money;

namespace {

// A fixed "today" passed to articleOrderRow, so every offer case is judged against 12 September
// 2019 whatever day the tests run.
const QDate kToday(2019, 9, 12);

// Starts from one base article and lets each key in changes replace or add a field, so a case
// states only what differs, e.g. its IniOfferta and FinOfferta.
QVariantHash article(const QVariantHash& changes = {})
{
    QVariantHash a{{QStringLiteral("CodiceArticolo"), QStringLiteral("S7")},
                   {QStringLiteral("Stagione"), QStringLiteral("PE2019")},
                   {QStringLiteral("UM"), QStringLiteral("PZ")},
                   {QStringLiteral("QtaMinima"), 6},
                   {QStringLiteral("PrezzoUnitario"), 20.0},
                   {QStringLiteral("PrezzoOfferta"), 15.5},
                   {QStringLiteral("AliquotaIVA"), 22.0},
                   {QStringLiteral("Sconto1"), 10.0},
                   {QStringLiteral("Sconto4"), 2},
                   {QStringLiteral("ProvvProdotto"), 10.0},
                   {QStringLiteral("FlagPeso"), QStringLiteral("N")},
                   {QStringLiteral("Accisa"), 0.25}};
    // QVariantHash::insert overwrites an existing key, so a change can also replace a base value
    // with a null one.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// Builds the order row through a reader that looks each field up by name in the map; an empty
// provvSubAge means there is no sub-agent commission.
masterdata::NewOrderRow rowOf(const QVariantHash& a, std::optional<double> provvSubAge = {})
{
    return principals::articleOrderRow([&a](const QString& f) { return a.value(f); }, provvSubAge, kToday);
}

// The offer follows the one price rule: from its first to its last day, both included.
TEST(ArticleIntoOrder, TheOfferAppliesFromItsFirstToItsLastDay)
{
    // Each case gives the offer's first and last day as text and whether 12 September falls inside
    // them.
    const struct {
        const char* from;
        const char* to;
        bool runs;
    } cases[] = {
        {"2019-09-11", "2019-09-13", true},
        {"2019-09-11", "2019-09-12", true},             // its last day, stored without time
        {"2019-09-11", "2019-09-12 00:00:00", true},
        {"2019-09-12", "2019-09-20", true},             // its first day
        {"2019-09-01", "2019-09-11", false},            // ended yesterday
        {"2019-09-13", "2019-09-20", false},
        {"", "2019-09-20", false},
    };
    for (const auto& k : cases) {
        // An empty from text becomes a null QVariant: an offer with no first day, which the last
        // case expects never to run.
        const QVariant from = *k.from ? QVariant(QString::fromLatin1(k.from)) : QVariant();
        const masterdata::NewOrderRow r = rowOf(article({{QStringLiteral("IniOfferta"), from}, {QStringLiteral("FinOfferta"), QString::fromLatin1(k.to)}}));
        // The dates go into the failure message because all cases share one test and would
        // otherwise be indistinguishable.
        EXPECT_EQ(r.flagOfferta, k.runs ? QStringLiteral("O") : QStringLiteral("N")) << k.from << " " << k.to;
        // The unit price is the offer price 15.5 only while the offer runs, otherwise the list
        // price 20.
        EXPECT_EQ(r.przUn, k.runs ? Money::fromDouble(15.5) : Money::fromDouble(20));
        EXPECT_EQ(r.przOfferta, Money::fromDouble(15.5));   // also when the offer does not apply
        EXPECT_EQ(r.przListino, Money::fromDouble(20));
        EXPECT_EQ(r.sc1, 10);                                // the discounts go also with the offer
        EXPECT_EQ(r.sc4, 2);
    }
}

TEST(ArticleIntoOrder, TheRowTakesTheArticlesValuesSeasonAndTheCommissionSplit)
{
    // With no sub-agent commission, the whole ProvvProdotto of 10 stays with the principal and the
    // agent gets 0.
    const masterdata::NewOrderRow alone = rowOf(article());
    EXPECT_EQ(alone.codArt, QStringLiteral("S7"));
    EXPECT_EQ(alone.stagione, QStringLiteral("PE2019"));
    // The quantity starts at the article's QtaMinima, 6.
    EXPECT_EQ(alone.qta, 6);
    EXPECT_EQ(alone.unMis, QStringLiteral("PZ"));
    EXPECT_EQ(alone.aliIva, 22);
    EXPECT_EQ(alone.accisaArt, Money::fromDouble(0.25));
    EXPECT_EQ(alone.provvDitta, 10);
    EXPECT_EQ(alone.provvAge, 0);
    EXPECT_EQ(alone.flagConf, QStringLiteral("C"));
    EXPECT_FALSE(alone.lowersStock);
    // With a sub-agent commission of 3 the principal keeps 3 and the agent gets the rest of
    // ProvvProdotto: 10 - 3 = 7.
    const masterdata::NewOrderRow withSubAgent = rowOf(article(), 3.0);
    EXPECT_EQ(withSubAgent.provvDitta, 3);
    EXPECT_EQ(withSubAgent.provvAge, 7);
}

} // namespace
