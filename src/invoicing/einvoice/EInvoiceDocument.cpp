/*
 * Checks an FeDocument against the electronic-invoice constraints before it is written and returns
 * Italian messages; an empty list means nothing was found. A local Checker collects the messages
 * without duplicates through its text, ascii and pattern tests. Each message names the record to
 * correct: Scheda Rivova for the sender, the counterpart's record for the recipient, Scheda
 * Vettore, Scheda Banca, the document or a row. plainText, used separately, turns typographic
 * characters into ASCII ones.
 */
#include "invoicing/einvoice/EInvoiceDocument.h"

#include "invoicing/einvoice/FileName.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace invoicing {

namespace {

const QString kRivova = QStringLiteral("Scheda Rivova");

// The pattern is wrapped in a non-capturing group before anchoring, so an alternation such as
// "L1|M1" must match the whole text. A bare ^L1|M1$ would also accept "L1x".
bool matches(const QString& text, const char* pattern)
{
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QString::fromUtf8(pattern))).match(text).hasMatch();
}

// Tests UTF-16 code units, so a character outside the basic plane, stored as a surrogate pair,
// fails.
bool latin1(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

bool basicLatin(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Supplies the character quoted in the message. Callers test first, so the null QChar returned
// when nothing passes the limit is not shown.
QChar firstOutside(const QString& text, ushort limit)
{
    for (const QChar c : text)
        if (c.unicode() > limit)
            return c;
    return {};
}

class Checker {
public:
    // Messages keep the order in which they were first reported. add drops exact duplicates, so
    // two bad discounts on one row give a single line.
    QStringList problems;

    // A text of 1 to `max` Latin-1 characters (empty allowed only when optional).
    void text(const QString& value, int max, const QString& what, const QString& where, bool optional = false)
    {
        // An empty value stops here, so it never also gets a length or character message.
        if (value.isEmpty()) {
            if (!optional)
                add(QStringLiteral("Manca %1 su %2").arg(what, where));
            return;
        }
        // Length counts UTF-16 code units. One value can get both the length message and the
        // character message.
        if (value.size() > max)
            tooLong(what, where, max);
        if (!latin1(value))
            badCharacter(what, where, firstOutside(value, 0xFF));
    }
    // A text of plain ASCII characters.
    void ascii(const QString& value, int max, const QString& what, const QString& where)
    {
        // An empty value passes, so a caller that needs a value tests it itself, as the document
        // number does.
        if (value.size() > max)
            tooLong(what, where, max);
        if (!basicLatin(value))
            badCharacter(what, where, firstOutside(value, 0x7F));
    }
    void pattern(const QString& value, const char* re, const QString& what, const QString& where, const QString& hint, bool optional = false)
    {
        // An empty optional value is skipped. An empty required value gets "Manca" rather than the
        // pattern message.
        if (value.isEmpty() && optional)
            return;
        if (value.isEmpty())
            add(QStringLiteral("Manca %1 su %2").arg(what, where));
        else if (!matches(value, re))
            add(QStringLiteral("Valore non valido per %1 su %2: \"%3\" (%4)").arg(what, where, value, hint));
    }
    void add(const QString& line)
    {
        if (!problems.contains(line))
            problems.append(line);
    }

private:
    void tooLong(const QString& what, const QString& where, int max)
    {
        add(QStringLiteral("Testo troppo lungo per %1 su %2 (al massimo %3 caratteri)").arg(what, where).arg(max));
    }
    void badCharacter(const QString& what, const QString& where, QChar c)
    {
        add(QStringLiteral("Il carattere \"%1\" in %2 su %3 non è ammesso nella fattura elettronica").arg(c).arg(what, where));
    }
};

void checkAddress(Checker& c, const FeAddress& a, const QString& where)
{
    c.text(a.indirizzo, 60, QStringLiteral("indirizzo"), where);
    c.pattern(a.cap, "[0-9]{5}", QStringLiteral("CAP"), where, QStringLiteral("cinque cifre"));
    c.text(a.comune, 60, QStringLiteral("comune"), where);
    // Only the province may be empty; address, CAP, town and nation are required.
    c.pattern(a.provincia, "[A-Z]{2}", QStringLiteral("provincia"), where, QStringLiteral("sigla di due lettere"), true);
    c.pattern(a.nazione, "[A-Z]{2}", QStringLiteral("nazione"), where, QStringLiteral("codice di due lettere, per esempio IT"));
}

void checkVatId(Checker& c, const QString& paese, const QString& codice, const QString& where)
{
    c.pattern(paese, "[A-Z]{2}", QStringLiteral("nazione"), where, QStringLiteral("codice di due lettere, per esempio IT"));
    // An Italian id needs exactly eleven digits. Any other nation takes 1 to 28 letters or digits,
    // so FR with 12AB passes.
    if (paese == QLatin1String("IT"))
        c.pattern(codice, "[0-9]{11}", QStringLiteral("partita IVA"), where, QStringLiteral("undici cifre"));
    else
        c.pattern(codice, "[A-Za-z0-9]{1,28}", QStringLiteral("partita IVA"), where, QStringLiteral("da 1 a 28 lettere o cifre"));
}

void checkName(Checker& c, const FeParty& p, const QString& where)
{
    // The company name is checked when it is given, or when both personal names are empty, so a
    // party with no name at all gets "Manca denominazione". Otherwise first and last name are each
    // required: nome Mario with an empty cognome reports the missing cognome.
    if (!p.denominazione.isEmpty() || (p.nome.isEmpty() && p.cognome.isEmpty())) {
        c.text(p.denominazione, 80, QStringLiteral("denominazione"), where);
    } else {
        c.text(p.nome, 60, QStringLiteral("nome"), where);
        c.text(p.cognome, 60, QStringLiteral("cognome"), where);
    }
}

// Both ends are included.
bool validRate(double v)
{
    return v >= 0 && v <= 100;
}

bool validAmount(core::Money m)
{
    // Dividing the scaled units drops the fraction. Both the value and its negation must then stay
    // below 100000000000 whole units.
    return m.units() / core::Money::kScale < 100000000000LL && -m.units() / core::Money::kScale < 100000000000LL;
}

} // namespace

bool validRegimeFiscale(const QString& code)
{
    // RF03 is refused: the first two alternatives cover only RF01–RF02 and RF04–RF09.
    return matches(code, "RF0[1-2]|RF0[4-9]|RF1[0-9]|RF20");
}

bool validCausalePagamento(const QString& code)
{
    // Accepts one letter other than F, J and K, or one of the listed two-character codes. A
    // passes; F and AB do not.
    return matches(code, "[A-EG-IL-Z]|L1|M1|M2|O1|V1|ZO");
}

// Maps typographic quotes, primes, dashes, minus, ellipsis and the euro sign to ASCII, and turns
// control characters into spaces. simplified() then trims the text and collapses runs of spaces.
// For example, “Caffè” – 5€ becomes "Caffè" - 5EUR, and Latin-1 letters such as è are kept.
QString plainText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x201A: case 0x2032: out += QLatin1Char('\''); break;
        case 0x201C: case 0x201D: case 0x201E: case 0x2033: out += QLatin1Char('"'); break;
        case 0x2013: case 0x2014: case 0x2212: out += QLatin1Char('-'); break;
        case 0x2026: out += QStringLiteral("..."); break;
        case 0x20AC: out += QStringLiteral("EUR"); break;
        default:
            out += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u' ') : c;
        }
    }
    return out.simplified();
}

QStringList documentProblems(const FeDocument& d)
{
    Checker c;
    // The counterpart's record label, used in every message about the recipient.
    const QString& other = d.schedaControparte;

    c.pattern(d.trasmittentePaese, "[A-Z]{2}", QStringLiteral("nazione"), kRivova, QStringLiteral("codice di due lettere, per esempio IT"));
    // validFiscalCode tests the sender's code, and a failure gets its own message rather than the
    // pattern message.
    if (!validFiscalCode(d.trasmittenteCodice))
        c.add(QStringLiteral("Codice fiscale su Scheda Rivova non valido: \"%1\" (da 11 a 16 lettere maiuscole o cifre)").arg(d.trasmittenteCodice));
    // An empty sending number is reported as the number series being used up.
    if (d.progressivo.isEmpty())
        c.add(QStringLiteral("Progressivo di invio esaurito su Scheda Rivova"));
    // The recipient code is always required. The PEC address is checked only when given.
    c.pattern(d.codiceDestinatario, "[A-Z0-9]{7}", QStringLiteral("codice destinatario"), other, QStringLiteral("sette lettere maiuscole o cifre"));
    c.pattern(d.pecDestinatario, "[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)*@[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)+",
              QStringLiteral("PEC"), other, QStringLiteral("indirizzo di posta elettronica certificata"), true);

    checkVatId(c, d.cedente.idPaese, d.cedente.idCodice, kRivova);
    checkName(c, d.cedente, kRivova);
    // Distinguishes a missing regime from a wrong one.
    if (!validRegimeFiscale(d.cedente.regimeFiscale))
        c.add(d.cedente.regimeFiscale.isEmpty() ? QStringLiteral("Manca regime fiscale su Scheda Rivova")
                                                : QStringLiteral("Regime fiscale su Scheda Rivova non valido: \"%1\" (da RF01 a RF20)").arg(d.cedente.regimeFiscale));
    checkAddress(c, d.cedente.sede, kRivova);

    checkVatId(c, d.cessionario.idPaese, d.cessionario.idCodice, other);
    checkName(c, d.cessionario, other);
    checkAddress(c, d.cessionario.sede, other);

    // The intermediary is checked only when present, and only for its VAT id and company name.
    if (d.terzo) {
        const QString where = QStringLiteral("Scheda Rivova (intermediario)");
        checkVatId(c, d.terzo->idPaese, d.terzo->idCodice, where);
        c.text(d.terzo->denominazione, 80, QStringLiteral("denominazione"), where);
    }

    const QString doc = QStringLiteral("documento");
    // Tested here because ascii() lets an empty value through. The limit of 20 applies to the
    // number together with its series.
    if (d.numero.isEmpty())
        c.add(QStringLiteral("Manca il numero del documento"));
    c.ascii(d.numero, 20, QStringLiteral("numero (con la numerazione)"), doc);
    // The withholding reason and rate are checked only when the document has a withholding.
    if (d.ritenuta && !validCausalePagamento(d.ritenuta->causale))
        c.add(QStringLiteral("Causale pagamento \"%1\" non ammessa dal modello 770 (per esempio A)").arg(d.ritenuta->causale));
    if (d.ritenuta && !validRate(d.ritenuta->aliquota))
        c.add(QStringLiteral("Percentuale della ritenuta non valida"));
    if (d.trasporto) {
        const FeTransport& t = *d.trasporto;
        const QString where = QStringLiteral("Scheda Vettore");
        // The carrier's fields are checked only when a carrier is set. The transport reason and
        // the goods description may be empty.
        if (t.vettore) {
            checkVatId(c, t.vettorePaese, t.vettorePIva, where);
            c.pattern(t.vettoreCodiceFiscale, "[A-Z0-9]{11,16}", QStringLiteral("codice fiscale"), where, QStringLiteral("da 11 a 16 lettere o cifre"), true);
            c.text(t.vettoreDenominazione, 80, QStringLiteral("denominazione"), where);
        }
        c.text(t.causale, 100, QStringLiteral("causale trasporto"), doc, true);
        c.text(t.descrizione, 100, QStringLiteral("aspetto del bene"), doc, true);
        // Accepts 0 packages and weights up to 9999.99; a weight of 10000 fails.
        if (t.colli < 0 || t.colli > 9999)
            c.add(QStringLiteral("Numero colli del documento non valido (da 1 a 9999)"));
        if (t.peso < 0 || t.peso >= 10000)
            c.add(QStringLiteral("Peso del documento non valido (al massimo 9999,99 kg)"));
    }

    if (d.righe.isEmpty())
        c.add(QStringLiteral("Ci deve essere almeno una riga di dettaglio."));
    static const QSet<QString> natures = {QStringLiteral("N1"), QStringLiteral("N2.1"), QStringLiteral("N2.2"), QStringLiteral("N3.1"),
                                          QStringLiteral("N3.2"), QStringLiteral("N3.3"), QStringLiteral("N3.4"), QStringLiteral("N3.5"),
                                          QStringLiteral("N3.6"), QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6.1"),
                                          QStringLiteral("N6.2"), QStringLiteral("N6.3"), QStringLiteral("N6.4"), QStringLiteral("N6.5"),
                                          QStringLiteral("N6.6"), QStringLiteral("N6.7"), QStringLiteral("N6.8"), QStringLiteral("N6.9"),
                                          QStringLiteral("N7")};
    // Rows are numbered from 1, so the first row's messages say "riga 1". The description is
    // required, up to 1000 characters; the article code is optional.
    for (qsizetype i = 0; i < d.righe.size(); ++i) {
        const FeLine& l = d.righe.at(i);
        const QString where = QStringLiteral("riga %1").arg(i + 1);
        c.text(l.descrizione, 1000, QStringLiteral("descrizione"), where);
        c.text(l.codiceArticolo, 35, QStringLiteral("codice articolo"), where, true);
        c.ascii(l.unitaMisura, 10, QStringLiteral("unità di misura"), where);
        // Checked only when a quantity is present.
        if (l.quantita && (*l.quantita < 0 || *l.quantita >= 1e12))
            c.add(QStringLiteral("Quantità della %1 non valida (non può essere negativa)").arg(where));
        if (!validRate(l.aliquota))
            c.add(QStringLiteral("Aliquota IVA della %1 non valida").arg(where));
        for (const double s : l.sconti)
            if (!validRate(s))
                c.add(QStringLiteral("Sconto della %1 non valido (da 0 a 100)").arg(where));
        if (!validAmount(l.prezzoUnitario) || !validAmount(l.prezzoTotale))
            c.add(QStringLiteral("Importo della %1 troppo grande").arg(where));
        // An empty nature passes. Any other must be one of the listed codes, so N2 alone is
        // refused while N2.1 passes.
        if (!l.natura.isEmpty() && !natures.contains(l.natura))
            c.add(QStringLiteral("Natura \"%1\" della %2 non ammessa").arg(l.natura, where));
    }
    // Each summary's legal reference may be empty but may not exceed 100 characters.
    for (const FeSummary& s : d.riepiloghi)
        c.text(s.riferimentoNormativo, 100, QStringLiteral("riferimento normativo"), kRivova, true);
    // The payment mode is required. The IBAN is optional and checked only when not empty.
    c.pattern(d.modalitaPagamento, "MP(0[1-9]|1[0-9]|2[0-3])", QStringLiteral("modalità di pagamento"), doc, QStringLiteral("da MP01 a MP23"));
    c.pattern(d.iban, "[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{11,30}", QStringLiteral("IBAN"), QStringLiteral("Scheda Banca"), QStringLiteral("per esempio IT60X0542811101000000123456"), true);
    return c.problems;
}

} // namespace invoicing
