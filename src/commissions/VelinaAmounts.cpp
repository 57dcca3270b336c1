#include "commissions/VelinaAmounts.h"

#include <cmath>
#include <limits>

namespace commissions {

namespace {

using Int128 = __int128;
using core::decimal::Rounding;

// A number read as its decimal value: mantissa x 10^exponent.
struct Factor {
    Int128 mantissa = 0;
    int exponent = 0;
};

Factor factorOf(double value)
{
    const core::decimal::Decimal d = core::decimal::fromDouble(value);
    Factor f;
    for (const char c : d.digits)
        f.mantissa = f.mantissa * 10 + (c - '0');
    if (d.negative)
        f.mantissa = -f.mantissa;
    f.exponent = d.exponent;
    return f;
}

bool scaleBy(Int128& value, int exponent)
{
    for (int i = 0; i < exponent; ++i) {
        if (__builtin_mul_overflow(value, Int128(10), &value))
            return false;
    }
    return true;
}

// numerator / denominator (> 0) rounded to an integer.
Int128 divideRounded(Int128 numerator, Int128 denominator, Rounding mode)
{
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    const Int128 rest = denominator - remainder;
    bool away = remainder > rest;
    if (remainder == rest)
        away = mode == Rounding::HalfAwayFromZero || quotient % 2 != 0;
    if (away)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

// The same in floating point, for values too large for the exact path (never met by real amounts).
core::Money approximated(core::Money amount, double numerator, double denominator, int decimals, Rounding mode)
{
    const long double value = static_cast<long double>(amount.toDouble()) * numerator / denominator;
    const core::Money m = core::Money::fromDouble(static_cast<double>(value));
    return mode == Rounding::HalfEven ? m.roundedHalfEven(decimals) : m.roundedHalfAwayFromZero(decimals);
}

} // namespace

std::optional<core::Money> scaled(core::Money amount, double numerator, double denominator, int decimals, Rounding mode)
{
    if (std::isnan(numerator) || std::isnan(denominator) || std::isinf(numerator) || std::isinf(denominator)
        || denominator == 0.0)
        return std::nullopt;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const Factor n = factorOf(numerator);
    const Factor d = factorOf(denominator);
    // units x n.m x 10^n.e / (d.m x 10^d.e), expressed in steps of 10^-decimals.
    Int128 top = 0;
    Int128 bottom = d.mantissa;
    if (__builtin_mul_overflow(Int128(amount.units()), n.mantissa, &top))
        return approximated(amount, numerator, denominator, decimals, mode);
    const int exponent = n.exponent - d.exponent - (4 - decimals);
    if (!(exponent >= 0 ? scaleBy(top, exponent) : scaleBy(bottom, -exponent)))
        return approximated(amount, numerator, denominator, decimals, mode);
    if (bottom < 0) {
        top = -top;
        bottom = -bottom;
    }
    Int128 steps = divideRounded(top, bottom, mode);
    if (!scaleBy(steps, 4 - decimals) || steps > std::numeric_limits<std::int64_t>::max()
        || steps < std::numeric_limits<std::int64_t>::min())
        return approximated(amount, numerator, denominator, decimals, mode);
    return core::Money::fromUnits(static_cast<std::int64_t>(steps));
}

core::Money totScFin(core::Money impVel, double scFin)
{
    return impVel - scaled(impVel, scFin, 100).value_or(core::Money());
}

core::Money vatOf(core::Money taxable, double aliIva)
{
    return scaled(taxable, aliIva, 100, 2, Rounding::HalfAwayFromZero).value_or(core::Money());
}

VelinaRowTotals rowTotals(const VelinaRowInput& row)
{
    VelinaRowTotals t;
    t.totScFin = totScFin(row.impVel, row.scFin);
    if (row.automaticVat) {
        t.tIvato = vatOf(t.totScFin, row.aliIva);
        t.impVelTot = t.totScFin + t.tIvato + row.traspCostiIvati;
    } else {
        t.tIvato = row.impVelIva;
        t.impVelTot = row.impVelTot;
    }
    return t;
}

bool isPaid(core::Money paid, core::Money total)
{
    return paid.roundedHalfAwayFromZero(2) >= total.roundedHalfAwayFromZero(2);
}

} // namespace commissions
