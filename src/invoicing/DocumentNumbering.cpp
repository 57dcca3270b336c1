/*
 * Reads and checks document numbers for any table described by a NumberedTable, building each
 * query from its field names and binding the values. The year is matched by comparing
 * strftime('%Y') of the date field with the date's year as four digits. A number is counted across
 * every type and series of that year, while a number is taken only within its own series.
 * dateNumbering takes no database and only classifies a change of date.
 */
#include "invoicing/DocumentNumbering.h"

#include "db/Database.h"

namespace invoicing {

namespace {

QString yearText(const QDate& date)
{
    // The zero-padding matches strftime's four digits, so that year 999 is compared as "0999".
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

const NumberedTable& commissionInvoices()
{
    // Built once on first call and returned by reference.
    static const NumberedTable table{QStringLiteral("TestaFattura"), QStringLiteral("NFatt"), QStringLiteral("DataFatt"),
                                     QStringLiteral("Numerazione"), QStringLiteral("IdFatt")};
    return table;
}

const NumberedTable& clientInvoices()
{
    static const NumberedTable table{QStringLiteral("TestaFattAcc"), QStringLiteral("NDoc"), QStringLiteral("DataDoc"),
                                     QStringLiteral("Numerazione"), QStringLiteral("IdDoc")};
    return table;
}

// The table and field names are the program's own constants; the values are bound.
int nextDocumentNumber(db::Database& db, const NumberedTable& table, const QDate& date, const QVariant& except)
{
    // When `except` is NULL (a new document), "key IS NOT NULL" holds for every stored row, so
    // none is left out.
    const QVariant highest = db.scalar(QStringLiteral("SELECT Max(%1) FROM %2 WHERE strftime('%Y', %3) = ? AND %4 IS NOT ?")
                                           .arg(table.numberField, table.table, table.dateField, table.keyField),
                                       {yearText(date), except});
    // An empty year makes Max return NULL, which gives number 1.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool documentNumberFree(db::Database& db, const NumberedTable& table, qint64 number, const QString& series, const QDate& date)
{
    // A NULL series counts as "", and NOCASE makes "b" and "B" the same series; the given series
    // is trimmed first.
    const QVariant used = db.scalar(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2 = ? AND strftime('%Y', %3) = ? "
                                                   "AND Coalesce(%4, '') = ? COLLATE NOCASE")
                                        .arg(table.table, table.numberField, table.dateField, table.seriesField),
                                    {number, yearText(date), series.trimmed()});
    return used.toInt() <= 0;
}

QString documentNumberText(qint64 number, const QString& series, const QDate& date)
{
    // 12, " B " and a 2024 date give "12B/2024".
    return QString::number(number) + series.trimmed() + QLatin1Char('/') + QString::number(date.year());
}

DateNumbering dateNumbering(const QDate& stored, const QDate& numbered, const QDate& chosen, const QDate& today)
{
    // An invalid chosen date, or the date the number was given for, keeps everything as it is.
    if (!chosen.isValid() || chosen == numbered)
        return DateNumbering::Kept;
    if (stored.isValid() && (chosen == stored || (chosen == today && today.year() == stored.year())))
        return DateNumbering::Stored;
    // With no stored date, numbered 10/01/2025 and today 01/03/2025, choosing today gives Kept.
    if (!stored.isValid() && chosen == today && (!numbered.isValid() || numbered.year() == today.year()))
        return DateNumbering::Kept;
    return DateNumbering::Asked;
}

} // namespace invoicing
