#pragma once
// Keeps the program alive while a long statement runs on the one connection: every so often SQLite
// calls `step`, which may let the window repaint and hear its "Annulla"; when `step` answers false the
// statement stops at once and its call throws db::Error with SQLITE_INTERRUPT. Only one scope at a
// time; the previous handler (none) comes back when the scope ends.
//
//   db::QueryProgress busy(db, [&] { return progress.keepGoing(); });
//   rows.open();                           // throws db::Error when the user cancelled

#include <functional>

namespace db {

class Database;

class QueryProgress {
public:
    QueryProgress(Database& db, std::function<bool()> step);
    ~QueryProgress();
    QueryProgress(const QueryProgress&) = delete;
    QueryProgress& operator=(const QueryProgress&) = delete;

    // True when `step` stopped a statement.
    bool interrupted() const { return interrupted_; }

private:
    static int callback(void* self);

    Database& db_;
    std::function<bool()> step_;
    bool interrupted_ = false;
};

} // namespace db
