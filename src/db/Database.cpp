#include "db/Database.h"

#include "db/Errors.h"
#include "db/Migrations.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <sqlite3.h>

namespace db {

QVariant QueryResult::first(const QString& column) const
{
    if (rows.empty())
        return {};
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return rows.front().at(i);
    }
    throw Error(QStringLiteral("Colonna inesistente: ") + column);
}

std::unique_ptr<Database> Database::open(const QString& path)
{
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("corvalto_%1").arg(counter.fetchAndAddRelaxed(1));
    sqlite3* handle = nullptr;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        sql.setDatabaseName(path);
        if (!sql.open()) {
            const QString message = sql.lastError().text();
            sql = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw Error(QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(path, message));
        }
        const QVariant h = sql.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3* const*>(h.constData());
        if (!handle) {
            sql.close();
            sql = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw Error(QStringLiteral("Il driver SQLite non fornisce la connessione."));
        }
    }
    std::unique_ptr<Database> db(new Database(path, name, handle));
    db->exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    db->scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    // A file that is not a database fails here, on its first read.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

Database::Database(QString path, QString connectionName, sqlite3* handle)
    : path_(std::move(path)), connectionName_(std::move(connectionName)), handle_(handle)
{
}

Database::~Database()
{
    {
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
    return const_cast<Database*>(this)->scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    Statement st(handle_, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(handle_);
}

void Database::execScript(const QString& script)
{
    const QByteArray text = script.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(handle_, tail, int(end - tail), &raw, &next) != SQLITE_OK) {
            sqlite3_finalize(raw);
            throwSqliteError(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)));
        }
        tail = next;
        if (!raw)
            continue;   // blanks or comments
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        sqlite3_finalize(raw);
        if (rc != SQLITE_DONE)
            throwSqliteError(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)));
    }
}

QueryResult Database::query(const QString& sql, const QVariantList& params)
{
    QueryResult result;
    Statement st(handle_, sql);
    st.bindAll(params);
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        result.columns << st.columnName(i);
    while (st.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << st.value(i);
        result.rows.push_back(std::move(row));
    }
    return result;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(handle_, sql);
    st.bindAll(params);
    if (!st.step() || st.columnCount() == 0)
        return {};
    return st.value(0);
}

void Database::forEach(const QString& sql, const QVariantList& params,
                       const std::function<bool(const Statement&)>& row)
{
    Statement st(handle_, sql);
    st.bindAll(params);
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
    if (depth_ == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        rollbackOnly_ = false;
    }
    ++depth_;
}

void Database::commit()
{
    --depth_;
    if (depth_ > 0)
        return;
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
        throw;
    }
}

void Database::rollback()
{
    --depth_;
    if (depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    if (!sqlite3_get_autocommit(handle_))
        exec(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Database& db) : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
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

HeldTransaction::HeldTransaction(Database& db) : db_(db) {}

HeldTransaction::~HeldTransaction() = default;

void HeldTransaction::open()
{
    abandon();
    tx_ = std::make_unique<Transaction>(db_);
}

void HeldTransaction::commit()
{
    if (!tx_)
        return;
    const std::unique_ptr<Transaction> tx = std::move(tx_);
    tx->commit();
}

void HeldTransaction::abandon()
{
    tx_.reset();
}

void Database::copyTo(const QString& target, const std::function<void(int done, int total)>& progress)
{
    sqlite3* copy = nullptr;
    const QByteArray file = target.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](int code) {
        const QString message = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code));
        sqlite3_close(copy);
        throwSqliteError(code, message);
    };
    if (rc != SQLITE_OK)
        fail(rc);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", handle_, "main");
    if (!backup)
        fail(sqlite3_extended_errcode(copy));
    constexpr int kPagesPerStep = 64;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        fail(rc);
    rc = sqlite3_close(copy);
    if (rc != SQLITE_OK)
        throwSqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace db
