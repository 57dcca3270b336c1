#include "invoicing/CommissionAmounts.h"

#include <gtest/gtest.h>

using core::Money;
using invoicing::CeilingContext;
using invoicing::CommissionRow;

namespace {

Money eur(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

std::string plain(Money m)
{
    return m.toPlainString().toStdString();
}

CommissionRow row(const char* importo, double pEnasarco, std::optional<Money> typed = std::nullopt, double iva = 22, double pRitenuta = 0)
{
    CommissionRow r;
    r.importo = eur(importo);
    r.iva = iva;
    r.pEnasarco = pEnasarco;
    r.iEnasarco = typed;
    r.pRitenuta = pRitenuta;
    return r;
}

} // namespace

// The ceiling against the principal's yearly total: when a row is stopped, what is offered, and the
// contribution of a row that fits.
TEST(CommissionAmounts, CeilingTable)
{
    struct Case {
        const char* what;
        CommissionRow row;
        bool isNew;
        const char* massimale;
        const char* base;
        bool asks;
        const char* available;
        const char* contribution;   // saved when no question is asked
    };
    const Case cases[] = {
        {"new row within the ceiling", row("4000", 4), true, "10000", "0", false, "0", "160.0000"},
        {"new row with a typed contribution is kept", row("4000", 4, eur("150")), true, "10000", "0", false, "0", "150.0000"},
        {"new row past the ceiling", row("1500", 8.5), true, "10000", "9000", true, "1000.0000", "127.5000"},
        {"ceiling already passed offers 0", row("1500", 8.5), true, "10000", "12000", true, "0.0000", "127.5000"},
        {"a row that exactly reaches the ceiling fits", row("1000", 8.5), true, "10000", "9000", false, "0", "85.0000"},
        {"no contribution rate: nothing to cap", row("1500", 0), true, "10000", "12000", false, "0", "0.0000"},
        {"edited row past the ceiling: no question, computed", row("1500", 8.5, eur("10")), false, "10000", "12000", false, "0",
         "127.5000"},
        {"edited row within: an old contribution is computed again", row("2000", 8.5, eur("85")), false, "10000", "0", false, "0",
         "170.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = invoicing::settleRow(c.row, c.isNew, CeilingContext{true, eur(c.massimale), eur(c.base)});
        EXPECT_EQ(s.askCeiling, c.asks);
        if (c.asks) {
            EXPECT_EQ(plain(s.available), c.available);
        }
        EXPECT_EQ(plain(s.row.iEnasarco.value_or(Money::fromInt(-1))), c.contribution);
    }
}

// Yes cuts the amount to what is available and computes on it; No keeps the amount with no contribution.
TEST(CommissionAmounts, CeilingAnswer)
{
    const CommissionRow typed = row("1500", 8.5, std::nullopt, 22, 11.5);
    const auto s = invoicing::settleRow(typed, true, CeilingContext{true, eur("10000"), eur("9000")});
    ASSERT_TRUE(s.askCeiling);
    EXPECT_EQ(invoicing::ceilingQuestion(eur("10000"), s.available),
              QStringLiteral("Si è superato il massimale Enasarco annuo ( € 10.000,00 )\r\n\r\nMassimo importo disponibile : € 1.000,00\r\n\r\n"
                             "Applico massimo importo disponibile ?\r\n  (Sì = Conferma\r\n   No = Applico importo calcolato/digitato) "));

    const CommissionRow yes = invoicing::applyCeilingAnswer(s.row, true, s.available);
    EXPECT_EQ(plain(yes.importo), "1000.0000");
    EXPECT_EQ(plain(*yes.iEnasarco), "85.0000");
    EXPECT_EQ(yes.pEnasarco, 8.5);
    EXPECT_EQ(plain(yes.iRitenuta), "115.0000");
    EXPECT_EQ(plain(yes.importoIvato), "1220.0000");

    const CommissionRow no = invoicing::applyCeilingAnswer(s.row, false, s.available);
    EXPECT_EQ(plain(no.importo), "1500.0000");
    EXPECT_EQ(plain(*no.iEnasarco), "0.0000");
    EXPECT_EQ(no.pEnasarco, 0);
    EXPECT_EQ(plain(no.iRitenuta), "172.5000");
    EXPECT_EQ(plain(no.importoIvato), "1830.0000");
}

// The row's amounts: VAT-inclusive to the cent in the current competence year, at 4 decimals in
// another (where no ceiling applies, even far past it); withholding always at 4 decimals.
TEST(CommissionAmounts, RowAmounts)
{
    struct Case {
        const char* importo;
        double iva;
        double pEnasarco;
        double pRitenuta;
        bool currentYear;
        const char* ivato;
        const char* enasarco;
        const char* ritenuta;
    };
    const Case cases[] = {
        {"33.33", 22, 8.5, 11.5, true, "40.6600", "2.8330", "3.8330"},
        {"33.33", 22, 8.5, 11.5, false, "40.6626", "2.8330", "3.8330"},
        {"0.05", 10, 4, 23, true, "0.0600", "0.0020", "0.0115"},
        {"50000", 22, 8.5, 11.5, false, "61000.0000", "4250.0000", "5750.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.importo) + (c.currentYear ? " current year" : " other year"));
        const auto s = invoicing::settleRow(row(c.importo, c.pEnasarco, std::nullopt, c.iva, c.pRitenuta), true,
                                            CeilingContext{c.currentYear, eur("45000"), eur("0")});
        EXPECT_FALSE(s.askCeiling);
        EXPECT_EQ(plain(s.row.importoIvato), c.ivato);
        EXPECT_EQ(plain(*s.row.iEnasarco), c.enasarco);
        EXPECT_EQ(plain(s.row.iRitenuta), c.ritenuta);
    }
}

// The net to pay from the rounded footers, checked against figures worked out by hand: an agent's
// invoice of 750.00 + VAT 22 % = 915.00, withholding 23 % on 50 % of the amount = 86.25, Enasarco
// 8.5 % = 63.75, net 765.00.
TEST(CommissionAmounts, NetToPay)
{
    struct Case {
        const char* importo;
        double iva;
        double pEnasarco;
        double pRitenuta;
        const char* ivato;
        const char* enasarco;
        const char* ritenuta;
        const char* netto;
    };
    const Case cases[] = {
        {"1000", 22, 8.5, 11.5, "1220.0000", "85.0000", "115.0000", "1020.0000"},
        {"750", 22, 8.5, 23.0 * 50 / 100, "915.0000", "63.7500", "86.2500", "765.0000"},
        {"750", 22, 0, 0, "915.0000", "0.0000", "0.0000", "915.0000"},
        {"33.33", 22, 8.5, 11.5, "40.6600", "2.8300", "3.8300", "34.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importo);
        const CommissionRow r =
            invoicing::settleRow(row(c.importo, c.pEnasarco, std::nullopt, c.iva, c.pRitenuta), true, CeilingContext{true, eur("45000"), {}}).row;
        const invoicing::InvoiceTotals t = invoicing::roundedTotals(r.importo, r.importoIvato, *r.iEnasarco, r.iRitenuta, r.importoIvato - r.importo);
        EXPECT_EQ(plain(t.ivato), c.ivato);
        EXPECT_EQ(plain(t.enasarco), c.enasarco);
        EXPECT_EQ(plain(t.ritenuta), c.ritenuta);
        EXPECT_EQ(plain(t.netto()), c.netto);
    }
}
