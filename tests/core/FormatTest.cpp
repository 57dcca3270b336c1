/*
 * Tests the Italian-style text formatting in core::fmt. Amounts show the euro sign, dot thousands
 * separators and comma decimals. Doubles round half away from zero, while Money values carry their
 * own earlier four-decimal rounding. The tests also cover number with parseNumber as a round trip,
 * day-first dates with ISO input also accepted, parseTypedDate for dates typed in a field, and
 * Italian month names. Test texts go through euro() so that the source encoding never matters.
 */
#include "core/Format.h"
#include "core/TypedDate.h"

#include <gtest/gtest.h>

namespace fmt = core::fmt;
using core::Money;

namespace {

// Test texts are written with "E" for the euro sign, so that the source encoding never matters.
QString euro(const char* text)
{
    // Every capital E becomes the euro sign, so expected texts must not hold a capital E meant as
    // a letter.
    return QString::fromUtf8(text).replace(u'E', QChar(0x20AC));
}

} // namespace

TEST(Format, Currency)
{
    // In these cases a minus goes before the euro sign. -0.001 rounds to zero and prints with no
    // sign. 999.995 carries into a new thousands group, giving "E 1.000,00".
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "E 1.234,50"},       {-1, 2, "-E 1,00"},          {1234.5678, 3, "E 1.234,568"},
        {0.123456, 4, "E 0,1235"},       {-0.001, 2, "E 0,00"},       {1234567.891, 2, "E 1.234.567,89"},
        {2.675, 2, "E 2,68"},            {-2.675, 2, "-E 2,68"},      {999.995, 2, "E 1.000,00"},
        {0, 2, "E 0,00"},                {123, 2, "E 123,00"},        {-1234567890.5, 2, "-E 1.234.567.890,50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fmt::currency(c.value, c.decimals), euro(c.expected)) << c.value;
        // The same cases through Money: fromDouble's four-decimal rounding leaves each of these
        // unchanged, so both paths print alike.
        EXPECT_EQ(fmt::currency(Money::fromDouble(c.value), c.decimals), euro(c.expected)) << c.value;
    }
    // A double is rounded once, half away from zero; assigned to Money it first rounds ties to even.
    EXPECT_EQ(fmt::currency(0.12345, 4), euro("E 0,1235"));
    // Money::fromDouble(0.12345) is a tie at four decimals and goes to even, giving 1234 units,
    // which prints as 0,1234. The plain double rounds once, to 0,1235.
    EXPECT_EQ(fmt::currency(Money::fromDouble(0.12345), 4), euro("E 0,1234"));
    // With no decimals given, two are shown. -49 units is -0.0049, which rounds to zero and prints
    // unsigned; -50 units is a tie and goes away from zero to -0,01.
    EXPECT_EQ(fmt::currency(Money::fromUnits(-49)), euro("E 0,00"));
    EXPECT_EQ(fmt::currency(Money::fromUnits(-50)), euro("-E 0,01"));
}

TEST(Format, NumberAndParseNumber)
{
    EXPECT_EQ(fmt::number(1234.5, 2), QStringLiteral("1.234,50"));
    // The third argument false drops the thousands separators but keeps the comma decimal.
    EXPECT_EQ(fmt::number(1234.5, 2, false), QStringLiteral("1234,50"));
    EXPECT_EQ(fmt::number(-1234567, 0), QStringLiteral("-1.234.567"));
    // Rounding to whole numbers is half away from zero, so 0.5 gives 1. -0.4 gives "0" with no
    // minus sign.
    EXPECT_EQ(fmt::number(0.5, 0), QStringLiteral("1"));
    EXPECT_EQ(fmt::number(-0.4, 0), QStringLiteral("0"));
    EXPECT_EQ(fmt::number(1.0005, 3), QStringLiteral("1,001"));

    // Comma is the decimal mark and dot groups thousands. A dot followed by three digits, as in
    // "1.234", groups thousands; "12.5" reads as a decimal point. A leading minus, the euro sign
    // and surrounding spaces are accepted. Two commas, uneven groups, inner spaces, a dot after a
    // comma and a double minus all give nullopt.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.234,5", 1234.5},     {"12,5", 12.5},         {"-1.234.567,25", -1234567.25},
        {"12.5", 12.5},          {"1.234", 1234.0},      {",5", 0.5},
        {" 42 ", 42.0},          {"E 1.234,50", 1234.5}, {"-E 1,00", -1.0},
        {"", std::nullopt},      {"abc", std::nullopt},  {"1.23.4", std::nullopt},
        {"1,2,3", std::nullopt}, {"1 234", std::nullopt}, {"12,5.3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::parseNumber(euro(c.text)), c.value) << c.text;

    // Numbers with at most two decimals survive number then parseNumber exactly, including 1e9 +
    // 0.25, which needs several thousands groups.
    for (const double value : {0.0, 1234.56, -98765.43, 1e9 + 0.25})
        EXPECT_EQ(fmt::parseNumber(fmt::number(value, 2)), value);
}

TEST(Format, Dates)
{
    // fmt::date writes zero-padded day/month/year, and an invalid QDate gives an empty string.
    EXPECT_EQ(fmt::date(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
    EXPECT_EQ(fmt::date(QDate(2024, 12, 31)), QStringLiteral("31/12/2024"));
    EXPECT_EQ(fmt::date(QDate()), QString());

    // parseDate takes d/M/yyyy with or without padding, or yyyy-MM-dd, after trimming spaces. It
    // rejects impossible days (29/02/2023, 31/04), year-first slashes, day-first dashes and
    // two-digit years, returning an invalid QDate.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"07/03/2024", QDate(2024, 3, 7)}, {"7/3/2024", QDate(2024, 3, 7)}, {"2024-03-07", QDate(2024, 3, 7)},
        {" 29/02/2024 ", QDate(2024, 2, 29)}, {"29/02/2023", QDate()},     {"31/04/2024", QDate()},
        {"2024/03/07", QDate()},           {"7-3-2024", QDate()},           {"07/03/24", QDate()},
        {"", QDate()},                     {"abc", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::parseDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

// What a user types in a date field: the day, the month and the year, parted or not.
TEST(Format, TypedDates)
{
    // Eight digits read as ddMMyyyy and six as ddMMyy. Separated parts may use /, . or - but not a
    // mix. Two-digit years 50 and up become 19xx, and 49 and below become 20xx, as 010150 and
    // 311249 show. Years outside 1900 to 2099, 4 or 7 digits, year-first input and trailing text
    // all give an invalid date.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"13122026", QDate(2026, 12, 13)}, {"131226", QDate(2026, 12, 13)},  {"13/12/2026", QDate(2026, 12, 13)},
        {"13/12/26", QDate(2026, 12, 13)}, {"1.3.2024", QDate(2024, 3, 1)},  {" 01-03-24 ", QDate(2024, 3, 1)},
        {"010150", QDate(1950, 1, 1)},     {"311249", QDate(2049, 12, 31)},  {"29022023", QDate()},
        {"32122026", QDate()},             {"13132026", QDate()},            {"1312", QDate()},
        {"1312202", QDate()},              {"13/12-2026", QDate()},          {"2026-12-13", QDate()},
        {"13/12/2026x", QDate()},          {"", QDate()},                    {"01011900", QDate(1900, 1, 1)},
        {"31122099", QDate(2099, 12, 31)}, {"31121899", QDate()},            {"01012100", QDate()},
        {"31/12/3112", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::parseTypedDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(Format, MonthNames)
{
    const QStringList full = QStringLiteral("Gennaio Febbraio Marzo Aprile Maggio Giugno Luglio Agosto "
                                            "Settembre Ottobre Novembre Dicembre").split(u' ');
    const QStringList brief = QStringLiteral("Gen Feb Mar Apr Mag Giu Lug Ago Set Ott Nov Dic").split(u' ');
    // Month m maps to list index m - 1; 0, 13 and -1 give empty strings for both the long and
    // short names.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(fmt::monthName(month), full[month - 1]);
        EXPECT_EQ(fmt::monthShortName(month), brief[month - 1]);
    }
    for (const int month : {0, 13, -1}) {
        EXPECT_EQ(fmt::monthName(month), QString());
        EXPECT_EQ(fmt::monthShortName(month), QString());
    }
}
