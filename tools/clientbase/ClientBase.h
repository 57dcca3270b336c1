#pragma once
// A large client base for the benchmarks and the tests that time windows over many clients: every client with a type,
// a town, two delivery places, three contacts and a code at three principals.

namespace db {
class Database;
}

namespace clientbase {

// Adds `clients` clients (codes "C000001" ...) and the principals and type they refer to, in one
// transaction.
void fillClientBase(db::Database& db, int clients);

} // namespace clientbase
