/*
 * Builds and fills the printed client document. The constructor binds the row dataset to the
 * report, and declare() lays out every band once, with empty labels known by name. load() then
 * reads a header with its client, delivery place and bank, and writes each named label's text. It
 * shows or hides the delivery region and the transport footer, sets the e-mail recipient, and last
 * reopens the row dataset for the document. declare() must run before load(), since load() finds
 * labels by the names declare() gave them and takes the first group as the transport block.
 */
#include "invoicing/client/ClientInvoicePrint.h"

#include "core/Format.h"
#include "db/Database.h"
#include "invoicing/AgentLetterhead.h"
#include "invoicing/DocumentNumbering.h"
#include "widgets/FieldText.h"

#include <QtCore/QDateTime>

namespace invoicing {

namespace {

// Height of one text line in the title band; every stacked label there steps down by it.
constexpr qreal kLine = 11;
// Matches the five entries recipientBlock returns, one Cliente label each.
constexpr int kRecipientLines = 5;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A missing key or a null value gives an empty string, so an absent record prints as blank text.
QString text(const QVariantHash& values, const char* field)
{
    return values.value(QString::fromUtf8(field)).toString().trimmed();
}

// Only the first ten characters are parsed, so a value that carries a time after its yyyy-MM-dd
// day still gives that day; anything else gives an invalid date.
QDate dateOf(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// An empty or unparsable value prints as nothing rather than as a placeholder date.
QString dateText(const QVariant& v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? core::fmt::date(d) : QString();
}

// A number as "0.##" writes it: 22 -> "22", 2.5 -> "2,5".
QString plainNumber(const QVariant& v)
{
    return widgets::numberText(widgets::NumberStyle::Percent, v, 2);
}

// Wraps plainNumber as the custom formatter of the Qta and Iva detail fields.
reports::ValueFormat plainFormat()
{
    reports::ValueFormat f;
    f.custom = [](const QVariant& v) -> QString { return plainNumber(v); };
    return f;
}

// Parts joined by two blanks, as the document writes an address line.
QString spaced(const QStringList& parts)
{
    // The trim drops the blanks that an empty first or last part leaves, so {"", "X", ""} gives
    // "X"; an empty middle part still leaves four blanks between its neighbours.
    return parts.join(QStringLiteral("  ")).trimmed();
}

} // namespace

// Always five entries, in the order the Cliente1..Cliente5 labels print them; the "P.IVA " and
// "C.FIS. " prefixes stay even when the value is empty.
QStringList recipientBlock(const QVariantHash& c)
{
    return {text(c, "RagioneSociale"), text(c, "Indirizzo"),
            spaced({text(c, "Cap"), text(c, "Località"), text(c, "Prov")}),
            QString(QStringLiteral("P.IVA ") + text(c, "PartitaIVA")), QString(QStringLiteral("C.FIS. ") + text(c, "CodiceFiscale"))};
}

// One line per entry of footers.rates, in its order. "IVA Esente" is chosen only for a zero rate
// in the first position: rates 0 and 22 give "IVA Esente : " and "IVA 22% : ", while a zero rate
// after another reads "IVA 0% : ".
std::vector<VatSummaryLine> vatSummaryLines(const VatFooters& footers)
{
    std::vector<VatSummaryLine> lines;
    for (const VatRateFooter& r : footers.rates) {
        VatSummaryLine l;
        l.aliquota = lines.empty() && r.rate == 0 ? QStringLiteral("IVA Esente : ")
                                                  : QStringLiteral("IVA ") + plainNumber(r.rate) + QStringLiteral("% : ");
        l.imponibile = core::fmt::currency(r.taxable);
        l.imposta = core::fmt::currency(r.vat);
        lines.push_back(l);
    }
    return lines;
}

ClientInvoiceReport::ClientInvoiceReport(db::Database& db) : rows(db), db_(db)
{
    // The document comes in through the :IdDoc parameter that load() sets, with rows in PrgRiga
    // order.
    rows.setQuery(QStringLiteral("SELECT IdDoc, CodProd, DescProd, UnMis, Qta, PrzUn, Sconto, Sconto2, Sconto3, Iva, ImpProd "
                                 "FROM RigheFattAcc WHERE IdDoc = :IdDoc ORDER BY PrgRiga"));
    Rep_Fattura.setMargins({18, 18, 18, 18});   // 6.35 mm
    Rep_Fattura.setData(&rows);
    Rep_Fattura.email.subject = QStringLiteral("Documento");
    declare();
}

void ClientInvoiceReport::declare()
{
    reports::Report& r = Rep_Fattura;
    // w is the printable width. The right column is a fixed 270 wide and flush with the right
    // margin, and the letterhead gets what is left of the width, less a 10-point gap.
    const qreal w = r.contentWidth();
    const qreal right = w - 270;

    // Title: agent and logo on the left; kind, number, date, recipient and delivery place on the right.
    reports::Band& t = r.title;
    declareAgentLetterhead(t, right - 10);
    t.label(QStringLiteral("Titolo"), {right, 0, 270, 16}, {}).pointSize(12).bold().wrap();
    t.label(QStringLiteral("NumeroDoc"), {right, 18, 270, kLine}, {}).pointSize(9);
    t.label(QStringLiteral("DataDoc"), {right, 18 + kLine, 270, kLine}, {}).pointSize(9);
    t.label(QStringLiteral("DestinatarioLbl"), {right, 50, 270, kLine}, QStringLiteral("DESTINATARIO")).pointSize(7).bold();
    // Cliente1..Cliente5 stack down from y 62 by kLine; only the first one, the name, is bold.
    for (int i = 0; i < kRecipientLines; ++i)
        t.label(QStringLiteral("Cliente%1").arg(i + 1), {right, 62 + kLine * i, 270, kLine}, {}).pointSize(8.5).bold(i == 0);
    t.label(QStringLiteral("CodiceCliente"), {right, 62 + kLine * kRecipientLines, 270, kLine}, {}).pointSize(8);
    // The delivery block starts one line below the client code, plus 4: 62 + 11 x 6 + 4 = 132.
    const qreal placeY = 62 + kLine * (kRecipientLines + 1) + 4;
    // The three delivery labels share the Destinazione region, so load() can hide them together
    // when the document has no delivery place.
    t.label(QStringLiteral("DestinazioneLbl"), {right, placeY, 270, kLine}, QStringLiteral("LUOGO DI DESTINAZIONE"))
        .pointSize(7)
        .bold()
        .inRegion(QStringLiteral("Destinazione"));
    t.label(QStringLiteral("DestInd"), {right, placeY + kLine, 270, kLine}, {}).pointSize(8).inRegion(QStringLiteral("Destinazione"));
    t.label(QStringLiteral("DestCapLocProv"), {right, placeY + 2 * kLine, 270, kLine}, {}).pointSize(8).inRegion(QStringLiteral("Destinazione"));
    // The payment lines start 6 below whichever is lower, the letterhead or the delivery block
    // (which ends at 132 + 33 = 165), so they overlap neither column.
    qreal y = std::max(56 + kLine * kAgentLines, placeY + 3 * kLine) + 6;
    t.line({0, y - 3, w, 0});
    // Four full-width lines stacked by kLine; the band ends 8 below the last one.
    for (const char* name : {"Pagamento", "Scadenza", "Banca", "Iban"}) {
        t.label(QString::fromUtf8(name), {0, y, w, kLine}, {}).pointSize(8);
        y += kLine;
    }
    t.height = y + 8;

    // The rows.
    struct Column {
        const char* field;
        const char* title;
        qreal x;
        qreal width;
        Qt::Alignment align;
    };
    // Each column starts 2 points after the previous one ends; the last one stretches from 472 to
    // the right margin.
    const std::vector<Column> columns{
        {"CodProd", "Codice", 0, 62, Qt::AlignLeft | Qt::AlignVCenter},    {"DescProd", "Descrizione", 64, 196, Qt::AlignLeft | Qt::AlignVCenter},
        {"UnMis", "UM", 262, 20, Qt::AlignLeft | Qt::AlignVCenter},        {"Qta", "Qta", 284, 40, kRight},
        {"PrzUn", "Prz. Un", 326, 62, kRight},                             {"Sconti", "Sconto %", 390, 50, kRight},
        {"Iva", "Iva", 442, 28, kRight},                                   {"ImpProd", "Importo Riga", 472, w - 472, kRight},
    };
    r.pageHeader.height = 18;
    r.detail.height = 14;
    for (const Column& c : columns) {
        const QString field = QString::fromUtf8(c.field);
        r.pageHeader.label({}, {c.x, 2, c.width, 12}, QString::fromUtf8(c.title)).bold().pointSize(7.5).align(c.align);
        const QRectF rect{c.x, 1, c.width, 12};
        reports::Element* value = nullptr;
        // Sconti is not a column of the query: its text is built for each row from the three
        // discount fields.
        if (field == QStringLiteral("Sconti"))
            value = &r.detail.computed(field, rect, [this]() -> QString {
                return clientDiscountText(rows.field(QStringLiteral("Sconto")).asDouble(), rows.field(QStringLiteral("Sconto2")).asDouble(),
                                          rows.field(QStringLiteral("Sconto3")).asDouble());
            });
        else if (field == QStringLiteral("PrzUn"))
            value = &r.detail.computed(field, rect, [this]() -> QString {
                // decimals_ is read when each row prints, not when the layout is declared, so unit
                // prices follow the decimals given to the latest load().
                return core::fmt::currency(rows.field(QStringLiteral("PrzUn")).asMoney(), decimals_);
            });
        else if (field == QStringLiteral("ImpProd"))
            value = &r.detail.field(field, rect, field, reports::ValueFormat::currency());
        else if (field == QStringLiteral("Qta") || field == QStringLiteral("Iva"))
            value = &r.detail.field(field, rect, field, plainFormat());
        else
            value = &r.detail.field(field, rect, field);
        value->pointSize(8).align(c.align);
        if (field == QStringLiteral("DescProd"))
            value->wrap();
    }
    r.pageHeader.line({0, 16, w, 0});

    // After the rows come the footers of the groups, innermost (last added) first: the VAT summary with the
    // totals, then the transport block of an accompanying invoice (the outer group, all one document).
    reports::Group& transport = r.addGroup(QStringLiteral("IdDoc"), 0, 0);
    // This group is added first, so it is the outer one and the first in r.groups(). load() relies
    // on that to show or hide this footer; swapping the two addGroup calls would toggle the VAT
    // summary instead.
    reports::Band& b = transport.footer;
    qreal by = 8;
    b.line({0, by - 3, w, 0});
    // Four equal cells span the width. pair puts a bold caption at by and its value 10 below it,
    // across span cells less a 4-point gap.
    const qreal cell = w / 4;
    const auto pair = [&](const char* name, const char* caption, int column, int span) {
        b.label(QString::fromUtf8(name) + QStringLiteral("Lbl"), {column * cell, by, span * cell - 4, 10}, QString::fromUtf8(caption))
            .pointSize(6.5)
            .bold();
        b.label(QString::fromUtf8(name), {column * cell, by + 10, span * cell - 4, 12}, {}).pointSize(8);
    };
    pair("Trasporto", "Trasporto a cura del", 0, 1);
    pair("Bene", "Aspetto esteriore dei beni", 1, 1);
    pair("CausaleTrasp", "Causale del Trasporto", 2, 1);
    pair("Porto", "Porto", 3, 1);
    by += 26;
    pair("NColli", "Num. Colli", 0, 1);
    pair("Peso", "Peso Kg.", 1, 1);
    pair("InizioTrasp", "Data/ Ora Inizio Trasporto", 2, 2);
    by += 26;
    pair("Vettore", "Vettore", 0, 4);
    by += 26;
    b.label(QStringLiteral("FirmaVettoreLbl"), {0, by, 2 * cell - 4, 10}, QStringLiteral("Firma Conducente / Vettore")).pointSize(6.5).bold();
    b.label(QStringLiteral("FirmaDestinatarioLbl"), {2 * cell, by, 2 * cell - 4, 10}, QStringLiteral("Firma Destinatario")).pointSize(6.5).bold();
    b.line({0, by + 28, 2 * cell - 12, 0});
    b.line({2 * cell, by + 28, 2 * cell - 4, 0});
    // Three rows of 26 from by 8 leave by at 86, so the band is 86 + 34 = 120 high.
    b.height = by + 34;

    // The VAT summary, one line per rate, and the totals.
    reports::Group& vat = r.addGroup(QStringLiteral("IdDoc"), 0, 18 + 3 * 14);
    // Both groups break on IdDoc and the report reads one document. The last argument here is 18 +
    // 3 x 14 = 60, the page header's height plus three detail rows.
    reports::Band& s = vat.footer;
    s.line({0, 2, w, 0});
    s.label(QStringLiteral("AliquotaLbl"), {0, 4, 110, 12}, QStringLiteral("Aliquota IVA")).pointSize(7.5).bold();
    s.label(QStringLiteral("ImponibileLbl"), {112, 4, 90, 12}, QStringLiteral("Imponibile")).pointSize(7.5).bold().align(kRight);
    s.label(QStringLiteral("ImpostaLbl"), {204, 4, 80, 12}, QStringLiteral("Imposta")).pointSize(7.5).bold().align(kRight);
    // Each of the three labels holds one newline-joined list from load(), one line per rate. They
    // line up row by row as long as each item fits on one line.
    s.label(QStringLiteral("Aliquote"), {0, 18, 110, 12}, {}).pointSize(8).wrap();
    s.label(QStringLiteral("Imponibili"), {112, 18, 90, 12}, {}).pointSize(8).wrap().align(Qt::AlignRight | Qt::AlignTop);
    s.label(QStringLiteral("Imposte"), {204, 18, 80, 12}, {}).pointSize(8).wrap().align(Qt::AlignRight | Qt::AlignTop);
    // The totals sit at the right from y 6, 16 apart; only the document total is bold.
    qreal ty = 6;
    for (const auto& [name, caption] : {std::pair{"TotImponibile", "Tot. imponibile"}, std::pair{"TotIva", "Tot. IVA"},
                                        std::pair{"TotDocumento", "IMPORTO TOT "}}) {
        const bool last = QString::fromUtf8(name) == QLatin1String("TotDocumento");
        s.label(QString::fromUtf8(name) + QStringLiteral("Lbl"), {w - 230, ty, 115, 13}, QString::fromUtf8(caption)).pointSize(8.5).align(kRight).bold(last);
        s.label(QString::fromUtf8(name), {w - 110, ty, 110, 13}, {}).pointSize(8.5).align(kRight).bold(last);
        ty += 16;
    }

    // The footer note and the note.
    r.summary.label(QStringLiteral("Note"), {0, 8, w, kLine}, {}).pointSize(8).wrap();
    r.summary.height = 8 + kLine + 4;

    r.pageFooter.height = 16;
    r.pageFooter.pageNumber({0, 2, w, 12}).pointSize(7).align(kRight);
}

bool ClientInvoiceReport::load(const QVariant& idDoc, int decimals)
{
    // When the header does not exist, the report is left untouched and keeps whatever the previous
    // load() wrote.
    const QVariantHash header = db_.query(QStringLiteral("SELECT * FROM TestaFattAcc WHERE IdDoc = ?"), {idDoc}).record();
    if (header.isEmpty())
        return false;
    // Clamped into 2..4 like the row amounts, so 1 prints two decimals and 6 prints four.
    decimals_ = std::clamp(decimals, 2, 4);
    // Client, delivery place and bank may be missing. An empty record makes every text() read
    // empty, so the matching labels print only their captions.
    const QVariantHash cliente = db_.query(QStringLiteral("SELECT * FROM Cliente WHERE IdCliente = ?"), {header.value(QStringLiteral("IdCli"))}).record();
    const QVariantHash dest = db_.query(QStringLiteral("SELECT * FROM DestCliente WHERE IdDest = ?"), {header.value(QStringLiteral("IdDest"))}).record();
    const QVariantHash banca =
        db_.query(QStringLiteral("SELECT Banca, Agenzia, IBAN FROM Banche WHERE IdBanca = ?"), {header.value(QStringLiteral("IdBanca"))}).record();
    reports::Report& r = Rep_Fattura;

    fillAgentLetterhead(r, db_);

    const QString tipoDoc = text(header, "TipoDoc");
    const QDate dataDoc = dateOf(header.value(QStringLiteral("DataDoc")));
    r.element(QStringLiteral("Titolo")).text = clientDocumentTitle(tipoDoc);
    r.element(QStringLiteral("NumeroDoc")).text =
        QStringLiteral("N° documento : ") + documentNumberText(header.value(QStringLiteral("NDoc")).toLongLong(), text(header, "Numerazione"), dataDoc);
    r.element(QStringLiteral("DataDoc")).text = QStringLiteral("Data : ") + core::fmt::date(dataDoc);
    const QStringList recipient = recipientBlock(cliente);
    for (int i = 0; i < kRecipientLines; ++i)
        r.element(QStringLiteral("Cliente%1").arg(i + 1)).text = recipient.value(i);
    r.element(QStringLiteral("CodiceCliente")).text = QStringLiteral("Codice Cliente : ") + text(cliente, "CodCli");
    // With no delivery place the whole Destinazione region is hidden; its labels still receive
    // their (empty) texts.
    r.setRegionVisible(QStringLiteral("Destinazione"), !dest.isEmpty());
    r.element(QStringLiteral("DestInd")).text = text(dest, "DestInd");
    r.element(QStringLiteral("DestCapLocProv")).text =
        spaced({text(dest, "DestCAP"), text(dest, "DestLoc"), text(dest, "DestProv")});

    r.element(QStringLiteral("Pagamento")).text = QStringLiteral("Condizione di Pagamento : ") + text(header, "Pagamento");
    // An empty or invalid due date prints just the caption.
    r.element(QStringLiteral("Scadenza")).text = QStringLiteral("Scadenza : ") + dateText(header.value(QStringLiteral("DataScadenza")));
    r.element(QStringLiteral("Banca")).text = QStringLiteral("Banca di Appoggio : ") + spaced({text(banca, "Banca"), text(banca, "Agenzia")});
    r.element(QStringLiteral("Iban")).text = QStringLiteral("IBAN : ") + text(banca, "IBAN");

    // Every rate of the document, however many.
    const VatFooters footers = clientInvoiceFooters(db_, idDoc);
    QStringList aliquote, imponibili, imposte;
    for (const VatSummaryLine& l : vatSummaryLines(footers)) {
        aliquote << l.aliquota;
        imponibili << l.imponibile;
        imposte << l.imposta;
    }
    // The three lists were filled in step from the same lines, so line n of each label belongs to
    // the same rate.
    r.element(QStringLiteral("Aliquote")).text = aliquote.join(QLatin1Char('\n'));
    r.element(QStringLiteral("Imponibili")).text = imponibili.join(QLatin1Char('\n'));
    r.element(QStringLiteral("Imposte")).text = imposte.join(QLatin1Char('\n'));
    r.element(QStringLiteral("TotImponibile")).text = core::fmt::currency(footers.taxable);
    r.element(QStringLiteral("TotIva")).text = core::fmt::currency(footers.vat);
    r.element(QStringLiteral("TotDocumento")).text = core::fmt::currency(footers.total);

    // front() is the transport group added first in declare(); its footer shows only for an
    // accompanying invoice.
    r.groups().front().footer.visible = isAccompanyingInvoice(tipoDoc);
    r.element(QStringLiteral("Trasporto")).text = text(header, "Trasporto");
    r.element(QStringLiteral("Bene")).text = text(header, "Bene");
    r.element(QStringLiteral("CausaleTrasp")).text = text(header, "CausaleTrasp");
    r.element(QStringLiteral("Porto")).text = text(header, "Porto");
    r.element(QStringLiteral("NColli")).text = plainNumber(header.value(QStringLiteral("NColli")));
    r.element(QStringLiteral("Peso")).text = plainNumber(header.value(QStringLiteral("Peso")));
    // Only the first 19 characters, date and time to the second, are parsed. An invalid time
    // leaves just the date, and spaced() drops the trailing blanks.
    const QDateTime ore = QDateTime::fromString(header.value(QStringLiteral("OreTrasp")).toString().left(19), Qt::ISODate);
    r.element(QStringLiteral("InizioTrasp")).text =
        spaced({dateText(header.value(QStringLiteral("DataTrasp"))), ore.isValid() ? ore.toString(QStringLiteral("HH:mm")) : QString()});
    r.element(QStringLiteral("Vettore")).text = spaced({text(header, "Vettore"), text(header, "IndVettore")});

    QStringList notes;
    // The footer note comes first, then the note; empty ones are skipped, so no blank line
    // appears.
    for (const char* field : {"Note_PieFattura", "Note"}) {
        const QString note = header.value(QString::fromUtf8(field)).toString().trimmed();
        if (!note.isEmpty())
            notes << note;
    }
    r.element(QStringLiteral("Note")).text = notes.join(QLatin1Char('\n'));

    // Cleared on every load, so a client without an address does not inherit the previous
    // document's recipient.
    r.email.recipients.clear();
    if (!text(cliente, "EMail").isEmpty())
        r.email.recipients << text(cliente, "EMail");

    // The rows are reopened last, with the new IdDoc, so the detail band reads this document's
    // rows; the steps before only set label texts.
    rows.close();
    rows.setParam(QStringLiteral("IdDoc"), idDoc);
    rows.open();
    return true;
}

} // namespace invoicing
