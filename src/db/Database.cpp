/*
 * Holds one connection to an SQLite file, opened through Qt's SQLite driver, and then runs every
 * statement on the raw sqlite3 handle taken from that driver. Transactions nest by a depth count
 * kept on Database. Transaction, Savepoint and HeldTransaction are scoped guards that call begin,
 * commit and rollback. An inner rollback only sets rollbackOnly_, so the outermost commit rolls
 * back and throws instead of committing. Savepoints check that the depth they began at still
 * holds. copyTo copies the live file into a new one through SQLite's online backup, under a read
 * transaction.
 */
#include "db/Database.h"

#include "db/Errors.h"
#include "db/Migrations.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace db {

// Pairs each column name with the row's value at the same index, so every row is expected to hold
// one value per column.
QVariantHash QueryResult::record(size_t row) const
{
    QVariantHash values;
    if (row >= rows.size())
        return values;
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns.at(i), rows[row].at(i));
    return values;
}

QVariant QueryResult::first(const QString& column) const
{
    // An empty result gives null before the name is checked, so an unknown column throws only when
    // there is at least one row.
    if (rows.empty())
        return {};
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return rows.front().at(i);
    }
    throw Error(QStringLiteral("Colonna inesistente: ") + column);
}

namespace {

// A new database file is made readable and writable by its owner only (it holds personal data of
// clients); SQLite gives its journal files the same permissions. An existing file is left as it is.
int createOwnerOnly(const QString& path)
{
    // The existence check comes first so that a file already there keeps whatever permissions it
    // has.
    if (QFileInfo::exists(path))
        return 0;
    // O_EXCL makes the create fail if the file appears between the check and the open. EEXIST then
    // means another process made it, which is not an error. Any other errno is returned and is
    // only reported if the SQLite open fails later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;
    ::close(fd);
    return 0;
}

} // namespace

std::unique_ptr<Database> Database::open(const QString& path, Journal journal)
{
    // Each call takes the next number, giving connection names corvalto_0, corvalto_1 and so on.
    // Qt keys its connections by these names, and a relaxed atomic is enough because only
    // uniqueness matters.
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("corvalto_%1").arg(counter.fetchAndAddRelaxed(1));
    const int createErrno = createOwnerOnly(path);
    sqlite3* handle = nullptr;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        sql.setDatabaseName(path);
        if (!sql.open()) {
            const QSqlError error = sql.lastError();
            // The local QSqlDatabase is dropped before removeDatabase, since Qt keeps a connection
            // alive while a handle still refers to it.
            sql = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            bool numeric = false;
            // The driver's native code is used when it is a number other than SQLITE_OK. For
            // example, an empty or non-numeric code falls back to SQLITE_CANTOPEN.
            const int code = error.nativeErrorCode().toInt(&numeric);
            throwSqliteError(numeric && code != SQLITE_OK ? code : SQLITE_CANTOPEN,
                             QStringLiteral("%1: %2").arg(path, error.text()), createErrno);
        }
        const QVariant h = sql.driver()->handle();
        // The QVariant is cast only after its type name confirms that it holds an sqlite3 pointer.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3* const*>(h.constData());
        if (!handle) {
            sql.close();
            sql = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw Error(QStringLiteral("Il driver SQLite non fornisce la connessione."));
        }
    }
    // The Database borrows the handle and never closes it itself; the destructor closes it through
    // Qt's connection.
    std::unique_ptr<Database> db(new Database(path, name, handle));
    db->exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    db->scalar(journal == Journal::WriteAheadLog ? QStringLiteral("PRAGMA journal_mode = WAL") : QStringLiteral("PRAGMA journal_mode = DELETE"));
    // Ten years of orders are read whole by the searches and lists: pages read through the operating
    // system's mapping of the file (no copy per page) and a page cache of 64 MB instead of 2 MB.
    db->scalar(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    db->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    // A file that is not a database fails here, on its first read.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

QString Database::journalMode()
{
    // Lowercased so that callers can compare against "wal" and "delete" whatever case SQLite
    // reports.
    return scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
}

Database::Database(QString path, QString connectionName, sqlite3* handle)
    : path_(std::move(path)), connectionName_(std::move(connectionName)), handle_(handle)
{
}

Database::~Database()
{
    {
        // The connection is fetched without reopening it and closed in an inner scope, so no
        // QSqlDatabase is left when removeDatabase runs.
        QSqlDatabase sql = QSqlDatabase::database(connectionName_, false);
        sql.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::migrate()
{
    runMigrations(*this);
}

int Database::schemaVersion() const
{
    // scalar is not const, hence the cast; reading user_version changes nothing.
    return const_cast<Database*>(this)->scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    // Every row is stepped through and discarded. sqlite3_changes reports the last INSERT, UPDATE
    // or DELETE on the connection, so after a SELECT it repeats an earlier count.
    Statement st(handle_, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(handle_);
}

void Database::execScript(const QString& script)
{
    // prepare_v2 compiles one statement at a time and points next at the rest of the text. The
    // loop goes on until the bytes run out, and the length is passed so that no terminator is
    // needed.
    const QByteArray text = script.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(handle_, tail, int(end - tail), &raw, &next) != SQLITE_OK) {
            sqlite3_finalize(raw);
            throwLastError(handle_);
        }
        tail = next;
        // A null statement with SQLITE_OK means only whitespace or comments were left before next.
        if (!raw)
            continue;   // blanks or comments
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        sqlite3_finalize(raw);
        // Any end other than SQLITE_DONE is a failed statement; the script stops there and the
        // statements before it stay run.
        if (rc != SQLITE_DONE)
            throwLastError(handle_);
    }
}

QueryResult Database::query(const QString& sql, const QVariantList& params)
{
    QueryResult result;
    Statement st(handle_, sql);
    st.bindAll(params);
    // Column names are read before the first step, so a query with no rows still reports its
    // columns.
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        result.columns << st.columnName(i);
    while (st.step())
        result.rows.push_back(st.values());
    return result;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(handle_, sql);
    st.bindAll(params);
    // Only the first row is stepped; the remaining rows are never read and go with the statement.
    if (!st.step() || st.columnCount() == 0)
        return {};
    return st.value(0);
}

void Database::forEach(const QString& sql, const QVariantList& params,
                       const std::function<bool(const Statement&)>& row)
{
    Statement st(handle_, sql);
    st.bindAll(params);
    // The statement is stepped lazily, so a callback that returns false stops SQLite from
    // producing the remaining rows.
    while (st.step()) {
        if (!row(st))
            break;
    }
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle_);
}

bool Database::tableExists(const QString& table)
{
    // COLLATE NOCASE matches SQLite's case-insensitive table names, so "Orders" finds "orders".
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table}).toInt() > 0;
}

std::vector<ColumnInfo> Database::columns(const QString& table)
{
    std::vector<ColumnInfo> result;
    forEach(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {table},
            [&](const Statement& st) {
                ColumnInfo c;
                c.name = st.value(0).toString();
                c.declaredType = st.value(1).toString();
                c.notNull = st.value(2).toInt() != 0;
                c.defaultValue = st.value(3);
                c.primaryKey = st.value(4).toInt() != 0;
                result.push_back(c);
                return true;
            });
    return result;
}

void Database::begin()
{
    // Only the outermost level talks to SQLite. IMMEDIATE takes the write lock at once, so a busy
    // file fails here rather than at the first write, and the abandon flag starts clear for each
    // outermost transaction.
    if (depth_ == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        rollbackOnly_ = false;
    }
    ++depth_;
}

void Database::commit()
{
    // The depth drops before anything can throw, so an inner commit just returns and a failing
    // outer commit still leaves the depth balanced.
    --depth_;
    if (depth_ > 0)
        return;
    // An inner level was abandoned, so the whole transaction is rolled back and the caller is told
    // with an Error.
    if (rollbackOnly_) {
        exec(QStringLiteral("ROLLBACK"));
        throw Error(QStringLiteral("Operazione annullata: una parte non è stata completata."));
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        // A refused commit (busy, a deferred constraint) must not leave the transaction open.
        if (!sqlite3_get_autocommit(handle_))
            exec(QStringLiteral("ROLLBACK"));
        // The original error goes on to the caller after any rollback.
        throw;
    }
}

void Database::rollback()
{
    --depth_;
    // An inner rollback cannot undo part of the transaction, so it only marks the outer one to
    // roll back at its commit.
    if (depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    // SQLite may already have ended the transaction itself after an error; ROLLBACK is sent only
    // while one is still open.
    if (!sqlite3_get_autocommit(handle_))
        exec(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Database& db) : db_(db)
{
    // Joins a running transaction or begins one; see begin() for the depth count.
    db_.begin();
}

Transaction::~Transaction()
{
    // done_ is set by commit() before Database::commit runs, so a commit that throws is not
    // followed by a second rollback that would decrement the depth again.
    if (done_)
        return;
    try {
        db_.rollback();
    } catch (const std::exception&) {
        // A failed rollback leaves nothing more to undo here.
    }
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

// The depth and abandon flag are captured at creation. end() compares the depth and restores the
// flag when the savepoint is undone.
Savepoint::Savepoint(Database& db) : db_(db), depth_(db.depth_), rollbackOnly_(db.rollbackOnly_)
{
    if (depth_ == 0)
        throw Error(QStringLiteral("Operazione non eseguita: punto di ripristino senza una transazione in corso."));
    // Names are counted from the savepoints already open, e.g. sp_1 then sp_2 when nested, so an
    // inner name never hides an outer one. The count is taken back if the SAVEPOINT statement
    // fails.
    name_ = QStringLiteral("sp_") + QString::number(++db_.savepoints_);
    try {
        db_.exec(QStringLiteral("SAVEPOINT ") + name_);
    } catch (...) {
        --db_.savepoints_;
        throw;
    }
}

Savepoint::~Savepoint()
{
    if (done_)
        return;
    try {
        // Leaving the scope without release() undoes the work.
        end(true);
    } catch (const std::exception&) {
        // The enclosing transaction is marked to roll back: nothing half undone is ever committed.
        db_.rollbackOnly_ = true;
    }
}

void Savepoint::release()
{
    end(false);
}

void Savepoint::rollback()
{
    end(true);
}

void Savepoint::end(bool undo)
{
    if (done_)
        return;
    // done_ and the count are settled first, so a later throw still leaves the savepoint ended and
    // the name free.
    done_ = true;
    --db_.savepoints_;
    // The depth differs when a Transaction begun inside the savepoint is still open when the
    // savepoint ends.
    if (db_.depth_ != depth_) {
        // An inner transaction outlived the savepoint: the whole transaction is abandoned.
        db_.rollbackOnly_ = true;
        throw Error(QStringLiteral("Operazione annullata: una parte non è stata completata."));
    }
    if (undo) {
        // ROLLBACK TO undoes the changes but keeps the savepoint open, so the RELEASE below is
        // still needed in both cases.
        db_.exec(QStringLiteral("ROLLBACK TO ") + name_);
        // What was abandoned after the savepoint began is undone with it.
        db_.rollbackOnly_ = rollbackOnly_;
    }
    db_.exec(QStringLiteral("RELEASE ") + name_);
}

HeldTransaction::HeldTransaction(Database& db) : db_(db) {}

HeldTransaction::~HeldTransaction() = default;

void HeldTransaction::open()
{
    // A transaction left open by an earlier BeforePost with no AfterPost or OnPostError is rolled
    // back before the new one begins.
    abandon();
    tx_ = std::make_unique<Transaction>(db_);
}

void HeldTransaction::commit()
{
    if (!tx_)
        return;
    // The pointer is moved out first, so nothing is held even when commit throws. The Transaction
    // has set done_ by then, so its destructor does not roll back again.
    const std::unique_ptr<Transaction> tx = std::move(tx_);
    tx->commit();
}

void HeldTransaction::abandon()
{
    // Destroying the Transaction rolls it back unless it was committed.
    tx_.reset();
}

void Database::copyTo(const QString& target, const std::function<void(int done, int total)>& progress)
{
    sqlite3* copy = nullptr;
    const QByteArray file = QFile::encodeName(target);
    // On failure the copy and whatever SQLite put beside it are removed; the caller's file stays.
    const auto fail = [&](int code, int systemErrno) {
        // With a connection open, its own message is more specific; before the open succeeds, only
        // the code's generic text exists.
        const QString message = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code));
        sqlite3_close(copy);
        for (const char* sidecar : {"-journal", "-wal", "-shm"})
            QFile::remove(target + QString::fromUtf8(sidecar));
        throwSqliteError(code, message, systemErrno);
    };
    // SQLite's own API is used here, not Qt's. A failed open may still return a handle, which
    // fail() closes.
    int rc = sqlite3_open_v2(file.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, copy ? sqlite3_system_errno(copy) : 0);
    // The copy needs no journal: a copy that fails is thrown away whole.
    if (sqlite3_exec(copy, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_extended_errcode(copy), sqlite3_system_errno(copy));

    // A read transaction on this connection holds the data as they stand now: what another program
    // writes meanwhile does not restart the copy, which otherwise starts again at each of its commits.
    const bool ownReadTransaction = sqlite3_get_autocommit(handle_) != 0;
    // Inside a transaction already running on this connection, the data are already held, and a
    // nested BEGIN would fail.
    if (ownReadTransaction) {
        exec(QStringLiteral("BEGIN DEFERRED"));
        try {
            // A deferred BEGIN takes no snapshot until the first read, so this read fixes the data
            // as they stand now.
            scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const Error&) {
            exec(QStringLiteral("ROLLBACK"));
            sqlite3_close(copy);
            QFile::remove(target + QStringLiteral("-journal"));
            throw;
        }
    }
    const auto endReadTransaction = [&] {
        // The read transaction changed nothing, so it is committed and any error is ignored. It
        // only runs when this function began it.
        if (ownReadTransaction && !sqlite3_get_autocommit(handle_))
            sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
    };

    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", handle_, "main");
    if (!backup) {
        endReadTransaction();
        fail(sqlite3_extended_errcode(copy), sqlite3_system_errno(copy));
    }
    // The backup advances 256 pages per step. Between steps progress is reported, and a busy or
    // locked source is retried after 50 ms instead of failing.
    constexpr int kPagesPerStep = 256;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            // The page count is known only after a step. For example, with total 1000 and
            // remaining 744, progress gets 256 of 1000.
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // The backup keeps its error to itself: the system's error number is asked of the copy's file.
    int systemErrno = 0;
    if (rc != SQLITE_DONE && sqlite3_file_control(copy, "main", SQLITE_FCNTL_LAST_ERRNO, &systemErrno) != SQLITE_OK)
        systemErrno = 0;
    // finish releases the backup in every case; the step's code, not finish's, decides failure.
    sqlite3_backup_finish(backup);
    endReadTransaction();
    if (rc != SQLITE_DONE)
        fail(rc, systemErrno);
    // Closing the copy writes its last pages, so a failing close is treated like a failed copy.
    // copy is cleared first so fail() does not close it again.
    rc = sqlite3_close(copy);
    copy = nullptr;
    if (rc != SQLITE_OK)
        fail(rc, 0);
}

} // namespace db
