#pragma once
// What SQLite itself says of the transaction of a connection, whatever db::Transaction counts: some
// failures (a full disk, an I/O error) end the whole transaction at once.

namespace db {

class Database;

// Whether a transaction is still open on the connection.
bool inTransaction(const Database& db);

} // namespace db
