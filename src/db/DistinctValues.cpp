/*
 * Finds a column's distinct non-null values with two prepared statements. One fetches the smallest
 * non-null value. The other repeatedly fetches the smallest value greater than the last one found.
 * Each value therefore costs one ordered LIMIT 1 lookup.
 */
#include "db/DistinctValues.h"

#include "db/Database.h"
#include "db/Statement.h"

namespace db {

QVariantList distinctValues(Database& db, const QString& table, const QString& column)
{
    const QString select = QStringLiteral("SELECT ") + quoteIdentifier(column) + QStringLiteral(" FROM ") + quoteIdentifier(table)
                           + QStringLiteral(" WHERE ") + quoteIdentifier(column);
    const QString order = QStringLiteral(" ORDER BY ") + quoteIdentifier(column) + QStringLiteral(" LIMIT 1");
    Statement first(db.handle(), select + QStringLiteral(" IS NOT NULL") + order);
    Statement next(db.handle(), select + QStringLiteral(" > ?") + order);
    QVariantList values;
    for (bool found = first.step(); found; found = next.step()) {
        // Only the first pass reads `first`. Later passes read `next`, which is reset and rebound
        // to the value just found.
        values << (values.isEmpty() ? first.value(0) : next.value(0));
        next.reset();
        next.bind(1, values.back());
    }
    return values;
}

} // namespace db
