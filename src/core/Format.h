#pragma once
// Italian display formats in one place, independent of the machine's locale:
// thousands ".", decimals ",", currency "€ #,0.00;-€ #,0.00" (minus before the euro sign, a blank after
// it: "-€ 1.234,50"), dates dd/mm/yyyy, month names.

#include "core/Money.h"
#include <QtCore/QDate>
#include <QtCore/QString>

namespace core::fmt {

// "€ 1.234,50", "-€ 1,00"; decimals 2, 3 or 4 give the three unit-price forms. Rounds half away from zero.
QString currency(Money value, int decimals = 2);
QString currency(double value, int decimals = 2);
// "1.234,50" (grouped) or "1234,50" (grouping off); rounds half away from zero.
QString number(double value, int decimals, bool grouping = true);
// Italian decimal text to a number: "1.234,5" -> 1234.5, "12,5" -> 12.5, "" -> nullopt, "abc" -> nullopt.
std::optional<double> parseNumber(const QString& text);
// "07/03/2024"; an invalid date gives "".
QString date(const QDate& d);
// "07/03/2024" -> the date; also accepts d/m/yyyy and yyyy-mm-dd; invalid text gives an invalid date.
QDate parseDate(const QString& text);
// Month 1..12: "Gennaio".."Dicembre"; short: "Gen".."Dic". Out of range gives "".
QString monthName(int month);
QString monthShortName(int month);

} // namespace core::fmt
