#pragma once
// The master data a new database starts with, so that a new user can work at once: sensible Italian
// rows for the look-up tables (client types, units, payment terms, size grids, colours, categories,
// client qualities, topics, document types, transport data, financial discounts) and a few fictitious
// clients whose names end in "(Esempio)", with visit dates around the day the database is created (one
// client overdue, one due that day, one later, one without visits), so that the visit check lists
// some at once. They are ordinary rows: the user changes or deletes them.
// Registered as a first-start filler (db/FirstStart.h), so it runs once, on the start that creates the
// database.

#include "db/FirstStart.h"

class QDate;

namespace core {
class Clock;
}

namespace db {
class Database;
}

namespace masterdata {

// Writes the rows into an empty, new database created on `today`.
void createFirstStartData(db::Database& db, const QDate& today);
// The first-start filler that writes them on the clock's day.
db::FirstStartContent::Filler firstStartData(const core::Clock& clock);

} // namespace masterdata
