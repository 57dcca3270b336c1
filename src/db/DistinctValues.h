#pragma once
// The distinct values of a column, in order, found one after another through the column's index (one
// look-up per value): a few seasons among 50 000 articles cost a few look-ups, not a scan of them all.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace db {

class Database;

// The distinct non-null values of `column` of `table`, in the column's order and by its collation (of
// values equal under it, the first in that order). Names come from the program, never from outside.
QVariantList distinctValues(Database& db, const QString& table, const QString& column);

} // namespace db
