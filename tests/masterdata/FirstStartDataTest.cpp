/*
 * Tests the first-start content on the database file. A new file gets filled look-up tables and a
 * few example clients, exactly once. A file at an older schema is only migrated and never filled.
 * A filler that throws leaves a new, empty file, because the schema and the rows are written
 * together. The last test then acts as a new user: it saves a client through the window, deletes
 * the examples through it, and checks that the look-up guard allows deleting every look-up row.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/FirstStart.h"
#include "db/Migrations.h"
#include "masterdata/ClientRules.h"
#include "masterdata/ClientiU.h"
#include "masterdata/FirstStartData.h"
#include "masterdata/LookupTables.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// The look-up tables a new user finds filled.
const QStringList kFilledLookups{
    QStringLiteral("TipoCliente"), QStringLiteral("TabUM"),        QStringLiteral("TipoScadenze"),  QStringLiteral("Taglie"),
    QStringLiteral("Colori"),      QStringLiteral("CategorieArt"), QStringLiteral("Qual_Cli"),      QStringLiteral("TabArgomenti"),
    QStringLiteral("TipiDocumento"), QStringLiteral("TipoTrasporti"), QStringLiteral("TipoBeni"), QStringLiteral("TipiCausTrasp"),
    QStringLiteral("TipiPorto"),   QStringLiteral("TipoTraspOrd"), QStringLiteral("ScontiFinanziari")};

// Counts every row of the named table with a single scalar query.
int count(db::Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// The texts longer than their field allows, as "Table.Field".
QStringList overlongTexts(db::Database& db, const QString& table)
{
    QStringList found;
    for (const db::ColumnInfo& column : db.columns(table)) {
        // The declared column type is mapped to a field definition, which gives the text size that
        // the program's fields allow.
        const db::FieldDef def = db::fieldDefFromDeclaredType(column.name, column.declaredType);
        if (def.type != db::FieldType::Text || def.size <= 0)
            continue;
        // On an empty table max() gives null, which converts to 0, so an empty table never reports
        // a column.
        const int longest = db.scalar(QStringLiteral("SELECT max(length(\"%1\")) FROM %2").arg(column.name, table)).toInt();
        if (longest > def.size)
            found << table + QLatin1Char('.') + column.name;
    }
    return found;
}

} // namespace

TEST(FirstStart, ANewDatabaseGetsTheLookupsAndTheExampleClientsOnce)
{
    TestContext c;
    // The filler must be registered before connecting, because the fill runs when the connection
    // creates the file.
    c.dm().firstStart().add(masterdata::firstStartData(c.clock));
    c.connected();
    db::Database& db = c.db();
    QStringList overlong;
    for (const QString& table : kFilledLookups) {
        // More than one row is required, so a table holding a single placeholder row would fail.
        EXPECT_GT(count(db, table), 1) << table.toStdString();
        overlong << overlongTexts(db, table);
    }
    overlong << overlongTexts(db, QStringLiteral("Cliente")) << overlongTexts(db, QStringLiteral("Rubrica"));
    EXPECT_TRUE(overlong.isEmpty()) << overlong.join(QLatin1Char(' ')).toStdString();

    // A few fictitious clients, marked as examples, each as the client rules would save it.
    const int clients = count(db, QStringLiteral("Cliente"));
    EXPECT_GE(clients, 3);
    // Every client row must end in "(Esempio)", so no client other than the examples is created.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE RagioneSociale LIKE '%(Esempio)'")).toInt(), clients);
    db::Dataset examples(db);
    examples.setTable(QStringLiteral("Cliente"));
    examples.open();
    for (examples.first(); !examples.eof(); examples.next()) {
        // Each example is put into edit and passed through the client save check with the fake
        // clock's date, where an empty result means it would be accepted. The cancel then leaves
        // the row untouched.
        ASSERT_TRUE(examples.edit());
        EXPECT_EQ(masterdata::clients::checkBeforePost(db, examples, c.clock.now().date()), QString())
            << examples.field(QStringLiteral("RagioneSociale")).asString().toStdString();
        examples.cancel();
    }
    // One Rubrica contact named Direzione is expected for each example client.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Rubrica WHERE Referente = 'Direzione'")).toInt(), clients);

    // Never again on the same file.
    const int types = count(db, QStringLiteral("TipoCliente"));
    // On a file that is already current, the call returns false and adds no rows.
    EXPECT_FALSE(c.dm().firstStart().migrateAndFill(db));
    EXPECT_EQ(count(db, QStringLiteral("TipoCliente")), types);
    EXPECT_EQ(count(db, QStringLiteral("Cliente")), clients);
}

// An existing user's file is brought to the current schema and left as it was.
TEST(FirstStart, AnExistingDatabaseIsUpgradedButNeverFilled)
{
    TestContext c;
    {
        // The block ends this handle's life before the data module opens the same file, which is
        // left at schema version 2 like an older user's file.
        auto earlier = db::Database::open(QDir(c.dataDir()).filePath(QStringLiteral("Tarsello.db")));
        db::runMigrations(*earlier, 2);
    }
    c.dm().firstStart().add(masterdata::firstStartData(c.clock));
    c.connected();
    EXPECT_EQ(c.db().schemaVersion(), db::currentSchemaVersion());
    // Upgrading an existing file never runs the fillers, so the look-ups stay empty.
    EXPECT_EQ(count(c.db(), QStringLiteral("TipoCliente")), 0);
    EXPECT_EQ(count(c.db(), QStringLiteral("Cliente")), 0);
}

// The schema and the first rows are written together: a filler that fails leaves a new, empty file, and
// the next start creates and fills it.
TEST(FirstStart, AFailedFillLeavesTheFileNewForTheNextStart)
{
    TestContext c;
    c.dm().firstStart().add(masterdata::firstStartData(c.clock));
    // The second filler throws, and the create reports a failed connection; the file then still
    // has version 0 and no Cliente table.
    c.dm().firstStart().add([](db::Database&) { throw db::Error(QStringLiteral("Esempio non riuscito.")); });
    EXPECT_EQ(c.dm().DataModuleCreate(), app::TDM_Tarsello::CreateResult::ConnectionFailed);
    auto file = db::Database::open(QDir(c.dataDir()).filePath(QStringLiteral("Tarsello.db")));
    EXPECT_EQ(file->schemaVersion(), 0);
    EXPECT_FALSE(file->tableExists(QStringLiteral("Cliente")));

    // A fresh content with only the working filler, run directly on that file, migrates it and
    // fills it.
    db::FirstStartContent next;
    next.add(masterdata::firstStartData(c.clock));
    EXPECT_TRUE(next.migrateAndFill(*file));
    EXPECT_EQ(file->schemaVersion(), db::currentSchemaVersion());
    EXPECT_GT(count(*file, QStringLiteral("TipoCliente")), 0);
}

// A new user saves a first client at once, choosing its type from the list; every example can be
// deleted, and then every look-up row.
TEST(FirstStart, ANewUserSavesAFirstClientAndCanDeleteEveryExample)
{
    TestContext c;
    c.dm().firstStart().add(masterdata::firstStartData(c.clock));
    c.connected();
    {
        masterdata::TClienti w(c.dm());
        w.show();
        w.DBNEdit->run(widgets::DbNavigator::Insert);
        QTest::keyClicks(w.CodCli, QStringLiteral("C001"));
        QTest::keyClicks(w.RagioneSociale, QStringLiteral("Mio Primo Cliente"));
        ASSERT_GT(w.CBTipoCliente->count(), 1);
        const int shop = w.CBTipoCliente->findText(QStringLiteral("Negozio"));
        ASSERT_GE(shop, 0);
        w.CBTipoCliente->setCurrentIndex(shop);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand as if the
        // user had picked the entry from the list.
        emit w.CBTipoCliente->activated(shop);   // chosen from the list
        // The province is typed in lower case, and the saved value reads BO, so it is stored in
        // upper case.
        QTest::keyClicks(w.findChild<widgets::DbEdit*>(QStringLiteral("Prov")), QStringLiteral("bo"));
        w.DBNEdit->run(widgets::DbNavigator::Post);
        // No message at all may appear on post, and any text shown is printed to help diagnose a
        // failure.
        EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(w.tb_Clienti.isEditing());
        EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT Prov || '/' || DesTipoCliente FROM Cliente JOIN TipoCliente USING (IdTipoCliente) "
                                               "WHERE CodCli = 'C001'")).toString(),
                  QStringLiteral("BO/Negozio"));

        // The examples go through the window's delete, as a user would remove them.
        while (w.tb_Clienti.locate(QStringLiteral("CodCli"), QStringLiteral("ES"), db::LocateOptions{.partialKey = true}))
            w.DBNEdit->run(widgets::DbNavigator::Delete);
    }
    // After the loop only C001 is left, so the window's delete removed every example whose code
    // begins with ES.
    EXPECT_EQ(count(c.db(), QStringLiteral("Cliente")), 1);
    // The clients are removed first so that no look-up row is still referenced.
    c.db().exec(QStringLiteral("DELETE FROM Cliente"));
    for (const masterdata::LookupTable& t : masterdata::lookupTables()) {
        for (const QVariantList& row : c.db().query(QStringLiteral("SELECT * FROM ") + t.table).rows) {
            QVariantHash record;
            // A LIMIT 0 query returns no rows but does return the column names, which turn each
            // row into a column-to-value record.
            const QStringList columns = c.db().query(QStringLiteral("SELECT * FROM ") + t.table + QStringLiteral(" LIMIT 0")).columns;
            for (int i = 0; i < columns.size(); ++i)
                record.insert(columns[i], row[i]);
            // An empty refusal means the table's delete guard allows removing that row.
            EXPECT_EQ(masterdata::lookupDeleteRefusal(c.db(), t.guard, record), QString()) << t.table.toStdString();
        }
        c.db().exec(QStringLiteral("DELETE FROM ") + t.table);
        EXPECT_EQ(count(c.db(), t.table), 0);
    }
}
