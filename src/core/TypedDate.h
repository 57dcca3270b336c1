#pragma once
// A date as a user types it in a field: "13/12/2026", "13/12/26", "13122026" or "131226" (the day, the
// month, then the year of four or two digits; "/", "." or "-" may part them, the same sign twice). A
// two-digit year is read between 1950 and 2049. Anything else, a day that does not exist or a year
// before 1900 or after 2099 (a typing slip, "3112" for a year) gives an invalid date.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace core {

QDate parseTypedDate(const QString& text);

// Whether `date` is one the program takes for a record: a day of the years 1900 to 2099, as typed dates
// are. A record's save refuses any other date as it refuses a missing one.
bool isRecordDate(const QDate& date);

} // namespace core
