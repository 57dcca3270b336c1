#pragma once
// The schema's versions. Step N brings a file from version N-1 to N by running its SQL files (in one
// transaction) and setting PRAGMA user_version to N. A new file runs every step in order, so there is
// one road to the current schema. The scripts of schema/ create each area's tables; a later change to
// a table is a step of its own that alters it, never an edit of a step that users already ran.

#include <QtCore/QStringList>
#include <vector>

namespace db {

class Database;

struct MigrationStep {
    int version;
    QStringList scripts;   // resource paths, run in order
    // Run after them only on a file this upgrade found below the version `foundBelow`: what only a file
    // coming from an earlier step can tell.
    QStringList scriptsIfFoundBelow = {};
    int foundBelow = 0;
};

const std::vector<MigrationStep>& migrationSteps();
int currentSchemaVersion();
// Runs the steps above the file's version, up to `targetVersion` (the current one by default).
void runMigrations(Database& db, int targetVersion = 0);

} // namespace db
