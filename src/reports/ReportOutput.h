#pragma once
// Output of a document: a PDF file, the printer (through the print dialog of the Printing layer) and,
// for reports, e-mail of a PDF through the MailClient layer.

#include <QtCore/QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {
class MailClient;
class Printing;
struct MailResult;
}

namespace reports {

class Document;
class Report;

struct OutputResult {
    bool ok = false;
    bool cancelled = false;   // stopped by the user while the pages were written: the file is as it was
    QString error;            // Italian, when !ok and not cancelled
};

// Told before each page is output (0-based) with the pages in all; answering false stops the output.
using PageStep = std::function<bool(int page, int pages)>;

// How the outputs below take their document: by default they prepare it first. A preview, whose pages
// are laid out already and seen, outputs them as they stand (`prepared`) and follows each page (`step`).
struct OutputPass {
    bool prepared = false;
    PageStep step;
};

// Prepares the document; the Italian reason when it cannot be prepared now.
std::optional<QString> prepareFailure(Document& document);

// Writes every page to `path` (A4, the document's orientation). The file is written under a temporary
// name that replaces `path` only once it is whole: a failed or stopped write leaves `path` as it was.
OutputResult writePdf(Document& document, const QString& path, const OutputPass& pass = {});

struct PrintResult {
    bool printed = false;
    bool cancelled = false;   // the print dialog was cancelled, or the printing stopped by the user
    QString printerName;      // the printer chosen
    QString error;            // Italian, when the printer could not be driven
};

// Shows the print dialog for `printer`; on acceptance prints the document there.
// A report also hears of it through onPrintDialogClose and onPrintingComplete.
PrintResult print(Document& document, platform::Printing& printing, QPrinter& printer, QWidget* parent,
                  const OutputPass& pass = {});
// Prepares the document and prints it on `printer` as it stands, without a dialog: the later documents of
// a batch go to the printer chosen for the first (`printerName`, as the dialog named it). A report hears
// onPrintingComplete.
PrintResult printOn(Document& document, QPrinter& printer, const QString& printerName, const OutputPass& pass = {});

// The e-mail of a report, in the order its handlers rely on: beforeEmail; the message is taken from
// report.email as it stands; the report is prepared again and written to a temporary PDF named after
// the document; the message with the attachment goes to the mail client; the temporary file is
// removed; afterEmail runs with the result.
platform::MailResult emailReport(Report& report, platform::MailClient& mail);

// "Ordine n° 12/A" -> "Ordine n° 12-A": a document name made safe as a file name ("Documento" when empty).
QString fileNameFor(const QString& documentName);

} // namespace reports
