/*
 * Reads a typed date in one of two forms, tried in order: digits only, then parts split by a
 * repeated separator. A two-digit year is then widened to four digits, and the date is accepted
 * only inside the record range set by the three range functions below.
 */
#include "core/TypedDate.h"

#include <QtCore/QRegularExpression>

namespace core {

QDate parseTypedDate(const QString& text)
{
    // Exactly 6 or 8 digits: two for the day, two for the month, then four or two for the year.
    // "131226" gives 13, 12 and 26.
    static const QRegularExpression digits(QStringLiteral(R"(^([0-9]{2})([0-9]{2})([0-9]{4}|[0-9]{2})$)"));
    // The backreference \2 forces the second separator to equal the first, so "13/12-26" is
    // refused. Day and month may be one or two digits.
    static const QRegularExpression parted(QStringLiteral(R"(^([0-9]{1,2})([/.-])([0-9]{1,2})\2([0-9]{4}|[0-9]{2})$)"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = digits.match(t);
    int day = 0;
    int month = 0;
    QString year;
    if (m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3);
    } else if (m = parted.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = m.captured(4);
    } else {
        return {};
    }
    int y = year.toInt();
    // "49" becomes 2049 and "50" becomes 1950.
    if (year.size() == 2)
        y += y < 50 ? 2000 : 1900;
    const QDate date(y, month, day);
    // A day that does not exist, such as 31/02/2026, makes the QDate invalid, and isRecordDate
    // refuses it along with any year outside 1900..2099.
    return isRecordDate(date) ? date : QDate();
}

QDate firstRecordDate()
{
    return QDate(1900, 1, 1);
}

QDate lastRecordDate()
{
    return QDate(2099, 12, 31);
}

bool isRecordDate(const QDate& date)
{
    return date.isValid() && date >= firstRecordDate() && date <= lastRecordDate();
}

} // namespace core
