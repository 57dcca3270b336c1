// The labels window: selecting clients on its two pages, printing their labels (written as PDF and
// read back), exporting them to a workbook and their addresses to a text file, and the label settings.

#include "LabelFixture.h"
#include "common/PdfText.h"
#include "common/TestContext.h"
#include "core/IniFile.h"
#include "office/Config_EtichetteU.h"
#include "office/EtichetteU.h"
#include "office/PostaMultiplaU.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/DbGrid.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using office::TEtichette;
using platform::MessageAnswer;
using testing_support::asText;
using testing_support::TestContext;

namespace {

// Runs an external tool and returns only its standard output, decoded as UTF-8; standard error and
// the exit code are dropped, so a missing tool gives an empty string and the `contains` checks
// that use it fail.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Waits at most 30000 ms (30 s); output written before a timeout is still returned.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets a fresh context. The context is connected before the label clients are inserted,
// and the window is built only after both steps, on the context's data module.
struct LabelWindow {
    LabelWindow()
    {
        c.connected();
        addLabelClients(c.db());
        w = std::make_unique<TEtichette>(c.dm());
        // The window must be shown: Qt reports `isVisible()` as false for every widget of a window
        // that was never shown, and the tests check both group visibility and the window closing.
        w->show();
    }

    // Selects on the page and ticks every row.
    void selectAll(TEtichette::Page page)
    {
        // The page has to be set first, because the selection button and `grid()` act on the
        // current page.
        w->setCurrentPage(page);
        w->btn_SelClienti->click();
        w->toggleSelection(w->grid());
    }

    // Every call writes the current state of `Rep_Etichette` to the same file and overwrites it. A
    // failed write is reported through `EXPECT_TRUE`, but the path is still returned, so the
    // reading step that follows fails too.
    QString pdf()
    {
        const QString path = c.dataDir() + QStringLiteral("/etichette.pdf");
        const reports::OutputResult written = reports::writePdf(w->Rep_Etichette, path);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return path;
    }

    // `c` is declared before `w`, so members are destroyed in reverse order and the window goes
    // before the context it was built on.
    TestContext c;
    std::unique_ptr<TEtichette> w;
};

} // namespace

TEST(LabelWindow, PagesFollowTheEditionAndTheSelectionsOfEachPageStayApart)
{
    LabelWindow l;
    TEtichette& w = *l.w;
    EXPECT_EQ(w.currentPage(), TEtichette::Page::Orders);
    EXPECT_EQ(w.btn_StampaEtichette->text(), QStringLiteral("Stampa Etichette Clienti con Ordini nel periodo"));
    EXPECT_TRUE(w.Grp_Periodo->isVisible());
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    // The first zone entry is empty; choosing it again below (index 0) selects all four clients of
    // the master data.
    EXPECT_EQ(w.CB_Zona->itemText(0), QString());
    EXPECT_EQ(w.CB_Zona->itemText(3), QStringLiteral("Sud'Est"));

    // With an ordered value of 1000, the selection is refused with a message and the query is
    // never opened.
    w.OrdMaggioredi->setValue(1000);
    w.btn_SelClienti->click();
    EXPECT_EQ(l.c.fakes.messages.texts(), QStringList{QStringLiteral("Valori Ordinato non validi.")});
    EXPECT_FALSE(w.Qry_Etichette.isActive());
    w.OrdMaggioredi->setValue(0);
    // Back at 0 and restricted to the "Sud'Est" zone, the query finds one client.
    w.CB_Zona->setCurrentText(QStringLiteral("Sud'Est"));
    w.btn_SelClienti->click();
    EXPECT_EQ(w.Qry_Etichette.recordCount(), 1);

    // The master-data page hides the period group, and its selection button text changes.
    w.setCurrentPage(TEtichette::Page::MasterData);
    EXPECT_FALSE(w.Grp_Periodo->isVisible());
    EXPECT_EQ(w.btn_SelClienti->text(), QStringLiteral("Sel. Clienti in Anagrafica"));
    w.CB_Zona->setCurrentIndex(0);
    w.btn_SelClienti->click();
    EXPECT_EQ(w.Qry_Etich_Anag.recordCount(), 4);
    // The corner: all, then none; a click on a row's box adds that row alone.
    QAbstractButton* corner = w.Grid_Etich_Anag->findChild<QAbstractButton*>(QStringLiteral("Grid_Etich_Anag_Tutti"));
    ASSERT_NE(corner, nullptr);
    // Two clicks on the corner toggle all four rows on and then off. The orders grid stays empty
    // all along, which shows each page keeps its own selection.
    corner->click();
    EXPECT_EQ(w.Grid_Etich_Anag->selectedBookmarks().size(), 4);
    corner->click();
    EXPECT_TRUE(w.Grid_Etich_Anag->selectedBookmarks().isEmpty());
    EXPECT_TRUE(w.Grid_Etichette->selectedBookmarks().isEmpty());

    // Nothing selected: "select them now?" Yes stays, No closes the window.
    l.c.fakes.messages.shown.clear();
    // Answers are consumed one per question. The print button asks whether to select now, and Yes
    // leaves the window open; the export button asks the same question, and No closes it.
    l.c.fakes.messages.answers = {MessageAnswer::Yes};
    w.btn_StampaEtichette->click();
    EXPECT_EQ(l.c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Cliente selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_TRUE(w.isVisible());
    l.c.fakes.messages.answers = {MessageAnswer::No};
    w.btn_Export->click();
    EXPECT_FALSE(w.isVisible());

    // The visit-organizer edition has the master data's page only.
    l.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool11 = 'O'"));
    l.c.dm().TipoVEX = QStringLiteral("O");
    TEtichette organizer(l.c.dm());
    EXPECT_FALSE(organizer.PC_Etichette->isTabVisible(0));
    EXPECT_EQ(organizer.currentPage(), TEtichette::Page::MasterData);
    EXPECT_EQ(organizer.btn_Export->text(), QStringLiteral("Export Etichette Clienti in Anagrafica"));
}

// One label per contact, in the order of the ordered value, with the title of the moment; printed
// twice, each label has its title once. The PDF's paper is the sheet's.
TEST(LabelWindow, PrintsTheLabelsOfTheSelectedClients)
{
    LabelWindow l;
    TEtichette& w = *l.w;
    // Sorting by the ordered history decides the order of the labels across the first row.
    w.CB_Ordinamento->setCurrentText(QStringLiteral("Storico Ordinato"));
    l.selectAll(TEtichette::Page::Orders);
    // No to the confirmation leaves the window without a preview, so nothing was printed.
    l.c.fakes.messages.answers = {MessageAnswer::No};
    w.btn_StampaEtichette->click();
    EXPECT_EQ(l.c.fakes.messages.texts(), QStringList{QStringLiteral("Confermi la Stampa dei Clienti selezionati ?")});
    EXPECT_EQ(w.findChild<reports::ReportPreview*>(), nullptr);

    w.txt_Tit_Etichette->setText(QStringLiteral("Gentile Cliente"));
    // Each pass should give three records, not three more per print, and one title per label, even
    // though the button is pressed twice.
    for (int print = 0; print < 2; ++print) {
        w.btn_StampaEtichette->click();
        EXPECT_EQ(w.kbmEtichette.recordCount(), 3);
        const QStringList lines = testing_support::pdfLines(l.pdf());
        // The three labels stand side by side in the first row: pdftotext reads them across.
        EXPECT_EQ(asText(lines), asText({
                                     QStringLiteral("Gentile Cliente Gentile Cliente Gentile Cliente"),
                                     QStringLiteral("Bianchi Spa Rossi Srl Rossi Srl"),
                                     QStringLiteral("C.A. Anna Rossi C.A. Mario Rossi"),
                                     QStringLiteral("Rue de la Paix 3 Via Roma 1 Via Roma 1"),
                                     QStringLiteral("75002 Paris 20100 Milano (MI) 20100 Milano (MI)"),
                                     QStringLiteral("Francia Italia Italia"),
                                 }))
            << print;
    }
    EXPECT_NE(w.findChild<reports::ReportPreview*>(), nullptr);
    // With no settings file, the sheet is A4 (595 x 842 pt).
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {l.pdf()}).simplified().contains(QStringLiteral("Page size: 595 x 842 pts (A4)")));

    // A sheet of its own: 100 x 150 mm, one column.
    core::IniFile ini(l.c.dm().paths().file(QStringLiteral("ConfEtichette.ini")));
    ini.writeInteger(QStringLiteral("Pagina"), QStringLiteral("AltPagina"), 150);
    ini.writeInteger(QStringLiteral("Pagina"), QStringLiteral("LargPagina"), 100);
    ini.writeInteger(QStringLiteral("Colonne"), QStringLiteral("NColonne"), 1);
    // The file must be saved before the next `pdf()` call, or the old sheet would still be used.
    ASSERT_TRUE(ini.save());
    const QString info = run(QStringLiteral("pdfinfo"), {l.pdf()}).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages: 1"))) << info.toStdString();   // 4 rows of 37 mm
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 283 x 425 pts"))) << info.toStdString();
}

TEST(LabelWindow, ExportsTheWorkbookAndTheAddressList)
{
    LabelWindow l;
    TEtichette& w = *l.w;
    l.selectAll(TEtichette::Page::Orders);
    // The dialog returns a `.xls` name, but the test reads the `.xlsx` file beside it, expecting
    // the extension to be replaced.
    const QString book = l.c.dataDir() + QStringLiteral("/Export Clienti con Ordini nel periodo.xls");
    l.c.fakes.fileDialogs.saveResults = {book};
    w.btn_Export->click();
    EXPECT_EQ(l.c.fakes.messages.texts(), (QStringList{QStringLiteral("Confermi esportazione dei Clienti selezionati ?"),
                                                       QStringLiteral("Esportazione terminata.")}));
    const QString file = l.c.dataDir() + QStringLiteral("/Export Clienti con Ordini nel periodo.xlsx");
    // `unzip -p` prints the first worksheet's XML to standard output.
    const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString& strings = sheet;   // texts are written inline in their cells
    // Four rows are the header plus the three selected records; 13 cells in the header row means
    // 13 columns.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 4);
    EXPECT_EQ(sheet.section(QStringLiteral("<row "), 1, 1).count(QStringLiteral("<c ")), 13);
    // The ordered value 800 is stored as a numeric `<v>` cell, not as text.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>800</v>")));
    // Each text is accepted either HTML-escaped or raw, so the check does not depend on how the
    // writer escapes it.
    for (const char* text : {"RagioneSociale", "StoricoOrdinato", "cap_loc_prov", "Email", "Bianchi Spa", "Sud'Est",
                             "20100 Milano (MI)", "mario@rossi.it"})
        EXPECT_TRUE(strings.contains(QStringLiteral(">") + QString::fromUtf8(text).toHtmlEscaped() + QStringLiteral("<"))
                    || strings.contains(QStringLiteral(">") + QString::fromUtf8(text) + QStringLiteral("<")))
            << text;

    // The addresses: one line per selected row, empty for a row without one, CRLF, UTF-8.
    l.c.db().exec(QStringLiteral("UPDATE Rubrica SET Email = 'anna@rossì.it' WHERE Referente = 'Anna Rossi'"));
    l.selectAll(TEtichette::Page::Orders);
    l.c.fakes.messages.shown.clear();
    // The name is given without an extension, and the test expects `.txt` to be added.
    l.c.fakes.fileDialogs.saveResults = {l.c.dataDir() + QStringLiteral("/Indirizzi Mail")};
    w.ExportIndirizziMail->trigger();
    EXPECT_EQ(l.c.fakes.messages.texts(), (QStringList{QStringLiteral("Confermi esportazione indirizzi mail dei Clienti selezionati ?"),
                                                       QStringLiteral("Esportazione terminata.")}));
    QFile list(l.c.dataDir() + QStringLiteral("/Indirizzi Mail.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The first selected row has no address, so its line is empty; every line, the last included,
    // ends in CRLF.
    EXPECT_EQ(list.readAll(), QStringLiteral("\r\nanna@rossì.it\r\nmario@rossi.it\r\n").toUtf8());
}

// "Invio Mail" opens the mail window with the selected clients' addresses, the master data's first.
TEST(LabelWindow, MailGoesToTheSelectionOfBothPages)
{
    LabelWindow l;
    TEtichette& w = *l.w;
    w.InvioMail->trigger();
    // With nothing selected on either page, only a message appears and no modal window opens.
    EXPECT_EQ(l.c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Cliente selezionato.")});
    EXPECT_TRUE(l.c.fakes.windows.modal.empty());

    l.selectAll(TEtichette::Page::Orders);
    l.selectAll(TEtichette::Page::MasterData);
    QString blind;
    QString listed;
    // Stands in for the modal run: it reads the addresses the mail window received and returns
    // Rejected, so nothing is sent.
    l.c.fakes.windows.onModal = [&](QDialog& d) {
        auto& mail = dynamic_cast<office::TPostaMultipla&>(d);
        blind = mail.blindCopyText();
        listed = mail.memo_Elenco_Mail->toPlainText();
        return int(QDialog::Rejected);
    };
    w.InvioMail->trigger();
    EXPECT_EQ(l.c.fakes.windows.modalClasses(), QStringList{QStringLiteral("office::TPostaMultipla")});
    // Addresses are joined with commas in blind copy and with newlines in the list; the same
    // address appears twice because it came from two selected rows.
    EXPECT_EQ(blind, QStringLiteral("luca@neri.it,mario@rossi.it,mario@rossi.it"));
    EXPECT_EQ(listed, QStringLiteral("luca@neri.it\nmario@rossi.it\nmario@rossi.it"));
}

// The settings window shows the file's values, writes every key when it closes, and the next print
// follows them; "Margine Alto" is the top margin.
TEST(LabelWindow, SettingsWindowWritesTheFileTheLabelsFollow)
{
    LabelWindow l;
    const QString path = l.c.dm().paths().file(QStringLiteral("ConfEtichette.ini"));
    {
        // The dialog lives in its own block so it is destroyed before the file is read.
        office::TConfig_Etichette config(l.c.dm());
        // The defaults are a label height of 37, a top margin of 0.5 and the Arial font.
        EXPECT_EQ(config.Et_Alt->value(), 37);
        EXPECT_EQ(config.ET_MargAlto->value(), 0.5);
        EXPECT_EQ(config.CB_Font->currentText(), QStringLiteral("Arial"));
        config.ET_MargAlto->setValue(10);
        config.ET_MargBasso->setValue(5);
        config.ET_MargSX->setValue(7.5);
        config.ET_Colonne->setValue(2);
        // Rejecting the dialog still writes the file.
        config.reject();   // closing in any way writes
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The expected lines end in CRLF and use a decimal comma ("7,5"). Keys left untouched, such as
    // `NomeFont` and `Bordi`, are written too.
    for (const char* line : {"[Pagina]\r\n", "MargineAlto=10\r\n", "MargineBasso=5\r\n", "MargineSX=7,5\r\n", "NColonne=2\r\n",
                             "NomeFont=Arial\r\n", "Bordi=1\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;

    TEtichette& w = *l.w;
    l.selectAll(TEtichette::Page::MasterData);
    l.c.fakes.messages.answers = {MessageAnswer::Yes};
    w.btn_StampaEtichette->click();
    // With two columns and four master-data rows, the labels fit on one page; the first place
    // starts at the new 10 mm top margin and the 7.5 mm left margin.
    ASSERT_TRUE(w.Rep_Etichette.pages().pages.size() == 1);
    EXPECT_EQ(w.Rep_Etichette.sheet().columns, 2);
    EXPECT_EQ(w.Rep_Etichette.sheet().places.front().top(), 10);   // millimetres from the top
    EXPECT_EQ(w.Rep_Etichette.sheet().places.front().left(), 7.5);
}
