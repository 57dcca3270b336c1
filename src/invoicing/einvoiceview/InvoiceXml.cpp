/*
 * Parses, validates and renders electronic-invoice XML with libxml2 and libxslt. initialise()
 * registers the resources and installs the resource-only loader once for the program. Each public
 * call then opens a Capture, so all library messages of the call land in one Collector. It runs
 * parseHardened, then either validates against the once-compiled official schema or applies a
 * stylesheet under preferences that forbid file and network access. Every failure becomes an
 * XmlOutcome with an Italian reason and the collected technical text, and RAII holders free the
 * library objects on every return path.
 */
#include "invoicing/einvoiceview/InvoiceXml.h"

#include "core/ErrorLog.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

// Registers the resources of the library (schemas and stylesheet) even when the linker would otherwise
// leave their object file out of the program.
static void initInvoiceViewResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits outside
    // namespace invoicing.
    Q_INIT_RESOURCE(einvoiceview);
}

namespace invoicing {

namespace {

// resourceOnlyLoader serves only URLs with this prefix. Dropping the first four bytes ("qrc:") and
// adding ':' gives the Qt resource path, for example ":/einvoiceview/fatturapa/...".
const char* const kResourceScheme = "qrc:/einvoiceview/";
const char* const kSchemaUrl = "qrc:/einvoiceview/fatturapa/Schema_VFPR12_v1.2.3.xsd";
const QString kStylesheetResource = QStringLiteral(":/einvoiceview/FatturaElettronica.xsl");

// Collects libxml2's and libxslt's messages of one operation.
struct Collector {
    // Capped at 50 entries by both error callbacks, so a file that causes thousands of errors
    // stays readable in the log.
    QStringList messages;
    QString firstNode;   // element of the first schema error
    // 0 means no error-level message with a line has been recorded yet.
    int firstLine = 0;

    QString text() const { return messages.join(QLatin1Char('\n')); }
};

// The fallback for callbacks that arrive with null user data. Capture sets it per thread, so
// messages from parallel threads do not mix.
thread_local Collector* tCollector = nullptr;

#if LIBXML_VERSION >= 21200
// Prefers the collector passed as user data, then the thread's current one. Only messages of level
// error or fatal set firstLine and firstNode, and warnings never do.
void structuredError(void* userData, const xmlError* error)
#else
void structuredError(void* userData, xmlErrorPtr error)
#endif
{
    auto* collector = static_cast<Collector*>(userData);
    if (collector == nullptr)
        collector = tCollector;
    if (collector == nullptr || error == nullptr)
        return;
    QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    if (error->line > 0)
        text = QStringLiteral("line %1: ").arg(error->line) + text;
    if (collector->messages.size() < 50)
        collector->messages << text;
    // firstLine == 0 serves as "not yet set", so an error that has no line leaves the slot open
    // and a later error fills both the line and the node.
    if (collector->firstLine == 0 && error->level >= XML_ERR_ERROR) {
        collector->firstLine = error->line;
        const auto* node = static_cast<const xmlNode*>(error->node);
        if (node != nullptr && node->name != nullptr)
            collector->firstNode = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
    }
}

// Formats printf-style into a fixed buffer; vsnprintf cuts anything over 1023 bytes. Messages that
// are blank after trimming are dropped.
void genericError(void* userData, const char* format, ...)
{
    auto* collector = static_cast<Collector*>(userData);
    if (collector == nullptr)
        collector = tCollector;
    if (collector == nullptr || format == nullptr)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const QString text = QString::fromUtf8(buffer).trimmed();
    if (!text.isEmpty() && collector->messages.size() < 50)
        collector->messages << text;
}

// Routes every message of this thread to a collector for the life of the guard, instead of stderr.
class Capture {
public:
    // Saves the previous collector so that captures can nest. The first call of officialSchema()
    // builds a Schema, with its own Capture, while validateInvoiceXml's Capture is active.
    Capture()
    {
        previous_ = tCollector;
        tCollector = &collector;
        xmlSetStructuredErrorFunc(&collector, &structuredError);
        xmlSetGenericErrorFunc(&collector, &genericError);
        xsltSetGenericErrorFunc(&collector, &genericError);
    }
    ~Capture()
    {
        tCollector = previous_;
        // With no outer capture, a null handler puts the libraries' default reporting back.
        xmlSetStructuredErrorFunc(previous_, previous_ ? &structuredError : nullptr);
        xmlSetGenericErrorFunc(previous_, previous_ ? &genericError : nullptr);
        xsltSetGenericErrorFunc(previous_, previous_ ? &genericError : nullptr);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Public so that callers can hand it to the schema and parse steps and read it afterwards.
    Collector collector;

private:
    Collector* previous_;
};

// The only external resources libxml2 may load are the program's own (the schema's import); every
// other URL, local or remote, is refused.
xmlParserInputPtr resourceOnlyLoader(const char* url, const char* /*id*/, xmlParserCtxtPtr context)
{
    const QByteArray address(url ? url : "");
    // Besides the prefix, ".." is refused, so a request cannot climb out of the einvoiceview
    // resource folder.
    if (address.startsWith(kResourceScheme) && !address.contains("..")) {
        QFile file(QLatin1Char(':') + QString::fromUtf8(address.mid(4)));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray data = file.readAll();
            xmlParserInputBufferPtr buffer =
                xmlParserInputBufferCreateMem(data.constData(), int(data.size()), XML_CHAR_ENCODING_NONE);
            if (buffer == nullptr)
                return nullptr;
            xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
            if (input == nullptr) {
                xmlFreeParserInputBuffer(buffer);
                return nullptr;
            }
            // The input owns its filename and frees it with the input, so it gets its own copy of
            // url.
            input->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
            return input;
        }
    }
    // Returning null makes libxml2 report a failed load, and this line adds the refused address to
    // the collected text.
    if (tCollector != nullptr)
        tCollector->messages << QStringLiteral("external resource refused: ") + QString::fromUtf8(address);
    return nullptr;
}

// Runs once per program. The resources must be registered, and the loader installed, before the
// schema is compiled, because the schema and its import are fetched through resourceOnlyLoader by
// their qrc: URLs.
void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initInvoiceViewResources();
        xmlInitParser();
        xmlSetExternalEntityLoader(&resourceOnlyLoader);
    });
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

struct ParserFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Lives on parseHardened's stack and is reached from the SAX callback through parser->_private; it
// is valid only during that one call.
struct HardenedState {
    bool doctype = false;
};

// A document type declaration stops the parse at once: an invoice has none, and refusing it rules out
// entity expansion and external DTDs whatever they hold.
void refuseDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // Called by libxml2 for any <!DOCTYPE>, whether or not it has an internal subset. Stopping
    // alone may still leave a partial document, so the flag records the refusal as well.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (auto* state = static_cast<HardenedState*>(parser->_private))
        state->doctype = true;
    xmlStopParser(parser);
}

// When no technical text is given, the reason is used for it, so the log line is never empty.
XmlOutcome failure(const QString& reason, const QString& technical)
{
    XmlOutcome outcome;
    outcome.reason = reason;
    outcome.technical = technical.isEmpty() ? reason : technical;
    return outcome;
}

// With the 1 MiB limit, kMaxInvoiceXmlBytes / (1024 * 1024) = 1, so the user reads "oltre 1 MB".
XmlOutcome tooLarge(const QString& name, qint64 size)
{
    return failure(QStringLiteral("Il file è troppo grande per una fattura elettronica (oltre %1 MB).")
                       .arg(kMaxInvoiceXmlBytes / (1024 * 1024)),
                   QStringLiteral("%1: %2 bytes, over the limit of %3").arg(name).arg(size).arg(kMaxInvoiceXmlBytes));
}

// Parses without network, DTD, entity substitution or XInclude, within the size limit.
DocPtr parseHardened(const QByteArray& xml, const char* name, XmlOutcome& outcome, Collector& collector)
{
    // The size is checked before any parsing, which also keeps int(xml.size()) below well within
    // int range.
    if (xml.size() > kMaxInvoiceXmlBytes) {
        outcome = tooLarge(QString::fromUtf8(name), xml.size());
        return {};
    }
    // Whitespace-only input such as "  \n" counts as empty.
    if (xml.trimmed().isEmpty()) {
        outcome = failure(QStringLiteral("Il file è vuoto."), QString::fromUtf8(name) + QStringLiteral(": empty"));
        return {};
    }
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser || parser->sax == nullptr)
        throw std::bad_alloc();
    HardenedState state;
    parser->_private = &state;
    parser->sax->internalSubset = &refuseDoctype;
    // Only XML_PARSE_NONET is set; without NOENT or DTDLOAD, entities are not substituted and no
    // external DTD is loaded. A null encoding lets the document's own declaration decide.
    DocPtr doc(xmlCtxtReadMemory(parser.get(), xml.constData(), int(xml.size()), name, nullptr, XML_PARSE_NONET));
    // Both the callback flag and the document's subsets are checked, so a doctype is refused
    // whether or not the stop left a document behind.
    if (state.doctype || (doc && (doc->intSubset != nullptr || doc->extSubset != nullptr))) {
        outcome = failure(QStringLiteral("Il file contiene una dichiarazione DTD, che una fattura elettronica non "
                                         "può contenere."),
                          QString::fromUtf8(name) + QStringLiteral(": document type declaration refused"));
        return {};
    }
    // A document can come back while wellFormed is false, so both are required. The collector's
    // text explains where the parse broke.
    if (!doc || !parser->wellFormed) {
        outcome = failure(QStringLiteral("Il file non è un documento XML leggibile: è danneggiato o incompleto."),
                          QString::fromUtf8(name) + QStringLiteral(": not well-formed\n") + collector.text());
        return {};
    }
    outcome = XmlOutcome{true, {}, {}};
    return doc;
}

// Compiles the official schema once. On failure, schema stays null and technical keeps libxml2's
// messages for every later validation to report.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    QString technical;

    Schema()
    {
        Capture capture;
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(kSchemaUrl);
        if (parser != nullptr) {
            xmlSchemaSetParserStructuredErrors(parser, &structuredError, &capture.collector);
            schema = xmlSchemaParse(parser);
            xmlSchemaFreeParserCtxt(parser);
        }
        technical = capture.collector.text();
    }
    ~Schema()
    {
        if (schema != nullptr)
            xmlSchemaFree(schema);
    }
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;
};

const Schema& officialSchema()
{
    // A function-local static is built on first use with thread-safe initialisation. A failed
    // compile is kept as it is and is not tried again.
    static const Schema compiled;
    return compiled;
}

XmlOutcome validateDocument(xmlDocPtr doc, Collector& collector)
{
    const Schema& official = officialSchema();
    if (official.schema == nullptr)
        return failure(QStringLiteral("Impossibile caricare lo schema ufficiale della fattura elettronica."),
                       QStringLiteral("official schema not loaded\n") + official.technical);
    // A fresh validation context for each document, since the compiled schema is shared between
    // calls.
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(official.schema);
    if (validator == nullptr)
        throw std::bad_alloc();
    // Reuses the parse's collector, so the technical text holds the parse messages followed by the
    // schema messages.
    xmlSchemaSetValidStructuredErrors(validator, &structuredError, &collector);
    const int result = xmlSchemaValidateDoc(validator, doc);
    xmlSchemaFreeValidCtxt(validator);
    // xmlSchemaValidateDoc returns 0 when the document is valid. A positive result means invalid
    // and a negative one an internal error; both become a failure below.
    if (result == 0)
        return XmlOutcome{true, {}, {}};
    // For firstNode "Numero" and firstLine 14, the reason ends " (elemento «Numero», riga 14).";
    // with no node it ends " (riga 14)."; with neither, only "." follows.
    QString where;
    if (!collector.firstNode.isEmpty())
        where = QStringLiteral(" (elemento \u00ab%1\u00bb").arg(collector.firstNode)
              + (collector.firstLine > 0 ? QStringLiteral(", riga %1)").arg(collector.firstLine) : QStringLiteral(")"));
    else if (collector.firstLine > 0)
        where = QStringLiteral(" (riga %1)").arg(collector.firstLine);
    return failure(QStringLiteral("Il file non rispetta lo schema ufficiale della fattura elettronica") + where
                       + QLatin1Char('.'),
                   QStringLiteral("schema validation failed\n") + collector.text());
}

// Decodes with the encoding named by the stylesheet's output, falling back to UTF-8 when it is
// null or not known to QStringDecoder.
QString decodeOutput(const xmlChar* text, int length, const xmlChar* encoding)
{
    const QByteArray bytes(reinterpret_cast<const char*>(text), length);
    if (encoding != nullptr) {
        QStringDecoder decoder(reinterpret_cast<const char*>(encoding));
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// Frees whatever was created, on every return path of the rendering. The context goes first
// because it refers to the stylesheet and the source document, and freeing style also frees the
// stylesheet document it took over.
struct Transform {
    xsltStylesheetPtr style = nullptr;
    xsltSecurityPrefsPtr security = nullptr;
    xsltTransformContextPtr context = nullptr;
    xmlDocPtr result = nullptr;

    ~Transform()
    {
        if (context != nullptr)
            xsltFreeTransformContext(context);
        if (result != nullptr)
            xmlFreeDoc(result);
        if (style != nullptr)
            xsltFreeStylesheet(style);
        if (security != nullptr)
            xsltFreeSecurityPrefs(security);
    }
};

} // namespace

// One Capture spans both the parse and the validation, so a schema failure's technical text also
// carries any parser warnings.
XmlOutcome validateInvoiceXml(const QByteArray& xml)
{
    initialise();
    Capture capture;
    XmlOutcome outcome;
    DocPtr doc = parseHardened(xml, "fattura.xml", outcome, capture.collector);
    if (!doc)
        return outcome;
    return validateDocument(doc.get(), capture.collector);
}

// Checks the size twice: from the file information, then by reading at most one byte over the
// limit. A file that grew after the first check is still caught. Exactly 1 048 576 bytes passes; 1
// 048 577 is refused.
QByteArray readInvoiceFile(const QString& path, XmlOutcome& outcome)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        outcome = failure(QStringLiteral("Il file della fattura elettronica non è stato trovato."),
                          QStringLiteral("no such file: ") + path);
        return {};
    }
    if (info.size() > kMaxInvoiceXmlBytes) {
        outcome = tooLarge(path, info.size());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome = failure(QStringLiteral("Impossibile leggere il file della fattura elettronica."),
                          path + QStringLiteral(": ") + file.errorString());
        return {};
    }
    QByteArray data = file.read(kMaxInvoiceXmlBytes + 1);
    if (data.size() > kMaxInvoiceXmlBytes) {
        outcome = tooLarge(path, data.size());
        return {};
    }
    outcome = XmlOutcome{true, {}, {}};
    return data;
}

RenderedInvoice renderInvoiceHtml(const QByteArray& xml)
{
    initialise();
    QFile sheet(kStylesheetResource);
    if (!sheet.open(QIODevice::ReadOnly))
        return {failure(QStringLiteral("Impossibile caricare il foglio di stile della fattura elettronica."),
                        QStringLiteral("missing resource ") + kStylesheetResource),
                {}};
    // The sheet comes from the program's resources, so the invoice's own stylesheet instruction
    // plays no part.
    return renderInvoiceHtml(xml, sheet.readAll());
}

RenderedInvoice renderInvoiceHtml(const QByteArray& xml, const QByteArray& stylesheet)
{
    initialise();
    Capture capture;
    RenderedInvoice rendered;
    // The invoice and the stylesheet go through the same hardened parse, so a stylesheet with a
    // DTD or too large a size is refused as well.
    DocPtr doc = parseHardened(xml, "fattura.xml", rendered.outcome, capture.collector);
    if (!doc)
        return rendered;
    XmlOutcome sheetOutcome;
    DocPtr sheetDoc = parseHardened(stylesheet, "foglio.xsl", sheetOutcome, capture.collector);
    const QString cannotShow = QStringLiteral("Impossibile mostrare la fattura elettronica.");
    if (!sheetDoc) {
        rendered.outcome = failure(cannotShow, QStringLiteral("stylesheet: ") + sheetOutcome.technical);
        return rendered;
    }
    Transform transform;
    // xsltParseStylesheetDoc takes ownership of the document only on success, so the release
    // happens only after this check.
    transform.style = xsltParseStylesheetDoc(sheetDoc.get());
    if (transform.style == nullptr) {
        rendered.outcome = failure(cannotShow, QStringLiteral("stylesheet not compiled\n") + capture.collector.text());
        return rendered;
    }
    (void)sheetDoc.release();   // owned by the stylesheet now
    transform.security = xsltNewSecurityPrefs();
    if (transform.security == nullptr)
        throw std::bad_alloc();
    // The transformation may not read or write files, create folders, or use the network;
    // document() calls and similar are refused at run time.
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(transform.security, option, xsltSecurityForbid);
    transform.context = xsltNewTransformContext(transform.style, doc.get());
    if (transform.context == nullptr)
        throw std::bad_alloc();
    xsltSetCtxtSecurityPrefs(transform.security, transform.context);
    // Messages raised during the transformation, such as xsl:message, go to the same collector as
    // the parse.
    xsltSetTransformErrorFunc(transform.context, &capture.collector, &genericError);
    // No parameters and no profiling; the result is kept in transform so that it is freed on every
    // path.
    transform.result = xsltApplyStylesheetUser(transform.style, doc.get(), nullptr, nullptr, nullptr, transform.context);
    // A result can exist even though the context recorded an error or a terminating message, so
    // the state is checked too.
    if (transform.result == nullptr || transform.context->state != XSLT_STATE_OK) {
        rendered.outcome = failure(cannotShow, QStringLiteral("transformation failed\n") + capture.collector.text());
        return rendered;
    }
    xmlChar* text = nullptr;
    int length = 0;
    // Serialises according to the stylesheet's xsl:output. An empty string still yields a non-null
    // buffer, so a null text is treated as failure.
    if (xsltSaveResultToString(&text, &length, transform.result, transform.style) != 0 || text == nullptr) {
        rendered.outcome = failure(cannotShow, QStringLiteral("result not serialised"));
        return rendered;
    }
    const xmlChar* encoding = nullptr;
    // The macro walks the stylesheet and its imports for the first declared output encoding,
    // leaving encoding null if none is declared.
    XSLT_GET_IMPORT_PTR(encoding, transform.style, encoding)
    rendered.html = decodeOutput(text, length, encoding);
    // The decoded QString holds its own copy, so the libxml2 buffer can be freed here.
    xmlFree(text);
    rendered.outcome = XmlOutcome{true, {}, {}};
    return rendered;
}

// Logs under the "EInvoiceXml" tag, with the user's reason on the first line and the technical
// text after it.
void logXmlFailure(const core::ErrorLog& log, const XmlOutcome& outcome)
{
    if (!outcome.ok)
        log.append(QStringLiteral("EInvoiceXml"), outcome.reason + QLatin1Char('\n') + outcome.technical);
}

} // namespace invoicing
