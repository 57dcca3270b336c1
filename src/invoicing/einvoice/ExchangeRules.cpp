/*
 * Checks a FatturaPA file against the exchange system's rules in two stages. readInvoice streams
 * the XML into a small model holding only the fields the checks need: an Invoice with its header
 * codes and, for each body, lines, VAT summaries and social-security contributions. It keeps a
 * stack of open element names to know where each element sits. exchangeRuleFailures then checks
 * the header codes, and checkBody checks each body, appending failures in the order of the
 * document. Rates are compared as integer hundredths of a percent, and amounts with fixed
 * tolerances.
 */
#include "invoicing/einvoice/ExchangeRules.h"

#include "core/Format.h"
#include "core/Money.h"
#include "invoicing/einvoice/Recipient.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>
#include <cmath>
#include <optional>
#include <vector>

namespace invoicing {

namespace {

// The exchange system accepts files up to 5 MB.
constexpr qsizetype kMaxFileSize = 5 * 1024 * 1024;
// Differences are compared with a margin far below a cent, so that a difference of exactly one cent
// (or one euro) stays inside its tolerance whatever binary fractions say.
constexpr double kMargin = 1e-6;

// When both are present, percent wins over amount in expectedTotal.
struct Adjustment {
    bool surcharge = false;
    std::optional<double> percent;
    std::optional<double> amount;
};

// A missing Quantita stays empty and counts as 1 in expectedTotal.
struct Line {
    QString number;
    std::optional<double> quantity;
    double unitPrice = 0;
    std::vector<Adjustment> adjustments;
    double totalPrice = 0;
    double rate = 0;
    QString nature;
};

struct Summary {
    double rate = 0;
    QString nature;
    double taxable = 0;
    double tax = 0;
    double rounding = 0;
};

// A social-security contribution of the document (it enters the summary of its rate).
struct Contribution {
    double rate = 0;
    QString nature;
    double amount = 0;
};

// One per FatturaElettronicaBody element; the checks run on each body on its own.
struct Body {
    QString number;
    std::vector<Line> lines;
    std::vector<Summary> summaries;
    std::vector<Contribution> contributions;
};

struct Invoice {
    QString format;
    QString recipientCode;
    QString recipientPec;
    QString buyerCountry;
    std::vector<Body> bodies;
};

double decimal(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString amount(double v)
{
    return core::fmt::number(v, 2, false);
}

QString rateText(double v)
{
    return core::fmt::number(v, 2, false);
}

// Reads the parts of the file the checks need; an error text when the file is not a plain XML
// document (no DTD, no entities of its own).
std::optional<QString> readInvoice(const QByteArray& xml, Invoice& out)
{
    // The size is checked before any parsing.
    if (xml.size() > kMaxFileSize)
        return QStringLiteral("Il file supera la dimensione massima di 5 MB.");
    QXmlStreamReader r(xml);
    QStringList path;
    // parent(0) is the parent of the element just started, because that element is not yet on the
    // stack; parent(1) is its grandparent. Both return "" when the stack is too short.
    auto parent = [&path](int up = 0) -> QString { return path.size() > up ? path.at(path.size() - 1 - up) : QString(); };
    auto within = [&path](const QString& name) { return path.contains(name); };
    // Points into out.bodies and is re-pointed after every emplace_back; earlier bodies are never
    // written to again, so a reallocation does not leave it dangling.
    Body* body = nullptr;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        // A DTD or a reference to an undeclared entity rejects the whole file.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return QStringLiteral("Il file contiene una dichiarazione di tipo documento (DTD), non ammessa.");
        if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = r.name().toString();
        const QString up = parent();
        // SkipChildElements returns the element's own text even when it has children, and it
        // consumes the end tag.
        auto text = [&r]() -> QString { return r.readElementText(QXmlStreamReader::SkipChildElements).trimmed(); };
        // Leaves: read their text (this consumes the end of the element, so they are not pushed).
        if (name == QLatin1String("FormatoTrasmissione") && up == QLatin1String("DatiTrasmissione")) {
            out.format = text();
        } else if (name == QLatin1String("CodiceDestinatario") && up == QLatin1String("DatiTrasmissione")) {
            out.recipientCode = text();
        } else if (name == QLatin1String("PECDestinatario") && up == QLatin1String("DatiTrasmissione")) {
            out.recipientPec = text();
        } else if (name == QLatin1String("IdPaese") && up == QLatin1String("IdFiscaleIVA") && within(QStringLiteral("CessionarioCommittente"))) {
            out.buyerCountry = text();
        } else if (body && name == QLatin1String("Numero") && up == QLatin1String("DatiGeneraliDocumento")) {
            body->number = text();
        } else if (body && up == QLatin1String("DettaglioLinee") && !body->lines.empty()) {
            Line& l = body->lines.back();
            if (name == QLatin1String("NumeroLinea"))
                l.number = text();
            else if (name == QLatin1String("Quantita"))
                l.quantity = decimal(text());
            else if (name == QLatin1String("PrezzoUnitario"))
                l.unitPrice = decimal(text());
            else if (name == QLatin1String("PrezzoTotale"))
                l.totalPrice = decimal(text());
            else if (name == QLatin1String("AliquotaIVA"))
                l.rate = decimal(text());
            else if (name == QLatin1String("Natura"))
                l.nature = text();
            else if (name == QLatin1String("ScontoMaggiorazione")) {
                // The new adjustment is pushed so that its Tipo, Percentuale and Importo children
                // reach the next branch through parent(1).
                l.adjustments.emplace_back();
                path.append(name);
            } else
                path.append(name);
        } else if (body && up == QLatin1String("ScontoMaggiorazione") && parent(1) == QLatin1String("DettaglioLinee") && !body->lines.empty()
                   && !body->lines.back().adjustments.empty()) {
            Adjustment& a = body->lines.back().adjustments.back();
            if (name == QLatin1String("Tipo"))
                a.surcharge = text() == QLatin1String("MG");
            else if (name == QLatin1String("Percentuale"))
                a.percent = decimal(text());
            else if (name == QLatin1String("Importo"))
                a.amount = decimal(text());
            else
                path.append(name);
        } else if (body && up == QLatin1String("DatiRiepilogo") && !body->summaries.empty()) {
            Summary& s = body->summaries.back();
            if (name == QLatin1String("AliquotaIVA"))
                s.rate = decimal(text());
            else if (name == QLatin1String("Natura"))
                s.nature = text();
            else if (name == QLatin1String("ImponibileImporto"))
                s.taxable = decimal(text());
            else if (name == QLatin1String("Imposta"))
                s.tax = decimal(text());
            else if (name == QLatin1String("Arrotondamento"))
                s.rounding = decimal(text());
            else
                path.append(name);
        } else if (body && up == QLatin1String("DatiCassaPrevidenziale") && !body->contributions.empty()) {
            Contribution& c = body->contributions.back();
            if (name == QLatin1String("AliquotaIVA"))
                c.rate = decimal(text());
            else if (name == QLatin1String("Natura"))
                c.nature = text();
            else if (name == QLatin1String("ImportoContributoCassa"))
                c.amount = decimal(text());
            else
                path.append(name);
        } else {
            // Structural elements open a new record and are always pushed. DettaglioLinee itself
            // arrives here, because its parent is DatiBeniServizi.
            if (name == QLatin1String("FatturaElettronicaBody")) {
                out.bodies.emplace_back();
                body = &out.bodies.back();
            } else if (body && name == QLatin1String("DettaglioLinee")) {
                body->lines.emplace_back();
            } else if (body && name == QLatin1String("DatiRiepilogo")) {
                body->summaries.emplace_back();
            } else if (body && name == QLatin1String("DatiCassaPrevidenziale")) {
                body->contributions.emplace_back();
            }
            path.append(name);
        }
    }
    // A parse error is reported with the line where the reader stopped.
    if (r.hasError())
        return QStringLiteral("Il file non è un documento XML leggibile (riga %1).").arg(r.lineNumber());
    return std::nullopt;
}

// The line's total as the exchange system computes it: the unit price with each discount or surcharge
// in order, times the quantity (1 when absent).
double expectedTotal(const Line& l)
{
    // Each adjustment applies to the running price. Unit 100, discounts of 10% then 5%: 100 → 90 →
    // 85.5, and with quantity 2 the result is 171. An amount adjustment adds or subtracts a fixed
    // value.
    double price = l.unitPrice;
    for (const Adjustment& a : l.adjustments) {
        const double sign = a.surcharge ? 1.0 : -1.0;
        if (a.percent)
            price += sign * price * *a.percent / 100.0;
        else if (a.amount)
            price += sign * *a.amount;
    }
    return price * l.quantity.value_or(1.0);
}

bool genericNature(const QString& n)
{
    // Only the bare codes match, so subcodes such as "N2.1" pass.
    return n == QLatin1String("N2") || n == QLatin1String("N3") || n == QLatin1String("N6");
}

bool notAPercentage(double rate)
{
    // 0.22 is flagged as a fraction of 22%; 0 and 1 are not.
    return rate > 0 && rate < 1;
}

// Rates are compared at the cent of a percent, as they are written.
qint64 rateKey(double rate)
{
    // 22 → 2200 and 21.999 → 2200, so rates written with rounding compare equal. Anything below
    // 0.005 counts as zero.
    return std::llround(rate * 100);
}

void checkBody(const Body& b, QList<ExchangeRuleFailure>& out)
{
    auto fail = [&out](const char* code, const QString& reason) { out.append({QString::fromUtf8(code), reason}); };

    if (!b.number.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        fail("00425", QStringLiteral("Il numero del documento \"%1\" non contiene cifre.").arg(b.number));

    for (const Line& l : b.lines) {
        const double expected = expectedTotal(l);
        // Unit 3.333 at quantity 3 gives 9.999, which passes against 10.00 (difference 0.001),
        // while 9.98 fails (difference 0.019).
        if (std::fabs(expected - l.totalPrice) > 0.01 + kMargin)
            fail("00423", QStringLiteral("Riga %1: il prezzo totale %2 non corrisponde a prezzo unitario per quantità con gli sconti (%3).")
                              .arg(l.number, amount(l.totalPrice), core::fmt::number(expected, 4, false)));
        if (notAPercentage(l.rate))
            fail("00424", QStringLiteral("Riga %1: l'aliquota IVA %2 non è espressa in percentuale.").arg(l.number, rateText(l.rate)));
        if (rateKey(l.rate) == 0 && l.nature.isEmpty())
            fail("00400", QStringLiteral("Riga %1: aliquota IVA zero senza la natura dell'operazione.").arg(l.number));
        if (rateKey(l.rate) != 0 && !l.nature.isEmpty())
            fail("00401", QStringLiteral("Riga %1: natura dell'operazione indicata con un'aliquota IVA diversa da zero.").arg(l.number));
        if (genericNature(l.nature))
            fail("00445", QStringLiteral("Riga %1: la natura generica %2 non è più ammessa, serve il sottocodice (per esempio %2.2).").arg(l.number, l.nature));
    }
    for (const Contribution& c : b.contributions) {
        if (notAPercentage(c.rate))
            fail("00424", QStringLiteral("Cassa previdenziale: l'aliquota IVA %1 non è espressa in percentuale.").arg(rateText(c.rate)));
        if (genericNature(c.nature))
            fail("00445", QStringLiteral("Cassa previdenziale: la natura generica %1 non è più ammessa.").arg(c.nature));
    }

    // Contribution rates count as line rates, so a summary whose rate only a contribution carries
    // is not reported as unmatched (00443).
    QSet<qint64> lineRates;
    QSet<QString> lineNatures;
    for (const Line& l : b.lines) {
        lineRates.insert(rateKey(l.rate));
        if (!l.nature.isEmpty())
            lineNatures.insert(l.nature);
    }
    for (const Contribution& c : b.contributions) {
        lineRates.insert(rateKey(c.rate));
        if (!c.nature.isEmpty())
            lineNatures.insert(c.nature);
    }
    QSet<qint64> summaryRates;
    QSet<QString> summaryNatures;
    for (const Summary& s : b.summaries) {
        summaryRates.insert(rateKey(s.rate));
        if (!s.nature.isEmpty())
            summaryNatures.insert(s.nature);
    }

    for (const Summary& s : b.summaries) {
        const QString r = rateText(s.rate);
        if (notAPercentage(s.rate))
            fail("00424", QStringLiteral("Riepilogo IVA: l'aliquota %1 non è espressa in percentuale.").arg(r));
        if (rateKey(s.rate) == 0 && s.nature.isEmpty())
            fail("00429", QStringLiteral("Riepilogo IVA: aliquota zero senza la natura dell'operazione."));
        if (rateKey(s.rate) != 0 && !s.nature.isEmpty())
            fail("00430", QStringLiteral("Riepilogo IVA %1 %: natura indicata con un'aliquota diversa da zero.").arg(r));
        if (genericNature(s.nature))
            fail("00445", QStringLiteral("Riepilogo IVA: la natura generica %1 non è più ammessa, serve il sottocodice (per esempio %1.2).").arg(s.nature));
        if (!lineRates.contains(rateKey(s.rate)))
            fail("00443", QStringLiteral("Il riepilogo IVA con aliquota %1 % non corrisponde ad alcuna riga.").arg(r));
        // Taxable 100.05 at 22% gives 22.011, which rounds to 22.01; a stated tax of 22.03 differs
        // by 0.02 and fails.
        const double expectedTax = core::roundHalfAwayFromZero(s.taxable * s.rate / 100.0, 2);
        if (std::fabs(expectedTax - s.tax) > 0.01 + kMargin)
            fail("00421", QStringLiteral("Riepilogo IVA %1 %: l'imposta %2 non corrisponde a imponibile per aliquota (%3).")
                              .arg(r, amount(s.tax), amount(expectedTax)));
    }
    // The key is turned back into a percent for the message: 2200 → 22.00.
    for (const qint64 rate : lineRates)
        if (!summaryRates.contains(rate))
            fail("00419", QStringLiteral("Manca il riepilogo IVA dell'aliquota %1 % indicata nelle righe.").arg(rateText(rate / 100.0)));
    // The union of natures is sorted so that 00444 messages come in a fixed alphabetical order
    // rather than in hash order.
    QStringList natures(lineNatures.begin(), lineNatures.end());
    for (const QString& n : summaryNatures)
        if (!lineNatures.contains(n))
            natures.append(n);
    natures.sort();
    for (const QString& n : natures)
        if (lineNatures.contains(n) != summaryNatures.contains(n))
            fail("00444", QStringLiteral("La natura %1 non corrisponde tra le righe e il riepilogo IVA.").arg(n));

    // The taxable of each rate and nature: its lines and contributions, plus the summaries' rounding.
    struct Group {
        double taxable = 0;
        double rounding = 0;
        double fromLines = 0;
        bool summarised = false;
    };
    // A linear list rather than a hash keeps the groups in first-seen order, which is the
    // summaries' order, so 00422 messages follow the summaries.
    std::vector<std::pair<std::pair<qint64, QString>, Group>> groups;
    auto group = [&groups](qint64 rate, const QString& nature) -> Group& {
        for (auto& g : groups)
            if (g.first.first == rate && g.first.second == nature)
                return g.second;
        groups.push_back({{rate, nature}, Group{}});
        return groups.back().second;
    };
    for (const Summary& s : b.summaries) {
        Group& g = group(rateKey(s.rate), s.nature);
        g.taxable += s.taxable;
        g.rounding += s.rounding;
        g.summarised = true;
    }
    for (const Line& l : b.lines)
        group(rateKey(l.rate), l.nature).fromLines += l.totalPrice;
    for (const Contribution& c : b.contributions)
        group(rateKey(c.rate), c.nature).fromLines += c.amount;
    // A rate and nature that only lines or contributions carry is skipped here; the taxable
    // comparison runs only where a summary exists.
    for (const auto& [key, g] : groups) {
        if (!g.summarised)
            continue;
        const double expected = g.fromLines + g.rounding;
        // Lines of 33.33 + 33.33 + 33.33 = 99.99 against a taxable of 100.00 differ by 0.01,
        // inside the one-euro tolerance.
        if (std::fabs(expected - g.taxable) > 1.0 + kMargin)
            fail("00422", QStringLiteral("Riepilogo IVA %1 %%2: l'imponibile %3 non corrisponde alla somma delle righe (%4).")
                              .arg(rateText(key.first / 100.0), key.second.isEmpty() ? QString() : QStringLiteral(" ") + key.second,
                                   amount(g.taxable), amount(expected)));
    }
}

} // namespace

// An unreadable file yields the single failure 00200, and no other rule is checked.
QList<ExchangeRuleFailure> exchangeRuleFailures(const QByteArray& xml)
{
    QList<ExchangeRuleFailure> out;
    Invoice invoice;
    if (const auto error = readInvoice(xml, invoice)) {
        out.append({QStringLiteral("00200"), *error});
        return out;
    }
    const QString code = invoice.recipientCode;
    // The length rule depends on the declared format; any other format skips it.
    if (invoice.format == QLatin1String("FPR12") && code.size() != 7)
        out.append({QStringLiteral("00427"), QStringLiteral("Il codice destinatario \"%1\" deve avere 7 caratteri.").arg(code)});
    if (invoice.format == QLatin1String("FPA12") && code.size() != 6)
        out.append({QStringLiteral("00427"), QStringLiteral("Il codice destinatario \"%1\" di una pubblica amministrazione deve avere 6 caratteri.").arg(code)});
    // A PEC is accepted only beside a code that pecAllowedBeside accepts.
    if (!invoice.recipientPec.isEmpty() && !pecAllowedBeside(code))
        out.append({QStringLiteral("00426"), QStringLiteral("La PEC del destinatario \"%1\" è ammessa solo con il codice destinatario 0000000, non con \"%2\".")
                                                 .arg(invoice.recipientPec, code)});
    // An empty buyer country counts the same as IT.
    if (code == QLatin1String("XXXXXXX") && (invoice.buyerCountry.isEmpty() || invoice.buyerCountry == QLatin1String("IT")))
        out.append({QStringLiteral("00313"), QStringLiteral("Il codice destinatario XXXXXXX è ammesso solo per un cliente con partita IVA estera.")});
    for (const Body& b : invoice.bodies)
        checkBody(b, out);
    return out;
}

// An empty list gives an empty string.
QString exchangeRuleText(const QList<ExchangeRuleFailure>& failures)
{
    QStringList lines;
    for (const ExchangeRuleFailure& f : failures)
        lines.append(f.code + QStringLiteral(": ") + f.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace invoicing
