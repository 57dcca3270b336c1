/*
 * Sends a Document to a PDF file or a printer, and a Report by e-mail. Each output first prepares
 * the document unless its OutputPass says the pages are laid out already, then paintAll paints the
 * pages in order on a paged device, asking pass.step before each one. The three-way Painted result
 * lets each caller tell a stop by the user from a device that failed. Failures come back as
 * Italian text in the result structs: only a db::Error thrown while preparing is caught and turned
 * into text.
 */
#include "reports/ReportOutput.h"

#include "core/SystemError.h"
#include "core/WholeFile.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "platform/MailClient.h"
#include "platform/Printing.h"
#include "reports/Document.h"
#include "reports/Report.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

namespace reports {

namespace {

enum class Painted { Whole, Stopped, Failed };

// The step is asked before every page, the first included, with its 0-based index; newPage is
// called only between pages, so no blank page trails. With no pages the loop does nothing and the
// result rests on painter.end() alone.
Painted paintAll(Document& document, QPagedPaintDevice& device, const PageStep& step)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Painted::Failed;
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (step && !step(i, pages)) {
            painter.end();
            return Painted::Stopped;
        }
        if (i > 0)
            device.newPage();
        document.paintPage(painter, i);
    }
    return painter.end() ? Painted::Whole : Painted::Failed;
}

// A prepared pass skips preparation entirely and reports no failure.
std::optional<QString> prepareUnlessPrepared(Document& document, const OutputPass& pass)
{
    return pass.prepared ? std::nullopt : prepareFailure(document);
}

} // namespace

// Only db::Error is caught; anything else a preparation throws reaches the caller.
std::optional<QString> prepareFailure(Document& document)
{
    try {
        document.prepare();
    } catch (const db::Error& e) {
        return db::describeError(e).message;
    }
    return std::nullopt;
}

OutputResult writePdf(Document& document, const QString& path, const OutputPass& pass)
{
    // Why the file was not written: the file's own failure, else what its folder shows.
    const auto failure = [&path](const core::WholeFile* file) -> QString {
        core::WriteResult said = file ? file->result() : core::WriteResult{};
        // A missing file, or one whose own result claims success, still yields a failure: its
        // cause is then looked up from the path.
        if (said.ok)
            said = {false, path, core::fileWriteCause(path), {}};
        return said.message(QStringLiteral("PDF"));
    };
    // An empty path fails before the document is prepared or any file is opened.
    if (path.isEmpty())
        return {false, false, failure(nullptr)};
    if (const auto reason = prepareUnlessPrepared(document, pass))
        return {false, false, *reason};
    core::WholeFile file(path);
    if (!file.open())
        return {false, false, failure(&file)};
    // The writer lives in its own scope, so it is gone before the file is finished and committed.
    Painted painted = Painted::Failed;
    {
        QPdfWriter writer(&file.device());
        writer.setPageLayout(document.pageLayout());
        writer.setResolution(600);
        writer.setTitle(document.documentName());
        writer.setCreator(QStringLiteral("Corvalto"));
        painted = paintAll(document, writer, pass.step);
    }
    if (painted == Painted::Stopped)
        return {false, true, {}};   // never finished: the file leaves no trace
    // A file that is still empty counts as a failure even when every page was painted.
    const bool whole = painted == Painted::Whole && file.device().size() > 0;
    // The checks short-circuit in order: a failed finish, an incomplete painting or a failed
    // commit each yields the failure message, and commit runs only after the first two have
    // passed.
    if (!file.finish() || !whole || !file.commit())
        return {false, false, failure(&file)};
    return {true, false, {}};
}

// The layout and name are set before the dialog so that it shows the document's paper; the
// document hears of the dialog's outcome even when it was cancelled, and a cancelled result still
// carries the printer name the dialog gave.
PrintResult print(Document& document, platform::Printing& printing, QPrinter& printer, QWidget* parent,
                  const OutputPass& pass)
{
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(document.documentName());
    const platform::PrintChoice choice = printing.choosePrinter(parent, printer);
    document.printDialogClosed(choice);
    PrintResult result;
    result.printerName = choice.printerName;
    if (!choice.accepted) {
        result.cancelled = true;
        return result;
    }
    return printOn(document, printer, choice.printerName, pass);
}

// When the pass is not prepared, preparation runs here, after any dialog, and the layout is set on
// the printer again afterwards.
PrintResult printOn(Document& document, QPrinter& printer, const QString& printerName, const OutputPass& pass)
{
    PrintResult result;
    result.printerName = printerName;
    if (const auto reason = prepareUnlessPrepared(document, pass)) {
        result.error = *reason;
        return result;
    }
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());   // as prepared: a document may read its paper then
    printer.setDocName(document.documentName());
    const Painted painted = paintAll(document, printer, pass.step);
    // A stopped output aborts the print job rather than ending it, so the pages painted so far are
    // not printed.
    if (painted == Painted::Stopped) {
        printer.abort();
        result.cancelled = true;
        return result;
    }
    if (painted == Painted::Failed) {
        result.error = QStringLiteral("Impossibile stampare sulla stampante \"%1\".").arg(result.printerName);
        return result;
    }
    result.printed = true;
    document.printingCompleted(result.printerName);
    return result;
}

QString fileNameFor(const QString& documentName)
{
    QString name;
    for (const QChar c : documentName) {
        const bool unsafe = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        name += unsafe ? QChar(u'-') : c;
    }
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Documento") : name;
}

// Blank recipients are skipped and the others are trimmed; writePdf is called with the default
// pass, so the report is prepared again. The attachment is removed whether or not the write or the
// send succeeded, and afterEmail runs even when the temporary folder could not be created.
platform::MailResult emailReport(Report& report, platform::MailClient& mail)
{
    if (report.beforeEmail)
        report.beforeEmail();

    platform::MailMessage message;
    for (const QString& address : report.email.recipients) {
        if (!address.trimmed().isEmpty())
            message.to << address.trimmed();
    }
    message.subject = report.email.subject;
    message.body = report.email.body;

    platform::MailResult result;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.error = QStringLiteral("Impossibile creare la cartella temporanea dell'allegato.");
    } else {
        const QString path = folder.filePath(fileNameFor(report.documentName()) + QStringLiteral(".pdf"));
        const OutputResult written = writePdf(report, path);
        if (!written.ok) {
            result.error = written.error;
        } else {
            message.attachments << path;
            result = mail.send(message);
        }
        QFile::remove(path);
    }
    if (report.afterEmail)
        report.afterEmail(result);
    return result;
}

} // namespace reports
