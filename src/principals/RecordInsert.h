#pragma once
// Inserts one row from named values, the names checked against the table's columns so that only
// real column names reach the statement; the values are bound. Returns the new row's key.

#include <QtCore/QString>
#include <QtCore/QVariantHash>

namespace db {
class Database;
}

namespace principals {

qint64 insertRecord(db::Database& db, const QString& table, const QVariantHash& values);

} // namespace principals
