#pragma once
// Fixed-point currency: an int64 of ten-thousandths (four decimals), as the agent's documents keep it.
//
// Rounding rules of the system:
//  - assigning any computed value (a double, a quotient) rounds to 4 decimals, ties to the even digit;
//  - roundHalfAwayFromZero(value, decimals) serves the places that round to cents or to 2, 3 or 4
//    decimals (totals, unit prices, VAT-inclusive values);
//  - sums, differences and products by an integer are exact.
// A value read from SQL goes through Money (rounded to 4 decimals) before it is rounded again, so that
// binary fractions never decide a tie (2.675 is 2.6750 and rounds to 2.68).

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace core {

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    // A computed value: rounded to 4 decimals, ties to even.
    static Money fromDouble(double value);
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.units_ = tenThousandths; return m; }
    static constexpr Money fromInt(std::int64_t whole) { return fromUnits(whole * kScale); }
    // A database value: NULL and empty text give 0; integers are exact; reals go through fromDouble;
    // text is parsed as a decimal number with '.' ("12.5") and rounded to 4 decimals ties to even.
    static Money fromDb(const QVariant& value);
    // Decimal text with '.' or ',' as decimal separator and no thousands separators; nullopt when invalid.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kScale; }
    // The value to bind into SQL (a double holding the 4-decimal value).
    QVariant toDb() const { return QVariant(toDouble()); }
    // Plain decimal text with '.' and exactly 4 decimals ("-12.3400"); for files and logs, not for display.
    QString toPlainString() const;

    // Half away from zero to 0..4 decimals (2.675 -> 2.68, -2.675 -> -2.68).
    Money roundedHalfAwayFromZero(int decimals) const;
    // Ties to even to 0..4 decimals.
    Money roundedHalfEven(int decimals) const;

    constexpr bool isZero() const { return units_ == 0; }
    constexpr Money operator-() const { return fromUnits(-units_); }
    constexpr Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    constexpr Money& operator+=(Money o) { units_ += o.units_; return *this; }
    constexpr Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    constexpr Money operator*(std::int64_t n) const { return fromUnits(units_ * n); }
    // Product by a factor (a quantity, a percentage / 100): computed exactly where possible, the result
    // rounded to 4 decimals ties to even.
    Money operator*(double factor) const;
    Money operator/(double divisor) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t units_ = 0;
};

// Rounds a plain number half away from zero to `decimals` decimals (0..9). The double is read as its
// decimal value with 15 significant digits first, so 2.675 (binary 2.67499999...) gives 2.68.
double roundHalfAwayFromZero(double value, int decimals);
Money roundHalfAwayFromZero(Money value, int decimals);

} // namespace core
