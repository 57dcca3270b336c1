/*
 * Tests core::Money, a fixed-point amount held as integer units of one ten-thousandth (1.2345 is
 * 12345 units). The tests also cover the free roundHalfAwayFromZero. Conversion from double rounds
 * once to four decimals, ties to even, judged on the decimal value. Products and quotients with
 * doubles also round once, ties to even. Rounding units to fewer decimals is exact in both modes.
 * fromDb accepts integers, doubles and numeric strings, with bad input giving zero. parse takes a
 * comma or dot decimal without grouping, and toPlainString writes a dot and four decimals that
 * parse back to the same value.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

#include <cmath>

using core::Money;

TEST(Money, FromDoubleRoundsToFourDecimalsTiesToEven)
{
    // Ties are decided on the decimal value, not on the binary fraction (1.23445 is stored above the
    // tie, 2.675 below it).
    const struct {
        double value;
        std::int64_t units;
    } cases[] = {
        {1.23445, 12344},  {1.23455, 12346},   {-1.23445, -12344}, {-1.23455, -12346},
        {0.00005, 0},      {0.00015, 2},       {-0.00005, 0},      {1.234449, 12344},
        {1.234451, 12345}, {2.675, 26750},     {0.1 + 0.2, 3000},  {59.97, 599700},
        {123456789.12345, 1234567891234},      {0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
    // NaN converts to zero units.
    EXPECT_EQ(Money::fromDouble(std::nan("")).units(), 0);
}

TEST(Money, RoundHalfAwayFromZeroOfDoubles)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},     {-2.675, 2, -2.68},   {1.005, 2, 1.01},       {1.0005, 3, 1.001},
        {-1.0005, 3, -1.001}, {1.00005, 4, 1.0001}, {-1.00005, 4, -1.0001}, {1.2344, 3, 1.234},
        {2.5, 0, 3.0},        {-2.5, 0, -3.0},      {1234567.891, 2, 1234567.89},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::roundHalfAwayFromZero(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;

    // -0.001 rounded to two decimals is zero, returned as positive zero, so a sign bit cannot leak
    // into printed text.
    const double negativeZero = core::roundHalfAwayFromZero(-0.001, 2);
    EXPECT_EQ(negativeZero, 0.0);
    EXPECT_FALSE(std::signbit(negativeZero));
}

TEST(Money, RoundingOnUnitsIsExact)
{
    // 26650 units is 2.665. Half away from zero gives 2.67; half even gives 2.66 because 6 is
    // even. At 0 decimals, 2.5 splits the modes: 30000 against 20000. -51 units is past the tie,
    // so both give -100.
    const struct {
        std::int64_t units;
        int decimals;
        std::int64_t awayFromZero;
        std::int64_t halfEven;
    } cases[] = {
        {26750, 2, 26800, 26800},  {-26750, 2, -26800, -26800}, {26650, 2, 26700, 26600},
        {-26650, 2, -26700, -26600}, {10005, 3, 10010, 10000},  {-10005, 3, -10010, -10000},
        {15000, 0, 20000, 20000},  {25000, 0, 30000, 20000},    {24999, 0, 20000, 20000},
        {12345, 4, 12345, 12345},  {49, 2, 0, 0},               {-51, 2, -100, -100},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(m.roundedHalfAwayFromZero(c.decimals).units(), c.awayFromZero) << c.units;
        // The free function on Money gives the same result as the member.
        EXPECT_EQ(core::roundHalfAwayFromZero(m, c.decimals).units(), c.awayFromZero) << c.units;
        EXPECT_EQ(m.roundedHalfEven(c.decimals).units(), c.halfEven) << c.units;
    }
}

TEST(Money, ProductsAndQuotientsRoundOnceTiesToEven)
{
    // 19.99 × 3 is exactly 59.97 = 599700 units, whether the factor is a double or an int64.
    EXPECT_EQ((Money::fromDouble(19.99) * 3.0).units(), 599700);
    EXPECT_EQ((Money::fromDouble(19.99) * std::int64_t{3}).units(), 599700);
    EXPECT_EQ((Money::fromInt(10) * 0.22).units(), 22000);
    EXPECT_EQ((Money::fromDouble(1234.5678) * 0.1).units(), 1234568);   // 123.45678
    // 0.1 is one tenth, so these are real ties.
    EXPECT_EQ((Money::fromUnits(5) * 0.1).units(), 0);
    EXPECT_EQ((Money::fromUnits(15) * 0.1).units(), 2);
    EXPECT_EQ((Money::fromUnits(-15) * 0.1).units(), -2);
    EXPECT_EQ((Money::fromUnits(25) * -0.1).units(), -2);
    // 10^9 × 1.1 is 1.1 × 10^13 units, well inside int64.
    EXPECT_EQ((Money::fromInt(1'000'000'000) * 1.1).units(), 11'000'000'000'000);

    // 10 / 3 keeps four decimals: 3.3333, or 33333 units.
    EXPECT_EQ((Money::fromInt(10) / 3.0).units(), 33333);
    EXPECT_EQ((Money::fromInt(-10) / 3.0).units(), -33333);
    EXPECT_EQ((Money::fromInt(100) / 1.22).units(), 819672);   // 81.967213...
    // 1 unit / 2 is a tie and goes to 0; 3 / 2 = 1.5 units goes to 2.
    EXPECT_EQ((Money::fromUnits(1) / 2.0).units(), 0);
    EXPECT_EQ((Money::fromUnits(3) / 2.0).units(), 2);
    EXPECT_EQ((Money::fromUnits(3) / -2.0).units(), -2);
    EXPECT_EQ((Money::fromDouble(12.5) / 0.1).units(), 1250000);
    // Dividing by zero yields zero units rather than an infinity.
    EXPECT_EQ((Money::fromInt(5) / 0.0).units(), 0);
}

TEST(Money, FromDbValues)
{
    const struct {
        QVariant value;
        std::int64_t units;
    } cases[] = {
        {QVariant(12), 120000},
        {QVariant(qlonglong(5'000'000'000)), 50'000'000'000'000},
        {QVariant(2.675), 26750},
        {QVariant(1.23445), 12344},
        {QVariant(QStringLiteral("12.5")), 125000},
        {QVariant(QStringLiteral("-0.00015")), -2},
        {QVariant(QStringLiteral("1e3")), 10'000'000},
        {QVariant(QString()), 0},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(), 0},
        {QVariant(QMetaType(QMetaType::Double)), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDb(c.value).units(), c.units) << c.value.toString().toStdString();
    // toDb then fromDb gives back the exact units.
    EXPECT_EQ(Money::fromDb(Money::fromDouble(-1234.5678).toDb()).units(), -12345678);
}

TEST(Money, ParseAndPlainText)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"1234,56", 12345600}, {"1234.56", 12345600}, {"-0,5", -5000}, {" 7 ", 70000},
        {",25", 2500},         {"1,23455", 12346},    {"1.234,56", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt},    {"-", std::nullopt}, {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->units(), *c.units) << c.text;
        }
    }

    const struct {
        std::int64_t units;
        const char* text;
    } plain[] = {{-123400, "-12.3400"}, {0, "0.0000"}, {5, "0.0005"}, {-5, "-0.0005"}, {12345678901, "1234567.8901"}};
    for (const auto& p : plain) {
        const Money m = Money::fromUnits(p.units);
        EXPECT_EQ(m.toPlainString(), QString::fromUtf8(p.text));
        EXPECT_EQ(Money::parse(m.toPlainString()), m);
    }
}
