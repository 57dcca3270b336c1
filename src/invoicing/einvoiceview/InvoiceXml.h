#pragma once
// The XML layer of the electronic invoice: a file is read hardened (no network, no DTD, no entities,
// a size limit), checked against the official schema shipped in the program's resources, and rendered
// to HTML through the program's own stylesheet, whatever stylesheet the file names.
//
// The first use installs libxml2's loader of external resources for the whole program: it serves the
// program's own resources (the schema's import) and refuses every other file or URL.
//
// A failure carries an Italian reason for the user and libxml2's technical text, which belongs in
// error.log (logXmlFailure), never on screen.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace core {
class ErrorLog;
}

namespace invoicing {

// The largest file read: about 1 600 invoice rows, far beyond any invoice of the agency, and small enough
// for the viewer to check and show it at once (the exchange system itself takes up to 5 MB). Anything
// larger is refused before it is parsed.
inline constexpr qint64 kMaxInvoiceXmlBytes = 1024 * 1024;

struct XmlOutcome {
    bool ok = false;
    QString reason;      // Italian, for the user; empty when ok
    QString technical;   // libxml2's messages, for error.log; empty when ok

    explicit operator bool() const { return ok; }
};

// Well-formed, free of DTDs and entities, within the size limit, and valid against the official
// FatturaPA schema (FPR12) that the program ships.
XmlOutcome validateInvoiceXml(const QByteArray& xml);

// Reads a file within the size limit; on failure `outcome` says why and the result is empty.
QByteArray readInvoiceFile(const QString& path, XmlOutcome& outcome);

struct RenderedInvoice {
    XmlOutcome outcome;
    QString html;        // the invoice as a readable page; empty on failure
};

// Renders the invoice through the program's stylesheet. The file's own "xml-stylesheet" instruction is
// never followed.
RenderedInvoice renderInvoiceHtml(const QByteArray& xml);

// Renders through the given stylesheet text (which may not read files nor the network). The program
// always uses the one above; this is the same pipeline with another sheet.
RenderedInvoice renderInvoiceHtml(const QByteArray& xml, const QByteArray& stylesheet);

// Appends the technical text of a failure to the error log (nothing for a success).
void logXmlFailure(const core::ErrorLog& log, const XmlOutcome& outcome);

} // namespace invoicing
