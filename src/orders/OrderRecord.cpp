/*
 * Supplies the Record interface the order rules use, plus reading, inserting and updating named
 * values in a table. Record adds empty-as-zero readers on top of value, and DatasetRecord forwards
 * each access to a field of its dataset. insertValues and updateValues both go through
 * assignments, which checks every name against the table's cached column definitions, converts
 * each value and refuses over-long text. Those checks all finish before any SQL runs, so a refused
 * value leaves the table untouched.
 */
#include "orders/OrderRecord.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Statement.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <vector>

namespace orders {

double Record::number(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Record::integer(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0 : v.toLongLong();
}

QVariant DatasetRecord::value(const QString& field) const
{
    return dataset_.field(field).value();
}

void DatasetRecord::setValue(const QString& field, const QVariant& value)
{
    dataset_.field(field).setValue(value);
}

namespace {

// The columns of a table by name (case-insensitive), read once: the schema does not change while the
// program runs.
const QHash<QString, db::FieldDef>& columnsOf(db::Database& db, const QString& table)
{
    // The key is the lower-cased table name, and entries are never removed. A table whose column
    // list comes back empty throws before it is cached, so a later call asks the database again.
    static QHash<QString, QHash<QString, db::FieldDef>> cache;
    const QString key = table.toLower();
    auto it = cache.find(key);
    if (it == cache.end()) {
        QHash<QString, db::FieldDef> columns;
        for (const db::ColumnInfo& c : db.columns(table))
            columns.insert(c.name.toLower(), db::fieldDefFromDeclaredType(c.name, c.declaredType));
        if (columns.isEmpty())
            throw db::Error(QStringLiteral("Tabella sconosciuta: ") + table);
        it = cache.insert(key, columns);
    }
    return *it;
}

struct Assignment {
    QStringList names;
    QVariantList params;
};

Assignment assignments(db::Database& db, const QString& table, const QVariantHash& values)
{
    const QHash<QString, db::FieldDef>& columns = columnsOf(db, table);
    // Sorting fixes the order of the columns, and names and params are appended in step, so the
    // i-th name always matches the i-th bound value.
    QStringList names = values.keys();
    names.sort();
    Assignment a;
    for (const QString& name : names) {
        // Matched case-insensitively; the SQL uses the column's own spelling from the schema.
        const auto column = columns.constFind(name.toLower());
        if (column == columns.constEnd())
            throw db::Error(QStringLiteral("Campo sconosciuto di ") + table + QStringLiteral(": ") + name);
        const QVariant value = db::normalizeValue(column->type, values.value(name));
        // Only Text columns with a positive size are checked, and a null never counts as too long.
        // The length is that of the converted value.
        if (column->type == db::FieldType::Text && column->size > 0 && !value.isNull()
            && value.toString().size() > column->size)
            throw db::TextTooLongError(column->name, column->size, int(value.toString().size()));
        a.names << db::quoteIdentifier(column->name);
        a.params << value;
    }
    return a;
}

} // namespace

QVariantHash readValues(db::Database& db, const QString& table, const QString& keyField, const QVariant& key)
{
    QVariantHash values;
    // The callback copies the first row's columns and returns false, unlike the row loaders in
    // OrderSave, which return true.
    db.forEach(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table) + QStringLiteral(" WHERE ") + db::quoteIdentifier(keyField)
                   + QStringLiteral(" = ?"),
               {key}, [&values](const db::Statement& st) {
                   for (int i = 0; i < st.columnCount(); ++i)
                       values.insert(st.columnName(i), st.value(i));
                   return false;
               });
    // No matching record yields an empty hash and so this error.
    if (values.isEmpty())
        throw db::Error(table + QStringLiteral(": nessun record con ") + keyField + QStringLiteral(" = ") + key.toString());
    return values;
}

qint64 insertValues(db::Database& db, const QString& table, const QVariantHash& values)
{
    const Assignment a = assignments(db, table, values);
    QStringList marks;
    // One placeholder per column.
    for (int i = 0; i < a.names.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) + QStringLiteral(" (") + a.names.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
            a.params);
    return db.lastInsertId();
}

void updateValues(db::Database& db, const QString& table, const QString& keyField, const QVariant& key, const QVariantHash& values)
{
    // Empty values run no statement and no column check, so even an unknown table passes silently.
    if (values.isEmpty())
        return;
    Assignment a = assignments(db, table, values);
    QStringList sets;
    for (const QString& name : a.names)
        sets << name + QStringLiteral(" = ?");
    // The key is appended after the SET values so it binds to the WHERE placeholder, which comes
    // last.
    a.params << key;
    db.exec(QStringLiteral("UPDATE ") + db::quoteIdentifier(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                + QStringLiteral(" WHERE ") + db::quoteIdentifier(keyField) + QStringLiteral(" = ?"),
            a.params);
}

} // namespace orders
