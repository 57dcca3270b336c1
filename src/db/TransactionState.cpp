/*
 * Asks SQLite directly: autocommit being off means a transaction is open.
 */
#include "db/TransactionState.h"

#include "db/Database.h"

#include <sqlite3.h>

namespace db {

bool inTransaction(const Database& db)
{
    return sqlite3_get_autocommit(db.handle()) == 0;
}

} // namespace db
