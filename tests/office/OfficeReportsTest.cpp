// Every printed list of the office windows, written as PDF from real rows and read back.

#include "common/PdfText.h"
#include "common/TestContext.h"
#include "masterdata/Ges_LookupU.h"
#include "office/OfficeLookups.h"
#include "office/RegisterDialogs.h"
#include "office/SelSpeseAgenteU.h"
#include "office/SelectionControls.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/DbLookupCombo.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using testing_support::asText;
using testing_support::pdfLines;
using testing_support::TestContext;

namespace {

// The three notes cover the list's edge cases: type 9 is missing from `TipoCostiSpese`, the second
// note has a NULL distance, and the third has 0 km.
struct NotesContext {
    NotesContext()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO TipoCostiSpese (IdTipoCosto, TipoCosto) VALUES (1, 'Carburante'), (2, 'Pranzi');"
            "INSERT INTO SogPertinenze (IdPertin, Pertinenze) VALUES (1, 'Ditta Alfa');"
            "INSERT INTO NotaSpese (DataSpesa, Intestatario, IdTipoCosto, DesCosto, ValSpesa, Deducib, Flg_Rimborsabile, "
            "Flg_Rimborsato, IdPertin, DataRimborso, Distanza, CostoKM, ExtraKM) VALUES "
            "('2019-03-15', 'Rossi', 1, 'Pieno autostrada', 200, 40, 'N', 'N', NULL, NULL, 120, 0.30, 0.05),"
            "('2019-03-20', 'Bianchi', 9, 'Pranzo cliente', 57.3, 0, 'S', 'S', 1, '2019-04-01', NULL, 0, 0),"
            "('2019-05-02', 'Rossi', 2, 'Cena', 1234.5, 50, 'N', 'N', NULL, NULL, 0, 0, 0)"));
    }

    // Writes to the same `lista.pdf` every time, overwriting the previous list.
    QString pdf(reports::Report& report)
    {
        const QString path = c.dataDir() + QStringLiteral("/lista.pdf");
        const reports::OutputResult written = reports::writePdf(report, path);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return path;
    }

    TestContext c;
};

} // namespace

// The expense list: title by kind, the deductible amount of each note, the glyphs of the two flags,
// an empty cost type where the type was deleted, and the sums.
TEST(OfficeReports, ExpenseList)
{
    NotesContext n;
    office::TSelSpeseAgente dialog(n.c.dm());
    QTest::mouseClick(dialog.Btn_Stampa, Qt::LeftButton);
    // No message should appear; if one does, the failure output shows every text joined with '|'.
    EXPECT_TRUE(n.c.fakes.messages.shown.empty()) << n.c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(dialog.findChild<reports::ReportPreview*>(), nullptr);
    // Worked sums: 200 × 40% = 80 and 1234.5 × 50% = 617.25. Amounts total 200 + 57.3 + 1234.5 =
    // 1491.80, and deductible amounts total 80 + 0 + 617.25 = 697.25.
    EXPECT_EQ(asText(pdfLines(n.pdf(dialog.Rep_Sel))),
              asText(QStringList{
                  QStringLiteral("Lista spese periodo dal 01/01/2019 al 31/12/2019"),
                  QStringLiteral("Data spesa Intestatario Tipo costo Descrizione costo Importo Ded% Imp. deduc. R Sog. di pertinenza spesa Rt Data Rt"),
                  QStringLiteral("15/03/2019 Rossi Carburante Pieno autostrada € 200,00 40,00 € 80,00 ☐ ☐"),
                  QStringLiteral("20/03/2019 Bianchi Pranzo cliente € 57,30 0,00 € 0,00 ☑ Ditta Alfa ☑ 01/04/2019"),
                  QStringLiteral("02/05/2019 Rossi Pranzi Cena € 1.234,50 50,00 € 617,25 ☐ ☐"),
                  QStringLiteral("Totali € 1.491,80 € 697,25"),
                  QStringLiteral("R = Rimborsabile Rt = Rimborsato"),
                  QStringLiteral("Pagina 1 di 1"),
              }));

    // Reimbursable only: the title says so and one note remains.
    dialog.RG_Rimborsabile->setIndex(2);
    // Index 2 of the reimbursable group leaves one note. `lines.mid(0,1) + lines.mid(2,2)` keeps
    // the title, skips the column heading, and takes that note and the totals.
    QTest::mouseClick(dialog.Btn_Stampa, Qt::LeftButton);
    const QStringList lines = pdfLines(n.pdf(dialog.Rep_Sel));
    EXPECT_EQ(asText(lines.mid(0, 1) + lines.mid(2, 2)),
              asText({QStringLiteral("Lista spese rimborsabili periodo dal 01/01/2019 al 31/12/2019"),
                      QStringLiteral("20/03/2019 Bianchi Pranzo cliente € 57,30 0,00 € 0,00 ☑ Ditta Alfa ☑ 01/04/2019"),
                      QStringLiteral("Totali € 57,30 € 0,00")}));
}

// The mileage list: kilometres times both rates, a note without distance listed with no amount, one
// with 0 km left out, and the sums of kilometres and amounts.
TEST(OfficeReports, MileageList)
{
    NotesContext n;
    office::TSelSpeseAgenteRim dialog(n.c.dm());
    QTest::mouseClick(dialog.Btn_Stampa, Qt::LeftButton);
    EXPECT_TRUE(n.c.fakes.messages.shown.empty()) << n.c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
    // Rossi's 15/03 row: 120 km × (0.30 + 0.05) = 42.00. The NULL-distance note is listed with no
    // km and no amount, and the 0 km note does not appear at all.
    EXPECT_EQ(asText(pdfLines(n.pdf(dialog.Rep_Sel))),
              asText(QStringList{
                  QStringLiteral("Lista rimborsi chilometrici periodo dal 01/01/2019 al 31/12/2019"),
                  QStringLiteral("Data spesa Intestatario Descrizione costo Percorso KM Costo x KM Extra x KM Imp. totale Sog. di pertinenza spesa Rt Data Rt"),
                  QStringLiteral("15/03/2019 Rossi Pieno autostrada 120,00 € 0,30 € 0,05 € 42,00 ☐"),
                  QStringLiteral("20/03/2019 Bianchi Pranzo cliente € 0,00 € 0,00 Ditta Alfa ☑ 01/04/2019"),
                  QStringLiteral("Totali 120,00 € 42,00"),
                  QStringLiteral("Rt = Rimborsato"),
                  QStringLiteral("Pagina 1 di 1"),
              }));

    // One holder, not reimbursed.
    dialog.CBIntestatari->setCurrentIndex(dialog.CBIntestatari->findText(QStringLiteral("Rossi")));
    // Choosing Rossi and index 1 (not reimbursed) still leaves Rossi's 0 km note out, so only one
    // row and the same totals remain.
    dialog.RG_Rimborsata->setIndex(1);
    QTest::mouseClick(dialog.Btn_Stampa, Qt::LeftButton);
    const QStringList lines = pdfLines(n.pdf(dialog.Rep_Sel));
    EXPECT_EQ(asText(lines.mid(0, 1) + lines.mid(2, 2)),
              asText({QStringLiteral("Lista rimborsi chilometrici non rimborsati periodo dal 01/01/2019 al 31/12/2019"),
                      QStringLiteral("15/03/2019 Rossi Pieno autostrada 120,00 € 0,30 € 0,05 € 42,00 ☐"),
                      QStringLiteral("Totali 120,00 € 42,00")}));
}

// The three look-up lists: title, the heading of their one column, the entries by name, the page.
TEST(OfficeReports, LookupLists)
{
    struct Case {
        const char* className;
        const char* rows;
        QStringList lines;
    };
    // Rows are inserted in reverse alphabetical order, so the expected lines check that the
    // entries are sorted by name.
    const std::vector<Case> cases{
        {"TGes_TipoCostiSpese", "INSERT INTO TipoCostiSpese (TipoCosto) VALUES ('Pranzi'), ('Carburante')",
         {QStringLiteral("Tabella Tipo Costo"), QStringLiteral("Costo"), QStringLiteral("Carburante"), QStringLiteral("Pranzi"),
          QStringLiteral("Pagina 1 di 1")}},
        {"TGes_TipoMetodoPagam", "INSERT INTO TipoModPagamento (ModPag) VALUES ('Contanti'), ('Carta aziendale')",
         {QStringLiteral("Tabella Metodi Pagamento"), QStringLiteral("Metodo pagamento"), QStringLiteral("Carta aziendale"),
          QStringLiteral("Contanti"), QStringLiteral("Pagina 1 di 1")}},
        {"TGes_SogPertinenti", "INSERT INTO SogPertinenze (Pertinenze) VALUES ('Ditta Beta'), ('Ditta Alfa')",
         {QStringLiteral("Soggetti di pertinenza della spesa"), QStringLiteral("Soggetto"), QStringLiteral("Ditta Alfa"),
          QStringLiteral("Ditta Beta"), QStringLiteral("Pagina 1 di 1")}},
    };
    // Each case gets a fresh context and database, and `SCOPED_TRACE` tags any failure with the
    // class name.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.className);
        TestContext c;
        c.connected();
        c.db().exec(QString::fromUtf8(k.rows));
        const masterdata::LookupTable* table = nullptr;
        // The table is looked up by class name; if none matches, the pointer stays null and the
        // `ASSERT_NE` ends the case.
        for (const masterdata::LookupTable& t : office::expenseLookupTables()) {
            if (t.className == QString::fromLatin1(k.className))
                table = &t;
        }
        ASSERT_NE(table, nullptr);
        masterdata::TGes_Lookup w(*table, c.dm());
        const QString path = c.dataDir() + QStringLiteral("/lista.pdf");
        // The list is written straight from the window's report, with no print click.
        ASSERT_TRUE(reports::writePdf(w.report(), path).ok);
        EXPECT_EQ(asText(pdfLines(path)), asText(k.lines));
    }
}

// The schedule of expiring documents: per client, the entry's data above its documents, a repeated
// description printed once, only the documents ending in the period.
TEST(OfficeReports, ExpirySchedule)
{
    TestContext c;
    c.connected();
    // Only documents ending in March 2019 qualify: the Polizza (ends 10/04) drops out. Clients
    // print by name, so Bianchi Spa comes before Rossi Srl, and Rossi's second "Contratto" prints
    // without its repeated description.
    c.db().execScript(QStringLiteral(
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (1, 'C1', 'Rossi Srl'), (2, 'C2', 'Bianchi Spa');"
        "INSERT INTO TestaRegDoc (IDDoc, IDCli, RifDoc, PratDoc, FaldDoc, DataReg) VALUES "
        "(1, 1, 'R-1', 'Mutuo', 'A', '2019-01-10'), (2, 2, 'R-2', 'Leasing', 'B', '2019-02-11');"
        "INSERT INTO RigheRegDoc (DesDoc, TipoDoc, DtInEf, DtFnEf, IDDoc) VALUES "
        "('Contratto', 'Contratti', '2019-01-10', '2019-03-10', 1), ('Contratto', 'Allegati', '2019-01-10', '2019-03-20', 1),"
        "('Polizza', 'Polizze', '2019-01-10', '2019-04-10', 1), ('Visura', 'Visure', '2019-02-11', '2019-03-05', 2);"));
    office::TSelDocumenti dialog(c.dm());
    dialog.DT_Ini->setDate(QDate(2019, 3, 1));
    dialog.DT_Fin->setDate(QDate(2019, 3, 31));
    QTest::mouseClick(dialog.Btn_Stampa, Qt::LeftButton);
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
    const QString path = c.dataDir() + QStringLiteral("/scadenzario.pdf");
    // The schedule goes to its own `scadenzario.pdf`, not to the shared list file.
    ASSERT_TRUE(reports::writePdf(dialog.Rep_QrySelDoc, path).ok);
    EXPECT_EQ(asText(pdfLines(path)),
              asText(QStringList{
                  QStringLiteral("Scadenzario Documenti dal 01/03/2019 al 31/03/2019"),
                  QStringLiteral("Bianchi Spa"),
                  QStringLiteral("Data Reg.: 11/02/2019 Faldone : B Pratica : Leasing Rif. N° : R-2"),
                  QStringLiteral("Documento Tipo Documento Inizio Effic. Fine Effic."),
                  QStringLiteral("Visura Visure 11/02/2019 05/03/2019"),
                  QStringLiteral("Rossi Srl"),
                  QStringLiteral("Data Reg.: 10/01/2019 Faldone : A Pratica : Mutuo Rif. N° : R-1"),
                  QStringLiteral("Documento Tipo Documento Inizio Effic. Fine Effic."),
                  QStringLiteral("Contratto Contratti 10/01/2019 10/03/2019"),
                  QStringLiteral("Allegati 10/01/2019 20/03/2019"),
                  QStringLiteral("Pagina 1 di 1"),
              }));
}
