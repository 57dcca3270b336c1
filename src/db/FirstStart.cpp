#include "db/FirstStart.h"

#include "db/Database.h"

namespace db {

void FirstStartContent::add(Filler filler)
{
    if (filler)
        fillers_.push_back(std::move(filler));
}

bool FirstStartContent::migrateAndFill(Database& db) const
{
    if (db.schemaVersion() != 0) {
        db.migrate();
        return false;
    }
    // The migration steps join this transaction: the schema and the first rows, or nothing.
    Transaction transaction(db);
    db.migrate();
    for (const Filler& fill : fillers_)
        fill(db);
    transaction.commit();
    return true;
}

} // namespace db
