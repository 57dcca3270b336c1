/*
 * Writes an FeDocument as a FatturaPA XML document in memory through QXmlStreamWriter. Elements
 * appear in the file in the order the helpers are called. That order is the header (transmission,
 * seller, buyer, optional third party), then one body with general data, goods and summaries, then
 * payment. Every open() must be matched by a close(). Writer wraps the element calls; fixed values
 * such as FPR12, EUR, TP02, INTERNO and SC are written inline. feAmount, feNumber and feQuantity
 * turn numbers into dot-decimal text with a given number of places.
 */
#include "invoicing/einvoice/FatturaPAWriter.h"

#include "core/Decimal.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamWriter>

namespace invoicing {

namespace {

const QString kSignature = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString kSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kSchemaLocation =
    QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2 "
                   "http://www.fatturapa.gov.it/export/fatturazione/sdi/fatturapa/v1.2/Schema_del_file_xml_FatturaPA_versione_1.2.xsd");

// Sign, integer part and optional fraction: negative, "12", "50" gives "-12.50"; an empty fraction
// gives no dot.
QString digits(const core::decimal::Parts& p)
{
    QString s = p.negative ? QStringLiteral("-") : QString();
    s += QString::fromStdString(p.integer);
    if (!p.fraction.empty())
        s += QLatin1Char('.') + QString::fromStdString(p.fraction);
    return s;
}

// Holds the stream writer by reference without owning it, so the QXmlStreamWriter must outlive it.
class Writer {
public:
    explicit Writer(QXmlStreamWriter& w) : w_(w) {}

    void open(const char* name) { w_.writeStartElement(QString::fromUtf8(name)); }
    void close() { w_.writeEndElement(); }
    void leaf(const char* name, const QString& value) { w_.writeTextElement(QString::fromUtf8(name), value); }
    void optional(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            leaf(name, value);
    }

    void idFiscale(const char* name, const QString& paese, const QString& codice)
    {
        open(name);
        leaf("IdPaese", paese);
        leaf("IdCodice", codice);
        close();
    }
    // Nome and Cognome are written, even when empty, whenever Denominazione is empty.
    void anagrafica(const FeParty& p)
    {
        open("Anagrafica");
        if (!p.denominazione.isEmpty()) {
            leaf("Denominazione", p.denominazione);
        } else {
            leaf("Nome", p.nome);
            leaf("Cognome", p.cognome);
        }
        close();
    }
    // Only Provincia may be left out; the other address fields are always written.
    void sede(const FeAddress& a)
    {
        open("Sede");
        leaf("Indirizzo", a.indirizzo);
        leaf("CAP", a.cap);
        leaf("Comune", a.comune);
        optional("Provincia", a.provincia);
        leaf("Nazione", a.nazione);
        close();
    }

private:
    QXmlStreamWriter& w_;
};

void writeHeader(Writer& x, const FeDocument& d)
{
    x.open("FatturaElettronicaHeader");
    x.open("DatiTrasmissione");
    x.idFiscale("IdTrasmittente", d.trasmittentePaese, d.trasmittenteCodice);
    x.leaf("ProgressivoInvio", d.progressivo);
    // Fixed, matching the versione attribute that writeFatturaPA puts on the root.
    x.leaf("FormatoTrasmissione", QStringLiteral("FPR12"));
    x.leaf("CodiceDestinatario", d.codiceDestinatario);
    x.optional("PECDestinatario", d.pecDestinatario);
    x.close();

    x.open("CedentePrestatore");
    x.open("DatiAnagrafici");
    x.idFiscale("IdFiscaleIVA", d.cedente.idPaese, d.cedente.idCodice);
    x.anagrafica(d.cedente);
    x.leaf("RegimeFiscale", d.cedente.regimeFiscale);
    x.close();
    x.sede(d.cedente.sede);
    x.close();

    x.open("CessionarioCommittente");
    x.open("DatiAnagrafici");
    x.idFiscale("IdFiscaleIVA", d.cessionario.idPaese, d.cessionario.idCodice);
    x.anagrafica(d.cessionario);
    x.close();
    x.sede(d.cessionario.sede);
    x.close();

    if (d.terzo) {
        x.open("TerzoIntermediarioOSoggettoEmittente");
        x.open("DatiAnagrafici");
        x.idFiscale("IdFiscaleIVA", d.terzo->idPaese, d.terzo->idCodice);
        x.anagrafica(*d.terzo);
        x.close();
        x.close();
    }
    x.close();
}

void writeGeneral(Writer& x, const FeDocument& d)
{
    x.open("DatiGenerali");
    x.open("DatiGeneraliDocumento");
    x.leaf("TipoDocumento", d.tipoDocumento);
    x.leaf("Divisa", QStringLiteral("EUR"));
    x.leaf("Data", d.data.toString(QStringLiteral("yyyy-MM-dd")));
    x.leaf("Numero", d.numero);
    // DatiRitenuta sits between Numero and ImportoTotaleDocumento, in the order of the calls here.
    if (d.ritenuta) {
        x.open("DatiRitenuta");
        x.leaf("TipoRitenuta", d.ritenuta->tipo);
        x.leaf("ImportoRitenuta", feAmount(d.ritenuta->importo));
        x.leaf("AliquotaRitenuta", feNumber(d.ritenuta->aliquota));
        x.leaf("CausalePagamento", d.ritenuta->causale);
        x.close();
    }
    x.leaf("ImportoTotaleDocumento", feAmount(d.importoTotale));
    x.close();
    if (d.trasporto) {
        const FeTransport& t = *d.trasporto;
        x.open("DatiTrasporto");
        if (t.vettore) {
            x.open("DatiAnagraficiVettore");
            x.idFiscale("IdFiscaleIVA", t.vettorePaese, t.vettorePIva);
            x.optional("CodiceFiscale", t.vettoreCodiceFiscale);
            x.open("Anagrafica");
            x.leaf("Denominazione", t.vettoreDenominazione);
            x.close();
            x.close();
        }
        x.optional("CausaleTrasporto", t.causale);
        // NumeroColli is written only when positive, while PesoLordo is always written, including
        // as zero.
        if (t.colli > 0)
            x.leaf("NumeroColli", QString::number(t.colli));
        x.optional("Descrizione", t.descrizione);
        x.leaf("PesoLordo", feNumber(t.peso));
        x.close();
    }
    x.close();
}

void writeGoods(Writer& x, const FeDocument& d)
{
    x.open("DatiBeniServizi");
    int numero = 0;
    for (const FeLine& l : d.righe) {
        x.open("DettaglioLinee");
        // Lines are numbered from 1 in the order of d.righe; no number is taken from the line
        // itself.
        x.leaf("NumeroLinea", QString::number(++numero));
        if (!l.codiceArticolo.isEmpty()) {
            x.open("CodiceArticolo");
            x.leaf("CodiceTipo", QStringLiteral("INTERNO"));
            x.leaf("CodiceValore", l.codiceArticolo);
            x.close();
        }
        x.leaf("Descrizione", l.descrizione);
        if (l.quantita)
            x.leaf("Quantita", feQuantity(*l.quantita));
        x.optional("UnitaMisura", l.unitaMisura);
        x.leaf("PrezzoUnitario", feAmount(l.prezzoUnitario, l.prezzoDecimals));
        // Each discount becomes a percentage SC element. The exchange check applies these in the
        // same order, compounding them on the unit price.
        for (const double sconto : l.sconti) {
            x.open("ScontoMaggiorazione");
            x.leaf("Tipo", QStringLiteral("SC"));
            x.leaf("Percentuale", feNumber(sconto));
            x.close();
        }
        x.leaf("PrezzoTotale", feAmount(l.prezzoTotale, l.totaleDecimals));
        x.leaf("AliquotaIVA", feNumber(l.aliquota));
        if (l.ritenuta)
            x.leaf("Ritenuta", QStringLiteral("SI"));
        x.optional("Natura", l.natura);
        if (l.enasarco) {
            x.open("AltriDatiGestionali");
            x.leaf("TipoDato", QStringLiteral("CASSA-PREV"));
            x.leaf("RiferimentoTesto", QStringLiteral("ENASARCO TC07"));
            x.leaf("RiferimentoNumero", feAmount(*l.enasarco));
            x.close();
        }
        x.close();
    }
    // All summaries follow all lines, inside the same DatiBeniServizi.
    for (const FeSummary& s : d.riepiloghi) {
        x.open("DatiRiepilogo");
        x.leaf("AliquotaIVA", feNumber(s.aliquota));
        x.optional("Natura", s.natura);
        x.leaf("ImponibileImporto", feAmount(s.imponibile));
        x.leaf("Imposta", feAmount(s.imposta));
        x.optional("RiferimentoNormativo", s.riferimentoNormativo);
        x.close();
    }
    x.close();
}

void writePayment(Writer& x, const FeDocument& d)
{
    x.open("DatiPagamento");
    // One payment detail, with condition TP02, carries the whole amount.
    x.leaf("CondizioniPagamento", QStringLiteral("TP02"));
    x.open("DettaglioPagamento");
    x.leaf("ModalitaPagamento", d.modalitaPagamento);
    x.leaf("ImportoPagamento", feAmount(d.importoPagamento));
    x.optional("IBAN", d.iban);
    x.close();
    x.close();
}

} // namespace

// The value is rounded, written with four decimals, and the surplus digits are chopped. For
// 12.3456 with 2 decimals: 12.35 → "12.3500" → "12.35". With 4 decimals nothing is chopped.
QString feAmount(core::Money value, int decimals)
{
    const core::Money rounded = value.roundedHalfAwayFromZero(decimals);
    QString plain = rounded.toPlainString();   // 4 decimals
    plain.chop(4 - decimals);
    return plain;
}

// The value is rounded half away from zero to `decimals` places through decimal parts and written
// with a dot.
QString feNumber(double value, int decimals)
{
    return digits(core::decimal::split(core::decimal::fromDouble(value), decimals, core::decimal::Rounding::HalfAwayFromZero));
}

// Written with 8 decimals, then trailing zeros are trimmed while more than two decimals remain: 2
// → "2.00", 1.5 → "1.50", 0.125 → "0.125".
QString feQuantity(double value)
{
    QString s = feNumber(value, 8);
    while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) > 3)
        s.chop(1);
    return s;
}

QByteArray writeFatturaPA(const FeDocument& doc)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Namespaces declared before the root start tag appear on the root, so the root carries the p
    // prefix. Its children, written without a namespace, stay unqualified.
    w.writeNamespace(kSignature, QStringLiteral("ds"));
    w.writeNamespace(kFatturaPANamespace, QStringLiteral("p"));
    w.writeNamespace(kSchemaInstance, QStringLiteral("xsi"));
    w.writeStartElement(kFatturaPANamespace, QStringLiteral("FatturaElettronica"));
    w.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
    w.writeAttribute(kSchemaInstance, QStringLiteral("schemaLocation"), kSchemaLocation);
    Writer x(w);
    writeHeader(x, doc);
    x.open("FatturaElettronicaBody");
    writeGeneral(x, doc);
    writeGoods(x, doc);
    writePayment(x, doc);
    x.close();
    // Closes the root; the body and header were closed by the Writer calls above.
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace invoicing
