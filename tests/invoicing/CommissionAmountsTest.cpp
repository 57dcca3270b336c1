#include "invoicing/CommissionAmounts.h"

#include <algorithm>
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

// A row; its contribution, when given, typed by hand.
CommissionRow row(const char* importo, double pEnasarco, std::optional<Money> typed = std::nullopt, double iva = 22, double pRitenuta = 0)
{
    CommissionRow r;
    r.importo = eur(importo);
    r.iva = iva;
    r.pEnasarco = pEnasarco;
    r.iEnasarco = typed;
    r.typed = typed.has_value();
    r.pRitenuta = pRitenuta;
    return r;
}

// A row stored with the contribution computed for it.
CommissionRow stored(const char* importo, double pEnasarco, const char* contribution)
{
    CommissionRow r = row(importo, pEnasarco, eur(contribution));
    r.typed = false;
    return r;
}

// Where a row stands: M, T and the rate 8.5 %; C as a year where every document carried the contribution
// holds (8.5 % of T up to the ceiling) unless `contributions` says otherwise.
CeilingContext year(bool currentYear, invoicing::CeilingRole role, const char* massimale, const char* base, const char* contributions = nullptr)
{
    CeilingContext c{currentYear, role, eur(massimale), eur(base), 8.5, {}};
    c.yearlyContributions = contributions ? eur(contributions) : invoicing::contributionOf(std::clamp(eur(base), Money(), eur(massimale)), 8.5);
    return c;
}

} // namespace

// The ceiling against the principal's yearly total, for new, edited and unchanged rows and for credit
// notes: when a row is stopped, what is offered, and the contribution of a row that is not.
TEST(CommissionAmounts, CeilingTable)
{
    using invoicing::CeilingRole;
    using invoicing::RowChange;
    constexpr CeilingRole charges = CeilingRole::Charges;
    constexpr CeilingRole refunds = CeilingRole::Refunds;
    struct Case {
        const char* what;
        CommissionRow row;
        RowChange change;
        CeilingRole role;
        bool currentYear;
        const char* massimale;
        const char* base;
        bool asks;
        const char* available;
        const char* contribution;   // saved when no question is asked
        const char* contributions = nullptr;   // C, when not that of a year charged in full
    };
    const Case cases[] = {
        {"new row within the ceiling", row("4000", 4), RowChange::New, charges, true, "10000", "0", false, "0", "160.0000"},
        {"new row with a typed contribution is kept", row("4000", 4, eur("150")), RowChange::New, charges, true, "10000", "0", false, "0",
         "150.0000"},
        {"new row past the ceiling", row("1500", 8.5), RowChange::New, charges, true, "10000", "9000", true, "1000.0000", ""},
        {"ceiling already passed offers 0", row("1500", 8.5), RowChange::New, charges, true, "10000", "12000", true, "0.0000", ""},
        {"a row that exactly reaches the ceiling fits", row("1000", 8.5), RowChange::New, charges, true, "10000", "9000", false, "0",
         "85.0000"},
        {"no contribution rate: nothing to cap", row("1500", 0), RowChange::New, charges, true, "10000", "12000", false, "0", "0.0000"},
        // T of an edited row leaves the row out: 750 edited to 5 000 with a ceiling of 1 000.
        {"edited row past the ceiling asks", stored("5000", 8.5, "63.75"), RowChange::Changed, charges, true, "1000", "0", true,
         "1000.0000", ""},
        {"edited row within: an old contribution is computed again", stored("2000", 8.5, "85"), RowChange::Changed, charges, true,
         "10000", "0", false, "0", "170.0000"},
        {"unchanged row past the ceiling keeps its contribution", stored("5000", 8.5, "85"), RowChange::Unchanged, charges, true, "1000",
         "0", false, "0", "85.0000"},
        {"unchanged row of last year keeps its capped contribution", stored("8000", 8.5, "425"), RowChange::Unchanged, charges, false,
         "5000", "0", false, "0", "425.0000"},
        {"changed row of another year: full contribution", stored("8000", 8.5, "425"), RowChange::Changed, charges, false, "5000", "0",
         false, "0", "680.0000"},
        // A credit note refunds what it takes off the year's capped contribution, never asked.
        {"credit note leaving the year above the ceiling refunds nothing", row("3000", 8.5), RowChange::New, refunds, true, "45000",
         "48000", false, "0", "0.0000"},
        {"credit note bringing the year below refunds the part below", row("3000", 8.5), RowChange::New, refunds, true, "45000", "46000",
         false, "0", "170.0000"},
        {"credit note wholly below the ceiling refunds in full", row("3000", 8.5), RowChange::New, refunds, true, "45000", "40000", false,
         "0", "255.0000"},
        {"credit note wholly below keeps a typed contribution", row("3000", 8.5, eur("200")), RowChange::New, refunds, true, "45000",
         "40000", false, "0", "200.0000"},
        {"credit note partly above: a typed contribution gives way", row("3000", 8.5, eur("200")), RowChange::New, refunds, true, "45000",
         "46000", false, "0", "170.0000"},
        {"credit note of another year: full contribution", row("3000", 8.5), RowChange::New, refunds, false, "45000", "48000", false, "0",
         "255.0000"},
        // The year's contributions stay within 0 and 8.5 % of M, whatever was charged before.
        {"credit note past what the year holds refunds what it holds", row("3000", 8.5), RowChange::New, refunds, true, "45000", "2000",
         false, "0", "170.0000"},
        {"credit note in a year charged nothing refunds nothing", row("2000", 8.5), RowChange::New, refunds, true, "45000", "3000", false,
         "0", "0.0000", "0"},
        {"a typed refund gives way to what the year holds", row("500", 8.5, eur("42.50")), RowChange::New, refunds, true, "45000", "1000",
         false, "0", "20.0000", "20"},
        // A credit note's negative row is charged as an invoice's row of the opposite amount, stored negative, never asked.
        {"a negative row of a credit note is charged", row("-500", 8.5), RowChange::New, refunds, true, "45000", "1000", false, "0",
         "-42.5000"},
        {"a negative row of a credit note past the ceiling is charged the part below it", row("-1000", 8.5), RowChange::New, refunds, true,
         "5000", "4500", false, "0", "-42.5000"},
        {"invoice where the contributions already reach 8.5 % of M", row("2000", 8.5), RowChange::New, charges, true, "5000", "3000", true,
         "0.0000", "", "425"},
        {"invoice bounded by the contributions left", row("2000", 8.5), RowChange::New, charges, true, "5000", "3000", true, "1000.0000", "",
         "340"},
        {"a typed contribution past 8.5 % of M gives way", row("1000", 8.5, eur("300")), RowChange::New, charges, true, "5000", "0", false,
         "0", "85.0000", "200"},
        // A negative row of an invoice refunds as a credit-note row does, stored as a negative contribution.
        {"a negative invoice row refunds no more than the year holds", row("-2000", 8.5), RowChange::New, charges, true, "45000", "1000",
         false, "0", "-85.0000"},
        {"a negative invoice row leaving the year above the ceiling refunds nothing", row("-1500", 8.5), RowChange::New, charges, true,
         "5000", "8000", false, "0", "0.0000"},
        {"a negative invoice row bringing the year below refunds the part below", row("-1500", 8.5), RowChange::New, charges, true, "5000",
         "6000", false, "0", "-42.5000"},
        {"a negative contribution typed on an invoice row gives way", row("1000", 8.5, eur("-50")), RowChange::New, charges, true, "45000",
         "0", false, "0", "85.0000"},
        // An earlier invoice edited: measured against the documents before it (none), its room bounded by
        // the 170.00 a later invoice carries.
        {"an earlier row is measured before the later documents, within what they carry", stored("3500", 8.5, "255"), RowChange::Changed,
         charges, true, "5000", "0", true, "3000.0000", "", "170"},
        // Credit notes entered first: T below 0.
        {"a row only bringing T back to 0 is charged nothing", row("500", 8.5), RowChange::New, charges, true, "5000", "-500", false, "0",
         "0.0000"},
        {"a row across 0 is charged on its part above it", row("2000", 8.5), RowChange::New, charges, true, "5000", "-500", false, "0",
         "127.5000"},
        {"past the ceiling the question offers M - T", row("6000", 8.5), RowChange::New, charges, true, "5000", "-500", true, "5500.0000",
         ""},
        // Another competence year refunds no more than it holds.
        {"a credit note of another year refunds what the year holds", row("3000", 8.5), RowChange::New, refunds, false, "45000", "2000",
         false, "0", "100.0000", "100"},
        {"a negative invoice row of another year likewise", row("-6000", 8.5), RowChange::New, charges, false, "5000", "5000", false, "0",
         "-425.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = invoicing::settleRow(c.row, c.change, year(c.currentYear, c.role, c.massimale, c.base, c.contributions));
        EXPECT_EQ(s.askCeiling, c.asks);
        if (c.asks)
            EXPECT_EQ(plain(s.available), c.available);
        else
            EXPECT_EQ(plain(s.row.iEnasarco.value_or(Money::fromInt(-1))), c.contribution);
    }
}

// The question tells what either answer stores; Yes cuts the amount to what is available and computes
// on it, No keeps the amount and its rate with the contribution due on the available part only.
TEST(CommissionAmounts, CeilingAnswer)
{
    struct Case {
        const char* importo;
        const char* massimale;
        const char* base;
        const char* yes;   // Importo/P_Enasarco/I_Enasarco/I_Ritenuta/ImportoIvato
        const char* no;
    };
    const Case cases[] = {
        {"1500", "10000", "9000", "1000.0000/8.5/85.0000/115.0000/1220.0000", "1500.0000/8.5/85.0000/172.5000/1830.0000"},
        {"5000", "45000", "41000", "4000.0000/8.5/340.0000/460.0000/4880.0000", "5000.0000/8.5/340.0000/575.0000/6100.0000"},
        {"300", "45000", "46000", "0.0000/8.5/0.0000/0.0000/0.0000", "300.0000/8.5/0.0000/34.5000/366.0000"},
        {"6000", "5000", "-500", "5500.0000/8.5/425.0000/632.5000/6710.0000", "6000.0000/8.5/425.0000/690.0000/7320.0000"},
    };
    const auto text = [](const CommissionRow& r) -> std::string {
        return plain(r.importo) + "/" + QString::number(r.pEnasarco).toStdString() + "/" + plain(*r.iEnasarco) + "/" + plain(r.iRitenuta)
               + "/" + plain(r.importoIvato);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importo);
        const CeilingContext context = year(true, invoicing::CeilingRole::Charges, c.massimale, c.base);
        for (const bool yes : {true, false}) {
            QString asked;
            const CommissionRow r = invoicing::settleWithinCeiling(row(c.importo, 8.5, std::nullopt, 22, 11.5), invoicing::RowChange::New,
                                                                   context, [&](const QString& q) {
                                                                       asked = q;
                                                                       return yes;
                                                                   });
            EXPECT_FALSE(asked.isEmpty());
            EXPECT_EQ(text(r), yes ? c.yes : c.no);
        }
    }
    const invoicing::RowSettlement past =
        invoicing::settleRow(row("1500", 8.5), invoicing::RowChange::New, year(true, invoicing::CeilingRole::Charges, "10000", "9000"));
    EXPECT_EQ(invoicing::ceilingQuestion(eur("10000"), past),
              QStringLiteral("Si è superato il massimale Enasarco annuo ( € 10.000,00 )\r\n\r\nMassimo importo disponibile : € 1.000,00\r\n\r\n"
                             "Applico massimo importo disponibile ?\r\n  (Sì = Conferma: importo € 1.000,00, Enasarco € 85,00\r\n"
                             "   No = Applico importo calcolato/digitato: importo € 1.500,00, Enasarco € 85,00 sul solo importo disponibile) "));
}

// The other rows of a document settled again where they stand after one of them changed: never asked,
// their amounts kept; an invoice row takes the contribution due where it stands, up or down, one typed by
// hand stays (with its mark) while the year's bounds allow it; a negative or credit-note row refunds
// again what the year then allows.
TEST(CommissionAmounts, RowsSettledAgain)
{
    using invoicing::CeilingRole;
    struct Case {
        const char* what;
        CommissionRow row;   // as stored
        CeilingRole role;
        bool currentYear;
        const char* base;
        const char* contributions;
        const char* contribution;
        bool typed;          // the mark afterwards
    };
    const Case cases[] = {
        {"wholly under the ceiling: kept", stored("1000", 8.5, "85"), CeilingRole::Charges, true, "0", "0", "85.0000", false},
        {"a contribution typed lower stays", row("1000", 8.5, eur("50")), CeilingRole::Charges, true, "0", "0", "50.0000", true},
        {"a contribution typed higher than 8.5 % of M allows gives way", row("1000", 8.5, eur("100")), CeilingRole::Charges, true, "4000",
         "340", "85.0000", false},
        {"a contribution cut by the ceiling goes up where the year now has room", stored("3000", 8.5, "170"), CeilingRole::Charges, true,
         "0", "0", "255.0000", false},
        {"now past the ceiling: charged on the part still available", stored("3000", 8.5, "255"), CeilingRole::Charges, true, "3000",
         "255", "170.0000", false},
        {"T now below 0: charged on the part above it", stored("2000", 8.5, "170"), CeilingRole::Charges, true, "-1500", "0", "42.5000",
         false},
        {"a negative row refunds what the year holds", stored("-1000", 8.5, "-85"), CeilingRole::Charges, true, "500", "42.5", "-42.5000",
         false},
        {"a credit-note row refunds again", stored("1000", 8.5, "0"), CeilingRole::Refunds, true, "3000", "255", "85.0000", false},
        {"a refund typed on a note wholly below the ceiling stays", row("1000", 8.5, eur("50")), CeilingRole::Refunds, true, "3000", "255",
         "50.0000", true},
        {"a refund typed on a note now partly below 0 gives way", row("1000", 8.5, eur("50")), CeilingRole::Refunds, true, "500", "42.5",
         "42.5000", false},
        {"another year: a positive row keeps its contribution", stored("8000", 8.5, "425"), CeilingRole::Charges, false, "0", "0",
         "425.0000", false},
        {"another year: a negative row refunds what the year holds", stored("-6000", 8.5, "-510"), CeilingRole::Charges, false, "5000",
         "425", "-425.0000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CeilingContext context = year(c.currentYear, c.role, "5000", c.base, c.contributions);
        const CommissionRow again = invoicing::settleAgain(c.row, context);
        EXPECT_EQ(again.importo, c.row.importo);
        EXPECT_EQ(plain(again.iEnasarco.value_or(Money::fromInt(-1))), c.contribution);
        EXPECT_EQ(again.typed, c.typed);
    }
}

// A contribution is the user's own on a new row when it was filled in, on a stored row when it was
// changed and not emptied; a row saved again unchanged keeps its mark, a row whose amount or rate
// changed under a contribution left as it was is computed.
TEST(CommissionAmounts, TheMarkOfATypedContribution)
{
    using invoicing::RowChange;
    struct Case {
        const char* what;
        std::optional<CommissionRow> before;   // as stored; none for a new row
        CommissionRow now;
        bool typed;
    };
    const Case cases[] = {
        {"a new row with a contribution", std::nullopt, row("1000", 8.5, eur("50")), true},
        {"a new row without", std::nullopt, row("1000", 8.5), false},
        {"a computed contribution changed", stored("1000", 8.5, "85"), row("1000", 8.5, eur("60")), true},
        {"a typed contribution emptied", row("1000", 8.5, eur("50")), row("1000", 8.5), false},
        {"the amount changed under a typed contribution", row("1000", 8.5, eur("50")), row("2000", 8.5, eur("50")), false},
        {"the rate changed under a typed contribution", row("1000", 8.5, eur("50")), row("1000", 9, eur("50")), false},
        {"the amount and the contribution changed", stored("1000", 8.5, "85"), row("2000", 8.5, eur("100")), true},
        {"saved again unchanged, typed", row("1000", 8.5, eur("50")), row("1000", 8.5, eur("50")), true},
        {"saved again unchanged, computed", stored("1000", 8.5, "85"), stored("1000", 8.5, "85"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RowChange change = c.before ? invoicing::rowChange(*c.before, c.now) : RowChange::New;
        EXPECT_EQ(invoicing::typedByUser(change, c.before.value_or(CommissionRow()), c.now), c.typed);
    }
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
        const auto s = invoicing::settleRow(row(c.importo, c.pEnasarco, std::nullopt, c.iva, c.pRitenuta), invoicing::RowChange::New,
                                            year(c.currentYear, invoicing::CeilingRole::Charges, "45000", "0"));
        EXPECT_FALSE(s.askCeiling);
        EXPECT_EQ(plain(s.row.importoIvato), c.ivato);
        EXPECT_EQ(plain(*s.row.iEnasarco), c.enasarco);
        EXPECT_EQ(plain(s.row.iRitenuta), c.ritenuta);
    }
}

// The totals and the net to pay, checked against figures worked out by hand: an agent's invoice of
// 750.00 + VAT 22 % = 915.00, withholding 23 % on 50 % of the amount = 86.25, Enasarco 8.5 % = 63.75,
// net 765.00. The total with VAT is the sum of the VAT summaries, not of the rows' own totals. The year
// already holds 10 000 of commissions, so that negative rows refund their contribution in full.
TEST(CommissionAmounts, TotalsAndNetToPay)
{
    struct Case {
        const char* what;
        std::vector<const char*> importi;
        double pRitenuta;
        const char* imponibile;
        const char* iva;
        const char* ivato;
        const char* enasarco;
        const char* netto;
    };
    const Case cases[] = {
        {"one row", {"1000"}, 11.5, "1000.0000", "220.0000", "1220.0000", "85.0000", "1020.0000"},
        {"withholding on half", {"750"}, 23.0 * 50 / 100, "750.0000", "165.0000", "915.0000", "63.7500", "765.0000"},
        {"summaries, not rows", {"10.125", "0.05", "33.33"}, 0, "43.5100", "9.5700", "53.0800", "3.7000", "49.3800"},
        {"a credit note", {"-100", "-33.33"}, 0, "-133.3300", "-29.3300", "-162.6600", "-11.3300", "-151.3300"},
        {"no rows", {}, 0, "0.0000", "0.0000", "0.0000", "0.0000", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CommissionRow> rows;
        for (const char* importo : c.importi)
            rows.push_back(invoicing::settleRow(row(importo, 8.5, std::nullopt, 22, c.pRitenuta), invoicing::RowChange::New,
                                                year(true, invoicing::CeilingRole::Charges, "45000", "10000"))
                               .row);
        const invoicing::InvoiceTotals t = invoicing::commissionTotals(rows);
        EXPECT_EQ(plain(t.imponibile), c.imponibile);
        EXPECT_EQ(plain(t.iva), c.iva);
        EXPECT_EQ(plain(t.ivato), c.ivato);
        EXPECT_EQ(plain(t.enasarco), c.enasarco);
        EXPECT_EQ(plain(t.netto()), c.netto);
    }
}
