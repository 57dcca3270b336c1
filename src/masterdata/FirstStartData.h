#pragma once
// The master data a new database starts with, so that a new user can work at once: sensible Italian
// rows for the look-up tables (client types, units, payment terms, size grids, colours, categories,
// client qualities, topics, document types, transport data, financial discounts) and a few fictitious
// clients whose names end in "(Esempio)". They are ordinary rows: the user changes or deletes them.
// Registered as a first-start filler (db/FirstStart.h), so it runs once, on the start that creates the
// database.

namespace db {
class Database;
}

namespace masterdata {

// Writes the rows into an empty, new database.
void createFirstStartData(db::Database& db);

} // namespace masterdata
