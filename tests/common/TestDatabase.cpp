/*
 * Opens a database file in a fresh temporary folder and migrates it to the program's schema,
 * throwing when no folder can be made.
 */
#include "common/TestDatabase.h"

#include <stdexcept>

namespace testing_support {

TestDatabase::TestDatabase()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    db_ = db::Database::open(path());
    db_->migrate();
}

QString TestDatabase::path() const
{
    return dir_.filePath(QStringLiteral("Tarsello.db"));
}

} // namespace testing_support
