#pragma once
// Exact decimal arithmetic on digit strings, the ground on which Money and the formats round. A double is
// first read as its decimal value with 15 significant digits (the digits it was typed or computed with),
// so that binary fractions never decide a tie: 2.675 is 2.675, not 2.67499999...

#include <QtCore/QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace core::decimal {

enum class Rounding { HalfEven, HalfAwayFromZero };

// The value negative ? -digits * 10^exponent : digits * 10^exponent. Digits are '0'..'9' and never empty.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;

    bool isZero() const;
};

// A finite double read as its decimal value with `significantDigits` significant digits (1..17).
Decimal fromDouble(double value, int significantDigits = 15);
// "-12.5", "+3", ",5": an optional sign, digits, at most one decimal separator, more digits; at least one
// digit in all. Surrounding blanks are ignored. nullopt for anything else.
std::optional<Decimal> parse(QStringView text, bool acceptComma, bool acceptPoint);

// Rounds to `decimals` decimals (may be negative: tens, hundreds); the result has exponent == -decimals.
// A result of zero is never negative.
Decimal rounded(const Decimal& value, int decimals, Rounding mode);
// value * 10^decimals rounded to an integer; nullopt when it does not fit an int64.
std::optional<std::int64_t> toScaledInt(const Decimal& value, int decimals, Rounding mode);
// The nearest double.
double toDouble(const Decimal& value);
// The digits of a value rounded to `decimals` (>= 0) split into integer and fraction parts, without sign.
struct Parts {
    bool negative = false;
    std::string integer;    // no leading zeros, "0" for zero
    std::string fraction;   // exactly `decimals` digits
};
Parts split(const Decimal& value, int decimals, Rounding mode);

} // namespace core::decimal
