/*
 * Reads the agent row (Rivova), a document header and its rows, and the counterparty (Mandante for
 * commission documents, Cliente for client documents) and maps them into an FeDocument. Every text
 * passes through plainText, and codes also lose their blanks and are upper-cased, so the document
 * already holds values in their written form. ControlloDatiXml lists the required fields that are
 * empty before any building; commissionDocument and clientDocument share fillParties and
 * appendSummaries and differ in their rows, natura, totals and transport data. A lookup that finds
 * no row gives an empty map, hence empty strings and zero amounts rather than an error.
 */
#include "invoicing/einvoice/EInvoiceSources.h"

#include "db/Database.h"
#include "invoicing/CommissionInvoiceRules.h"
#include "invoicing/client/ClientInvoiceRules.h"
#include "invoicing/einvoice/Recipient.h"

#include <algorithm>
#include <QtCore/QVariantMap>
#include <cmath>

namespace invoicing {

namespace {

// Maps the first row by column name; a query with no row gives an empty map, whose lookups then
// read as empty text and zero numbers.
QVariantMap firstRow(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    const db::QueryResult r = db.query(sql, params);
    QVariantMap row;
    if (r.isEmpty())
        return row;
    for (qsizetype i = 0; i < r.columns.size(); ++i)
        row.insert(r.columns.at(i), r.rows.front().at(i));
    return row;
}

// Every row as a map by column name, in the order the query returns them.
std::vector<QVariantMap> allRows(db::Database& db, const QString& sql, const QVariantList& params)
{
    const db::QueryResult r = db.query(sql, params);
    std::vector<QVariantMap> rows;
    for (const QVariantList& values : r.rows) {
        QVariantMap row;
        for (qsizetype i = 0; i < r.columns.size(); ++i)
            row.insert(r.columns.at(i), values.at(i));
        rows.push_back(row);
    }
    return rows;
}

QVariantMap agent(db::Database& db)
{
    // The agent is the Rivova row with the lowest IdAgente; all sender and transmitter data comes
    // from it.
    return firstRow(db, QStringLiteral("SELECT * FROM Rivova ORDER BY IdAgente LIMIT 1"));
}

QString text(const QVariantMap& row, const char* field)
{
    // A field absent from the row reads as an invalid QVariant and so becomes "".
    return plainText(row.value(QString::fromUtf8(field)).toString());
}

QString code(const QVariantMap& row, const char* field)
{
    // Blanks are removed after plainText trims, then upper-cased: " it 0123 45 " becomes
    // "IT012345".
    return text(row, field).remove(QLatin1Char(' ')).toUpper();
}

core::Money money(const QVariantMap& row, const char* field)
{
    return core::Money::fromDb(row.value(QString::fromUtf8(field)));
}

double real(const QVariantMap& row, const char* field)
{
    // An absent or non-numeric field reads as 0.
    return row.value(QString::fromUtf8(field)).toDouble();
}

// The decimals a stored amount needs: 2, 3 or 4.
int decimalsOf(core::Money m)
{
    // Traced on units(): 123400 ends in 00 and gives 2; 123450 ends in a single 0 and gives 3;
    // 123456 gives 4.
    if (m.units() % 100 == 0)
        return 2;
    return m.units() % 10 == 0 ? 3 : 4;
}

// Rates are grouped at the hundredth of a percent, as they are written.
qint64 rateKey(double rate)
{
    // 22 gives 2200 and 0.004 gives 0, so any rate under half a hundredth counts as zero and is
    // given a natura.
    return std::llround(rate * 100);
}

// The counterparty of a document: the principal or the client.
QVariantMap counterparty(db::Database& db, InvoiceKind kind, const QVariantMap& header)
{
    // A commission header's IdMand selects the Mandante row; any other kind uses the header's
    // IdCli against Cliente.
    if (kind == InvoiceKind::Commission)
        return firstRow(db, QStringLiteral("SELECT * FROM Mandante WHERE Idmand = ?"), {header.value(QStringLiteral("IdMand"))});
    return firstRow(db, QStringLiteral("SELECT * FROM Cliente WHERE IdCliente = ?"), {header.value(QStringLiteral("IdCli"))});
}

FeRecipient recipientOf(const QVariantMap& other, InvoiceKind kind)
{
    // The destination-code field differs by kind; feRecipient combines it with the PEC address.
    return feRecipient(code(other, kind == InvoiceKind::Commission ? "FA_CodDest_Ditta" : "FA_CodDest_Cli"), text(other, "PEC"));
}

QVariantMap header(db::Database& db, InvoiceKind kind, const QVariant& id)
{
    if (kind == InvoiceKind::Commission)
        return firstRow(db, QStringLiteral("SELECT * FROM TestaFattura WHERE IdFatt = ?"), {id});
    return firstRow(db, QStringLiteral("SELECT * FROM TestaFattAcc WHERE IdDoc = ?"), {id});
}

// Sender, transmission, counterparty and intermediary: the same for both kinds.
void fillParties(FeDocument& d, const QVariantMap& a, const QVariantMap& other, InvoiceKind kind, const FeChoices& choices, const QString& progressivo)
{
    // Also decides which card the problem messages send the user to.
    d.schedaControparte = kind == InvoiceKind::Commission ? QStringLiteral("Scheda Mandante") : QStringLiteral("Scheda Cliente");
    d.trasmittentePaese = code(a, "FA_Age_Naz");
    d.trasmittenteCodice = code(a, "CFisc");
    d.progressivo = progressivo;
    const FeRecipient recipient = recipientOf(other, kind);
    d.codiceDestinatario = recipient.codiceDestinatario;
    d.pecDestinatario = recipient.pecDestinatario;

    // The seller's VAT country and the country of its address both reuse the transmitter's
    // FA_Age_Naz.
    d.cedente.idPaese = d.trasmittentePaese;
    d.cedente.idCodice = code(a, "PIva");
    // Only "G", in either case, writes a company name; any other value, empty included, writes
    // Nome and Cognome.
    if (text(a, "FA_Age_FisGiur").toUpper() == QLatin1String("G")) {
        d.cedente.denominazione = text(a, "Agente");
    } else {
        d.cedente.nome = text(a, "FA_Age_Nome");
        d.cedente.cognome = text(a, "FA_Age_Cognome");
    }
    d.cedente.regimeFiscale = code(a, "FA_Age_RegFisc");
    d.cedente.sede = {text(a, "FA_Age_Ind"), code(a, "FA_Age_Cap"), text(a, "FA_Age_Comune"), code(a, "FA_Age_Prov"), d.trasmittentePaese};

    // The buyer is always written by company name, and its Naz serves both as VAT country and
    // address country.
    d.cessionario.idPaese = code(other, "Naz");
    d.cessionario.idCodice = code(other, "PartitaIVA");
    d.cessionario.denominazione = text(other, "RagioneSociale");
    d.cessionario.sede = {text(other, "Indirizzo"), code(other, "Cap"), text(other, "Località"), code(other, "Prov"), d.cessionario.idPaese};

    // The intermediary appears only when chosen in the dialog, taken from the agent's FA_Terz_
    // fields.
    if (choices.intermediario) {
        FeParty t;
        t.idPaese = code(a, "FA_Terz_Naz");
        t.idCodice = code(a, "FA_Terz_PIVA");
        t.denominazione = text(a, "FA_Terz_Denominazione");
        d.terzo = t;
    }
}

// The caller upper-cases: "N" gives TD04, "D" gives TD05, anything else, "" included, gives TD01.
QString tipoDocumento(const QString& tipo)
{
    if (tipo == QLatin1String("N"))
        return QStringLiteral("TD04");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("TD05");
    return QStringLiteral("TD01");
}

QString ibanOf(db::Database& db, const QVariant& idBanca)
{
    // No bank on the header means no IBAN; an unknown bank finds no row and also gives "".
    if (idBanca.isNull())
        return {};
    return code(firstRow(db, QStringLiteral("SELECT IBAN FROM Banche WHERE IdBanca = ?"), {idBanca}), "IBAN");
}

// One DatiRiepilogo per VAT rate: a zero rate with its nature and legal reference instead of a tax.
void appendSummaries(FeDocument& d, const std::vector<VatRateFooter>& rates, const QString& natura, const QString& riferimento)
{
    for (const VatRateFooter& f : rates) {
        FeSummary s;
        s.aliquota = f.rate;
        s.imponibile = f.taxable;
        // A zero-rate footer gets the nature and legal reference and keeps the default tax; other
        // rates get their VAT and no nature. Summaries keep the order of the rates passed in.
        if (rateKey(f.rate) == 0) {
            s.natura = natura;
            s.riferimentoNormativo = riferimento;
        } else {
            s.imposta = f.vat;
        }
        d.riepiloghi.append(s);
    }
}

} // namespace

QString agentFiscalCode(db::Database& db)
{
    // Same row and normalisation as the file's trasmittenteCodice, so the checked code and the
    // written one agree.
    return code(agent(db), "CFisc");
}

bool documentHasRows(db::Database& db, InvoiceKind kind, const QVariant& id)
{
    const QString sql = kind == InvoiceKind::Commission ? QStringLiteral("SELECT COUNT(*) FROM RigheFattura WHERE IdFatt = ?")
                                                        : QStringLiteral("SELECT COUNT(*) FROM RigheFattAcc WHERE IdDoc = ?");
    // True only when the count is above zero.
    return db.scalar(sql, {id}).toLongLong() > 0;
}

QStringList ControlloDatiXml(db::Database& db, InvoiceKind kind, const QVariant& id)
{
    const QVariantMap a = agent(db);
    // Reads the same rows the builders read, so an empty field found here would be empty in the
    // file too.
    const QVariantMap other = counterparty(db, kind, header(db, kind, id));
    const QString scheda = kind == InvoiceKind::Commission ? QStringLiteral("Scheda Mandante") : QStringLiteral("Scheda Cliente");
    QStringList missing;
    auto need = [&missing](const QVariantMap& row, const char* field, const QString& line) {
        if (text(row, field).isEmpty())
            missing.append(line);
    };
    need(a, "FA_Age_Naz", QStringLiteral("Manca Nazione su Scheda Rivova"));
    need(a, "CFisc", QStringLiteral("Manca Codice Fiscale su Scheda Rivova"));
    // A recipient without a code but with a certified mail receives by PEC ("0000000").
    if (recipientOf(other, kind).codiceDestinatario.isEmpty())
        missing.append(QStringLiteral("Manca Codice Destinatario su ") + scheda);
    need(a, "PIva", QStringLiteral("Manca Partita IVA su Scheda Rivova"));
    const QString fisGiur = text(a, "FA_Age_FisGiur").toUpper();
    // Only "F" and "G" pass; fillParties writes a person for any value but "G", so this check is
    // what stops other values.
    if (fisGiur == QLatin1String("F")) {
        need(a, "FA_Age_Nome", QStringLiteral("Manca Nome su Scheda Rivova"));
        need(a, "FA_Age_Cognome", QStringLiteral("Manca Cognome su Scheda Rivova"));
    } else if (fisGiur == QLatin1String("G")) {
        need(a, "Agente", QStringLiteral("Manca Denominazione su Scheda Rivova"));
    } else {
        // Neither a person nor a company: the file could name no one.
        missing.append(QStringLiteral("Manca Persona Fisica o Giuridica su Scheda Rivova"));
    }
    need(a, "FA_Age_RegFisc", QStringLiteral("Manca Regime Fiscale su Scheda Rivova"));
    need(a, "FA_Age_Ind", QStringLiteral("Manca Indirizzo su Scheda Rivova"));
    need(a, "FA_Age_Cap", QStringLiteral("Manca CAP su Scheda Rivova"));
    need(a, "FA_Age_Comune", QStringLiteral("Manca Comune su Scheda Rivova"));
    need(other, "Naz", QStringLiteral("Manca Nazione su ") + scheda);
    need(other, "PartitaIVA", QStringLiteral("Manca Partita IVA su ") + scheda);
    need(other, "RagioneSociale", QStringLiteral("Manca Ragione Sociale su ") + scheda);
    need(other, "Indirizzo", QStringLiteral("Manca Indirizzo su ") + scheda);
    need(other, "Cap", QStringLiteral("Manca CAP su ") + scheda);
    need(other, "Località", QStringLiteral("Manca Comune su ") + scheda);
    return missing;
}

FeDocument commissionDocument(db::Database& db, const QVariant& idFatt, const FeChoices& choices, const QString& progressivo)
{
    const QVariantMap h = header(db, InvoiceKind::Commission, idFatt);
    const QVariantMap a = agent(db);
    FeDocument d;
    fillParties(d, a, counterparty(db, InvoiceKind::Commission, h), InvoiceKind::Commission, choices, progressivo);

    // Both flags come from the header and apply to every row.
    const bool ritenuta = h.value(QStringLiteral("Flg_Ritenuta")).toBool();
    const bool enasarco = h.value(QStringLiteral("Flg_Enasarco")).toBool();
    const InvoiceTotals totals = invoiceTotals(db, idFatt);
    d.tipoDocumento = tipoDocumento(text(h, "TipoDoc").toUpper());
    d.data = h.value(QStringLiteral("DataFatt")).toDate();
    // Number and series are joined directly: "12" and "/A" give "12/A"; an empty series adds
    // nothing.
    d.numero = text(h, "NFatt") + text(h, "Numerazione");
    d.importoTotale = totals.ivato;

    const auto rows = allRows(db, QStringLiteral("SELECT * FROM RigheFattura WHERE IdFatt = ? ORDER BY PrgRiga"), {idFatt});
    if (ritenuta) {
        FeWithholding w;
        // RT02 when the agent is a company ("G"), RT01 otherwise.
        w.tipo = text(a, "FA_Age_FisGiur").toUpper() == QLatin1String("G") ? QStringLiteral("RT02") : QStringLiteral("RT01");
        w.importo = totals.ritenuta;
        // After a header save every row carries the same rate.
        w.aliquota = rows.empty() ? 0 : real(rows.front(), "P_Ritenuta");
        w.causale = choices.causalePag.trimmed().toUpper();
        d.ritenuta = w;
    }

    const QString natura = QStringLiteral("N4");
    for (const QVariantMap& r : rows) {
        FeLine l;
        l.descrizione = text(r, "Desc_Fattura");
        l.prezzoUnitario = money(r, "Importo");
        l.prezzoDecimals = decimalsOf(l.prezzoUnitario);
        // Commission rows carry no quantity, so the total equals the unit price with the same
        // decimals.
        l.prezzoTotale = l.prezzoUnitario;
        l.totaleDecimals = l.prezzoDecimals;
        l.aliquota = real(r, "Iva");
        // Withholding is marked only on rows with a non-zero rate; zero-rate rows instead take
        // natura N4.
        l.ritenuta = ritenuta && rateKey(l.aliquota) != 0;
        if (rateKey(l.aliquota) == 0)
            l.natura = natura;
        // The per-row Enasarco amount is written only when the header flag is set.
        if (enasarco)
            l.enasarco = money(r, "I_Enasarco");
        d.righe.append(l);
    }
    // The summaries are the document's VAT per rate, whose sum is its total.
    appendSummaries(d, totals.summaries, natura, text(a, "FA_Age_RifNormativa"));
    d.modalitaPagamento = choices.modPag;
    // The payment is the net figure of the totals, while the document total above is the
    // VAT-inclusive one.
    d.importoPagamento = totals.netto();
    d.iban = ibanOf(db, h.value(QStringLiteral("IdBanca")));
    return d;
}

FeDocument clientDocument(db::Database& db, const QVariant& idDoc, const FeChoices& choices, const QString& progressivo, int priceDecimals)
{
    const QVariantMap h = header(db, InvoiceKind::Client, idDoc);
    const QVariantMap a = agent(db);
    FeDocument d;
    fillParties(d, a, counterparty(db, InvoiceKind::Client, h), InvoiceKind::Client, choices, progressivo);

    const QString tipo = text(h, "TipoDoc").toUpper();
    d.tipoDocumento = tipoDocumento(tipo);
    d.data = h.value(QStringLiteral("DataDoc")).toDate();
    d.numero = text(h, "NDoc") + text(h, "Numerazione");
    // Transport data is written only for document type "A".
    if (tipo == QLatin1String("A")) {
        FeTransport t;
        const QString vettore = text(h, "Vettore");
        if (!vettore.isEmpty()) {
            // The carrier is looked up by name; if none is found its codes stay empty, yet it is
            // still written with the header's name.
            const QVariantMap v = firstRow(db, QStringLiteral("SELECT * FROM Vettori WHERE Vettore = ?"), {h.value(QStringLiteral("Vettore"))});
            t.vettore = true;
            t.vettorePaese = code(v, "NazVettore");
            t.vettorePIva = code(v, "PIvaVettore");
            t.vettoreCodiceFiscale = code(v, "CFisVettore");
            t.vettoreDenominazione = vettore;
        }
        t.causale = text(h, "CausaleTrasp");
        // Truncated toward zero: 3.7 parcels give 3.
        t.colli = static_cast<int>(std::trunc(real(h, "NColli")));
        t.descrizione = text(h, "Bene");
        t.peso = real(h, "Peso");
        d.trasporto = t;
    }

    const QString natura = QStringLiteral("N2.2");
    // 5 decimals become 4 and 0 become 2, the range FeLine allows.
    const int dec = std::clamp(priceDecimals, 2, 4);
    const auto rows = allRows(db, QStringLiteral("SELECT * FROM RigheFattAcc WHERE IdDoc = ? ORDER BY PrgRiga"), {idDoc});
    for (const QVariantMap& r : rows) {
        FeLine l;
        l.codiceArticolo = text(r, "CodProd");
        l.descrizione = text(r, "DescProd");
        l.quantita = real(r, "Qta");
        l.unitaMisura = text(r, "UnMis");
        // With 2 decimals a stored 1.2350 is written as 1.24.
        l.prezzoUnitario = money(r, "PrzUn").roundedHalfAwayFromZero(dec);
        l.prezzoDecimals = dec;
        // Zero discounts are skipped and the order is kept: 10, 0 and 5 give [10, 5].
        for (const char* f : {"Sconto", "Sconto2", "Sconto3"})
            if (real(r, f) != 0)
                l.sconti.append(real(r, f));
        l.prezzoTotale = money(r, "ImpProd");
        // The total keeps extra decimals it holds: with 2 price decimals, 10.125 is written with
        // 3.
        l.totaleDecimals = std::max(dec, decimalsOf(l.prezzoTotale));
        l.aliquota = real(r, "Iva");
        if (rateKey(l.aliquota) == 0)
            l.natura = natura;
        d.righe.append(l);
    }
    // The summaries are the invoice's footers per rate, the figures it prints: the VAT of each rate
    // computed again on its taxable, not the sum of the rows' rounded VAT.
    const VatFooters footers = clientInvoiceFooters(db, idDoc);
    appendSummaries(d, footers.rates, natura, text(a, "FA_Age_RifNormativaOMG"));
    // Client documents have no withholding here, so the payment equals the footers' total.
    d.importoTotale = footers.total;
    d.modalitaPagamento = choices.modPag;
    d.importoPagamento = d.importoTotale;
    d.iban = ibanOf(db, h.value(QStringLiteral("IdBanca")));
    return d;
}

} // namespace invoicing
