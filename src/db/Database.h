#pragma once
// The one connection of the program to its SQLite file "Tarsello.db", opened through Qt's SQLite
// driver. Every dataset of every window uses it (a preview alone reads its long list on a second,
// read-only connection for the time of the reading: SideReader.h). Statements take outside values only
// as bound parameters.

#include "db/Statement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <functional>
#include <memory>
#include <vector>

namespace db {

struct QueryResult {
    QStringList columns;
    std::vector<QVariantList> rows;
    bool isEmpty() const { return rows.empty(); }
    // Value of the first row by column name (case-insensitive); null when there is no row.
    QVariant first(const QString& column) const;
    // A row as column name -> value; empty when there is no such row.
    QVariantHash record(size_t row = 0) const;
};

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    bool primaryKey = false;
    QVariant defaultValue;
};

// How a file keeps its journal: a write-ahead log beside it (the program's own database, shared by the
// two editions), or a rollback journal that leaves nothing beside the file once a transaction ends (a
// file that another program reads on its own).
enum class Journal { WriteAheadLog, Rollback };

class Database {
public:
    // Opens the file, creating it when missing; sets foreign keys on, the journal and a busy timeout of
    // 5 seconds. Throws db::Error with the driver's message when the file cannot be opened. A file opened
    // with Journal::Rollback is never switched to a write-ahead log (one left in it is put back when it
    // can be; journalMode() tells).
    static std::unique_ptr<Database> open(const QString& path, Journal journal = Journal::WriteAheadLog);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return path_; }
    sqlite3* handle() const { return handle_; }
    // SQLite's name of the file's journal mode ("wal", "delete").
    QString journalMode();

    // Brings the schema to the program's version (creates it in a new file). Throws on failure; a
    // failed step leaves the file at the previous version.
    void migrate();
    int schemaVersion() const;

    // Runs one statement with bound parameters; returns the number of rows changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a script of several statements that the program itself ships (no parameters).
    void execScript(const QString& script);
    QueryResult query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row; null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Streams the rows of a query to `row`; stop early by returning false.
    void forEach(const QString& sql, const QVariantList& params, const std::function<bool(const Statement&)>& row);
    qint64 lastInsertId() const;

    // Copies the whole database, as it stands when the copy begins, into a new file through SQLite's
    // online backup: the copy is consistent, and what another program writes meanwhile neither restarts
    // nor enters it. `target` must not exist or be an empty file; the copy keeps its permissions. On
    // failure the journal files SQLite made beside `target` are removed. `progress` receives the pages
    // copied and the total. Throws db::Error.
    void copyTo(const QString& target, const std::function<void(int done, int total)>& progress = {});

    bool tableExists(const QString& table);
    std::vector<ColumnInfo> columns(const QString& table);

    // Transactions are taken through db::Transaction.
    int transactionDepth() const { return depth_; }

private:
    friend class Transaction;
    friend class Savepoint;
    Database(QString path, QString connectionName, sqlite3* handle);
    void begin();
    void commit();
    void rollback();

    QString path_;
    QString connectionName_;
    sqlite3* handle_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    int savepoints_ = 0;
};

// RAII transaction: rolls back unless committed. A transaction opened while another is running joins
// it: its commit does nothing, and leaving it uncommitted makes the outer one roll back at its commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws db::Error when an inner transaction was abandoned (everything is rolled back then).
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// A part of a running transaction that can be undone alone: unless released, leaving it undoes what was
// written since it began (an inner transaction abandoned meanwhile included) and the enclosing
// transaction goes on. Serves work that keeps going past a failed row, all of it in one transaction:
//
//   db::Transaction tx(db);
//   for (const Row& row : rows) {
//       db::Savepoint sp(db);
//       try { write(row); sp.release(); } catch (const db::Error&) { ++failed; }   // the row is undone
//   }
//   tx.commit();
class Savepoint {
public:
    // Throws db::Error when no transaction is running.
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    // Keeps what was written since the savepoint began, as part of the enclosing transaction.
    void release();
    // Undoes what was written since the savepoint began; the savepoint ends.
    void rollback();

private:
    void end(bool undo);
    Database& db_;
    QString name_;
    int depth_;
    bool rollbackOnly_;
    bool done_ = false;
};

// A transaction opened by one event and closed by another: a dataset's BeforePost opens it before the
// record is written, its AfterPost commits it and its OnPostError abandons it, so that what the
// BeforePost did and the record are stored together or not at all.
class HeldTransaction {
public:
    explicit HeldTransaction(Database& db);
    ~HeldTransaction();
    HeldTransaction(const HeldTransaction&) = delete;
    HeldTransaction& operator=(const HeldTransaction&) = delete;

    // Abandons a transaction still held, then begins one.
    void open();
    // Commits the held transaction; nothing when none is held.
    void commit();
    // Rolls the held transaction back; nothing when none is held.
    void abandon();
    bool pending() const { return tx_ != nullptr; }

private:
    Database& db_;
    std::unique_ptr<Transaction> tx_;
};

} // namespace db
