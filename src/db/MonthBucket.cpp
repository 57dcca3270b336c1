/*
 * Builds month-bucket labels in C++ and the matching SQL expressions over an ISO date column, so
 * that labels from both sides agree.
 */
#include "db/MonthBucket.h"

#include "core/Format.h"

namespace db {

QString monthBucketLabel(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("-");
    const QString year = QString::number(date.year());
    // The year 2019 gives "19".
    return core::fmt::monthShortName(date.month()) + QLatin1Char('-') + year.right(2);
}

QString monthNumberSql(const QString& column)
{
    return QStringLiteral("CAST(strftime('%m', ") + column + QStringLiteral(") AS INTEGER)");
}

QString monthYearSql(const QString& column)
{
    return QStringLiteral("CAST(strftime('%Y', ") + column + QStringLiteral(") AS INTEGER)");
}

QString monthShortLabelSql(const QString& column)
{
    // The abbreviations side by side, three letters each, so that one substr picks the month's.
    QString all;
    for (int month = 1; month <= 12; ++month)
        all += core::fmt::monthShortName(month);
    // With the twelve three-letter names joined, month 11 starts at (11 - 1) * 3 + 1 = 31. A NULL
    // date makes substr NULL, and IFNULL turns it into ''.
    return QStringLiteral("IFNULL(substr('") + all + QStringLiteral("', (") + monthNumberSql(column) + QStringLiteral(" - 1) * 3 + 1, 3), '')");
}

QString monthLabelSql(const QString& column)
{
    return QStringLiteral("(") + monthShortLabelSql(column) + QStringLiteral(" || '-' || IFNULL(substr(strftime('%Y', ") + column
           + QStringLiteral("), -2), ''))");
}

QString monthGroupSql(const QString& column)
{
    // The year comes first, so December 2019 sorts before January 2020.
    return monthYearSql(column) + QStringLiteral(", ") + monthNumberSql(column);
}

} // namespace db
