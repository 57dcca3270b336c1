/*
 * Installs a progress handler for the scope of the object and removes it when the object is
 * destroyed.
 */
#include "db/QueryProgress.h"

#include "db/Database.h"

#include <sqlite3.h>

namespace db {

namespace {
constexpr int kInstructions = 2000;   // between two calls: a fraction of a millisecond
}

QueryProgress::QueryProgress(Database& db, std::function<bool()> step) : db_(db), step_(std::move(step))
{
    sqlite3_progress_handler(db_.handle(), kInstructions, &QueryProgress::callback, this);
}

QueryProgress::~QueryProgress()
{
    sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
}

int QueryProgress::callback(void* self)
{
    auto* progress = static_cast<QueryProgress*>(self);
    // Once interrupted, step is not called again, and every later call returns 1, which makes
    // SQLite interrupt the statement.
    if (progress->interrupted_ || !progress->step_())
        progress->interrupted_ = true;
    return progress->interrupted_ ? 1 : 0;
}

} // namespace db
