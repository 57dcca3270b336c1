/*
 * Tests the rules behind the bulk changes without any widget. These are the price arithmetic of
 * the five kinds, the filtering and reading of article lists, the writer that changes one article
 * field at a time, and the batch setting for writes. The price cases need no database. The other
 * tests use the fixture's principal and articles and read values back through it.
 */
#include "BulkFixture.h"
#include "db/Dataset.h"
#include "principals/BulkArticleChange.h"
#include "principals/PriceChange.h"

using namespace principals;
using namespace bulk_tests;
using core::Money;

namespace {

Money m(const char* text)
{
    // Every literal passed here must parse, because the optional is dereferenced without a check.
    return *Money::parse(QString::fromLatin1(text));
}

std::optional<Money> price(const char* text)
{
    // nullptr stands for an empty stored price.
    return text ? std::optional<Money>(m(text)) : std::nullopt;
}

} // namespace

TEST(PriceChange, ArithmeticOfTheFiveKinds)
{
    using K = PriceChangeKind;
    struct Case {
        K kind;
        double percent;
        const char* amount;
        const char* stored;     // nullptr: empty
        const char* expected;   // nullptr: empty
    };
    const Case cases[] = {
        {K::IncreasePercent, 10, "0", "12.3456", "13.5802"},    // 13.58016
        {K::DecreasePercent, 10, "0", "12.3456", "11.1110"},    // 11.11104
        {K::IncreasePercent, 10, "0", "0.0125", "0.0138"},      // 0.01375: a tie goes to the even digit
        {K::IncreasePercent, 10, "0", "0.0135", "0.0148"},      // 0.01485: down to the even digit
        {K::DecreasePercent, 10, "0", "0.0125", "0.0112"},      // 0.01125
        {K::DecreasePercent, 50, "0", "0.0001", "0.0000"},      // 0.00005
        {K::IncreasePercent, 12.35, "0", "100", "112.3500"},
        {K::DecreasePercent, 100, "0", "7.5", "0"},
        {K::IncreaseFixed, 0, "1.5", "3", "4.5"},
        {K::DecreaseFixed, 0, "3", "3", "0"},
        {K::DecreaseFixed, 0, "0.0001", "2.5", "2.4999"},
        {K::Complete, 0, "9.90", "3", "9.90"},
        {K::IncreasePercent, 10, "0", nullptr, nullptr},        // an empty price stays empty
        {K::DecreasePercent, 10, "0", nullptr, nullptr},
        {K::IncreaseFixed, 0, "1", nullptr, nullptr},
        {K::DecreaseFixed, 0, "1", nullptr, nullptr},
        {K::Complete, 0, "9.90", nullptr, "9.90"},             // but "Completo" fills it
    };
    // Each case also checks that the rule gives no refusal.
    for (const Case& t : cases) {
        // Names the kind and the stored price, so a failure shows which case it was.
        SCOPED_TRACE(QStringLiteral("kind %1 on %2").arg(int(t.kind)).arg(QString::fromLatin1(t.stored ? t.stored : "vuoto")).toStdString());
        const PriceChangeResult r = applyPriceChange({t.kind, t.percent, m(t.amount)}, price(t.stored));
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.price, price(t.expected));
    }

    // A fixed decrease larger than the price would make it negative: refused.
    const PriceChangeResult negative = applyPriceChange({K::DecreaseFixed, 0, m("5")}, m("3"));
    EXPECT_FALSE(negative.price);
    EXPECT_EQ(negative.refusal, QStringLiteral("Il prezzo diventerebbe negativo."));
    EXPECT_EQ(storedPrice(QVariant()), std::nullopt);
    // A blank string reads as an empty price, like a null.
    EXPECT_EQ(storedPrice(QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(storedPrice(12.3456), m("12.3456"));
}

using BulkRules = BulkFixture;

TEST_F(BulkRules, ListsAreNarrowedByCategoryAndSeasonInMemoryOrByBoundConditions)
{
    // Read ordered by code, then season, so AI comes before PE for A001.
    auto list = loadArticleList(c.db(), moda, {QStringLiteral("IdMand"), QStringLiteral("CodiceArticolo"), QStringLiteral("Stagione"),
                                               QStringLiteral("Categoria"), QStringLiteral("AliquotaIVA")});
    const auto lines = [&]() -> QStringList {
        QStringList result;
        for (int p = 0; p < list->recordCount(); ++p)
            result << list->valueAt(p, 1).toString() + QLatin1Char('/') + list->valueAt(p, 2).toString();
        return result;
    };
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("A001/AI 2019"), QStringLiteral("A001/PE 2019"), QStringLiteral("A002/PE 2019"),
                                    QStringLiteral("A003/AI 2019"), QStringLiteral("A004/AI 2019")}));
    // No filter at all, instead of a filter that passes everything.
    EXPECT_EQ(categorySeasonFilter({}), nullptr);   // both on "Tutte": every line

    struct Case {
        CategorySeason choice;
        QStringList expected;
    };
    const Case cases[] = {
        {{{}, kPE}, {QStringLiteral("A001/PE 2019"), QStringLiteral("A002/PE 2019")}},   // "Tutte" categories, one season
        {{kCucina, {}}, {QStringLiteral("A001/AI 2019"), QStringLiteral("A001/PE 2019"), QStringLiteral("A004/AI 2019")}},
        {{QStringLiteral("cucina D'AUTORE"), kAI}, {QStringLiteral("A001/AI 2019"), QStringLiteral("A004/AI 2019")}},
    };
    for (const Case& t : cases) {
        list->setFilter(categorySeasonFilter(t.choice));
        EXPECT_EQ(lines(), t.expected);
    }

    // The VAT dialog reads the list again with the same choices, every value bound.
    const ListCondition condition = vatListCondition({kCucina, kAI}, 10.0);
    EXPECT_EQ(condition.sql.count(QLatin1Char('?')), 3);
    EXPECT_FALSE(condition.sql.contains(QLatin1Char('\'')));
    // Cucina, AI and rate 10 leave only A004.
    list = loadArticleList(c.db(), moda, {QStringLiteral("CodiceArticolo"), QStringLiteral("Stagione")}, condition);
    ASSERT_EQ(list->recordCount(), 1);
    EXPECT_EQ(list->valueAt(0, 0).toString(), QStringLiteral("A004"));
    // With no rate, only the category narrows: the three Cucina lines.
    list = loadArticleList(c.db(), moda, {QStringLiteral("CodiceArticolo")}, vatListCondition({kCucina, {}}, std::nullopt));
    EXPECT_EQ(list->recordCount(), 3);
    list = loadArticleList(c.db(), moda, {QStringLiteral("CodiceArticolo")},
                           vatListCondition({QStringLiteral("x' OR '1'='1"), {}}, std::nullopt));
    EXPECT_EQ(list->recordCount(), 0);
}

TEST_F(BulkRules, OneArticleAtATimeAFailureLeavesTheOthersChanged)
{
    failOnUpdate(QStringLiteral("A002"));
    ArticleFieldWriter writer(c.db(), QStringLiteral("Prz_L2"));
    // Adds 1 to the stored price. An empty price is refused with the reason "vuoto".
    const ValueRule plusOne = [](const QVariant& stored) {
        const auto p = storedPrice(stored);
        if (!p)
            return NewValue{QVariant(), QStringLiteral("vuoto")};
        return NewValue{(*p + Money::fromInt(1)).toDb(), {}};
    };
    const std::vector<std::pair<ArticleKey, ArticleOutcome>> batch{
        {{moda, QStringLiteral("A001"), kPE}, ArticleOutcome::Changed},
        {{moda, QStringLiteral("A002"), kPE}, ArticleOutcome::Failed},    // the database refuses it
        {{moda, QStringLiteral("A009"), kPE}, ArticleOutcome::Missing},   // no longer there
        {{moda, QStringLiteral("A003"), kAI}, ArticleOutcome::Refused},   // the rule refuses it
        {{moda, QStringLiteral("a004"), kAI}, ArticleOutcome::Changed},   // codes compare as the database does
    };
    for (const auto& [key, expected] : batch) {
        const ArticleResult r = writer.apply(key, plusOne);
        EXPECT_EQ(r.outcome, expected) << key.code.toStdString();
        if (expected == ArticleOutcome::Failed) {
            // The reason carries the text raised by the fixture's trigger.
            EXPECT_TRUE(r.reason.contains(QStringLiteral("articolo bloccato")));
        }
    }
    // 12.3456 plus 1.
    EXPECT_EQ(Money::fromDb(value(QStringLiteral("A001"), kPE, "Prz_L2")), m("13.3456"));
    EXPECT_EQ(Money::fromDb(value(QStringLiteral("A001"), kAI, "Prz_L2")), m("10"));   // the other season stays
    EXPECT_EQ(Money::fromDb(value(QStringLiteral("A002"), kPE, "Prz_L2")), m("3"));
    EXPECT_TRUE(value(QStringLiteral("A003"), kAI, "Prz_L2").isNull());
    // The key "a004" still found and changed A004: 20 plus 1.
    EXPECT_EQ(Money::fromDb(value(QStringLiteral("A004"), kAI, "Prz_L2")), m("21"));
    EXPECT_EQ(Money::fromDb(value(QStringLiteral("A001"), kPE, "PrezzoUnitario")), m("12.3456"));   // one field only
    // No transaction stays open, even after the failed update.
    EXPECT_EQ(c.db().transactionDepth(), 0);

    // The writer checks its field when it is built. The key column and a name that is not a column
    // both throw db::Error.
    EXPECT_THROW(ArticleFieldWriter(c.db(), QStringLiteral("CodiceArticolo")), db::Error);
    EXPECT_THROW(ArticleFieldWriter(c.db(), QStringLiteral("Prezzo; DROP TABLE Articoli")), db::Error);
}

TEST_F(BulkRules, ABatchCommitsWithoutWaitingAndRestoresTheSetting)
{
    const QVariant before = c.db().scalar(QStringLiteral("PRAGMA synchronous"));
    {
        // While this object lives, synchronous is NORMAL (1). Its destructor restores the earlier
        // value.
        BatchWrites batch(c.db());
        EXPECT_EQ(c.db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1);   // NORMAL
    }
    EXPECT_EQ(c.db().scalar(QStringLiteral("PRAGMA synchronous")), before);
}
