/*
 * Tests the article rules against a live database through a db::Dataset wired as the principals
 * window wires it. The rules covered are the defaults of a new article, the save checks and their
 * order, an identity of code plus season, the code change with its question and its carrying into
 * order rows, and a season frozen once ordered. onNewRecord sets the principal and the defaults.
 * beforePost runs ArticleSave::begin and aborts the post unless the outcome is Save; afterPost
 * commits the carried change and onPostError abandons it and turns the database error into the
 * refusal text. The helpers add, change and rows drive the dataset and read RigheOrdine back, and
 * the tests check that nothing stays pending and that no transaction is left open.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalRules.h"

#include <gtest/gtest.h>

using namespace principals;
using testing_support::TestContext;

namespace {

// A principal with articles wired as the principals window wires them: defaults, checks, the code
// change carried in the transaction of the save.
class ArticleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two principals: D1 carries the agent commission 8 that new articles take, and D2 stands
        // for "another principal" in the order-row checks.
        c.connected();
        idMand = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D1")}, {QStringLiteral("ProvvDittaAgente"), 8}});
        other = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D2")}});
        articles.setTable(QStringLiteral("Articoli"), QStringLiteral("CodiceArticolo"));
        // Every new article belongs to the first principal and takes its defaults with commission
        // 8, which NewArticleDefaults expects in the ProvvProd columns.
        articles.onNewRecord = [this](db::Dataset& d) {
            d.field(QStringLiteral("IdMand")).setValue(idMand);
            applyNewArticleDefaults(c.db(), d, 8);
        };
        // The question callback records each question and returns the fixture's answer. Outcome
        // and refusal are kept for the tests, and throwing db::Abort makes post() return false.
        articles.beforePost = [this](db::Dataset& d) {
            const ArticleCheck check = saving.begin(d, context, [this](const QString& q) {
                questions << q;
                return answer;
            });
            outcome = check.outcome;
            refusal = check.refusal;
            if (check.outcome != ArticleCheck::Outcome::Save)
                throw db::Abort();
        };
        // Only a post that reached the database commits the change prepared in begin. A failing
        // post abandons it instead, so order rows are not rewritten for an article the database
        // refused.
        articles.afterPost = [this](db::Dataset&) { saving.commit(); };
        articles.onPostError = [this](db::Dataset&, const db::Error& e) {
            saving.abandon();
            refusal = articlePostErrorMessage(e);
            return db::PostErrorAction::Abort;
        };
        articles.open();
    }

    // Appends an article with its code, the description "Articolo <code>", UM "PZ" and the
    // optional season. The extra fields are set last, so they can override these, e.g. blank UM.
    // Returns the new IdArticolo, or 0 after cancelling the record when the post fails, so the
    // dataset is free for the next call.
    qint64 add(const QString& code, const QString& season = {}, std::vector<std::pair<const char*, QVariant>> fields = {})
    {
        articles.append();
        articles.field(QStringLiteral("CodiceArticolo")).setValue(code);
        articles.field(QStringLiteral("DesArticolo")).setValue(QString(QStringLiteral("Articolo ") + code));
        articles.field(QStringLiteral("UM")).setValue(QStringLiteral("PZ"));
        // Only a null season leaves Stagione alone; a blank one such as "  " is set and left to
        // the defaults.
        if (!season.isNull())
            articles.field(QStringLiteral("Stagione")).setValue(season);
        for (const auto& [field, value] : fields)
            articles.field(QString::fromUtf8(field)).setValue(value);
        if (!articles.post()) {
            articles.cancel();
            return 0;
        }
        return articles.field(QStringLiteral("IdArticolo")).asInteger();
    }

    void orderRow(qint64 mand, const QString& code, const QString& season)
    {
        // Inserts straight into RigheOrdine, bypassing the dataset, so a test can give an article
        // orders without any rule running.
        c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (IdMand, CodArt, Stagione) VALUES (?, ?, ?)"), {mand, code, season});
    }

    // The order rows as "principal/code/season", sorted.
    QStringList rows()
    {
        QStringList r;
        // Rows come in PrgRiga order, the insertion order; "P" marks the first principal and "Q"
        // any other, so the expected lists do not depend on ids.
        for (const QVariantList& row : c.db().query(QStringLiteral("SELECT IdMand, CodArt, Stagione FROM RigheOrdine ORDER BY PrgRiga")).rows)
            r << QStringLiteral("%1/%2/%3").arg(row.at(0).toLongLong() == idMand ? QStringLiteral("P") : QStringLiteral("Q"),
                                               row.at(1).toString(), row.at(2).toString());
        return r;
    }

    // Locates the article by id, sets the fields and posts. A failed post is cancelled, so the
    // dataset does not stay in edit for the next case.
    bool change(qint64 id, std::vector<std::pair<const char*, QVariant>> fields)
    {
        EXPECT_TRUE(articles.locate(QStringLiteral("IdArticolo"), id));
        articles.edit();
        for (const auto& [field, value] : fields)
            articles.field(QString::fromUtf8(field)).setValue(value);
        const bool saved = articles.post();
        if (!saved)
            articles.cancel();
        return saved;
    }

    TestContext c;
    // Members are built in declaration order, and articles and saving below take c.db(), so the
    // connection must come first.
    app::TDM_Tarsello& dm{c.connected()};   // before the datasets below
    qint64 idMand = 0;
    qint64 other = 0;
    db::Dataset articles{c.db()};
    ArticleSave saving{c.db()};
    ArticleContext context;
    // The reply the question callback gives; true means "proceed".
    bool answer = true;
    QStringList questions;
    ArticleCheck::Outcome outcome = ArticleCheck::Outcome::Save;
    QString refusal;
};

// The season a new article gets when none, or only blanks, is given.
const QString kSeason = QStringLiteral("Art. non Stagionale");

} // namespace

TEST_F(ArticleFixture, NewArticleDefaults)
{
    const qint64 id = add(QStringLiteral("A1"));
    const db::QueryResult r = c.db().query(
        QStringLiteral("SELECT ProvvProdotto, ProvvProd_L1, ProvvProd_L2, ProvvProd_L3, ProvvProd_L4, ProvvProdottoSub, ProvvProdSub_L4, "
                       "AliquotaIVA, QtaMinima, QtaConfezione, Stagione, FlagMoltiplicatore, FlagPeso, Prz_L3, Sc2_L4, PrezzoOfferta, "
                       "IniOfferta FROM Articoli WHERE IdArticolo = ?"),
        {id});
    const QVariantList& a = r.rows.front();
    // The first five columns, ProvvProdotto and its four list variants, take the principal's 8;
    // the sub-agent columns stay 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.at(i).toDouble(), 8) << i;
    EXPECT_EQ(a.at(5).toDouble(), 0);
    EXPECT_EQ(a.at(6).toDouble(), 0);
    EXPECT_EQ(a.at(7).toDouble(), 22);
    EXPECT_EQ(a.at(8).toInt(), 1);
    EXPECT_EQ(a.at(9).toInt(), 1);
    EXPECT_EQ(a.at(10).toString(), kSeason);
    EXPECT_EQ(a.at(11).toString(), QStringLiteral("N"));
    EXPECT_EQ(a.at(12).toString(), QStringLiteral("N"));
    EXPECT_EQ(a.at(13).toDouble(), 0);
    EXPECT_EQ(a.at(14).toDouble(), 0);
    EXPECT_TRUE(a.at(15).isNull());
    EXPECT_TRUE(a.at(16).isNull());

    // defaultVatRate returns null once TabIva has no row with Valore 22.
    c.db().exec(QStringLiteral("DELETE FROM TabIva WHERE Valore = 22"));
    EXPECT_TRUE(defaultVatRate(c.db()).isNull());
}

TEST_F(ArticleFixture, SaveChecksInTheirOrder)
{
    struct Case {
        std::vector<std::pair<const char*, QVariant>> fields;
        const char* refusal;
    };
    // Each case breaks several checks at once and expects only the first one's message, so the
    // list fixes the order: description, unit, code, weight, base-list discounts. E.g. the fourth
    // case has weight 0 and Sconto1 100 and gets the weight message.
    const Case cases[] = {
        {{{"DesArticolo", QStringLiteral(" ")}, {"UM", QVariant()}, {"CodiceArticolo", QVariant()}}, "Manca Descrizione Articolo."},
        {{{"UM", QVariant()}, {"CodiceArticolo", QVariant()}}, "Indicare Unità di Misura."},
        {{{"CodiceArticolo", QStringLiteral("   ")}, {"FlagPeso", QStringLiteral("V")}}, "Manca codice articolo."},
        {{{"FlagPeso", QStringLiteral("V")}, {"PesoProdotto", 0}, {"Sconto1", 100}}, "La gestione del peso è abilitata.\r\n\r\nInserire un peso valido (maggiore di 0)."},
        {{{"Sconto3", 100}}, "Gli sconti del Listino Base devono essere numeri tra 0 e 99,99."},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(add(QStringLiteral("X"), {}, k.fields), 0);
        EXPECT_EQ(refusal, QString::fromUtf8(k.refusal));
    }
    // A weighed article with a positive weight passes every check.
    EXPECT_GT(add(QStringLiteral("X"), {}, {{"FlagPeso", QStringLiteral("V")}, {"PesoProdotto", 0.5}}), 0);
    // The refused saves leave no code change waiting.
    EXPECT_FALSE(saving.pending());
}

TEST_F(ArticleFixture, SeasonDefaultAndIdentity)
{
    // A season of blanks is stored as the default season text.
    const qint64 id = add(QStringLiteral("A1"), QStringLiteral("  "));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT Stagione FROM Articoli WHERE IdArticolo = ?"), {id}).toString(), kSeason);
    EXPECT_GT(add(QStringLiteral("A1"), QStringLiteral("PE 2019")), 0);   // same code, another season
    // Code and season are compared without letter case, so "a1/pe 2019" collides with "A1/PE
    // 2019".
    EXPECT_EQ(add(QStringLiteral("a1"), QStringLiteral("pe 2019")), 0);   // same identity, case aside
    EXPECT_EQ(refusal, QStringLiteral("Si sta cercando di utilizzare un articolo già esistente."));
    EXPECT_FALSE(saving.pending());
}

TEST_F(ArticleFixture, CodeChangeMatrix)
{
    struct Case {
        bool sizes;
        bool allowed;
        bool answer;
        ArticleCheck::Outcome outcome;
        bool asked;
    };
    using O = ArticleCheck::Outcome;
    // Columns are the sizes context, the code-change setting, the answer, the expected outcome and
    // whether a question came. The refusals come before any question; only the allowed, sizeless
    // cases ask, and the answer then decides Cancelled or Save.
    const Case cases[] = {
        {false, false, true, O::Refused, false},
        {true, false, true, O::Refused, false},
        {true, true, true, O::Refused, false},   // sizes and colours: never, whatever the setting
        {false, true, false, O::Cancelled, true},
        {false, true, true, O::Save, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sizes << k.allowed << k.answer);
        // Each case starts from empty tables, and the requery makes the dataset see that.
        c.db().exec(QStringLiteral("DELETE FROM RigheOrdine"));
        c.db().exec(QStringLiteral("DELETE FROM Articoli"));
        articles.requery();
        const qint64 id = add(QStringLiteral("OLD"));
        // Only the first row matches the changed article in principal, code and season; the rows()
        // check proves that only that row takes the new code.
        orderRow(idMand, QStringLiteral("OLD"), kSeason);
        orderRow(idMand, QStringLiteral("OLD"), QStringLiteral("PE 2019"));   // another article's rows
        orderRow(other, QStringLiteral("OLD"), kSeason);                      // another principal's
        // Aggregate order: sizes first, then whether code changes are allowed.
        context = {k.sizes, k.allowed};
        answer = k.answer;
        questions.clear();
        const bool saved = change(id, {{"CodiceArticolo", QStringLiteral("NEW")}});
        EXPECT_EQ(outcome, k.outcome);
        EXPECT_EQ(saved, k.outcome == O::Save);
        EXPECT_EQ(questions.size(), k.asked ? 1 : 0);
        if (k.outcome == O::Refused) {
            EXPECT_EQ(refusal, QStringLiteral("Il codice Articolo non è modificabile."));
        }
        // On Save the article and its matching row both carry NEW; otherwise both stay OLD.
        const QString code = k.outcome == O::Save ? QStringLiteral("NEW") : QStringLiteral("OLD");
        EXPECT_EQ(rows(), (QStringList{QStringLiteral("P/") + code + QStringLiteral("/") + kSeason, QStringLiteral("P/OLD/PE 2019"),
                                       QStringLiteral("Q/OLD/") + kSeason}));
        EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT CodiceArticolo FROM Articoli WHERE IdArticolo = ?"), {id}).toString(), code);
    }
    // questions still holds the last case's text, which names the old code, the description and
    // the new code.
    EXPECT_EQ(questions.value(0),
              QStringLiteral("Si sta per modificare il codice < OLD > dell' Articolo < Articolo OLD > in < NEW > . \r\nSi ricorda, che tale "
                             "modifica comporterà anche il cambio di codice \r\narticolo negli ordini precedentemente fatti. Procedo ?"));
}

TEST_F(ArticleFixture, RefusedAfterTheQuestionLeavesOrderRowsUntouched)
{
    // No sizes and code changes allowed, so the question comes and is answered yes.
    context = {false, true};
    const qint64 id = add(QStringLiteral("OLD"));
    add(QStringLiteral("TAKEN"));
    orderRow(idMand, QStringLiteral("OLD"), kSeason);

    // Code and season changed together on an ordered article: the season is frozen.
    EXPECT_FALSE(change(id, {{"CodiceArticolo", QStringLiteral("NEW")}, {"Stagione", QStringLiteral("PE 2019")}}));
    // The question comes before the season check: it is asked once and the save is still refused.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(refusal, QStringLiteral("Articolo già utilizzato in Ordini. La Stagione non è modificabile."));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("P/OLD/") + kSeason});

    // A new code that another article has: the database refuses the article, the rows stay.
    EXPECT_FALSE(change(id, {{"CodiceArticolo", QStringLiteral("TAKEN")}}));
    EXPECT_EQ(refusal, QStringLiteral("Si sta cercando di utilizzare un articolo già esistente."));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("P/OLD/") + kSeason});
    EXPECT_FALSE(saving.pending());
    EXPECT_EQ(c.db().transactionDepth(), 0);

    // A change of letter case is no change of code.
    questions.clear();
    // "old" matches "OLD" without letter case, so no question is asked and the save goes through.
    EXPECT_TRUE(change(id, {{"CodiceArticolo", QStringLiteral("old")}}));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(ArticleFixture, SeasonFrozenOnceOrdered)
{
    const qint64 ordered = add(QStringLiteral("A1"), QStringLiteral("PE 2019"));
    const qint64 free = add(QStringLiteral("A2"), QStringLiteral("PE 2019"));
    orderRow(idMand, QStringLiteral("A1"), QStringLiteral("PE 2019"));
    // Once an order row matches code and season, the season is refused; other fields can still
    // change, and an article with no rows can change its season.
    EXPECT_FALSE(change(ordered, {{"Stagione", QStringLiteral("AI 2019")}}));
    EXPECT_EQ(refusal, QStringLiteral("Articolo già utilizzato in Ordini. La Stagione non è modificabile."));
    EXPECT_TRUE(change(ordered, {{"DesArticolo", QStringLiteral("Nuova descrizione")}}));
    EXPECT_TRUE(change(free, {{"Stagione", QStringLiteral("AI 2019")}}));

    // A refusal text comes only when order rows match principal, code and season. A2 has no rows,
    // and the other principal has none for A1, so both get an empty string.
    EXPECT_EQ(articleDeleteRefusal(c.db(), idMand, QStringLiteral("A1"), QStringLiteral("PE 2019")),
              QStringLiteral("Questo Articolo è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione."));
    EXPECT_EQ(articleDeleteRefusal(c.db(), idMand, QStringLiteral("A2"), QStringLiteral("AI 2019")), QString());
    EXPECT_EQ(articleDeleteRefusal(c.db(), other, QStringLiteral("A1"), QStringLiteral("PE 2019")), QString());
}
