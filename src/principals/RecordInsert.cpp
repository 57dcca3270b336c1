/*
 * Builds a parameterised INSERT from a name-to-value hash after checking each name against the
 * table's column list, then returns the database's last insert id.
 */
#include "principals/RecordInsert.h"

#include "db/Database.h"
#include "db/Errors.h"

#include <QtCore/QStringList>

namespace principals {

qint64 insertRecord(db::Database& db, const QString& table, const QVariantHash& values)
{
    QStringList known;
    for (const db::ColumnInfo& column : db.columns(table))
        known << column.name;
    // A table with no columns is treated as unknown, so nothing is executed.
    if (known.isEmpty())
        throw db::Error(QStringLiteral("Tabella sconosciuta: ") + table);
    QStringList names = values.keys();
    // Sorting fixes the column order, so the statement text does not depend on hash order and each
    // value is bound in the same position as its column.
    names.sort();
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const QString& name : names) {
        if (!known.contains(name))
            throw db::Error(QStringLiteral("Campo sconosciuto di ") + table + QStringLiteral(": ") + name);
        // The name is double-quoted as an identifier; only names already found in `known` get
        // here.
        columns << QLatin1Char('"') + name + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << values.value(name);
    }
    db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
            params);
    return db.lastInsertId();
}

} // namespace principals
