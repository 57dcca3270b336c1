/*
 * Conversions into Money's int64 of ten-thousandths and the arithmetic that cannot be exact in 64
 * bits. Doubles and text go through the decimal module's decimal form before they are scaled to 4
 * decimals. Products, quotients and mulDiv's ratio take each double factor as a decimal mantissa
 * and exponent, compute in 128-bit integers, and round once through divideRounded. Every result
 * that leaves the int64 range is clamped by saturated to the extreme of its sign, and never wraps.
 */
#include "core/Money.h"

#include "core/Decimal.h"
#include "core/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

using Int128 = __int128;
using decimal::Rounding;

// The clamping bounds, about ±922337203685477.5807 in currency.
constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinUnits = std::numeric_limits<std::int64_t>::min();

// Used where a result is known to overflow and only its sign matters.
Money saturated(bool negative)
{
    return Money::fromUnits(negative ? kMinUnits : kMaxUnits);
}

Money saturated(Int128 units)
{
    if (units > kMaxUnits)
        return Money::fromUnits(kMaxUnits);
    if (units < kMinUnits)
        return Money::fromUnits(kMinUnits);
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

// 10^exponent, nullopt when it does not fit.
std::optional<Int128> powerOfTen(int exponent)
{
    // An exponent of 0 or below gives 1. 10^38 still fits in a signed 128-bit integer and 10^39
    // does not, so every exponent from 39 up gives nullopt.
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i) {
        if (__builtin_mul_overflow(result, Int128(10), &result))
            return std::nullopt;
    }
    return result;
}

// numerator / denominator (> 0) rounded to an integer.
Int128 divideRounded(Int128 numerator, Int128 denominator, Rounding mode)
{
    // Division truncates toward zero and the remainder takes the numerator's sign, so its
    // magnitude is taken. Example: 5 / 2 gives quotient 2 and remainder 1, with rest 1, a tie;
    // half-even keeps 2 and half-away gives 3. For -7 / 2 the quotient is -3 and the tie goes
    // away, to -4, in both modes, because -3 is odd.
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    const Int128 rest = denominator - remainder;   // compared with the remainder to avoid doubling it
    bool away = remainder > rest;
    if (remainder == rest)
        away = mode == Rounding::HalfAwayFromZero || quotient % 2 != 0;
    if (away)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Money roundedUnits(std::int64_t units, int decimals, Rounding mode)
{
    // decimals is clamped to 0..4, so the `*` on powerOfTen below always has a value. Example:
    // 2.675 is 26750 units; to 2 decimals the step is 100, 267 remainder 50 is a tie, and 268
    // steps give 26800 units, that is 2.68. 2.665 under half-even stays at 266, that is 2.66.
    decimals = std::clamp(decimals, 0, 4);
    const auto step = *powerOfTen(4 - decimals);
    // Rounding up near the int64 limit can pass it after multiplying back by the step, hence the
    // clamp.
    return saturated(divideRounded(units, step, mode) * step);
}

// A factor read as its decimal value: mantissa * 10^exponent, the mantissa signed and below 10^15.
struct Factor {
    Int128 mantissa = 0;
    int exponent = 0;
};

Factor factorOf(double value)
{
    const decimal::Decimal d = decimal::fromDouble(value);
    Factor f;
    // The digit characters are read in order as one decimal integer, the sign applied afterwards.
    for (const char c : d.digits)
        f.mantissa = f.mantissa * 10 + (c - '0');
    if (d.negative)
        f.mantissa = -f.mantissa;
    f.exponent = d.exponent;
    return f;
}

} // namespace

Money Money::fromDouble(double value)
{
    // NaN gives zero and an infinity the extreme of its sign. When toScaledInt gives no value, the
    // result is clamped by the sign of the input.
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return saturated(value < 0);
    const auto units = decimal::toScaledInt(decimal::fromDouble(value), 4, Rounding::HalfEven);
    return units ? fromUnits(*units) : saturated(value < 0);
}

Money Money::fromDb(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Bool:
        // The product is formed in 128 bits, so a large integer clamps instead of wrapping; a Bool
        // gives 0 or 10000 units.
        return saturated(Int128(value.toLongLong()) * kScale);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Unsigned 64-bit values are read unsigned so those above the int64 maximum clamp high
        // instead of turning negative.
        return saturated(Int128(value.toULongLong()) * kScale);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return {};
        // The decimal parse is tried first, and a double conversion of the trimmed text only when
        // it fails. Text that neither reads gives zero.
        if (const auto parsed = parse(text))
            return *parsed;
        // Text in exponent form, as a real may come back from a text column.
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        return ok ? fromDouble(number) : Money();
    }
    default: {
        bool ok = false;
        // Any other type is converted to a double if it can be, else it gives zero.
        const double number = value.toDouble(&ok);
        return ok ? fromDouble(number) : Money();
    }
    }
}

std::optional<Money> Money::parse(const QString& text)
{
    // Unlike fromDouble, text that does not parse or does not fit in 4-decimal units gives nullopt
    // instead of clamping.
    const auto d = decimal::parse(text, true, true);
    if (!d)
        return std::nullopt;
    const auto units = decimal::toScaledInt(*d, 4, Rounding::HalfEven);
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

QString Money::toPlainString() const
{
    const bool negative = units_ < 0;
    // The magnitude is taken in unsigned arithmetic so that kMinUnits, whose negation overflows
    // int64, still gives 9223372036854775808. The fraction is padded to 4 digits: -123400 units
    // give "-12.3400" and 5 give "0.0005".
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units_)
                                             : static_cast<std::uint64_t>(units_);
    const auto scale = static_cast<std::uint64_t>(kScale);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / scale) + u'.'
        + QStringLiteral("%1").arg(magnitude % scale, 4, 10, QLatin1Char('0'));
}

Money Money::roundedHalfAwayFromZero(int decimals) const
{
    return roundedUnits(units_, decimals, Rounding::HalfAwayFromZero);
}

Money Money::roundedHalfEven(int decimals) const
{
    return roundedUnits(units_, decimals, Rounding::HalfEven);
}

// The factor is taken as its decimal value (15 significant digits), so that 0.1 is one tenth and a
// tie is a real tie; the product is then exact in 128 bits and rounded once.
Money Money::operator*(double factor) const
{
    if (std::isnan(factor))
        return {};
    // The sign of the clamped result is the exclusive-or of both signs, and an infinite factor on
    // a zero amount stays zero.
    if (std::isinf(factor))
        return units_ == 0 ? Money() : saturated((units_ < 0) != (factor < 0));
    const Factor f = factorOf(factor);
    const Int128 product = Int128(units_) * f.mantissa;   // below 2^63 * 10^15 < 2^113
    // A non-negative exponent keeps the product an exact integer, so no rounding happens on this
    // path.
    if (f.exponent >= 0) {
        const auto scale = powerOfTen(f.exponent);
        Int128 result = 0;
        if (!scale || __builtin_mul_overflow(product, *scale, &result))
            return saturated(product < 0);
        return saturated(result);
    }
    const auto scale = powerOfTen(-f.exponent);
    if (!scale)
        return {};   // 10^-38 and below: far less than half a unit
    // Example: 15 units (0.0015) times 0.5 read as 5 × 10^-1 gives 75 / 10, 7 remainder 5, a tie;
    // 7 is odd, so the result is 8 units, that is 0.0008.
    return saturated(divideRounded(product, *scale, Rounding::HalfEven));
}

// Division by zero (or by a value that is not a number) gives zero.
Money Money::operator/(double divisor) const
{
    if (std::isnan(divisor) || std::isinf(divisor) || divisor == 0.0)
        return {};
    const Factor f = factorOf(divisor);
    // units / (m * 10^e) = (units * 10^-e) / m  or  units / (m * 10^e).
    Int128 numerator = units_;
    Int128 denominator = f.mantissa;
    // A negative exponent moves its power of ten into the numerator and a positive one into the
    // denominator, so the division stays exact until divideRounded.
    if (f.exponent < 0) {
        const auto scale = powerOfTen(-f.exponent);
        if (!scale || __builtin_mul_overflow(numerator, *scale, &numerator))
            return units_ == 0 ? Money() : saturated((units_ < 0) != (divisor < 0));
    } else {
        const auto scale = powerOfTen(f.exponent);
        if (!scale || __builtin_mul_overflow(denominator, *scale, &denominator))
            return {};   // a divisor beyond 10^38: the quotient is far below half a unit
    }
    // divideRounded expects a positive denominator, so a negative divisor's sign is moved to the
    // numerator. Example: 10000 units / 3 gives 3333 remainder 1, rounded to 3333 units, that is
    // 0.3333.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return saturated(divideRounded(numerator, denominator, Rounding::HalfEven));
}

double roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Non-finite values come back unchanged and the decimals are clamped to 0..30 before rounding
    // in decimal form.
    decimals = std::clamp(decimals, 0, 30);
    return decimal::toDouble(decimal::rounded(decimal::fromDouble(value), decimals, Rounding::HalfAwayFromZero));
}

Money roundHalfAwayFromZero(Money value, int decimals)
{
    return value.roundedHalfAwayFromZero(decimals);
}

std::optional<Money> mulDiv(Money value, double numerator, double denominator, int decimals, Rounding mode)
{
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0.0)
        return std::nullopt;
    decimals = std::clamp(decimals, 0, 4);
    const Factor n = factorOf(numerator);
    const Factor d = factorOf(denominator);
    // The result's sign is the exclusive-or of the three signs, kept for clamping once the numbers
    // themselves have overflowed.
    const bool negative = ((value.units() < 0) != (n.mantissa < 0)) != (d.mantissa < 0);
    // units x n.m x 10^n.e / (d.m x 10^d.e), counted in steps of 10^-decimals.
    Int128 top = Int128(value.units()) * n.mantissa;   // below 2^63 * 10^15 < 2^113
    Int128 bottom = d.mantissa;
    // The exponent turns the result into a count of steps of 10^-decimals. Example: 96.9903 × 22 /
    // 100 to 2 decimals, with 22 and 100 read as 22 × 10^0 and 1 × 10^2, gives top 969903 × 22 =
    // 21337866 and exponent 0 - 2 - 2 = -4. The bottom then becomes 10000, and 2133 remainder 7866
    // rounds to 2134 steps, that is 213400 units, or 21.34.
    const int exponent = n.exponent - d.exponent - (4 - decimals);
    const auto scale = powerOfTen(exponent >= 0 ? exponent : -exponent);
    if (exponent >= 0) {
        // If the top overflows it clamps by the precomputed sign, while a zero top stays zero.
        if (!scale || __builtin_mul_overflow(top, *scale, &top))
            return top == 0 ? Money() : saturated(negative);
    } else if (!scale || __builtin_mul_overflow(bottom, *scale, &bottom)) {
        return Money();   // far below half a step
    }
    if (bottom < 0) {
        top = -top;
        bottom = -bottom;
    }
    Int128 steps = divideRounded(top, bottom, mode);
    const auto step = *powerOfTen(4 - decimals);
    // Scaling the steps back to units can pass the 128-bit range only for an extreme count, which
    // then clamps by the sign.
    if (__builtin_mul_overflow(steps, step, &steps))
        return saturated(negative);
    return saturated(steps);
}

} // namespace core
