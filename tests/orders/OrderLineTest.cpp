#include "OrderFixture.h"
#include "app/Settings.h"
#include "orders/OrderLine.h"

#include <gtest/gtest.h>

using core::Money;
using orders_test::money;
using orders::LineHeader;
using orders::LineInput;
using orders::LineValues;

namespace {

struct LineCase {
    const char* name;
    double pNum02;   // the stored setting, as the configuration window may leave it
    LineInput line;
    LineHeader header;
    const char* costoArt;
    const char* costoArtIvato;
    const char* tAccisaArt;
    const char* tAccisaArtIvato;
    const char* provvigione;
    const char* provvigioneAge;
    const char* costoArtE = "0";
    const char* provvigioneE = "0";
    const char* provvigioneEAge = "0";
};

LineInput line(const char* price, double qta)
{
    LineInput in;
    in.przUn = money(price);
    in.qta = qta;
    return in;
}

LineInput workedExample()
{
    LineInput in = line("10.006", 3);
    in.sc1 = 10;
    in.sc2 = 4;
    in.accisaArt = money("0.50");
    in.aliIva = 22;
    in.provvDitta = 8;
    return in;
}

LineInput subAgentExample()
{
    LineInput in = line("2.3455", 4);
    in.qtaEvasa = 2;
    in.perWeight = true;
    in.pesoProdotto = 2.5;
    in.scontoProv = 5;
    in.aliIva = 10;
    in.provvDitta = 3;
    in.provvAge = 5;
    in.diffProvv = 1;
    return in;
}

LineInput with(LineInput in, void (*change)(LineInput&))
{
    change(in);
    return in;
}

const LineHeader kClient10{10, 0, 0, std::nullopt};
const LineHeader kNoDiscount{};
const LineHeader kSubAgent{0, 0, 0, 3.0};

class LineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTable, ComputesEveryValue)
{
    const LineCase& c = GetParam();
    const int decimals = app::ParametriVex::fromValues({{QStringLiteral("P_Num02"), c.pNum02}}).unitPriceDecimals();
    const LineValues v = orders::computeLine(c.line, c.header, decimals);
    EXPECT_EQ(v.costoArt, money(c.costoArt));
    EXPECT_EQ(v.costoArtIvato, money(c.costoArtIvato));
    EXPECT_EQ(v.tAccisaArt, money(c.tAccisaArt));
    EXPECT_EQ(v.tAccisaArtIvato, money(c.tAccisaArtIvato));
    EXPECT_EQ(v.provvigione, money(c.provvigione));
    EXPECT_EQ(v.provvigioneAge, money(c.provvigioneAge));
    EXPECT_EQ(v.costoArtE, money(c.costoArtE));
    EXPECT_EQ(v.provvigioneE, money(c.provvigioneE));
    EXPECT_EQ(v.provvigioneEAge, money(c.provvigioneEAge));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LineTable,
    ::testing::Values(
        // p 10.01, G 30.03 -> 27.027 -> 25.9459, A 1.50, N 25.9459 x 0.9 = 23.3513, commission at 8%.
        LineCase{"WorkedExample", 2, workedExample(), kClient10, "27.4459", "33.48", "1.50", "1.83", "1.8681", "0"},
        // p 2.346, G 2.346 x 4 x 2.5 = 23.46 -> 22.287 after ScontoProv 5; the sub-agent's 3% whole, the
        // agent's 5% less the 1 point of the extra discount; the fulfilled 2 likewise (11.1435).
        LineCase{"SubAgentWithWeight", 3, subAgentExample(), kSubAgent, "22.287", "24.52", "0", "0", "0.6686", "0.8915", "11.1435",
                 "0.3343", "0.4457"},
        // Without a sub-agent rate the extra discount's points come off ProvvDitta: 22.287 x 2%.
        LineCase{"PointsOffTheAgentAlone", 3, subAgentExample(), kNoDiscount, "22.287", "24.52", "0", "0", "0.4457", "1.1144",
                 "11.1435", "0.2229", "0.5572"},
        LineCase{"TwoDecimals", 2, line("1.2345", 1), kNoDiscount, "1.23", "1.23", "0", "0", "0", "0"},
        LineCase{"ThreeDecimalsHalfAwayFromZero", 3, line("1.2345", 1), kNoDiscount, "1.235", "1.24", "0", "0", "0", "0"},
        LineCase{"FourDecimals", 4, line("1.2345", 1), kNoDiscount, "1.2345", "1.23", "0", "0", "0", "0"},
        // A setting the configuration window let through is taken as the nearest of 2, 3 and 4.
        LineCase{"SettingTwoAndAHalf", 2.5, line("1.2345", 1), kNoDiscount, "1.23", "1.23", "0", "0", "0", "0"},
        LineCase{"SettingFive", 5, line("1.2345", 1), kNoDiscount, "1.2345", "1.23", "0", "0", "0", "0"},
        // A negative discount is skipped, never a surcharge: 10 - 10% = 9.00.
        LineCase{"NegativeDiscountSkipped", 2, with(line("10", 1), [](LineInput& in) { in.sc1 = 10; in.sc2 = -5; }), kNoDiscount, "9",
                 "9", "0", "0", "0", "0"},
        // Weight 0 zeroes the goods; the excise (0.125 -> 0.13 a unit) still counts the quantity.
        LineCase{"WeightZeroKeepsExcise", 2,
                 with(line("10", 3), [](LineInput& in) { in.perWeight = true; in.accisaArt = money("0.125"); in.aliIva = 22; in.provvDitta = 8; }),
                 kNoDiscount, "0.39", "0.48", "0.39", "0.48", "0", "0"},
        // The excise takes neither the row's discounts nor the client's (commission on the goods alone).
        LineCase{"ExciseNeverDiscounted", 2,
                 with(line("10", 2), [](LineInput& in) { in.sc1 = 50; in.accisaArt = money("1"); in.provvDitta = 10; }), kClient10, "12", "12",
                 "2", "2", "0.9", "0"},
        // 10.03 x 0.875 = 8.77625: four decimals, ties to the even digit.
        LineCase{"DiscountTieToEven", 2, with(line("10.03", 1), [](LineInput& in) { in.sc1 = 12.5; }), kNoDiscount, "8.7762", "8.78", "0",
                 "0", "0", "0"},
        // 3.375 x 3 = 10.125: the VAT-inclusive value half away from zero (10.13), the commission at 1%
        // (0.10125) to four decimals with ties to even.
        LineCase{"CentsAwayCommissionEven", 4, with(line("3.375", 3), [](LineInput& in) { in.provvDitta = 1; }), kNoDiscount, "10.125",
                 "10.13", "0", "0", "0.1012", "0"}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST(OrderLine, PacksCountPiecesWhenThePackIsZero)
{
    EXPECT_EQ(orders::packs(12, 6), 2);
    EXPECT_EQ(orders::packs(5, 0), 5);
}

TEST(OrderLine, StoredTotalsAreTheNineFields)
{
    const QVariantHash totals = orders::computeLine(workedExample(), kClient10, 2).storedTotals();
    EXPECT_EQ(totals.size(), 9);
    EXPECT_EQ(Money::fromDb(totals.value(QStringLiteral("TotArt"))), money("27.4459"));
    EXPECT_EQ(Money::fromDb(totals.value(QStringLiteral("TotProvv"))), money("1.8681"));
    EXPECT_EQ(Money::fromDb(totals.value(QStringLiteral("TotAccisaArtIvato"))), money("1.83"));
}

} // namespace
