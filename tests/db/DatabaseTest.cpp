/*
 * Tests the database layer by checking what a new file holds, the permissions of its files,
 * reopening and migrating, refusal of a file that is not a database, parameter binding, typed
 * constraint errors, case-insensitive comparison, and how transactions and savepoints nest. Most
 * tests start from a TestDatabase and reach the database through its arrow operator or db().
 * Transaction and Savepoint are scoped: leaving the scope without commit or release undoes their
 * writes. An inner transaction left uncommitted makes the outer commit throw. The nesting tests
 * end by checking that transactionDepth is back to 0.
 */
#include "common/TestDatabase.h"
#include "db/Errors.h"
#include "db/Migrations.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

TEST(Database, NewFileGetsTheSettingsRowsAndTheCurrentVersion)
{
    TestDatabase t;
    // A new file is migrated straight to the current schema version, with exactly one row in each
    // settings table.
    EXPECT_EQ(t->schemaVersion(), db::currentSchemaVersion());
    for (const char* table : {"Parametri_Vex", "ParametriGenerali", "Progressivi"})
        EXPECT_EQ(t->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt(), 1) << table;
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT P_Str100_01 FROM Parametri_Vex")).toString(),
              QStringLiteral("Snow Leopard (internal)"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Registrazione FROM ParametriGenerali")).toString(), QString());
    // Foreign keys must be enforced for the ForeignKey case in ConstraintFailuresAreTyped to fail.
    // WAL mode is why the -wal and -shm files checked in the next test exist.
    EXPECT_EQ(t->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(t->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// The database holds personal data of clients: a new file, and the journal files beside it, can be read
// and written by their owner only.
TEST(Database, ANewFileIsReadableByItsOwnerOnly)
{
    TestDatabase t;
    // A write goes through the journal, so the -wal and -shm files exist before their permissions
    // are checked.
    t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Blu')"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    for (const QString& file : QStringList{t.path(), t.path() + QStringLiteral("-wal"), t.path() + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        // Masking with every group and other bit must leave no bit set.
        EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions()) << file.toStdString();
        EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner) << file.toStdString();
    }
}

TEST(Database, ReopeningAndMigratingAgainKeepsTheData)
{
    TestDatabase t;
    t->exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 41"));
    const QString path = t.path();
    // A second connection on the same path: migrating an up-to-date file keeps PrgOrd at 41 and
    // does not seed a second Parametri_Vex row.
    auto second = db::Database::open(path);
    second->migrate();
    EXPECT_EQ(second->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 41);
    EXPECT_EQ(second->scalar(QStringLiteral("SELECT count(*) FROM Parametri_Vex")).toInt(), 1);
}

TEST(Database, AFileThatIsNotADatabaseIsRefusedWithTheDriversMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarsello.db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' cannot be read as a database, so open must throw a db::Error whose message
    // is not empty.
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        db::Database::open(path);
        FAIL() << "opened a file that is not a database";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(Database, ParametersAreBoundNeverPasted)
{
    TestDatabase t;
    t->exec(QStringLiteral("CREATE TABLE T (Nome TEXT(50))"));
    // The value holds a quote and a second statement. Bound as a parameter, it is stored as plain
    // text, table T survives, and the same string reads back.
    const QString hostile = QStringLiteral("x'); DROP TABLE T; --");
    t->exec(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {hostile});
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Nome FROM T WHERE Nome = ?"), {hostile}).toString(), hostile);
    // A placeholder with no value to bind throws rather than running.
    EXPECT_THROW(t->exec(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {}), db::Error);
}

TEST(Database, ConstraintFailuresAreTyped)
{
    TestDatabase t;
    // Row 1 with Codice 'A' is seeded so that each case below breaks one rule. A repeated Codice
    // and a repeated primary key both report Unique, a NULL Nome reports NotNull, Qta -1 reports
    // Check, and IdM 99 reports ForeignKey because no M row has that Id.
    t->execScript(QStringLiteral(
        "CREATE TABLE M (Id INTEGER PRIMARY KEY, Codice TEXT(5) UNIQUE, Nome TEXT NOT NULL, Qta INTEGER CHECK (Qta >= 0));"
        "CREATE TABLE D (Id INTEGER PRIMARY KEY, IdM INTEGER REFERENCES M(Id));"
        "INSERT INTO M VALUES (1, 'A', 'uno', 1);"));
    struct Case {
        const char* sql;
        db::ConstraintError::Kind kind;
    };
    const Case cases[] = {
        {"INSERT INTO M VALUES (2, 'A', 'due', 1)", db::ConstraintError::Kind::Unique},
        {"INSERT INTO M VALUES (1, 'B', 'due', 1)", db::ConstraintError::Kind::Unique},
        {"INSERT INTO M VALUES (3, 'C', NULL, 1)", db::ConstraintError::Kind::NotNull},
        {"INSERT INTO M VALUES (4, 'D', 'x', -1)", db::ConstraintError::Kind::Check},
        {"INSERT INTO D VALUES (1, 99)", db::ConstraintError::Kind::ForeignKey},
    };
    for (const Case& c : cases) {
        try {
            t->exec(QString::fromLatin1(c.sql));
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const db::ConstraintError& e) {
            EXPECT_EQ(int(e.kind()), int(c.kind)) << c.sql;
        }
    }
}

TEST(Database, TextComparesWithoutRegardToCaseWhereDeclared)
{
    TestDatabase t;
    // The lowercase 'o' matches 'O' below only because this column compares text without regard to
    // case.
    t->exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool11 = 'o'"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT count(*) FROM Parametri_Vex WHERE P_Bool11 = 'O'")).toInt(), 1);
}

TEST(Transaction, RollsBackUnlessCommittedAndInnerFailureUndoesTheOuter)
{
    TestDatabase t;
    {
        // The scope ends without commit, so the update is rolled back and PrgOrd stays 0.
        db::Transaction tx(t.db());
        t->exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 5"));
    }
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 0);

    {
        db::Transaction outer(t.db());
        t->exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 6"));
        {
            // The inner commit only ends the inner level; nothing is kept until the outer commit.
            db::Transaction inner(t.db());
            t->exec(QStringLiteral("UPDATE Progressivi SET Anno = '2024'"));
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 6);

    {
        db::Transaction outer(t.db());
        t->exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 7"));
        {
            db::Transaction inner(t.db());   // abandoned
            t->exec(QStringLiteral("UPDATE Progressivi SET Anno = '2025'"));
        }
        // The abandoned inner level dooms the outer one: commit throws, the outer scope then rolls
        // back, and PrgOrd returns to 6, not 7.
        EXPECT_THROW(outer.commit(), db::Error);
    }
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 6);
    EXPECT_EQ(t->transactionDepth(), 0);
}

// A savepoint undoes its own part only: the rows before and after it, and the transaction, go on; an
// inner transaction abandoned within it is undone with it and no longer dooms the outer commit.
TEST(Savepoint, UndoesItsOwnPartAndTheTransactionGoesOn)
{
    TestDatabase t;
    // The names are sorted before joining, so the result does not depend on insertion order.
    const auto colours = [&t] {
        return t->query(QStringLiteral("SELECT group_concat(Colore, ',') FROM (SELECT Colore FROM Colori ORDER BY Colore)"))
            .rows.front().front().toString();
    };
    // A savepoint needs an open transaction; without one, its constructor throws.
    EXPECT_THROW(db::Savepoint outside(t.db()), db::Error);
    {
        db::Transaction tx(t.db());
        {
            db::Savepoint kept(t.db());
            t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Blu')"));
            kept.release();
        }
        {
            // Rosso and Verde are both undone here, and tx.commit below still succeeds.
            db::Savepoint failed(t.db());   // left without release: undone
            t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Rosso')"));
            db::Transaction inner(t.db());   // abandoned inside the savepoint
            t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Verde')"));
        }
        {
            db::Savepoint undone(t.db());
            db::Savepoint nested(t.db());
            t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Giallo')"));
            nested.release();
            // Rolling back the outer savepoint also undoes Giallo, though the nested one was
            // released inside it. Only Blu and Nero remain, giving "Blu,Nero".
            undone.rollback();
        }
        t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Nero')"));
        tx.commit();
    }
    EXPECT_EQ(colours(), QStringLiteral("Blu,Nero"));
    EXPECT_EQ(t->transactionDepth(), 0);

    // Released but the transaction abandoned: nothing stays.
    {
        db::Transaction tx(t.db());
        db::Savepoint sp(t.db());
        t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Viola')"));
        sp.release();
    }
    EXPECT_EQ(colours(), QStringLiteral("Blu,Nero"));
}
