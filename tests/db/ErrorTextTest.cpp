/*
 * Checks that db::describeError turns any thrown std::exception into an ErrorText, a message for
 * the user plus a technical text. The first test provokes real failures on a test database, each
 * run through describeFailure, which catches and describes the exception. The second describes
 * system errors, a generic runtime_error and the program's own db::Error directly. The third
 * passes a file path as well, so every message names that file instead of the database.
 */
#include "common/TestDatabase.h"
#include "db/Database.h"
#include "db/ErrorText.h"
#include "db/Errors.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>

using testing_support::TestDatabase;

namespace {

// The error a piece of work throws (a test fails when it throws none).
db::ErrorText describeFailure(const std::function<void()>& work)
{
    // Any std::exception is caught here, db::Error and std::system_error included; an exception of
    // another kind escapes and fails the test.
    try {
        work();
    } catch (const std::exception& e) {
        return db::describeError(e);
    }
    // This is reached only when work returned normally; the empty ErrorText it returns also makes
    // the caller's contains checks fail.
    ADD_FAILURE() << "no error";
    return {};
}

} // namespace

// What the database refuses reaches the user as an Italian message naming the likely cause; its own
// text, with the codes, is kept for error.log.
TEST(ErrorText, DatabaseFailuresNameTheirCauseInItalian)
{
    TestDatabase t;
    // other is the same path as t, so the "busy" case opens a second connection to the very file t
    // uses.
    const QString other = t.path();
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString says;        // part of the message
        QString technical;   // part of the technical text
    };
    // All cases run in order on the one database t, so what a case leaves on the connection
    // carries into the next; the loop resets query_only after each.
    const Case cases[] = {
        {"duplicate",
         [&] {
             t->exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) VALUES ('PZ', 'Pezzi')"));
             // Both rows share Nome and differ only in the case of Valore, so a unique constraint
             // on either column is enough to refuse the second insert.
             t->exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) VALUES ('pz', 'Pezzi')"));
         },
         QStringLiteral("Esiste già un elemento con lo stesso codice o la stessa descrizione"), QStringLiteral("UNIQUE constraint failed")},
        {"full disk",
         [&] {
             // Capping max_page_count at the current page count leaves the file no room to grow,
             // so an insert fails as soon as the free space in existing pages runs out, without
             // filling a real disk.
             t->scalar(QStringLiteral("PRAGMA max_page_count = ") + t->scalar(QStringLiteral("PRAGMA page_count")).toString());
             for (int i = 0; i < 1000; ++i)
                 t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES (?)"), {QStringLiteral("Colore %1").arg(i)});
         },
         QStringLiteral("spazio"), QStringLiteral("database or disk is full")},
        {"busy",
         [&] {
             // second holds the write lock from BEGIN IMMEDIATE; with busy_timeout 0, t's insert
             // fails at once instead of waiting for it.
             auto second = db::Database::open(other);
             second->exec(QStringLiteral("BEGIN IMMEDIATE"));
             t->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
             t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Blu')"));
         },
         QStringLiteral("occupato da un altro programma"), QStringLiteral("database is locked")},
        {"read-only",
         [&] {
             // query_only makes SQLite refuse every write on this connection, giving a readonly
             // error without touching file permissions.
             t->exec(QStringLiteral("PRAGMA query_only = 1"));
             t->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES ('Rosso')"));
         },
         QStringLiteral("sola lettura"), QStringLiteral("readonly")},
        {"missing folder",
         [&] { db::Database::open(QDir(t.dir()).filePath(QStringLiteral("manca/Tarsello.db"))); },
         QStringLiteral("la cartella non esiste"), QStringLiteral("manca/Tarsello.db")},
        {"not a database",
         [&] {
             // 8192 bytes of 'z' carry no SQLite header, so opening the file reports that it is
             // not a database.
             QFile junk(QDir(t.dir()).filePath(QStringLiteral("Altro.db")));
             junk.open(QIODevice::WriteOnly);
             junk.write(QByteArray(8192, 'z'));
             junk.close();
             db::Database::open(junk.fileName());
         },
         QStringLiteral("non è un database"), QStringLiteral("file is not a database")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::ErrorText text = describeFailure(c.fail);
        EXPECT_TRUE(text.message.contains(c.says)) << text.message.toStdString();
        EXPECT_TRUE(text.technical.contains(c.technical)) << text.technical.toStdString();
        // The user message must not repeat the engine's own text, which belongs in the technical
        // text only.
        EXPECT_FALSE(text.message.contains(c.technical)) << text.message.toStdString();
        // Turning query_only off after each case keeps the read-only case from failing the cases
        // after it; doing so when it is already off changes nothing.
        t->exec(QStringLiteral("PRAGMA query_only = 0"));
    }
}

// Files and folders: the cause by the system's error number; anything else is an unexpected error.
// The program's own Italian messages pass unchanged.
TEST(ErrorText, FileAndOtherFailures)
{
    const struct {
        int error;
        QString says;
    } system[] = {
        {ENOSPC, QStringLiteral("il disco è pieno")},
        {EROFS, QStringLiteral("sola lettura")},
        {ENOENT, QStringLiteral("non esiste")},
        {EACCES, QStringLiteral("mancano i permessi")},
        {EBUSY, QStringLiteral("in uso da un altro programma")},
    };
    for (const auto& s : system) {
        // The text given to std::system_error appears in its what(), and must survive into the
        // technical text.
        const db::ErrorText text = db::describeError(std::system_error(s.error, std::generic_category(), "write /dati/x"));
        EXPECT_TRUE(text.message.contains(s.says)) << s.error << ": " << text.message.toStdString();
        EXPECT_TRUE(text.technical.contains(QStringLiteral("write /dati/x"))) << text.technical.toStdString();
    }
    // An input/output error of the database carries the system's cause too.
    const db::ErrorText io = db::describeError(db::Error(QStringLiteral("disk I/O error"), 778 /* SQLITE_IOERR_WRITE */, ENOSPC));
    // A db::Error carrying errno ENOSPC is described by that number, just as a system_error with
    // ENOSPC is.
    EXPECT_TRUE(io.message.contains(QStringLiteral("il disco è pieno"))) << io.message.toStdString();

    // An exception of no known kind gets the generic opening, with its what() kept for the
    // technical text.
    const db::ErrorText unexpected = db::describeError(std::runtime_error("boom"));
    EXPECT_TRUE(unexpected.message.startsWith(QStringLiteral("Si è verificato un errore imprevisto")));
    EXPECT_TRUE(unexpected.technical.contains(QStringLiteral("boom")));

    // A db::Error made from a message alone is shown word for word, with an empty technical text.
    const db::ErrorText own = db::describeError(db::Error(QStringLiteral("Manca Codice Cliente.")));
    EXPECT_EQ(own.message, QStringLiteral("Manca Codice Cliente."));
    EXPECT_TRUE(own.technical.isEmpty());
}

// A file written that is not the program's database (an export file, a backup copy): every failure is
// said of that file, with its cause, and never of the database.
TEST(ErrorText, AFileThatIsNotTheDatabaseIsNamedInEveryFailure)
{
    // The path only names the file in messages; nothing is opened, since each case throws
    // directly.
    const QString file = QStringLiteral("/dati/VexSqlLite.DB");
    const struct {
        const char* name;
        std::function<void()> fail;
        QString says;   // after "file /dati/VexSqlLite.DB"
    } cases[] = {
        {"full disk", [] { throw db::Error(QStringLiteral("database or disk is full"), 13 /* SQLITE_FULL */, ENOSPC); }, QStringLiteral("è pieno")},
        {"file-size limit", [] { throw db::Error(QStringLiteral("disk I/O error"), 778 /* SQLITE_IOERR_WRITE */, EFBIG); },
         QStringLiteral("dimensione massima")},
        {"read-only", [] { throw db::Error(QStringLiteral("attempt to write a readonly database"), 8 /* SQLITE_READONLY */, 0); },
         QStringLiteral("sola lettura")},
        {"cannot be opened", [] { throw db::Error(QStringLiteral("unable to open database file"), 14 /* SQLITE_CANTOPEN */, EPERM); },
         QStringLiteral("non si può aprire: mancano i permessi")},
        {"in use", [] { throw db::BusyError(QStringLiteral("database is locked"), 5 /* SQLITE_BUSY */, 0); },
         QStringLiteral("in uso da un altro programma")},
        {"the system's refusal", [] { throw std::system_error(ENOSPC, std::generic_category(), "rename"); }, QStringLiteral("il disco è pieno")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
        } catch (const std::exception& e) {
            const QString message = db::describeError(e, file).message;
            // The expected path goes through toNativeSeparators, so the message must show the path
            // in the platform's own separators.
            EXPECT_TRUE(message.contains(QStringLiteral("file ") + QDir::toNativeSeparators(file))) << message.toStdString();
            EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
            // The word "database" must be absent even though most of the thrown texts contain it.
            EXPECT_FALSE(message.contains(QStringLiteral("database"))) << message.toStdString();
        }
    }
}
