/*
 * Converts doubles and text to digit-string decimals and back, rounding exactly by looking at the
 * digits that fall away. rounded is the only place ties are settled; toScaledInt and split both
 * call it, so scaled integers and displayed digits round alike. A Decimal is digits times a power
 * of ten, so rounding only slices strings and carries, with no binary arithmetic.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace core::decimal {

namespace {

// Removes leading zeros, keeping at least one digit.
void trimLeadingZeros(std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        digits.assign(1, '0');
    else if (first > 0)
        digits.erase(0, first);
}

// Adds one to a string of decimal digits.
void increment(std::string& digits)
{
    // Carries from the right: "129" becomes "130"; for "99" every digit turns to 0 and the
    // insertion below gives "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

bool Decimal::isZero() const
{
    return digits.find_first_not_of('0') == std::string::npos;
}

Decimal fromDouble(double value, int significantDigits)
{
    Decimal result;
    if (!std::isfinite(value) || value == 0.0)
        return result;
    significantDigits = std::clamp(significantDigits, 1, 17);

    // "-d.dddde+XX": scientific notation with significantDigits - 1 digits after the point.
    char buffer[64];
    // Example: 2.675 with 15 significant digits prints as "2.67500000000000e+00", so the digits
    // collected are "267500000000000" and the exponent read is 0.
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                            std::chars_format::scientific, significantDigits - 1);
    if (error != std::errc())
        return result;

    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    std::string digits;
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    int exponent = 0;
    if (p != end) {
        ++p;   // 'e'
        // from_chars reads a leading '-' but not '+', so the '+' of a positive exponent is skipped
        // first.
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // d.ddd x 10^e is ddd x 10^(e - (digits after the point)).
    exponent -= static_cast<int>(digits.size()) - 1;
    // Trailing zeros move into the exponent: the example's 267500000000000e-14 becomes 2675e-2;
    // one digit always stays.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    result.digits = std::move(digits);
    result.exponent = exponent;
    return result;
}

std::optional<Decimal> parse(QStringView text, bool acceptComma, bool acceptPoint)
{
    text = text.trimmed();
    Decimal result;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        result.negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    int fractionDigits = 0;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(static_cast<char>(c.unicode()));
            if (seenSeparator)
                ++fractionDigits;
        } else if (!seenSeparator && ((acceptComma && c == u',') || (acceptPoint && c == u'.'))) {
            // A second separator is refused; "12,50" gives digits "1250" and exponent -2.
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    trimLeadingZeros(digits);
    result.digits = std::move(digits);
    result.exponent = -fractionDigits;
    if (result.isZero())
        result.negative = false;
    return result;
}

Decimal rounded(const Decimal& value, int decimals, Rounding mode)
{
    Decimal result;
    result.negative = value.negative;
    result.exponent = -decimals;

    if (value.exponent >= -decimals) {
        // Already exact at this precision: append zeros to reach the exponent.
        result.digits = value.digits + std::string(static_cast<std::size_t>(value.exponent + decimals), '0');
    } else {
        // drop counts the trailing digits that fall away. Example: 2.665 (2665e-3) at 2 decimals
        // keeps "266" and drops "5"; that exact tie stays 266 under HalfEven and becomes 267 away
        // from zero.
        const std::size_t drop = static_cast<std::size_t>(-decimals - value.exponent);
        const std::size_t length = value.digits.size();
        std::string kept = drop < length ? value.digits.substr(0, length - drop) : std::string();
        // Dropping more digits than exist pads with zeros in front: 5e-3 at 0 decimals gives
        // dropped "005", so it rounds to 0.
        const std::string dropped = drop <= length ? value.digits.substr(length - drop)
                                                   : std::string(drop - length, '0') + value.digits;
        const char first = dropped.front();
        const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
        // An empty kept part counts as even: 0.5 at 0 decimals gives 0 under HalfEven and 1 under
        // HalfAwayFromZero.
        const bool lastKeptOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
        // Rounding works on the magnitude, so up means away from zero for negatives as well.
        bool up = first > '5';
        if (first == '5')
            up = restNonZero || mode == Rounding::HalfAwayFromZero || lastKeptOdd;
        if (kept.empty())
            kept.assign(1, '0');
        if (up)
            increment(kept);
        result.digits = std::move(kept);
    }
    // A zero value gains leading zeros above, as "0" plus zeros gives "000"; trimming restores a
    // single "0".
    trimLeadingZeros(result.digits);
    if (result.isZero())
        result.negative = false;
    return result;
}

std::optional<std::int64_t> toScaledInt(const Decimal& value, int decimals, Rounding mode)
{
    // The rounded digits are value times 10^decimals as a whole number: 12.345 at 2 decimals,
    // HalfEven, gives "1234".
    const Decimal r = rounded(value, decimals, mode);
    std::uint64_t magnitude = 0;
    const char* begin = r.digits.data();
    const char* end = begin + r.digits.size();
    const auto [ptr, error] = std::from_chars(begin, end, magnitude);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > max)
        return std::nullopt;
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return r.negative ? -signedMagnitude : signedMagnitude;
}

double toDouble(const Decimal& value)
{
    std::string text = value.digits + 'e' + std::to_string(value.exponent);
    double result = 0.0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The sign is applied afterwards, so a huge negative value gives minus infinity.
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity for huge values, zero for tiny ones.
        result = value.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value.negative ? -result : result;
}

Parts split(const Decimal& value, int decimals, Rounding mode)
{
    decimals = std::max(decimals, 0);
    const Decimal r = rounded(value, decimals, mode);
    std::string digits = r.digits;
    const auto fractionLength = static_cast<std::size_t>(decimals);
    // Zeros in front keep at least one integer digit: 0.05 at 2 decimals has digits "5", padded to
    // "005" and split into "0" and "05".
    if (digits.size() <= fractionLength)
        digits.insert(0, fractionLength + 1 - digits.size(), '0');
    Parts parts;
    parts.negative = r.negative;
    parts.integer = digits.substr(0, digits.size() - fractionLength);
    parts.fraction = digits.substr(digits.size() - fractionLength);
    return parts;
}

} // namespace core::decimal
