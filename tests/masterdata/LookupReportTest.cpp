/*
 * Checks the printed list of a look-up window in two ways. Each case of the first test seeds its
 * table by a script, builds a TGes_Lookup from the registry entry of its class name and writes the
 * window's report to a PDF in the test's data directory. It then compares the text lines read back
 * from that PDF. The second test clicks the print button and expects a one-page preview child with
 * no message shown.
 */
#include "common/PdfText.h"
#include "common/TestContext.h"
#include "masterdata/Ges_LookupU.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::pdfLines;

// The list of a table as its PDF reads: title, headings of the printed fields, the rows in the
// window's order with numbers in the Italian format, the page number.
TEST(LookupReport, ListsTheRowsWithThePrintedFields)
{
    struct Case {
        const char* className;
        const char* rows;
        QStringList lines;
    };
    // The VAT script deletes two rates and sets 10 to 1234.5, so the remaining rows print by value
    // with the changed row last, as "1.234,50". The banks are inserted Zeta then Alfa but print
    // Alfa first, and the row without an IBAN prints two fields.
    const std::vector<Case> cases{
        {"TAliquoteIVA", "DELETE FROM TabIva WHERE Valore IN (4, 5); UPDATE TabIva SET Valore = 1234.5 WHERE Valore = 10",
         {QStringLiteral("Tabella aliquote IVA"), QStringLiteral("Descrizione Valore"), QStringLiteral("Esente IVA 0,00"),
          QStringLiteral("IVA 22% 22,00"), QStringLiteral("IVA 10% 1.234,50"), QStringLiteral("Pagina 1 di 1")}},
        {"TGes_Banche",
         "INSERT INTO Banche (Banca, Agenzia, IBAN) VALUES ('Banca Zeta', 'Filiale di Como', 'IT60X0542811101000000123456');"
         "INSERT INTO Banche (Banca, Agenzia) VALUES ('Banca Alfa', 'Sede')",
         {QStringLiteral("Elenco Banche"), QStringLiteral("Banca Agenzia IBAN"), QStringLiteral("Banca Alfa Sede"),
          QStringLiteral("Banca Zeta Filiale di Como IT60X0542811101000000123456"), QStringLiteral("Pagina 1 di 1")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.className);
        // A new context per case, so the rows one case adds or deletes never reach the next.
        testing_support::TestContext c;
        c.connected();
        c.db().execScript(QString::fromUtf8(k.rows));
        masterdata::TGes_Lookup w(*masterdata::findLookupTable(QString::fromUtf8(k.className)), c.dm());
        const QString path = c.dataDir() + QStringLiteral("/lista.pdf");
        // ASSERT, so a failed write ends the case before an absent file is read.
        ASSERT_TRUE(reports::writePdf(w.report(), path).ok);
        EXPECT_EQ(pdfLines(path), k.lines);
    }
}

TEST(LookupReport, GestioneStampeOpensThePreview)
{
    testing_support::TestContext c;
    c.connected();
    masterdata::TGes_Lookup w(*masterdata::findLookupTable(QStringLiteral("TColori")), c.dm());
    QTest::mouseClick(w.BTNStampa, Qt::LeftButton);
    auto* preview = w.findChild<reports::ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->shownPages(), 1);
    EXPECT_TRUE(c.fakes.messages.shown.empty());
}
