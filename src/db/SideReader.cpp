#include "db/SideReader.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Statement.h"

#include <QtCore/QFileInfo>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace db {

namespace {

SideReader*& current()
{
    static SideReader* reader = nullptr;
    return reader;
}

} // namespace

SideReader::SideReader(Database& db, std::function<bool()> waiting)
    : db_(db), waiting_(std::move(waiting)), previous_(current())
{
    current() = this;
}

SideReader::~SideReader()
{
    current() = previous_;
}

SideReader* SideReader::of(const Database& db)
{
    for (SideReader* reader = current(); reader; reader = reader->previous_) {
        if (&reader->db_ == &db)
            return reader;
    }
    return nullptr;
}

bool SideReader::read(const QString& sql, const std::function<void(Statement&)>& prepared,
                      const std::function<void(const Statement&)>& row)
{
    if (busy_ || unavailable_ || db_.transactionDepth() > 0 || !sqlite3_get_autocommit(db_.handle()))
        return false;
    if (!side_) {
        try {
            // Only beside a write-ahead log: a connection of its own would switch a file kept with a
            // rollback journal to a log, or (where none can be kept) hold the file while it reads, so that
            // what the program's connection writes meanwhile would wait for it and fail.
            if (QFileInfo(db_.path()).isFile() && db_.journalMode() == QStringLiteral("wal")) {
                side_ = Database::open(db_.path());
                side_->exec(QStringLiteral("PRAGMA query_only = 1"));
            }
        } catch (const Error&) {
            side_.reset();
        }
        if (!side_) {
            unavailable_ = true;
            return false;
        }
    }
    std::unique_ptr<Statement> st;
    try {
        st = std::make_unique<Statement>(side_->handle(), sql);
    } catch (const Error&) {
        return false;   // read in place, where the statement is known (or its fault told)
    }
    prepared(*st);

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool stopped = false;
    std::exception_ptr failure;
    std::thread reading([&] {
        try {
            while (st->step())
                row(*st);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    busy_ = true;
    const auto stop = [&] {
        stopped = interrupted_ = true;
        sqlite3_interrupt(side_->handle());
    };
    try {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                if (finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                    break;
            }
            // An interrupt given before the reading's statement runs is lost: it is given again until
            // the reading ends.
            if (stopped)
                sqlite3_interrupt(side_->handle());
            else if (!waiting_())
                stop();
        }
    } catch (...) {
        stop();
        reading.join();
        busy_ = false;
        throw;
    }
    reading.join();
    busy_ = false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void selectRows(Database& db, const QString& sql, const std::function<void(Statement&)>& prepared,
                const std::function<void(const Statement&)>& row)
{
    if (SideReader* reader = SideReader::of(db)) {
        // A reading aside fails as a reading in place does, with db::Error: its thread that cannot start or
        // memory that runs out is told as the system's lack of memory.
        bool read = false;
        try {
            read = reader->read(sql, prepared, row);
        } catch (const Error&) {
            throw;
        } catch (const std::exception& e) {
            const bool memory = dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::system_error*>(&e);
            throw Error(QStringLiteral("reading aside: ") + QString::fromLocal8Bit(e.what()), memory ? SQLITE_NOMEM : SQLITE_ERROR);
        }
        if (read)
            return;
    }
    Statement st(db.handle(), sql);
    prepared(st);
    while (st.step())
        row(st);
}

} // namespace db
