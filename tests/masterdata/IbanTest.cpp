/*
 * Tests the IBAN check against a table of texts, each with its expected result and warning, and
 * tests the two steps it uses on their own. One step computes a mod-97 remainder, where 1 means a
 * valid code. The other turns letters into numbers.
 */
#include "masterdata/Iban.h"

#include <gtest/gtest.h>

namespace {

struct IbanCase {
    const char* text;
    bool valid;
    const char* warning;   // empty when valid
};

// The empty text counts as valid, lower case is accepted, and blanks make a 33-character text fail
// on length. A trailing blank also fails on length, while one inner blank in 27 characters is
// removed and the check digits are then tested.
const IbanCase ibanCases[] = {
    {"", true, ""},
    {"IT60X0542811101000000123456", true, ""},
    {"it60x0542811101000000123456", true, ""},
    {"IT60X0542811101000000123457", false, "CODICE IBAN NON VALIDO"},
    {"IT60X054281110100000012345-", false, "CODICE IBAN NON VALIDO"},
    {"IT60 X054 2811 1010 0000 0123 456", false, "LUNGHEZZA CODICE IBAN NON VALIDA"},
    {"IT60X0542811101000000123", false, "LUNGHEZZA CODICE IBAN NON VALIDA"},
    // 27 characters with blanks: shortened, then checked.
    {"IT60X05428111010000001234 6", false, "CODICE IBAN NON VALIDO"},
    {"GB82 WEST 1234 5698 7654 32", true, ""},
    {"IT60X0542811101000000123456 ", false, "LUNGHEZZA CODICE IBAN NON VALIDA"},
};

class IbanValidoTest : public ::testing::TestWithParam<IbanCase> {};

} // namespace

TEST_P(IbanValidoTest, AcceptsOrNamesTheFault)
{
    const IbanCase& c = GetParam();
    QString warning;
    EXPECT_EQ(IbanValido(QString::fromUtf8(c.text), &warning), c.valid) << c.text;
    EXPECT_EQ(warning, QString::fromUtf8(c.warning)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, IbanValidoTest, ::testing::ValuesIn(ibanCases));

TEST(IbanMod97Test, RemainderOfKnownTextsAndZeroOnForeignCharacters)
{
    EXPECT_EQ(IbanMod97(QStringLiteral("IT60X0542811101000000123456")), 1);
    EXPECT_EQ(IbanMod97(QStringLiteral("IBANIT60X0542811101000000123456")), 1);   // the prefix is ignored
    EXPECT_EQ(IbanMod97(QStringLiteral("GB82WEST12345698765432")), 1);            // any length
    // Changing the last digit gives a remainder of 28, not 1.
    EXPECT_EQ(IbanMod97(QStringLiteral("IT60X0542811101000000123457")), 28);
    // A character that is neither a letter nor a digit, here a slash or È, gives 0, the same as
    // empty text.
    EXPECT_EQ(IbanMod97(QStringLiteral("IT60X0542811101000/00123456")), 0);
    EXPECT_EQ(IbanMod97(QStringLiteral("IT60X05428111010000È0123456")), 0);
    EXPECT_EQ(IbanMod97(QString()), 0);
}

TEST(IbanLettersToDigitsTest, EveryLetterBecomesItsNumber)
{
    // A becomes 10, the 0 stays, Z becomes 35, the 9 stays and X becomes 33, giving 10035933.
    EXPECT_EQ(IbanLettersToDigits(QStringLiteral("A0Z9X")), QStringLiteral("10035933"));
    EXPECT_EQ(IbanLettersToDigits(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")),
              QStringLiteral("1011121314151617181920212223242526272829303132333435"));
}
