/*
 * Tests the text helpers of order documents on plain values, with no database: discount strings,
 * row descriptions, document titles and PDF names, the header texts built from a map of header
 * values, and the totals block built from summary rows. Each expected string shows a formatting
 * rule the documents rely on: comma decimals, the euro sign, trimmed names, and empty results
 * where there is nothing to print.
 */
#include "orders/OrderDocumentTexts.h"

#include <gtest/gtest.h>

using namespace orders;

TEST(OrderDocumentTexts, DiscountTexts)
{
    // One row of the table holds three discounts and the optional extra discount, where a null
    // QVariant means none. It also holds the texts expected from the header, row and summary
    // helpers.
    struct Case {
        double s1, s2, s3;
        QVariant scontoProv;
        const char* header;     // TestoSconti of the three
        const char* row;        // a row's discount text
        const char* summary;    // the list of the totals block
    };
    // Zero discounts among nonzero ones are skipped, so 0, 7, 3.333 gives 7+3,33, while all zeros
    // give a single 0. A fractional discount keeps two decimals in the header and row (12,50) but
    // drops trailing zeros in the summary (12,5). The extra discount appears only in the row text,
    // and on its own it stands without a leading 0. A negative discount passes through as -2.
    const Case cases[] = {
        {10, 5, 0, {}, "10+5", "10+5", "10+5"},
        {0, 0, 0, {}, "0", "0", "0"},
        {12.5, 0, 0, {}, "12,50", "12,50", "12,5"},
        {10, 0, 0, 2.5, "10", "10+2,5", "10"},
        {0, 0, 0, 2.5, "0", "2,5", "0"},
        {0, 7, 3.333, 0.0, "7+3,33", "7+3,33", "7+3,33"},
        {-2, 0, 0, {}, "-2", "-2", "-2"},
    };
    for (const Case& c : cases) {
        // Each failure is tagged with its expected text, so the failing case can be told apart.
        EXPECT_EQ(testoSconti(c.s1, c.s2, c.s3), QString::fromUtf8(c.header)) << c.header;
        EXPECT_EQ(rowDiscountText(c.s1, c.s2, c.s3, c.scontoProv), QString::fromUtf8(c.row)) << c.row;
        EXPECT_EQ(summaryDiscountList(c.s1, c.s2, c.s3), QString::fromUtf8(c.summary)) << c.summary;
    }
    // The matrix keeps TestoSconti and adds the extra discount after it.
    EXPECT_EQ(matrixDiscountText(10, 0, 0, 2.5), QStringLiteral("10+2,5"));
    // Unlike rowDiscountText, the matrix text keeps the header's 0 and appends the extra discount
    // after it. With no extra discount it is the header text alone.
    EXPECT_EQ(matrixDiscountText(0, 0, 0, 2.5), QStringLiteral("0+2,5"));
    EXPECT_EQ(matrixDiscountText(0, 0, 0, {}), QStringLiteral("0"));
}

TEST(OrderDocumentTexts, RowDescriptionsAndDocumentNames)
{
    // When the row is not a gift, the size/colour text follows the description after " - ". For a
    // gift, the given caption goes in front, and an empty size text adds nothing. The commission
    // variant writes a fixed upper-case < OMAGGIO > caption.
    EXPECT_EQ(rowDescription(QStringLiteral("Maglia"), QStringLiteral("L / Rosso"), false, QStringLiteral("Omaggio")),
              QStringLiteral("Maglia - L / Rosso"));
    EXPECT_EQ(rowDescription(QStringLiteral("Maglia"), {}, true, QStringLiteral("< Omaggio >")), QStringLiteral("< Omaggio > Maglia"));
    EXPECT_EQ(commissionRowDescription(QStringLiteral("Maglia"), QStringLiteral("S / Blu"), true),
              QStringLiteral("< OMAGGIO > Maglia - S / Blu"));

    // The title joins the kind, "n°", the number and the date in dd/MM/yyyy.
    const QString title = documentTitle(QStringLiteral("Ordine"), 12, QDate(2019, 9, 12));
    EXPECT_EQ(title, QStringLiteral("Ordine n° 12 del 12/09/2019"));
    // The date's slashes cannot stand in a file name.
    EXPECT_EQ(documentPdfName(title), QStringLiteral("Ordine n° 12 del 12-09-2019.pdf"));
}

TEST(OrderDocumentTexts, HeaderTexts)
{
    // Several values carry stray spaces, and the results below show that names and places are
    // trimmed. The map holds no cell, fax or e-mail, so those captions print with nothing after
    // them.
    HeaderValues h{{QStringLiteral("NOrd_Ditta"), 12},
                   {QStringLiteral("DataOrd"), QStringLiteral("2019-09-12")},
                   {QStringLiteral("Ditta"), QStringLiteral("Ditta Uno Spa ")},
                   {QStringLiteral("Ditta_Ind"), QStringLiteral("Via Emilia 1")},
                   {QStringLiteral("Ditta_Cap"), QStringLiteral("40100")},
                   {QStringLiteral("Ditta_Loc"), QStringLiteral(" Bologna ")},
                   {QStringLiteral("Ditta_Prov"), QStringLiteral("BO")},
                   {QStringLiteral("Ditta_Tel"), QStringLiteral("051 1")},
                   {QStringLiteral("Cli"), QStringLiteral(" Bar Centrale")},
                   {QStringLiteral("Cli_Cod"), QStringLiteral("C1")},
                   {QStringLiteral("Cli_Cap"), QStringLiteral("20100")},
                   {QStringLiteral("Cli_Loc"), QStringLiteral("Milano")},
                   {QStringLiteral("Cli_Prov"), QStringLiteral("MI")},
                   {QStringLiteral("Cli_Naz"), QStringLiteral("Italia")},
                   {QStringLiteral("Sc1Cli"), 10},
                   {QStringLiteral("Sc2Cli"), 5}};
    HeaderTexts t = headerTexts(h, false);
    EXPECT_EQ(t.numerazOrd, QStringLiteral("12 del 12/09/2019"));
    // Parts are joined with two spaces. The client version adds the nation and the short version
    // leaves it out, while the offer line puts the province in brackets.
    EXPECT_EQ(t.dittaCapLocProv, QStringLiteral("40100  Bologna  BO"));
    EXPECT_EQ(t.cliCapLocProv, QStringLiteral("20100  Milano  MI  Italia"));
    EXPECT_EQ(t.cliCapLocProvShort, QStringLiteral("20100  Milano  MI"));
    EXPECT_EQ(t.cliId, QStringLiteral("Bar Centrale"));
    EXPECT_EQ(t.scontoCliente, QStringLiteral("10+5"));
    // With no SubAgente key, the optional stays empty.
    EXPECT_FALSE(t.subAgente);
    EXPECT_EQ(t.dittaOfferta, QStringLiteral("Ditta Uno Spa - Via Emilia 1 40100  Bologna  (BO)"));
    EXPECT_EQ(t.dittaOffertaMail, QStringLiteral("Tel.: 051 1 - Cell.:  - Fax.:  - email.: "));

    // The client's code first: its code at the principal when it has one there, else its own.
    EXPECT_EQ(headerTexts(h, true).cliId, QStringLiteral("C1 Bar Centrale"));
    // Once present, CodCliDitta takes the place of Cli_Cod, trimmed of its trailing space.
    h.insert(QStringLiteral("CodCliDitta"), QStringLiteral("X1 "));
    h.insert(QStringLiteral("SubAgente"), QStringLiteral("Luigi Verdi "));
    t = headerTexts(h, true);
    EXPECT_EQ(t.cliId, QStringLiteral("X1 Bar Centrale"));
    EXPECT_EQ(t.subAgente.value_or(QString()), QStringLiteral("Luigi Verdi"));
}

TEST(OrderDocumentTexts, TotalsBlockOfTheExampleRow)
{
    // The row's 100 less its 10 of excise is 90, and the 10% client discount is 9,00, leaving
    // 81,00. The 2% financial discount on 81 is 1,62, and the excise of 10,00 is listed apart. The
    // 3 packs print as 3,00, and the trailing space of dScFin is gone from its caption.
    SummaryHeader header;
    header.sc1Cli = 10;
    header.pScFin = 2;
    header.dScFin = QStringLiteral("Sconto cassa ");
    const SummaryRow row{core::Money::fromInt(100), core::Money::fromInt(10), true, 3};
    SummaryTexts t = summaryTexts({row}, header);
    EXPECT_EQ(t.nettoOrdine, QStringLiteral("Netto Ordine : € 81,00"));
    EXPECT_EQ(t.scontoCl, QStringLiteral("Sc. Cliente (10%) : € 9,00"));
    EXPECT_EQ(t.totaleAccise, QStringLiteral("Totale Accise : € 10,00"));
    EXPECT_EQ(t.scFinanziario, QStringLiteral("Sconto cassa : € 1,62"));
    EXPECT_EQ(t.nColli, QStringLiteral("Tot. colli : 3,00"));

    // A net row takes no client discount, so neither does the financial discount's base.
    SummaryRow net = row;
    // With client discounts off, the client line is empty and the 2% is taken on 90, giving 1,80.
    net.clientDiscounts = false;
    t = summaryTexts({net}, header);
    EXPECT_EQ(t.scontoCl, QString());
    EXPECT_EQ(t.scFinanziario, QStringLiteral("Sconto cassa : € 1,80"));

    // Nothing to say: empty lines, "Netto Ordine" still there.
    t = summaryTexts({}, SummaryHeader{});
    EXPECT_EQ(t.nettoOrdine, QStringLiteral("Netto Ordine : € 0,00"));
    EXPECT_TRUE(t.scontoCl.isEmpty() && t.totaleAccise.isEmpty() && t.scFinanziario.isEmpty() && t.nColli.isEmpty());

    // The caption is kept as given, spaces included, and the amount prints with two decimals after
    // €.
    EXPECT_EQ(totalLine(QStringLiteral("Totale imponibile :  "), core::Money::fromDouble(89.38)), QStringLiteral("Totale imponibile :  € 89,38"));
    // A null or zero first argument gives no transport line whatever the amount. Otherwise 12.2
    // prints as 12,20.
    EXPECT_EQ(transportLine(QVariant(), 12.2), QString());
    EXPECT_EQ(transportLine(0, 12.2), QString());
    EXPECT_EQ(transportLine(3, 12.2), QStringLiteral("Trasporto IVA comp.:  € 12,20"));
}
