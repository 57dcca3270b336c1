#pragma once
// Keeps the program answering while a long list is read from the one connection: while a SideReader of
// the database lives, the rows that its datasets open are read on a connection of their own, by a
// thread that runs no events, and meanwhile `waiting` is called every few milliseconds on the calling
// thread (a window lets itself repaint and hears its "Annulla" there). Whatever an event does then on
// the database (a timer, a reminder that reads) it does on the program's connection, which no statement
// of the reading holds. When `waiting` answers false the reading stops at once and the dataset's open
// throws db::Error with SQLITE_INTERRUPT.
//
//   db::SideReader aside(db, [&] { return progress.keepGoing(); });
//   rows.open();                           // throws db::Error when the user cancelled
//
// A reading that cannot be done aside is done in place, as without the scope: within a transaction (the
// other connection would not see what it wrote), a statement the other connection does not know (a
// temporary table), a database without a file or without a write-ahead log, and a dataset opened by an event
// while a reading is under way.

#include <functional>
#include <memory>

class QString;

namespace db {

class Database;
class Statement;

class SideReader {
public:
    SideReader(Database& db, std::function<bool()> waiting);
    ~SideReader();
    SideReader(const SideReader&) = delete;
    SideReader& operator=(const SideReader&) = delete;

    // True when `waiting` stopped a reading.
    bool interrupted() const { return interrupted_; }

private:
    friend void selectRows(Database& db, const QString& sql, const std::function<void(Statement&)>& prepared,
                           const std::function<void(const Statement&)>& row);
    static SideReader* of(const Database& db);
    // False when the reading cannot be done aside.
    bool read(const QString& sql, const std::function<void(Statement&)>& prepared, const std::function<void(const Statement&)>& row);

    Database& db_;
    std::function<bool()> waiting_;
    std::unique_ptr<Database> side_;   // opened by the first reading
    bool unavailable_ = false;         // the other connection could not be opened
    bool busy_ = false;
    bool interrupted_ = false;
    SideReader* previous_;
};

// Runs the SELECT `sql` of `db`: `prepared(st)` once it is prepared (binds its parameters, reads its
// columns), then `row(st)` for each of its rows; aside while a SideReader of `db` lives, else here.
// Throws db::Error.
void selectRows(Database& db, const QString& sql, const std::function<void(Statement&)>& prepared,
                const std::function<void(const Statement&)>& row);

} // namespace db
