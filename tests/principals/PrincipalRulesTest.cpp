/*
 * Tests the rules for saving, creating and deleting principals (table Mandante) and for their
 * commission reductions (table ProvvigioniSconti) against a test database. The fixture opens a
 * Dataset on Mandante with three hooks: new-record defaults, a before-post check whose refusal
 * text is kept and turned into an abort, and an after-post step that ensures the zero reduction
 * row. Tests either drive that dataset through append, edit and post, or call the rule functions
 * directly, then read the results back with count queries.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "principals/ArticleRules.h"
#include "principals/CommissionReductions.h"
#include "principals/PrincipalRules.h"

#include <gtest/gtest.h>

using namespace principals;
using testing_support::TestContext;

namespace {

class PrincipalFixture : public ::testing::Test {
protected:
    // The hooks are assigned before open, so every record the tests append or edit passes through
    // them.
    void SetUp() override
    {
        c.connected();
        principals.setTable(QStringLiteral("Mandante"), QStringLiteral("RagioneSociale"));
        principals.onNewRecord = [](db::Dataset& d) { applyNewPrincipalDefaults(d); };
        principals.beforePost = [this](db::Dataset& d) {
            // An empty refusal lets the post go on; any text is kept for the test to compare and
            // aborts the post, which then returns false instead of throwing.
            refusal = checkPrincipalBeforePost(c.db(), d);
            if (!refusal.isEmpty())
                throw db::Abort();
        };
        // Runs after every successful post, new or edited, with the saved record's key.
        principals.afterPost = [this](db::Dataset& d) { AssicuraScontoZero(c.db(), d.field(QStringLiteral("Idmand")).asInteger()); };
        principals.open();
    }

    // Saves a new principal with the given fields; its key, or 0 when refused.
    qint64 add(std::vector<std::pair<const char*, QVariant>> fields)
    {
        // The given fields are set after append, so they overwrite whatever the new record already
        // holds.
        principals.append();
        for (const auto& [field, value] : fields)
            principals.field(QString::fromUtf8(field)).setValue(value);
        // A refused record stays pending in the dataset; callers cancel it before the next append.
        if (!principals.post())
            return 0;
        return principals.field(QStringLiteral("Idmand")).asInteger();
    }

    // Used for count(*) queries, so the scalar is read as an int.
    int count(const QString& sql, const QVariantList& params = {}) { return c.db().scalar(sql, params).toInt(); }

    int zeroRows(qint64 id)
    {
        // The zero pair is the row with both Sconto and DiffProvv at 0.
        return count(QStringLiteral("SELECT count(*) FROM ProvvigioniSconti WHERE IdMand = ? AND Sconto = 0 AND DiffProvv = 0"), {id});
    }

    TestContext c;
    // Members initialise in declaration order, so c exists before this reference is bound and the
    // connection is made before principals is built on c.db().
    app::TDM_Tarsello& dm{c.connected()};   // before the datasets below
    db::Dataset principals{c.db()};
    // Holds the message of the latest before-post check; it is not cleared between attempts.
    QString refusal;
};

} // namespace

// Each case fills one more required field than the one before, so the refusal shows which check
// comes next: code, name, province, commission range. A code of blanks counts as missing even when
// every other field is set, and 100.5 lies outside 0 to 100.
TEST_F(PrincipalFixture, SaveChecksInTheirOrder)
{
    struct Case {
        std::vector<std::pair<const char*, QVariant>> fields;
        const char* refusal;
    };
    const Case cases[] = {
        {{}, "Manca Codice Ditta."},
        {{{"CodDitta", QStringLiteral("  ")}, {"RagioneSociale", QStringLiteral("X")}, {"Prov", QStringLiteral("MI")}}, "Manca Codice Ditta."},
        {{{"CodDitta", QStringLiteral("D1")}}, "Manca Ragione Sociale."},
        {{{"CodDitta", QStringLiteral("D1")}, {"RagioneSociale", QStringLiteral("Ditta")}}, "Indicare Provincia Ditta."},
        {{{"CodDitta", QStringLiteral("D1")}, {"RagioneSociale", QStringLiteral("Ditta")}, {"Prov", QStringLiteral("MI")}, {"ProvvDittaAgente", 100.5}},
         "La provvigione della ditta deve essere un numero tra 0 e 100."},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(add(k.fields), 0);
        EXPECT_EQ(refusal, QString::fromUtf8(k.refusal));
        // Drops the refused insert so the next case starts a fresh record; the final count proves
        // none was stored.
        principals.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Mandante")), 0);
}

TEST_F(PrincipalFixture, NewPrincipalGetsItsDefaultsAndOneZeroRow)
{
    const qint64 id = add({{"CodDitta", QStringLiteral("D1")}, {"RagioneSociale", QStringLiteral("Ditta")}, {"Prov", QStringLiteral("MI")}});
    ASSERT_GT(id, 0);
    const db::QueryResult r = c.db().query(
        QStringLiteral("SELECT Ind_Omaggio, ProvvDittaAgente, Flg_TaglieColori, Flg_Accisa, Budget_Anno FROM Mandante WHERE Idmand = ?"), {id});
    EXPECT_EQ(r.rows.front().at(0).toString(), QStringLiteral("< Omaggio >"));
    EXPECT_EQ(r.rows.front().at(1).toDouble(), 0);
    EXPECT_EQ(r.rows.front().at(2).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.rows.front().at(3).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.rows.front().at(4).toDouble(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ProvvigioniSconti WHERE IdMand = ?"), {id}), 1);
    EXPECT_EQ(zeroRows(id), 1);

    // Removed behind the program's back, the row comes back at the next save, once.
    c.db().exec(QStringLiteral("DELETE FROM ProvvigioniSconti"));
    // The first save recreates the deleted zero row; the second save finds it present and adds no
    // other, leaving exactly one.
    principals.edit();
    principals.field(QStringLiteral("Tel")).setValue(QStringLiteral("051 1"));
    ASSERT_TRUE(principals.post());
    principals.edit();
    ASSERT_TRUE(principals.post());
    EXPECT_EQ(zeroRows(id), 1);
}

TEST_F(PrincipalFixture, CodeFrozenOnceAnOrderRowNamesThePrincipal)
{
    const qint64 ordered = add({{"CodDitta", QStringLiteral("D1")}, {"RagioneSociale", QStringLiteral("Uno")}, {"Prov", QStringLiteral("MI")}});
    const qint64 free = add({{"CodDitta", QStringLiteral("D2")}, {"RagioneSociale", QStringLiteral("Due")}, {"Prov", QStringLiteral("MI")}});
    c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (IdMand, CodArt) VALUES (?, 'A')"), {ordered});

    // Edits act on the current record, so each edit first moves to the principal it concerns.
    ASSERT_TRUE(principals.locate(QStringLiteral("Idmand"), ordered));
    principals.edit();
    principals.field(QStringLiteral("CodDitta")).setValue(QStringLiteral("D9"));
    EXPECT_FALSE(principals.post());
    EXPECT_EQ(refusal, QStringLiteral("Codice Ditta già utilizzato in Ordini. Il Codice non è modificabile."));
    // With the code set back, other changes to the same principal are accepted.
    principals.field(QStringLiteral("CodDitta")).setValue(QStringLiteral("D1"));
    principals.field(QStringLiteral("Tel")).setValue(QStringLiteral("02 5"));
    EXPECT_TRUE(principals.post());

    ASSERT_TRUE(principals.locate(QStringLiteral("Idmand"), free));
    principals.edit();
    principals.field(QStringLiteral("CodDitta")).setValue(QStringLiteral("D8"));
    EXPECT_TRUE(principals.post());

    // A duplicate code is the database's refusal, with its own message.
    principals.edit();
    // "d1" differs from the stored "D1" only in case, yet the database rejects it; this surfaces
    // as a thrown db::Error, not as a false post.
    principals.field(QStringLiteral("CodDitta")).setValue(QStringLiteral("d1"));
    try {
        principals.post();
        FAIL() << "duplicate code stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(principalPostErrorMessage(e), QStringLiteral("Si sta cercando di utilizzare un codice Ditta già esistente."));
    }
    // Leaves the dataset out of edit after the failed post.
    principals.cancel();
}

TEST_F(PrincipalFixture, CreatePrincipalAppliesDefaultsAndTheZeroRowWithoutTheWindowChecks)
{
    // Without the window checks a principal needs no province or commission; a supplied
    // Ind_Omaggio replaces its default while unsupplied flags still get theirs.
    const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("IMP1")},
                                               {QStringLiteral("RagioneSociale"), QStringLiteral("Importata")},
                                               {QStringLiteral("Ind_Omaggio"), QStringLiteral("Gratis")}});
    const db::QueryResult r = c.db().query(QStringLiteral("SELECT Prov, Ind_Omaggio, Flg_Accisa FROM Mandante WHERE Idmand = ?"), {id});
    EXPECT_EQ(r.rows.front().at(0).toString(), QString());   // no province: stored empty
    EXPECT_EQ(r.rows.front().at(1).toString(), QStringLiteral("Gratis"));
    EXPECT_EQ(r.rows.front().at(2).toString(), QStringLiteral("N"));
    EXPECT_EQ(zeroRows(id), 1);

    // A duplicate code and an unknown field name both throw, and the counts below show that
    // neither left a principal or a zero row behind.
    EXPECT_THROW(createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("imp1")}}), db::Error);
    EXPECT_THROW(createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("X")}, {QStringLiteral("x) --"), 1}}), db::Error);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Mandante")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ProvvigioniSconti")), 1);
}

TEST_F(PrincipalFixture, DeleteRefusedWhileAnyDocumentNamesThePrincipal)
{
    const QString refused = QStringLiteral("Questa Ditta è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione.");
    const char* const documents[] = {
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta) VALUES (1, '2019-09-01', ?, 1, 1)",
        "INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, IdMand) VALUES ('S1', 1, ?)",
        "INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina) VALUES (?, 1, 'V1', '2019-09-01')",
        "INSERT INTO TestaFattura (NFatt, DataFatt, IdMand, Pagamento, AnnoCompet) VALUES (1, '2019-09-01', ?, 'Bonifico', 2019)",
    };
    int n = 0;
    for (const char* document : documents) {
        // Each document gets its own new principal, codes D1 to D4, so earlier inserts cannot
        // cause the refusal being checked.
        const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D%1").arg(++n)}});
        EXPECT_EQ(principalDeleteRefusal(c.db(), id), QString()) << document;
        c.db().exec(QString::fromUtf8(document), {id});
        EXPECT_EQ(principalDeleteRefusal(c.db(), id), refused) << document;
    }

    // A principal nothing names goes, with its articles and reductions, in one statement.
    const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("LIBERA")}, {QStringLiteral("RagioneSociale"), QStringLiteral("Libera")}});
    insertArticle(c.db(), id, {{QStringLiteral("CodiceArticolo"), QStringLiteral("A")}, {QStringLiteral("DesArticolo"), QStringLiteral("A")},
                               {QStringLiteral("UM"), QStringLiteral("PZ")}});
    // The principal was made outside the dataset, so a requery is needed before it can be located.
    principals.requery();
    ASSERT_TRUE(principals.locate(QStringLiteral("Idmand"), id));
    // A single remove also deletes the principal's articles and reduction rows.
    ASSERT_TRUE(principals.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Articoli WHERE IdMand = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ProvvigioniSconti WHERE IdMand = ?"), {id}), 0);
}

TEST_F(PrincipalFixture, CommissionQuestionOnlyWhenTheRateChangedAndArticlesExist)
{
    const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D1")}, {QStringLiteral("ProvvDittaAgente"), 8}});
    // With no article, a changed rate (8 to 9) asks nothing; once an article exists it asks, but
    // never for an unchanged rate.
    EXPECT_FALSE(asksCommissionChange(c.db(), id, 8, 9));
    insertArticle(c.db(), id, {{QStringLiteral("CodiceArticolo"), QStringLiteral("A")}, {QStringLiteral("DesArticolo"), QStringLiteral("Art")},
                               {QStringLiteral("UM"), QStringLiteral("PZ")}});
    EXPECT_TRUE(asksCommissionChange(c.db(), id, 8, 9));
    EXPECT_FALSE(asksCommissionChange(c.db(), id, 8, 8));
    // The text is "Codice Articolo.: " plus the code, CR LF, then the description; a principal
    // with no article gives an empty string.
    EXPECT_EQ(lastArticleText(c.db(), id), QStringLiteral("Codice Articolo.: A\r\nArt"));
    EXPECT_EQ(lastArticleText(c.db(), id + 1), QString());
}

TEST_F(PrincipalFixture, ReductionRowsAndTheirZeroPair)
{
    const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D1")}});
    db::Dataset rows(c.db());
    rows.setTable(QStringLiteral("ProvvigioniSconti"), QStringLiteral("IdMand, Sconto"));
    rows.open();
    rows.append();
    rows.field(QStringLiteral("IdMand")).setValue(id);
    // Sconto is checked before DiffProvv, and a value of 0 counts as given.
    EXPECT_EQ(checkReductionBeforePost(rows), QStringLiteral("Manca il valore dello sconto."));
    rows.field(QStringLiteral("Sconto")).setValue(5);
    EXPECT_EQ(checkReductionBeforePost(rows), QStringLiteral("Manca il valore dei Punti di decremento."));
    rows.field(QStringLiteral("DiffProvv")).setValue(0);
    EXPECT_EQ(checkReductionBeforePost(rows), QString());
    rows.cancel();

    // This is the zero row createPrincipal added; deleting it is refused.
    ASSERT_TRUE(rows.locate(QStringList{QStringLiteral("IdMand"), QStringLiteral("Sconto")}, QVariantList{id, 0}));
    EXPECT_EQ(reductionDeleteQuestion(rows), QStringLiteral("Confermi la cancellazione dello sconto \r\n< 0 >"));
    EXPECT_EQ(reductionDeleteRefusal(rows), QStringLiteral("Deve esistere lo sconto 0.\r\nOperazione annullata."));
    // Once a second row with Sconto 0 exists, deleting that second row is allowed.
    c.db().exec(QStringLiteral("INSERT INTO ProvvigioniSconti (IdMand, Sconto, DiffProvv) VALUES (?, 0, 2)"), {id});
    rows.requery();
    ASSERT_TRUE(rows.locate(QStringList{QStringLiteral("IdMand"), QStringLiteral("DiffProvv")}, QVariantList{id, 2}));
    EXPECT_EQ(reductionDeleteRefusal(rows), QString());
}
