/*
 * Drives a report's outputs (e-mail, printing, the preview window and PDF writing) against the
 * FakePlatform, and checks the results by reading the files back. The fixture fills a dataset of
 * 120 rows and lays out a title, a detail line per row, a summary total and a page-number footer.
 * Its beforePrint handler counts preparations and sets the title text and e-mail, while the e-mail
 * handlers count sends and record each result. Tests assert on these counters, on what the fakes
 * recorded, and on the PDF text and page count from pdftotext and pdfinfo.
 */
#include "ReadBack.h"
#include "common/FakePlatform.h"
#include "common/FileSizeLimit.h"
#include "db/Dataset.h"
#include "reports/PageStrip.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "platform/WindowFit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

using reports::Report;

namespace {

// An order document as a window declares it: handlers compose texts, set the e-mail and count sends.
class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dataset must be open before rows are appended; each append, setValue, post cycle
        // stores one row, so CostoArt runs 1.5, 3.0 … 180.0 for i = 1 … 120.
        rows.open();
        for (int i = 1; i <= 120; ++i) {
            rows.append();
            rows.field(QStringLiteral("CodArt")).setValue(QStringLiteral("ART%1").arg(i));
            rows.field(QStringLiteral("CostoArt")).setValue(i * 1.5);
            rows.post();
        }
        report.setData(&rows);
        report.title.height = 30;
        report.title.label(QStringLiteral("NumerazOrd"), {0, 0, 300, 20}, {}).bold();
        report.detail.height = 14;
        report.detail.field({}, {0, 0, 100, 14}, QStringLiteral("CodArt"));
        report.summary.height = 20;
        report.summary.sum(QStringLiteral("TotOrdine"), {300, 0, 150, 16}, QStringLiteral("CostoArt"));
        report.pageFooter.height = 16;
        // The preview test counts "Pagina " in the saved PDF, one per page, relying on this
        // footer.
        report.pageFooter.pageNumber({0, 0, report.contentWidth(), 14});
        // Runs each time the report is prepared: tests read prepared to count preparations, and
        // the e-mail settings written here replace any earlier change, as the subject check in the
        // first test shows.
        report.beforePrint = [this] {
            ++prepared;
            report.element(QStringLiteral("NumerazOrd")).text = QStringLiteral("Ordine n° 12 del 12/09/2019");
            report.email = {{QStringLiteral("ditta@example.com"), QString()}, QStringLiteral("Ordine n° 12"),
                            QStringLiteral("In allegato l'ordine.")};
        };
        report.beforeEmail = [this] { ++counter; };
        // afterEmail sets counter back to zero, so a counter of 0 after a send shows this handler
        // ran after beforeEmail incremented it.
        report.afterEmail = [this](const platform::MailResult& result) {
            afterResults.push_back(result.ok);
            counter = 0;
        };
    }

    FakePlatform fakes;
    db::Dataset rows{{db::makeField(QStringLiteral("CodArt"), db::FieldType::Text, 20),
                      db::makeField(QStringLiteral("CostoArt"), db::FieldType::Currency)}};
    Report report{QStringLiteral("Ordine n° 12/A")};
    int prepared = 0;
    int counter = 0;
    std::vector<bool> afterResults;
    // Holds output files for the test; the directory is removed with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportOutputTest, EmailHandsOnePdfToTheMailClientAndRemovesIt)
{
    report.prepare();   // the settings a window's preview would show
    report.email.subject = QStringLiteral("CONFERMA Ordine n° 12");   // changed by a handler before sending

    // The mail fake records each message handed to it in sent and answers with its configured
    // result.
    const platform::MailResult sent = reports::emailReport(report, fakes.mail);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    ASSERT_EQ(fakes.mail.sent.size(), 1u);
    const platform::MailMessage& message = fakes.mail.sent.front();
    EXPECT_EQ(message.to, QStringList{QStringLiteral("ditta@example.com")});   // empty addresses dropped
    EXPECT_EQ(message.subject, QStringLiteral("CONFERMA Ordine n° 12"));      // as it stood when sending
    ASSERT_EQ(message.attachments.size(), 1);
    // The slash in the report name "Ordine n° 12/A" becomes a hyphen in the attachment name, since
    // a slash cannot appear in a file name.
    EXPECT_EQ(QFileInfo(message.attachments.front()).fileName(), QStringLiteral("Ordine n° 12-A.pdf"));
    // The temporary PDF is gone once emailReport returns; only its path survives in the recorded
    // message.
    EXPECT_FALSE(QFileInfo::exists(message.attachments.front()));
    EXPECT_EQ(prepared, 2);   // the send prepares the report again
    EXPECT_EQ(afterResults, std::vector<bool>{true});
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(report.email.subject, QStringLiteral("Ordine n° 12"));   // reset by that preparation
}

TEST_F(ReportOutputTest, AFailedSendIsReportedAndStillCleansUp)
{
    // Setting result makes the next send fail with this text, to check that cleanup and the
    // afterEmail handler do not depend on success.
    fakes.mail.result = {false, QStringLiteral("Nessun programma di posta disponibile.")};
    const platform::MailResult sent = reports::emailReport(report, fakes.mail);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(afterResults, std::vector<bool>{false});   // the after-e-mail handler still runs
    EXPECT_EQ(counter, 0);
    ASSERT_EQ(fakes.mail.sent.size(), 1u);
    // Even on failure the message was handed over once and its attachment removed afterwards.
    EXPECT_FALSE(QFileInfo::exists(fakes.mail.sent.front().attachments.front()));
}

TEST_F(ReportOutputTest, PrintDialogCancelledOrAcceptedIsToldToTheCaller)
{
    std::vector<bool> dialogAccepted;
    QStringList completedOn;
    report.onPrintDialogClose = [&](const platform::PrintChoice& choice) { dialogAccepted.push_back(choice.accepted); };
    report.onPrintingComplete = [&](const QString& printer) { completedOn << printer; };

    // The printer writes to a PDF file in the temporary directory, so the printed output can be
    // read back with pdfinfo and pdftotext.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("stampa.pdf")));

    // With accept left false the dialog is refused: nothing is prepared (prepared stays 0) and no
    // file is written, yet onPrintDialogClose still reports the choice.
    const reports::PrintResult cancelled = reports::print(report, fakes.printing, printer, nullptr);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.printed);
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(QFileInfo::exists(printer.outputFileName()));

    // Accepting makes the second call prepare and print; the dialog handler has then seen both
    // choices in order, and onPrintingComplete fires once with the printer name.
    fakes.printing.accept = true;
    const reports::PrintResult printed = reports::print(report, fakes.printing, printer, nullptr);
    EXPECT_TRUE(printed.printed);
    EXPECT_EQ(printed.printerName, QStringLiteral("Stampante di prova"));
    EXPECT_EQ(dialogAccepted, (std::vector<bool>{false, true}));
    EXPECT_EQ(completedOn, QStringList{QStringLiteral("Stampante di prova")});
    // The printed PDF must have as many pages as the report computed and contain the title text
    // that beforePrint set.
    EXPECT_EQ(reports_test::pdfPageCount(printer.outputFileName()), report.pageCount());
    EXPECT_TRUE(reports_test::pdfText(printer.outputFileName()).contains(QStringLiteral("Ordine n° 12 del 12/09/2019")));
}

TEST_F(ReportOutputTest, PreviewIsMaximisedModelessAndDrivesTheOutputs)
{
    QWidget owner;
    bool closed = false;
    report.onPreviewClose = [&] { closed = true; };
    // The window layer records the class name of each modeless window it opens, which the next
    // line checks.
    reports::ReportPreview* preview = reports::showPreview(report, fakes.layers(), &owner);
    ASSERT_EQ(fakes.windows.modelessClasses(), QStringList{QStringLiteral("reports::ReportPreview")});
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview->shownPages(), 3);
    reports::PageStrip* strip = preview->pageStrip();
    // pageSize is in device pixels; scaling by 72 / logicalDpiX turns it into points, so at 100 %
    // an A4 page measures about 595 points wide.
    EXPECT_NEAR(strip->pageSize().width() * 72.0 / strip->logicalDpiX(), 595, 1);   // 100 %
    preview->show();
    QCoreApplication::processEvents();
    // Grabs the first page's rectangle from the viewport and counts dark pixels on every second
    // row and column; more than 50 shows text was painted rather than a blank page.
    const QImage shown = strip->viewport()->grab(strip->pageRect(0)).toImage();
    int inked = 0;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2)
            inked += qGray(shown.pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, 50);   // the page shows its texts

    // Saving as PDF: the dialog proposes a PDF; a name without suffix gets ".pdf".
    fakes.fileDialogs.saveResults = {dir.filePath(QStringLiteral("copia"))};
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_SalvaPdf")), Qt::LeftButton);
    EXPECT_EQ(fakes.fileDialogs.captions, QStringList{QStringLiteral("Salva PDF")});
    // Three "Pagina " footers show all three pages of the report reached the saved file.
    EXPECT_EQ(reports_test::pdfText(dir.filePath(QStringLiteral("copia.pdf"))).count(QStringLiteral("Pagina ")), 3);

    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_Stampa")), Qt::LeftButton);
    EXPECT_EQ(fakes.printing.dialogsShown, 1);

    auto* email = preview->findChild<QPushButton*>(QStringLiteral("btn_Email"));
    ASSERT_FALSE(email->isHidden());
    QTest::mouseClick(email, Qt::LeftButton);
    EXPECT_EQ(fakes.mail.sent.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown.empty());

    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_Chiudi")), Qt::LeftButton);
    EXPECT_TRUE(closed);
}

// The preview takes the whole screen, opens at a zoom that shows a page's width, zooms, turns pages and
// closes with Esc.
TEST_F(ReportOutputTest, PreviewTakesTheScreenZoomsTurnsPagesAndClosesWithEsc)
{
    QWidget owner;
    bool closed = false;
    report.onPreviewClose = [&] { closed = true; };
    // A QPointer lets the test see the preview destroyed after Esc closes it.
    QPointer<reports::ReportPreview> preview = reports::showPreview(report, fakes.layers(), &owner);
    ASSERT_NE(preview, nullptr);
    const QRect screen = platform::availableArea(&owner);
    EXPECT_EQ(preview->geometry(), screen.marginsRemoved(platform::estimatedFrame()));
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    preview->show();
    QCoreApplication::processEvents();

    reports::PageStrip* strip = preview->pageStrip();
    QWidget* viewport = strip->viewport();
    EXPECT_LE(preview->zoom(), 100);
    EXPECT_LE(strip->pageSize().width(), viewport->width());   // a whole page width in view, nothing to scroll sideways

    const int readable = preview->zoom();
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_Ingrandisci")), Qt::LeftButton);
    EXPECT_GT(preview->zoom(), readable);
    // The zoom label follows the zoom value, written as "<n> %".
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("lbl_Zoom"))->text(), QStringLiteral("%1 %").arg(preview->zoom()));
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_PaginaIntera")), Qt::LeftButton);
    EXPECT_LE(strip->pageSize().height(), viewport->height());

    // Page by page: the last, back one with PagSu, the first.
    auto* number = preview->findChild<QSpinBox*>(QStringLiteral("sp_Pagina"));
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("lbl_Pagine"))->text(), QStringLiteral("di 3"));
    preview->setZoom(200);   // one page taller than the window: each page has its own place to scroll to
    QCoreApplication::processEvents();
    // currentPage is zero-based while the spin box shows one-based numbers: the last of three
    // pages is index 2 and number 3.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_UltimaPagina")), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(number->value(), 3);
    // PageUp moves back one page, from index 2 to 1.
    QTest::keyClick(preview.data(), Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), 1);
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_PrimaPagina")), Qt::LeftButton);
    EXPECT_EQ(number->value(), 1);

    QTest::keyClick(preview.data(), Qt::Key_Escape);
    EXPECT_TRUE(closed);
    // Delivering deferred deletions destroys the closed preview, which nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
}

TEST_F(ReportOutputTest, DataBeingEditedAreNeitherPrintedNorSaved)
{
    // Leaves the first row in edit mode with an unposted change, the state every output must
    // refuse.
    rows.first();
    rows.edit();
    rows.field(QStringLiteral("CodArt")).setValue(QStringLiteral("NON CONFERMATO"));

    const reports::OutputResult pdf = reports::writePdf(report, dir.filePath(QStringLiteral("no.pdf")));
    EXPECT_FALSE(pdf.ok);
    EXPECT_EQ(pdf.error, QStringLiteral("Terminare prima le modifiche."));
    QWidget owner;
    // The preview is refused with a null pointer, the same message is shown to the user, and no
    // modeless window opens.
    EXPECT_EQ(reports::showPreview(report, fakes.layers(), &owner), nullptr);
    EXPECT_EQ(fakes.messages.texts(), QStringList{QStringLiteral("Terminare prima le modifiche.")});
    EXPECT_TRUE(fakes.windows.modeless.empty());
    EXPECT_FALSE(reports::emailReport(report, fakes.mail).ok);
    EXPECT_TRUE(fakes.mail.sent.empty());

    EXPECT_TRUE(rows.isEditing());   // the edit is still the user's to confirm or cancel
    // Cancelling restores the stored value, showing no output posted the edit.
    rows.cancel();
    EXPECT_EQ(rows.field(QStringLiteral("CodArt")).asString(), QStringLiteral("ART1"));
}

// A disk that fills up while the PDF is written: a failure with the reason, and the older file of that
// name stays as it was, with nothing of the new one left beside it.
TEST_F(ReportOutputTest, AFullDiskKeepsTheOlderPdf)
{
    const QString path = dir.filePath(QStringLiteral("Ordine.pdf"));
    {
        // An older file of the same name whose content must survive the failed write.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("PDF precedente");
    }
    reports::OutputResult result;
    {
        // FileSizeLimit caps file size at 2048 bytes while in scope, making the PDF write fail
        // partway; the braces lift the limit before the old file is read back.
        const testing_support::FileSizeLimit fullDisk(2048);
        result = reports::writePdf(report, path);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("Impossibile scrivere il file PDF \"%1\": il file ha raggiunto la dimensione massima che il "
                                           "disco ammette.").arg(QDir::toNativeSeparators(path)))
        << result.error.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("PDF precedente"));
    // Only Ordine.pdf matches Ordine*, so no partial or temporary file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Ordine*")}, QDir::Files), QStringList{QStringLiteral("Ordine.pdf")});
}
