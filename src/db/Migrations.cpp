/*
 * Lists the schema steps with their resource scripts and brings a database up to a target version.
 * runMigrations reads the file's user_version once and refuses a file newer than the last step. It
 * then runs each step above that version in list order, each in its own transaction that also sets
 * user_version to the step's number.
 */
#include "db/Migrations.h"

#include "db/Database.h"
#include "db/Errors.h"

#include <QtCore/QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the schema resources are registered from
// this global function.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace db {

const std::vector<MigrationStep>& migrationSteps()
{
    static const std::vector<MigrationStep> steps = {
        {1, {QStringLiteral(":/db/schema/settings.sql")}},
        {2,
         {QStringLiteral(":/db/schema/masterdata.sql"), QStringLiteral(":/db/schema/principals.sql"),
          QStringLiteral(":/db/schema/orders.sql"), QStringLiteral(":/db/schema/commissions.sql"),
          QStringLiteral(":/db/schema/invoicing.sql"), QStringLiteral(":/db/schema/statistics.sql"),
          QStringLiteral(":/db/schema/visits.sql"), QStringLiteral(":/db/schema/exchange.sql"),
          QStringLiteral(":/db/schema/office.sql")}},
        {3, {QStringLiteral(":/db/schema/masterdata_places.sql")}},
        {4, {QStringLiteral(":/db/schema/visits_geocoding.sql")}},
        {5, {QStringLiteral(":/db/schema/orders_totals.sql")}},
        {6, {QStringLiteral(":/db/schema/statistics_indexes.sql")}},
        {7, {QStringLiteral(":/db/schema/orders_search.sql")}},
        {8, {QStringLiteral(":/db/schema/statistics_commissions_index.sql")}},
        {9, {QStringLiteral(":/db/schema/statistics_deviation_labels.sql")}},
        {10, {QStringLiteral(":/db/schema/principals_season_index.sql")}},
        {11, {QStringLiteral(":/db/schema/invoicing_typed_contribution.sql")}},
        {12,
         {QStringLiteral(":/db/schema/invoicing_upgraded_notes.sql")},
         {QStringLiteral(":/db/schema/invoicing_upgraded_notes_marked.sql")},
         11},
    };
    return steps;
}

int currentSchemaVersion()
{
    // The last entry gives the current version, so the list must stay in ascending order with the
    // newest step last.
    return migrationSteps().back().version;
}

static QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script dello schema mancante: ") + path);
    return QString::fromUtf8(file.readAll());
}

void runMigrations(Database& db, int targetVersion)
{
    if (targetVersion <= 0)
        targetVersion = currentSchemaVersion();
    initSchemaResources();
    // Read once, before any step runs, so foundBelow is compared with the version the file had
    // when this upgrade began. A file at 10 runs step 11 and then both script lists of step 12,
    // since 10 < 11; a file already at 11 runs only step 12's first list.
    const int version = db.schemaVersion();
    if (version > currentSchemaVersion())
        throw Error(QStringLiteral("Il database è di una versione più recente del programma (%1 > %2).")
                        .arg(version).arg(currentSchemaVersion()));
    for (const MigrationStep& step : migrationSteps()) {
        if (step.version <= version || step.version > targetVersion)
            continue;
        Transaction tx(db);
        for (const QString& script : step.scripts)
            db.execScript(readScript(script));
        if (version < step.foundBelow) {
            for (const QString& script : step.scriptsIfFoundBelow)
                db.execScript(readScript(script));
        }
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version));
        tx.commit();
    }
}

} // namespace db
