#include "commissions/VelinaAmounts.h"
#include "commissions/VelinaCommission.h"

#include <gtest/gtest.h>

using commissions::CommissionRates;
using commissions::CommissionShares;
using core::Money;

namespace {

Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

std::string plain(Money value)
{
    return value.toPlainString().toStdString();
}

CommissionRates agentOnly(double r)
{
    return {r, false, std::nullopt};
}

CommissionRates linked(double r, double s)
{
    return {r, true, s};
}

CommissionRates unlinked(double r)
{
    return {r, true, std::nullopt};
}

} // namespace

// TotSCFin, the automatic VAT to the cent and the total with costs; manual VAT keeps the stored values.
TEST(VelinaRowArithmetic, AutomaticAndManualVat)
{
    struct Case {
        const char* impVel;
        double scFin;
        double aliIva;
        const char* trasp;
        const char* totScFin;
        const char* vat;
        const char* total;
    };
    const Case cases[] = {
        {"1000", 2, 22, "10", "980.0000", "215.6000", "1205.6000"},
        {"99.99", 3, 22, "0", "96.9903", "21.3400", "118.3303"},
        {"0.05", 0, 10, "0", "0.0500", "0.0100", "0.0600"},         // 0.005 of VAT: half a cent goes up
        {"-100", 0, 22, "0", "-100.0000", "-22.0000", "-122.0000"},
        {"10.01", 33.33, 4, "0", "6.6737", "0.2700", "6.9437"},       // 3.336333 held at 3.3363
        {"200", 0, 0, "5.5", "200.0000", "0.0000", "205.5000"},
    };
    for (const Case& c : cases) {
        commissions::VelinaRowInput in;
        in.impVel = m(c.impVel);
        in.scFin = c.scFin;
        in.aliIva = c.aliIva;
        in.traspCostiIvati = m(c.trasp);
        const commissions::VelinaRowTotals t = commissions::rowTotals(in);
        EXPECT_EQ(plain(t.totScFin), c.totScFin) << c.impVel;
        EXPECT_EQ(plain(t.tIvato), c.vat) << c.impVel;
        EXPECT_EQ(plain(t.impVelTot), c.total) << c.impVel;
    }

    commissions::VelinaRowInput manual;
    manual.impVel = m("1000");
    manual.aliIva = 22;
    manual.impVelIva = m("100");
    manual.impVelTot = m("1234.56");
    manual.automaticVat = false;
    const commissions::VelinaRowTotals t = commissions::rowTotals(manual);
    EXPECT_EQ(plain(t.tIvato), "100.0000");
    EXPECT_EQ(plain(t.impVelTot), "1234.5600");
}

// Paid is decided on cents: 118.33 on 118.3303 is paid, 118.32 is not, 118.3350 rounds up to 118.34.
TEST(VelinaRowArithmetic, PaidToTheCent)
{
    EXPECT_TRUE(commissions::isPaid(m("118.33"), m("118.3303")));
    EXPECT_TRUE(commissions::isPaid(m("120"), m("118.3303")));
    EXPECT_FALSE(commissions::isPaid(m("118.32"), m("118.3303")));
    EXPECT_FALSE(commissions::isPaid(m("118.33"), m("118.3350")));
    EXPECT_TRUE(commissions::isPaid(Money(), Money()));
}

// CalcoloProvvigioneVelina: base net of VAT and costs, gross-up by the financial discount, agent's and
// sub-agent's shares, each rounded once to four decimals with ties to even.
TEST(VelinaCommission, Table)
{
    struct Case {
        const char* name;
        const char* paid;
        const char* costs;
        double vat;
        double financial;
        CommissionRates rates;
        const char* provv;
        const char* age;
        const char* sub;
    };
    const Case cases[] = {
        {"agent", "1220", "0", 22, 0, agentOnly(5), "50.0000", "50.0000", "0.0000"},
        {"financial discount", "1220", "0", 22, 2, agentOnly(5), "51.0204", "51.0204", "0.0000"},
        {"linked sub-agent", "1220", "0", 22, 0, linked(5, 3), "30.0000", "20.0000", "30.0000"},
        {"linked at the principal's rate", "1220", "0", 22, 0, linked(5, 5), "50.0000", "0.0000", "50.0000"},
        {"unlinked sub-agent", "1220", "0", 22, 0, unlinked(5), "50.0000", "50.0000", "0.0000"},
        {"tie to even", "1.0001", "0", 0, 0, agentOnly(5), "0.0500", "0.0500", "0.0000"},
        {"tie to even, upwards", "1.003", "0", 0, 0, agentOnly(5), "0.0502", "0.0502", "0.0000"},   // 0.05015 -> 0.0502
        {"base held at 4 decimals", "100", "0", 22, 0, agentOnly(10), "8.1967", "8.1967", "0.0000"},   // 81.9672 x 10 %
        {"costs", "1230", "10", 22, 0, agentOnly(5), "50.0000", "50.0000", "0.0000"},
        {"costs above the paid amount", "5", "10", 22, 0, agentOnly(5), "-0.2049", "-0.2049", "0.0000"},
        {"sub-agent above the principal", "1220", "0", 22, 0, linked(5, 7), "70.0000", "-20.0000", "70.0000"},
        {"nothing paid", "0", "0", 22, 0, agentOnly(5), "0.0000", "0.0000", "0.0000"},
    };
    for (const Case& c : cases) {
        const auto s = commissions::calcoloProvvigioneVelina({m(c.paid), m(c.costs), c.vat, c.financial}, c.rates);
        ASSERT_TRUE(s.has_value()) << c.name;
        EXPECT_EQ(plain(s->provvVel), c.provv) << c.name;
        EXPECT_EQ(plain(s->provvVelAge), c.age) << c.name;
        EXPECT_EQ(plain(s->provvVelSubAge), c.sub) << c.name;
    }
}

// A financial discount of 100 % has no value before it: refused with a message.
TEST(VelinaCommission, FullFinancialDiscountRefused)
{
    const commissions::CommissionInput in{m("1220"), Money(), 22, 100};
    EXPECT_FALSE(commissions::calcoloProvvigioneVelina(in, agentOnly(5)).has_value());
    EXPECT_FALSE(commissions::commissionRefusal(in).isEmpty());
}

// The cell is typed only without a sub-agent or with a linked one at the principal's rate; saving
// splits a typed commission by those two cases and leaves the shares of a computation otherwise.
TEST(VelinaCommission, ReadOnlyRuleAndSplitOnSave)
{
    EXPECT_FALSE(commissions::commissionReadOnly(agentOnly(5)));
    EXPECT_FALSE(commissions::commissionReadOnly(linked(5, 5)));
    EXPECT_TRUE(commissions::commissionReadOnly(linked(5, 3)));
    EXPECT_TRUE(commissions::commissionReadOnly(unlinked(5)));

    const CommissionShares before{m("40"), m("1"), m("2")};
    const CommissionShares agent = commissions::sharesOnSave(agentOnly(5), m("40"), before);
    EXPECT_EQ(plain(agent.provvVelAge), "40.0000");
    EXPECT_EQ(plain(agent.provvVelSubAge), "0.0000");
    const CommissionShares sub = commissions::sharesOnSave(linked(5, 5), m("40"), before);
    EXPECT_EQ(plain(sub.provvVelAge), "0.0000");
    EXPECT_EQ(plain(sub.provvVelSubAge), "40.0000");
    const CommissionShares kept = commissions::sharesOnSave(linked(5, 3), m("30"), {m("30"), m("20"), m("30")});
    EXPECT_EQ(plain(kept.provvVelAge), "20.0000");
    EXPECT_EQ(plain(kept.provvVelSubAge), "30.0000");
}
