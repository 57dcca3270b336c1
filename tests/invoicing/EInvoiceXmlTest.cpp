// The XML layer of the electronic invoice: validation against the shipped schema, hardened parsing
// and rendering through the program's stylesheet (and, as a cross-check, the agency's).

#include "EInvoiceSamples.h"
#include "invoicing/einvoiceview/InvoiceXml.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

using namespace invoicing;
using namespace testing_support;

namespace {

// The text of a page as a reader sees it: tags out, entities decoded, blanks collapsed.
QString visibleText(const QString& html)
{
    // Strips each style and script element together with its content before the general tag
    // removal, since the CSS or code text would otherwise stay in the result; the lazy match with
    // the back-reference ends each block at its own closing tag, across line breaks and in any
    // case.
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<(style|script)[^>]*>.*?</\\1>"),
                                   QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption));
    // Tags become a space instead of vanishing, so neighbouring cells stay apart:
    // "<td>a</td><td>b</td>" reads "a b", not "ab".
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    // Only these two entities are decoded; any other entity is kept exactly as written in the
    // page.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Non-breaking spaces become plain ones, so expected strings such as "€ 1.000,00" match
    // whichever space the stylesheet put between sign and amount.
    text.replace(QChar(0xA0), QLatin1Char(' '));
    return text.simplified();
}

// Works on its own copy of the xml and replaces every occurrence of before, so a shared sample can
// be altered per case without affecting the next one.
QByteArray replaced(QByteArray xml, const QByteArray& before, const QByteArray& after)
{
    return xml.replace(before, after);
}

} // namespace

// Both samples must pass with an empty reason, and each altered copy of the commission sample must
// fail with a reason that starts with the schema message and names the offending element.
TEST(EInvoiceXml, TheSamplesAreValidAndSchemaFaultsNameTheirElement)
{
    for (const QByteArray& xml : {commissionInvoiceXml(), clientCreditNoteXml()}) {
        const XmlOutcome outcome = validateInvoiceXml(xml);
        EXPECT_TRUE(outcome.ok) << outcome.technical.toStdString();
        EXPECT_TRUE(outcome.reason.isEmpty());
    }

    // Examples: a seven-digit recipient code cut to five digits, the amount "1020.00" written as
    // "1e3", and a namespace ending in v1.3 where v1.2 is expected.
    struct Case {
        const char* before;
        const char* after;
        const char* element;
    } const cases[] = {
        {"<CodiceDestinatario>0000000<", "<CodiceDestinatario>00000<", "CodiceDestinatario"},
        {"<Numero>12B</Numero>", "", "DatiRitenuta"},   // a mandatory element missing: the next one is unexpected
        {"<ImportoPagamento>1020.00<", "<ImportoPagamento>1e3<", "ImportoPagamento"},
        {"fatture/v1.2\"", "fatture/v1.3\"", "FatturaElettronica"},   // not the FatturaPA namespace
    };
    for (const Case& c : cases) {
        const XmlOutcome outcome = validateInvoiceXml(replaced(commissionInvoiceXml(), c.before, c.after));
        EXPECT_FALSE(outcome.ok) << c.after;
        EXPECT_TRUE(outcome.reason.startsWith(QStringLiteral("Il file non rispetta lo schema ufficiale"))) << outcome.reason.toStdString();
        EXPECT_TRUE(outcome.reason.contains(QString::fromUtf8(c.element))) << outcome.reason.toStdString();
        EXPECT_FALSE(outcome.technical.isEmpty());
    }

    // The first 500 bytes alone leave elements unclosed, so this fails as unreadable XML, which is
    // a different message from the schema one.
    const XmlOutcome broken = validateInvoiceXml(commissionInvoiceXml().left(500));
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.reason, QStringLiteral("Il file non è un documento XML leggibile: è danneggiato o incompleto."));
    // An empty input gets its own message and never reaches the parser.
    EXPECT_EQ(validateInvoiceXml({}).reason, QStringLiteral("Il file è vuoto."));
}

// Entity expansion, external DTDs and entities, network references and oversized files are refused
// at once, by validation and by rendering alike, and nothing outside the file is read.
TEST(EInvoiceXml, HostileAndOversizedFilesAreRefusedQuickly)
{
    // A real file holding the marker text SEGRETO-42 is what the hostile cases point at, so any
    // leak would show that marker in the rendered page.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("segreto.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SEGRETO-42");
    }
    // The same file URL serves the external entity, the parameter entity and the XInclude cases.
    const QByteArray secretUrl = QUrl::fromLocalFile(secret).toEncoded();
    // The body uses &e; inside the header; each case's DOCTYPE decides what that reference expands
    // to.
    const QByteArray body = "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
                            "versione=\"FPR12\"><FatturaElettronicaHeader>&e;</FatturaElettronicaHeader></p:FatturaElettronica>";

    // e0 is 20 characters and each of e1 to e12 repeats the previous entity ten times, so e12, and
    // through it e, would expand to 20 × 10^12 characters.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE p:FatturaElettronica [\n<!ENTITY e0 \"hahahahahahahahahaha\">\n";
    // The appended text is "&e" plus the previous index plus ";", taken ten times, for example
    // "&e0;" ten times inside e1.
    for (int i = 1; i <= 12; ++i)
        laughs += QStringLiteral("<!ENTITY e%1 \"").arg(i).toUtf8() + QByteArray("&e").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">\n";
    laughs += "<!ENTITY e \"&e12;\">]>\n" + body;

    // 100 000 nested a elements test recursion depth, with no DTD and no invoice content.
    QByteArray deep = "<?xml version=\"1.0\"?>";
    deep += QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);

    // A comment of kMaxInvoiceXmlBytes 'x' characters plus the whole sample exceeds the limit by
    // the sample's length; placing it before the header keeps the document well-formed, so only
    // its size sets it apart.
    QByteArray oversized = commissionInvoiceXml();
    oversized.insert(oversized.indexOf("<FatturaElettronicaHeader>"),
                     "<!--" + QByteArray(int(kMaxInvoiceXmlBytes), 'x') + "-->");

    struct Case {
        const char* name;
        QByteArray xml;
        // Only the XInclude case is well-formed, so rendering succeeds there while validation
        // still refuses it.
        bool wellFormed = false;   // refused by the schema, still shown (without what it points at)
    } const cases[] = {
        {"entity expansion", laughs},
        {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"" + secretUrl + "\">]>\n" + body},
        {"external DTD on the network", "<?xml version=\"1.0\"?>\n<!DOCTYPE x SYSTEM \"http://127.0.0.1:9/x.dtd\">\n" + body},
        {"parameter entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY % p SYSTEM \"" + secretUrl + "\"> %p;]>\n" + body},
        {"XInclude of a local file",
         replaced(commissionInvoiceXml(), "<Descrizione>Provvigioni agosto 2019</Descrizione>",
                  "<Descrizione><xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" parse=\"text\" href=\"" + secretUrl
                      + "\"/></Descrizione>"),
         true},
        {"deep nesting", deep},
        {"oversized", oversized},
    };
    // The schema is compiled once, on first use; the time measured below is each file's own.
    ASSERT_TRUE(validateInvoiceXml(clientCreditNoteXml()).ok);
    // The timer covers validation and rendering of the same file together, and the page is checked
    // for the marker even when rendering fails.
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        const XmlOutcome outcome = validateInvoiceXml(c.xml);
        const RenderedInvoice rendered = renderInvoiceHtml(c.xml);
        const qint64 elapsed = timer.elapsed();
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_FALSE(outcome.reason.isEmpty()) << c.name;
        EXPECT_FALSE(outcome.reason.contains(QStringLiteral("line"))) << c.name;   // Italian only
        EXPECT_EQ(rendered.outcome.ok, c.wellFormed) << c.name;
        EXPECT_FALSE(rendered.html.contains(QStringLiteral("SEGRETO"))) << c.name;
        EXPECT_LT(elapsed, 500) << c.name;   // well under a second, even on a busy machine
    }
    // Laughs gets the DTD message rather than a size or expansion one, so the declaration itself
    // is what is refused.
    EXPECT_EQ(validateInvoiceXml(oversized).reason,
              QStringLiteral("Il file è troppo grande per una fattura elettronica (oltre 1 MB)."));
    EXPECT_EQ(validateInvoiceXml(laughs).reason,
              QStringLiteral("Il file contiene una dichiarazione DTD, che una fattura elettronica non può contenere."));

    // A file on disk past the limit is refused before it is read.
    const QString big = dir.filePath(QStringLiteral("grande.xml"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oversized);
    }
    // readInvoiceFile returns the content, empty here, and reports through the outcome it is
    // given; the same outcome is reused, so the missing-file reason replaces the previous one.
    XmlOutcome read;
    EXPECT_TRUE(readInvoiceFile(big, read).isEmpty());
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(readInvoiceFile(dir.filePath(QStringLiteral("manca.xml")), read).isEmpty());
    EXPECT_EQ(read.reason, QStringLiteral("Il file della fattura elettronica non è stato trovato."));
}

TEST(EInvoiceXml, OurStylesheetShowsTheInvoiceWhateverStylesheetTheFileNames)
{
    // With no stylesheet argument, the program's own stylesheet is applied.
    const RenderedInvoice commission = renderInvoiceHtml(commissionInvoiceXml());
    ASSERT_TRUE(commission.outcome.ok) << commission.outcome.technical.toStdString();
    const QString page = visibleText(commission.html);
    // Amounts use Italian format with the euro sign first; they add up: 1 000,00 + 220,00 = 1
    // 220,00, the withholding is 11,50 % of 1 000,00 = 115,00, and 1 220,00 − 115,00 − 85,00 = 1
    // 020,00 to pay.
    for (const char* expected : {"Fattura n. 12B del 12/09/2019", "Mario Bianchi", "Partita IVA: IT09876543210",
                                 "Alfa Spa", "Via Roma 1 20100 Milano (MI) - IT", "fatture@pec.alfa.it",
                                 "Emessa tramite intermediario: Studio Conti Srl", "Provvigioni agosto 2019",
                                 "RT01 ritenuta persone fisiche 11,50 € 115,00 A", "ENASARCO TC07: € 85,00",
                                 "Imponibile € 1.000,00", "Imposta € 220,00", "Totale documento € 1.220,00",
                                 "Ritenuta € 115,00", "Contributo ENASARCO € 85,00", "Netto a pagare € 1.020,00",
                                 "bonifico"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    EXPECT_FALSE(commission.html.contains(QStringLiteral("Programmi")));   // the file's own stylesheet is not used
    EXPECT_FALSE(commission.html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));

    const RenderedInvoice credit = renderInvoiceHtml(clientCreditNoteXml());
    ASSERT_TRUE(credit.outcome.ok) << credit.outcome.technical.toStdString();
    EXPECT_TRUE(credit.html.contains(QStringLiteral("Bottega Rossi &amp; Figli")));   // text stays text
    const QString note = visibleText(credit.html);
    // The amount 100,125 shows that a figure with three decimals keeps all three instead of being
    // rounded to two.
    for (const char* expected : {"Nota di credito n. 7 del 12/09/2019", "Trasporti Veloci", "Reso", "12,50",
                                 "ART-9", "Giacca in lana", "100,125", "10,00 + 5,00", "€ 1.070,09",
                                 "N2.2 non soggette - altri casi", "Art. 2 DPR 633/72", "€ 235,42",
                                 "Totale documento € 1.568,21", "IT60X0542811101000000123456"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(expected))) << expected << "\n" << note.toStdString();

    // A file of thousands of rows shows the first ones, and says so, rather than keep the viewer busy.
    QByteArray many = clientCreditNoteXml();
    // The copied row runs from the first DettaglioLinee up to the start of the second, so the
    // sample needs at least two rows for it to be a single row.
    const qsizetype first = many.indexOf("<DettaglioLinee>");
    const QByteArray row = many.mid(first, many.indexOf("<DettaglioLinee>", first + 1) - first);
    // A thousand copies of the first row go before it, giving 1 000 + 2 = 1 002 rows.
    many.insert(first, row.repeated(1000));
    const RenderedInvoice longNote = renderInvoiceHtml(many);
    ASSERT_TRUE(longNote.outcome.ok);
    // The first 300 rows are all copies of the first row, so its description appears exactly 300
    // times, and nowhere else on the page.
    EXPECT_EQ(longNote.html.count(QStringLiteral("Giacca in lana")), 300);
    EXPECT_TRUE(visibleText(longNote.html).contains(QStringLiteral("Sono mostrate le prime 300 righe su 1002.")));
}

TEST(EInvoiceXml, TheAgencyStylesheetShowsTheNumberAndTheTotals)
{
    // The folder comes from a build-time definition; when it is empty the test is skipped instead
    // of failing.
    const QString standards = QStringLiteral(CORVALTO_STANDARDS_DIR);
    if (standards.isEmpty())
        GTEST_SKIP() << "the folder shared/standards is not beside the repository";
    QFile sheet(standards + QStringLiteral("/fatturapa/Foglio_di_stile_fattura_ordinaria_ver1.2.2.xsl"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    // The second argument supplies the stylesheet's bytes, so this one is used instead of the
    // program's own.
    const RenderedInvoice rendered = renderInvoiceHtml(commissionInvoiceXml(), sheet.readAll());
    ASSERT_TRUE(rendered.outcome.ok) << rendered.outcome.technical.toStdString();
    const QString page = visibleText(rendered.html);
    // This stylesheet prints amounts with a decimal point and no thousands separator, for example
    // 1220.00, unlike the program's own stylesheet.
    for (const char* expected : {"12B", "1220.00", "115.00", "1020.00", "85.00", "Alfa Spa"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
}
