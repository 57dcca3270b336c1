/*
 * Covers four separate helpers, each test on its own connected TestContext: creating the example
 * principal of a new database, joining and splitting a colour list, linking picture files to
 * articles by code, and filling a database with generated principals and articles. The picture
 * test builds real files in temporary folders and checks both the stored paths and the log lines.
 * The generator test fills two databases with the same numbers and compares a sample of rows to
 * show that the output is the same each time.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "principals/ArticleMedia.h"
#include "principals/ArticleRules.h"
#include "principals/ExamplePrincipal.h"
#include "principals/PrincipalRules.h"
#include "principalbase/PrincipalBase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace principals;
using testing_support::TestContext;

TEST(ExamplePrincipal, ANewDatabaseGetsOneDeletablePrincipalWithItsLists)
{
    TestContext c;
    c.connected();
    const qint64 id = createExamplePrincipal(c.db());
    ASSERT_GT(id, 0);
    // A second call finds the example already there and returns 0 without adding another
    // principal.
    EXPECT_EQ(createExamplePrincipal(c.db()), 0);   // once
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Mandante")).toInt(), 1);
    EXPECT_TRUE(c.db().scalar(QStringLiteral("SELECT RagioneSociale FROM Mandante")).toString().contains(QStringLiteral("Esempio")));
    // The example gets one commission row with zero discount and zero difference.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM ProvvigioniSconti WHERE IdMand = ? AND Sconto = 0 AND DiffProvv = 0"), {id}).toInt(), 1);
    // In SQLite a comparison yields 1 or 0, so each sum counts the articles meeting it; all four
    // articles must meet every condition.
    const db::QueryResult articles = c.db().query(
        QStringLiteral("SELECT count(*), min(Prz_L4), sum(ProvvProd_L2 = 8), sum(UM = 'PZ'), sum(AliquotaIVA = 22) FROM Articoli WHERE IdMand = ?"), {id});
    EXPECT_EQ(articles.rows.front().at(0).toInt(), 4);
    EXPECT_GT(articles.rows.front().at(1).toDouble(), 0);   // priced on every list
    EXPECT_EQ(articles.rows.front().at(2).toInt(), 4);       // commissions from the principal
    EXPECT_EQ(articles.rows.front().at(3).toInt(), 4);
    EXPECT_EQ(articles.rows.front().at(4).toInt(), 4);
    // The PZ unit is present once in TabUM.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM TabUM WHERE Valore = 'PZ'")).toInt(), 1);
    // An empty refusal text means the example principal may be deleted.
    EXPECT_EQ(principalDeleteRefusal(c.db(), id), QString());
}

TEST(ColourSet, JoinedWithoutATrailingSeparator)
{
    EXPECT_EQ(joinColours({QStringLiteral("Blu"), QStringLiteral("Rosso"), QStringLiteral("Verde")}), QStringLiteral("Blu;Rosso;Verde"));
    EXPECT_EQ(joinColours({}), QString());
    // Splitting trims the spaces around each name and drops the empty pieces left by ";;" and the
    // trailing separator.
    EXPECT_EQ(splitColours(QStringLiteral("Rosso; Blu;;")), (QStringList{QStringLiteral("Rosso"), QStringLiteral("Blu")}));
}

TEST(PictureImport, LinksPictureFilesByCodeInAFixedOrder)
{
    TestContext c;
    c.connected();
    const qint64 id = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D1")}});
    const qint64 other = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("D2")}});
    // Each article gets a padded description, the PZ unit, a season and an old picture path that a
    // link must replace.
    const auto article = [&](qint64 mand, const char* code, const char* season) {
        return insertArticle(c.db(), mand, {{QStringLiteral("CodiceArticolo"), QString::fromLatin1(code)},
                                            {QStringLiteral("DesArticolo"), QStringLiteral("  Articolo %1  ").arg(QString::fromLatin1(code))},
                                            {QStringLiteral("UM"), QStringLiteral("PZ")},
                                            {QStringLiteral("Stagione"), QString::fromLatin1(season)},
                                            {QStringLiteral("ImmagineArt"), QStringLiteral("/vecchia.png")}});
    };
    const qint64 a100 = article(id, "A100", "Art. non Stagionale");
    const qint64 b200ai = article(id, "B200", "AI 2019");
    const qint64 b200pe = article(id, "B200", "PE 2019");
    const qint64 foreign = article(other, "C300", "Art. non Stagionale");
    const qint64 untouched = article(id, "D400", "Art. non Stagionale");

    QTemporaryDir folder;
    // Only A100.png, a100.JPG and B200.gif are expected to link: C300 belongs to the other
    // principal, X999 matches no article, and D400.txt and notes.doc link nothing.
    for (const char* name : {"A100.png", "a100.JPG", "B200.gif", "C300.jpg", "D400.txt", "X999.bmp", "notes.doc"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder named D400.png must not be linked either, even though its name looks like a picture
    // of D400.
    QDir(folder.path()).mkdir(QStringLiteral("D400.png"));   // a folder is no picture

    const PictureImport result = importPictures(c.db(), id, folder.path());
    // Three links: both A100 files and B200.gif, so case does not matter when matching the code.
    EXPECT_EQ(result.linked, 3);
    EXPECT_EQ(result.log, (QStringList{QStringLiteral("************ Inizio associazione Immagini con Articoli ***********"), QStringLiteral("  "),
                                       QStringLiteral("a100.JPG --> Articolo A100"), QStringLiteral("A100.png --> Articolo A100"),
                                       QStringLiteral("B200.gif --> Articolo B200"), QStringLiteral("  "),
                                       QStringLiteral("***** Sono state associate 3 immagini *****"),
                                       QStringLiteral("************ Fine associazione Immagini con Articoli ***********")}));
    const auto picture = [&](qint64 idArticolo) {
        return c.db().scalar(QStringLiteral("SELECT ImmagineArt FROM Articoli WHERE IdArticolo = ?"), {idArticolo}).toString();
    };
    // a100.JPG is logged before A100.png, so A100.png is written last and stays; the stored path
    // uses native separators.
    EXPECT_EQ(picture(a100), QDir::toNativeSeparators(folder.filePath(QStringLiteral("A100.png"))));   // the last listed wins
    // B200 exists in two seasons but the file links to one article only, the AI 2019 one.
    EXPECT_EQ(picture(b200ai), QDir::toNativeSeparators(folder.filePath(QStringLiteral("B200.gif"))));  // the first by season
    EXPECT_EQ(picture(b200pe), QStringLiteral("/vecchia.png"));
    EXPECT_EQ(picture(foreign), QStringLiteral("/vecchia.png"));
    EXPECT_EQ(picture(untouched), QStringLiteral("/vecchia.png"));

    QTemporaryDir empty;
    // An empty folder links nothing and ends the log with the no-picture banner instead of the
    // count line.
    const PictureImport none = importPictures(c.db(), id, empty.path());
    EXPECT_EQ(none.linked, 0);
    EXPECT_EQ(none.log.last(), QStringLiteral("************ NESSUNA IMMAGINE ASSOCIATA ***********"));
}

TEST(PrincipalBase, DeterministicPrincipalsAndLists)
{
    TestContext c;
    c.connected();
    // The three numbers match the counts checked below: 20 principals, 1000 articles and 200
    // articles for P0001.
    principalbase::fillPrincipalBase(c.db(), {20, 1000, 200});
    db::Database& db = c.db();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Mandante")).toInt(), 20);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Articoli")).toInt(), 1000);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Articoli a JOIN Mandante m ON m.Idmand = a.IdMand WHERE CodDitta = 'P0001'")).toInt(), 200);
    // Every generated principal has the zero-discount commission row, as the example principal
    // does.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Mandante m WHERE NOT EXISTS (SELECT 1 FROM ProvvigioniSconti p "
                                       "WHERE p.IdMand = m.Idmand AND Sconto = 0 AND DiffProvv = 0)")).toInt(), 0);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM Articoli WHERE FinOfferta IS NOT NULL")).toInt(), 0);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM Articoli WHERE FlagMoltiplicatore = 'S'")).toInt(), 0);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM Articoli WHERE Stagione = 'PE 2019'")).toInt(), 0);
    // Every 97th article key is sampled, concatenating code, prices and season into one string.
    const QString sample = QStringLiteral("SELECT group_concat(CodiceArticolo || PrezzoUnitario || Prz_L4 || Stagione, ',') FROM Articoli "
                                          "WHERE IdArticolo % 97 = 0");
    const QString first = db.scalar(sample).toString();

    // A second, separate database filled with the same numbers must give the same sample, so the
    // same input gives the same data.
    TestContext again;
    again.connected();
    principalbase::fillPrincipalBase(again.db(), {20, 1000, 200});
    EXPECT_EQ(again.db().scalar(sample).toString(), first);
}
