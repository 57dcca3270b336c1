#pragma once
// The texts of the values of the order exchange files, and their reading back. Every field element
// carries a non-empty text, because readers take values by position:
//
//   text      "--" when null, empty or blanks only; else the text, without the characters that XML 1.0
//             cannot carry (control characters of memo texts)
//   whole     the number with its sign; "0" when null
//   decimal   the general form with up to 15 significant digits, decimal comma, no thousands
//             separator, with its sign (12.5 -> "12,5", -3 -> "-3"); "0" when null or zero
//   Boolean   "True" or "False"
//   date      dd/mm/yyyy, the time of day dropped; "--" when null
//   time      hh:mm:ss, 24-hour clock; "00:00:00" when null
//
// A reader takes "--" and an empty text as no value.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace exchange {

enum class ValueKind { Text, Whole, Decimal, Boolean, Date, Time };

// The longest text a value of the order exchange carries (a memo such as an order's footer note): the
// export writes no longer value, and the import refuses a longer one as hostile.
constexpr int kMaxTextLength = 1024 * 1024;

// The mark of a missing text or date.
QString noneMark();   // "--"

// The text written for a value of the kind, as the database returns it.
QString valueText(ValueKind kind, const QVariant& value);

// The text without the characters that XML 1.0 cannot carry (controls other than tab, line feed and
// carriage return, lone surrogates, U+FFFE and U+FFFF).
QString xmlCharacters(const QString& text);

// A text of a file that stands for no value: "--" or empty.
bool isNone(const QString& text);

} // namespace exchange
