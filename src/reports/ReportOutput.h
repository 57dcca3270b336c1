#pragma once
// Output of a document: a PDF file, the printer (through the print dialog of the Printing layer) and,
// for reports, e-mail of a PDF through the MailClient layer.

#include <QtCore/QString>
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
    QString error;   // Italian, when !ok
};

// Prepares the document; the Italian reason when it cannot be prepared now.
std::optional<QString> prepareFailure(Document& document);

// Prepares the document and writes every page to `path` (A4, the document's orientation).
OutputResult writePdf(Document& document, const QString& path);

struct PrintResult {
    bool printed = false;
    bool cancelled = false;   // the print dialog was cancelled: nothing printed
    QString printerName;      // the printer chosen
    QString error;            // Italian, when the printer could not be driven
};

// Shows the print dialog for `printer`; on acceptance prepares the document and prints it there.
// A report also hears of it through onPrintDialogClose and onPrintingComplete.
PrintResult print(Document& document, platform::Printing& printing, QPrinter& printer, QWidget* parent);
// Prepares the document and prints it on `printer` as it stands, without a dialog: the later documents of
// a batch go to the printer chosen for the first (`printerName`, as the dialog named it). A report hears
// onPrintingComplete.
PrintResult printOn(Document& document, QPrinter& printer, const QString& printerName);

// The e-mail of a report, in the order its handlers rely on: beforeEmail; the message is taken from
// report.email as it stands; the report is prepared again and written to a temporary PDF named after
// the document; the message with the attachment goes to the mail client; the temporary file is
// removed; afterEmail runs with the result.
platform::MailResult emailReport(Report& report, platform::MailClient& mail);

// "Ordine n° 12/A" -> "Ordine n° 12-A": a document name made safe as a file name ("Documento" when empty).
QString fileNameFor(const QString& documentName);

} // namespace reports
