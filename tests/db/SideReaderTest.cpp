#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "db/SideReader.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The statements of a connection stepped and not yet done: a reading under way.
int statementsUnderWay(sqlite3* handle)
{
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
        n += sqlite3_stmt_busy(st) ? 1 : 0;
    return n;
}

QStringList names(db::Dataset& d)
{
    QStringList result;
    for (d.first(); !d.eof(); d.next())
        result << d.field(QStringLiteral("Nome")).asString();
    return result;
}

} // namespace

// While rows are read aside, the program's connection is free: what runs meanwhile reads it with no
// statement under way there; answering false stops the reading at once.
TEST(SideReaderTest, TheConnectionAnswersWhileRowsAreReadAsideAndStopsWhenAsked)
{
    testing_support::TestDatabase t;
    int calls = 0;
    int underWay = -1;
    QVariant answer;
    db::SideReader aside(t.db(), [&] {
        if (++calls == 1) {
            underWay = statementsUnderWay(t.db().handle());
            answer = t->scalar(QStringLiteral("SELECT 6 * 7"));
        }
        return calls < 3;
    });
    db::Dataset endless(t.db());
    endless.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                                    "SELECT x FROM n WHERE x % 1000000000 = 0"));
    try {
        endless.open();
        ADD_FAILURE() << "the reading was not stopped";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqliteCode() & 0xff, SQLITE_INTERRUPT);
    }
    EXPECT_TRUE(aside.interrupted());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(underWay, 0);
    EXPECT_EQ(answer.toInt(), 42);
    EXPECT_FALSE(endless.isActive());
}

// A reading stopped at the first answer, before its statement may have begun to run on the other
// thread, stops all the same (on a loaded machine an interrupt given too early was lost, and the
// reading ran on for ever).
TEST(SideReaderTest, AReadingStoppedAtOnceStops)
{
    testing_support::TestDatabase t;
    for (int attempt = 0; attempt < 20; ++attempt) {
        db::SideReader aside(t.db(), [] { return false; });
        db::Dataset endless(t.db());
        endless.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                                        "SELECT x FROM n WHERE x % 1000000000 = 0"));
        EXPECT_THROW(endless.open(), db::Error);
        EXPECT_TRUE(aside.interrupted());
    }
}

// What only the program's connection sees is read there: rows written in a transaction not yet committed,
// a temporary table. Committed rows read aside are the same as read in place, a table's keys included.
TEST(SideReaderTest, WhatOnlyTheConnectionSeesIsReadInPlace)
{
    testing_support::TestDatabase t;
    t->execScript(QStringLiteral("CREATE TABLE Prova (Id INTEGER PRIMARY KEY, Nome TEXT);"
                                 "INSERT INTO Prova (Nome) VALUES ('Bianchi'), ('Rossi');"
                                 "CREATE TEMP TABLE Appunti (Nome TEXT); INSERT INTO Appunti VALUES ('Verdi');"));
    db::SideReader aside(t.db(), [] { return true; });
    db::Dataset table(t.db());
    table.setTable(QStringLiteral("Prova"), QStringLiteral("Nome"));
    table.open();
    EXPECT_EQ(names(table), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));
    table.first();
    ASSERT_TRUE(table.edit());
    table.field(QStringLiteral("Nome")).setValue(QStringLiteral("Bianchini"));
    ASSERT_TRUE(table.post());   // saved by the key read aside
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Nome FROM Prova WHERE Id = 1")).toString(), QStringLiteral("Bianchini"));

    db::Dataset temporary(t.db());
    temporary.setQuery(QStringLiteral("SELECT Nome FROM Appunti"));
    temporary.open();
    EXPECT_EQ(names(temporary), QStringList{QStringLiteral("Verdi")});

    db::Transaction tx(t.db());
    t->exec(QStringLiteral("INSERT INTO Prova (Nome) VALUES ('Neri')"));
    table.requery();
    EXPECT_EQ(names(table), (QStringList{QStringLiteral("Bianchini"), QStringLiteral("Neri"), QStringLiteral("Rossi")}));
}

// What an event writes on the program's connection while rows are read is written, and the file keeps
// its journal: a write-ahead log lets it write beside the reading, which shows the rows as they stood when
// it began; a file kept with a rollback journal is read in place, as a connection of its own would switch
// it to a log (or, where no log can be kept, hold the file so that the write waits for it and fails).
TEST(SideReaderTest, AWriteAskedWhileRowsAreReadIsWrittenAndTheFileKeepsItsJournal)
{
    for (const db::Journal journal : {db::Journal::WriteAheadLog, db::Journal::Rollback}) {
        SCOPED_TRACE(journal == db::Journal::WriteAheadLog ? "write-ahead log" : "rollback journal");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::unique_ptr<db::Database> base = db::Database::open(dir.filePath(QStringLiteral("Prova.db")), journal);
        base->execScript(QStringLiteral("CREATE TABLE Prova (Id INTEGER PRIMARY KEY, Nome TEXT);"
                                        "INSERT INTO Prova (Nome) VALUES ('Bianchi'), ('Rossi');"));
        const QString mode = base->journalMode();
        QString failure;
        bool written = false;
        db::SideReader aside(*base, [&] {
            if (!written) {
                written = true;
                try {
                    base->exec(QStringLiteral("INSERT INTO Prova (Nome) VALUES ('Verdi')"));
                } catch (const db::Error& e) {
                    failure = e.message();
                }
            }
            return true;
        });
        db::Dataset slow(*base);   // long enough for the events to run while the file is read
        slow.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000) "
                                     "SELECT Nome FROM Prova WHERE Id <= (SELECT count(*) FROM n) ORDER BY Id"));
        slow.open();
        EXPECT_EQ(names(slow), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));
        EXPECT_EQ(written, journal == db::Journal::WriteAheadLog);   // the events ran: the rows were read aside
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM Prova")).toInt(), written ? 3 : 2);
        EXPECT_EQ(base->journalMode().toStdString(), mode.toStdString());
    }
}
