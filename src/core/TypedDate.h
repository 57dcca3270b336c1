#pragma once
// A date as a user types it in a field: "13/12/2026", "13/12/26", "13122026" or "131226" (the day, the
// month, then the year of four or two digits; "/", "." or "-" may part them, the same sign twice). A
// two-digit year is read between 1950 and 2049. Anything else, a day that does not exist or a year
// before 1900 or after 2099 (a typing slip, "3112" for a year) gives an invalid date.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace core {

QDate parseTypedDate(const QString& text);

// The days a record's date may fall on, as typed dates do: 1/1/1900 to 31/12/2099. A record's save
// refuses any other date as it refuses a missing one; no date field or calendar offers one.
QDate firstRecordDate();
QDate lastRecordDate();
bool isRecordDate(const QDate& date);

} // namespace core
