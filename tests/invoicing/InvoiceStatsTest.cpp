/*
 * Checks the monthly invoice statistics, the order of their option checks and the per-principal
 * turnover report against the 2019 documents of SearchStatsFixture. invoiceStats reads the
 * database under an InvoiceStatsOptions and returns the months plus a total. invoiceStatsTitle
 * builds the heading lines from the options and a total passed in. InvoiceStatsReport opens on the
 * same options and is written to a PDF, whose text lines are then searched.
 */
#include "SearchStatsFixture.h"
#include "common/PdfText.h"
#include "core/Format.h"
#include "db/Database.h"
#include "invoicing/stats/InvoiceStats.h"
#include "invoicing/stats/InvoiceStatsReport.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::SearchStatsFixture;

namespace {

// Only the period is set here; each test copies these options and narrows them.
InvoiceStatsOptions year2019()
{
    InvoiceStatsOptions o;
    o.start = QDate(2019, 1, 1);
    o.end = QDate(2019, 12, 31);
    return o;
}

// One line per month (name, month number, taxable and VAT as currency), so a whole result compares
// as a single list.
QStringList months(const InvoiceStats& s)
{
    QStringList lines;
    for (const MonthlyInvoiceTotal& m : s.months)
        lines << m.mese + QLatin1Char(' ') + m.numMese.toString() + QLatin1Char(' ') + core::fmt::currency(m.fatMensile) + QLatin1Char(' ')
                     + core::fmt::currency(m.ivaMensile);
    return lines;
}

} // namespace

// A credit note of 100 beside an invoice of 300 in March leaves a March of 200 with its VAT; the
// competence year and the principal narrow the documents; a period without documents has no month.
TEST(InvoiceStats, MonthlyTaxableAndVatSignedByDocumentType)
{
    SearchStatsFixture f;
    InvoiceStatsOptions o = year2019();
    const InvoiceStats all = invoiceStats(f.c.db(), o);
    // March nets the "F" invoice against the "N" credit note: 300 - 100 = 200 taxable and 66 - 22
    // = 44 VAT. June is the two rows of 50. IdFatt 4 has no rows and adds nothing.
    EXPECT_EQ(months(all), QStringList({"Gen-19 1 € 40.000,00 € 8.800,00", "Mar-19 3 € 200,00 € 44,00", "Giu-19 6 € 100,00 € 22,00"}));
    // 40 000 + 200 + 100.
    EXPECT_EQ(all.total(), core::Money::fromInt(40300));

    o.byYear = true;
    o.year = 2018;
    // Competence year 2018 keeps only Beta's June documents, still within the 2019 period.
    EXPECT_EQ(months(invoiceStats(f.c.db(), o)), QStringList({"Giu-19 6 € 100,00 € 22,00"}));
    o.byYear = false;
    o.singlePrincipal = true;
    o.idMand = 101;
    o.principalName = QStringLiteral("Alfa Spa");
    // Principal 101 drops Beta's June.
    EXPECT_EQ(months(invoiceStats(f.c.db(), o)), QStringList({"Gen-19 1 € 40.000,00 € 8.800,00", "Mar-19 3 € 200,00 € 44,00"}));
    // The total is taken from the caller, not recomputed; a single principal puts its "Ditta" line
    // first.
    EXPECT_EQ(invoiceStatsTitle(o, core::Money::fromInt(40200)),
              QStringList({"Ditta : Alfa Spa", "Periodo : 01/01/2019 - 31/12/2019 Tot. fatturato : € 40.200,00"}));

    InvoiceStatsOptions empty = year2019();
    empty.start = QDate(2017, 1, 1);
    empty.end = QDate(2017, 12, 31);
    const InvoiceStats none = invoiceStats(f.c.db(), empty);
    EXPECT_TRUE(none.months.empty());
    EXPECT_TRUE(none.total().isZero());
    // Without a principal the title is the period line alone.
    EXPECT_EQ(invoiceStatsTitle(empty, none.total()), QStringList({"Periodo : 01/01/2017 - 31/12/2017 Tot. fatturato : € 0,00"}));
    // Distinct competence years, newest first.
    EXPECT_EQ(competenceYears(f.c.db()), QList<int>({2019, 2018}));
}

TEST(InvoiceStats, ChecksPeriodPrincipalAndYearInThatOrder)
{
    InvoiceStatsOptions o = year2019();
    o.start = QDate(2020, 1, 1);
    o.singlePrincipal = true;
    o.byYear = true;
    // Three faults are present at once; the period (start after end) is reported first.
    EXPECT_EQ(o.refusal(), QStringLiteral("Periodo selezionato non valido."));
    o.start = QDate(2019, 1, 1);
    EXPECT_EQ(o.refusal(), QStringLiteral("Nessuna ditta selezionata."));
    o.idMand = 101;
    EXPECT_EQ(o.refusal(), QStringLiteral("Nessun anno di competenza selezionato."));
    o.year = 2019;
    EXPECT_EQ(o.refusal(), QString());
}

// Per principal and month the four amounts, a credit note's contribution and withholding subtracted
// like its taxable (March: 200,00 / 44,00 / 17,00 / 23,00), two equal contributions of one day both
// counted, the principal's and the grand totals; read back from the PDF.
TEST(InvoiceStats, ReportPerPrincipalWithTotals)
{
    SearchStatsFixture f;
    // The agent's fax is set so that the footer line below can show it.
    f.c.db().exec(QStringLiteral("UPDATE Rivova SET FaxAgente = '051 654321'"));
    InvoiceStatsReport report(f.c.db());
    ASSERT_TRUE(report.open(year2019()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fatturato.pdf"));
    ASSERT_TRUE(reports::writePdf(report.Rep_Qry_FAttOrd_Report, path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    // March's Enasarco is 25,50 - 8,50 = 17,00 and its withholding 34,50 - 11,50 = 23,00. June's
    // 8,50 is the two equal rows of 4,25, both counted.
    const QStringList expected = {
        "Fatturato e Conteggio IVA nel periodo : 01/01/2019 - 31/12/2019",
        "Alfa Spa",
        "Mese Fatturato IVA ENASARCO RIT. ACCONTO",
        "Gen-19 € 40.000,00 € 8.800,00 € 3.400,00 € 0,00",
        "Mar-19 € 200,00 € 44,00 € 17,00 € 23,00",
        "TOT. Ditta € 40.200,00 € 8.844,00 € 3.417,00 € 23,00",
        "Beta Srl",
        "Giu-19 € 100,00 € 22,00 € 8,50 € 0,00",
        "TOT. Ditta € 100,00 € 22,00 € 8,50 € 0,00",
        "TOT. GENERALE € 40.300,00 € 8.866,00 € 3.425,50 € 23,00",
        "Mario Bianchi",
        "Tel./Fax. 051 123456 / 051 654321 - e-mail : mario@example.it Pagina 1 di 1",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << testing_support::asText(lines);

    InvoiceStatsOptions empty = year2019();
    empty.end = QDate(2019, 1, 14);
    // No document falls between 1 and 14 January (IdFatt 1 is dated the 15th), so open fails.
    EXPECT_FALSE(report.open(empty));
}
