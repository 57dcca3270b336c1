/*
 * Builds the printed commission invoice and fills it for one document. The constructor sets up the
 * row query and the page, then calls declare() once to lay out the bands: the title with the
 * agent's letterhead, the principal and the bank, one column per row field, the totals in the
 * summary, and the page number. load() then fills the texts from TestaFattura, Mandante and
 * Banche. It shows or hides the "Banca", "Enasarco" and "Ritenuta" regions by the header, and
 * opens the rows of that IdFatt. The report can be loaded again for another document.
 */
#include "invoicing/CommissionInvoicePrint.h"

#include "core/Format.h"
#include "db/Database.h"
#include "invoicing/CommissionInvoiceRules.h"
#include "invoicing/DocumentNumbering.h"
#include "widgets/FieldText.h"


namespace invoicing {

namespace {

// One text line's height in report units, shared by the title and summary layouts; kPrincipalLines
// is the count of Ditta labels and must match the five entries principalBlock returns.
constexpr qreal kLine = 11;
constexpr int kPrincipalLines = 5;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A field missing from the hash gives an invalid QVariant and so an empty string, never a null
// one.
QString text(const QVariantHash& values, const char* field)
{
    return values.value(QString::fromUtf8(field)).toString().trimmed();
}

// A rate as "0.##" or "0.###" writes it: 22 -> "22", 8.5 -> "8,5".
reports::ValueFormat rate(int maxDecimals)
{
    reports::ValueFormat f;
    f.custom = [maxDecimals](const QVariant& v) -> QString { return widgets::numberText(widgets::NumberStyle::Percent, v, maxDecimals); };
    return f;
}

// Only the first ten characters are parsed, so a stored value with a time after the date still
// gives its date; anything else gives an invalid QDate.
QDate dateOf(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// "N" makes a credit note and "D" a debit note, in any case and with spaces trimmed; any other
// kind, empty included, prints as an invoice. The competence year is appended only when it is set,
// not 0 and differs from the year of the date: a document dated in one year with AnnoCompet the
// year before gets "  Competenza anno: " and that year.
QString printTitle(const QString& tipoDoc, qint64 nFatt, const QString& numerazione, const QDate& dataFatt, const QVariant& annoCompet)
{
    QString kind = QStringLiteral("Fattura n° :");
    if (tipoDoc.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0)
        kind = QStringLiteral("Nota di Credito n° :");
    else if (tipoDoc.trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0)
        kind = QStringLiteral("Nota di Debito n° :");
    QString title = kind + QStringLiteral("  ") + documentNumberText(nFatt, numerazione, dataFatt) + QStringLiteral(" del ")
                    + core::fmt::date(dataFatt);
    if (!annoCompet.isNull() && annoCompet.toInt() != 0 && annoCompet.toInt() != dataFatt.year())
        title += QStringLiteral("  Competenza anno: ") + QString::number(annoCompet.toInt());
    return title;
}

// The five lines in the order of the labels Ditta1 to Ditta5; a missing field leaves its part
// empty, so the captions "P.Iva : " and "C.Fis.: " are printed even without a value.
QStringList principalBlock(const QVariantHash& m)
{
    return {text(m, "RagioneSociale"), text(m, "Indirizzo"),
            text(m, "Cap") + QStringLiteral("  ") + text(m, "Località") + QStringLiteral("  ") + text(m, "Prov"),
            QStringLiteral("P.Iva : ") + text(m, "PartitaIVA"), QStringLiteral("C.Fis.: ") + text(m, "CodFiscale")};
}

// The query's :IdFatt is bound only in load(), and PrgRiga orders the rows as they were entered.
CommissionInvoiceReport::CommissionInvoiceReport(db::Database& db) : rows(db), db_(db)
{
    rows.setQuery(QStringLiteral("SELECT Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato "
                                 "FROM RigheFattura WHERE IdFatt = :IdFatt ORDER BY PrgRiga"));
    Rep_Fattura.setMargins({18, 18, 18, 18});   // 6.35 mm
    Rep_Fattura.setData(&rows);
    Rep_Fattura.email.subject = QStringLiteral("Fattura");
    declare();
}

void CommissionInvoiceReport::declare()
{
    reports::Report& r = Rep_Fattura;
    const qreal w = r.contentWidth();
    // The principal block takes the last 250 units of the width; the letterhead is given up to 10
    // units short of it.
    const qreal right = w - 250;

    reports::Band& t = r.title;
    declareAgentLetterhead(t, right - 10);
    t.label(QStringLiteral("DestinatarioLbl"), {right, 56, 250, kLine}, QStringLiteral("DESTINATARIO")).pointSize(7).bold();
    for (int i = 0; i < kPrincipalLines; ++i)
        t.label(QStringLiteral("Ditta%1").arg(i + 1), {right, 70 + kLine * i, 250, kLine}, {}).pointSize(8.5).bold(i == 0);
    // The title line starts below the last line of the agent letterhead, which begins at 56 like
    // the principal block.
    qreal y = 56 + kLine * kAgentLines + 8;
    t.line({0, y - 4, w, 0});
    t.label(QStringLiteral("Titolo"), {0, y, w, 16}, {}).pointSize(11).bold().wrap();
    y += 20;
    t.label(QStringLiteral("Pagamento"), {0, y, w, kLine}, {}).pointSize(8);
    // The three bank lines share the "Banca" region, so load() can hide them together for notes.
    for (const char* name : {"Banca", "Agenzia", "Iban"}) {
        y += kLine;
        t.label(QString::fromUtf8(name), {0, y, w, kLine}, {}).pointSize(8).inRegion(QStringLiteral("Banca"));
    }
    t.height = y + kLine + 8;

    struct Column {
        const char* field;
        const char* title;
        qreal x;
        qreal width;
        reports::ValueFormat format;
        const char* region;
    };
    // The columns are laid side by side with a 2-unit gap; the last one takes whatever width
    // remains (w - 496). Enasarco and withholding columns sit in regions that the header's flags
    // hide.
    const std::vector<Column> columns{
        {"Desc_Fattura", "Descrizione", 0, 170, {}, nullptr},
        {"Importo", "Importo", 172, 66, reports::ValueFormat::currency(), nullptr},
        {"Iva", "Iva %", 240, 32, rate(2), nullptr},
        {"P_Enasarco", "% Enas.", 274, 38, rate(3), "Enasarco"},
        {"I_Enasarco", "Imp. Enas.", 314, 62, reports::ValueFormat::currency(), "Enasarco"},
        {"P_Ritenuta", "% Rit.Acc.", 378, 48, rate(2), "Ritenuta"},
        {"I_Ritenuta", "Imp. Rit. Acc.", 428, 66, reports::ValueFormat::currency(), "Ritenuta"},
        {"ImportoIvato", "Imp. Ivato", 496, w - 496, reports::ValueFormat::currency(), nullptr},
    };
    r.pageHeader.height = 18;
    r.detail.height = 14;
    for (const Column& c : columns) {
        // Only the description column starts at 0, so it alone is left-aligned and wraps; every
        // number is right-aligned.
        const bool isText = c.x == 0;
        reports::Element& title =
            r.pageHeader.label({}, {c.x, 2, c.width, 12}, QString::fromUtf8(c.title)).bold().pointSize(7.5).align(isText ? Qt::AlignLeft | Qt::AlignVCenter : kRight);
        reports::Element& value = r.detail.field(QString::fromUtf8(c.field), {c.x, 1, c.width, 12}, QString::fromUtf8(c.field), c.format)
                                      .pointSize(8)
                                      .align(isText ? Qt::AlignLeft | Qt::AlignVCenter : kRight);
        if (isText)
            value.wrap();
        if (c.region) {
            title.inRegion(QString::fromUtf8(c.region));
            value.inRegion(QString::fromUtf8(c.region));
        }
    }
    r.pageHeader.line({0, 16, w, 0});

    reports::Band& s = r.summary;
    qreal sy = 6;
    s.line({w - 220, 2, 220, 0});
    // Adds a right-aligned caption and value pair in the last 220 units and moves down 14 units
    // for the next. The caption is named with "Lbl" added, which is how the net-to-pay caption is
    // found below to be made bold. It returns the value element for the same reason.
    const auto total = [&](const char* name, const char* caption, const char* region) {
        reports::Element& label = s.label(QString::fromUtf8(name) + QStringLiteral("Lbl"), {w - 220, sy, 110, 13}, QString::fromUtf8(caption))
                                      .pointSize(8.5)
                                      .align(kRight);
        reports::Element& value = s.label(QString::fromUtf8(name), {w - 105, sy, 105, 13}, {}).pointSize(8.5).align(kRight);
        if (region) {
            label.inRegion(QString::fromUtf8(region));
            value.inRegion(QString::fromUtf8(region));
        }
        sy += 14;
        return &value;
    };
    total("TotImporto", "Importo :", nullptr);
    total("TotIva", "IVA :", nullptr);
    total("TotTotale", "Totale :", nullptr);
    total("TotEnasarco", "Enasarco :", "Enasarco");
    total("TotRitenuta", "Rit. Acconto :", "Ritenuta");
    total("NettoPagare", "Netto a pagare :", nullptr)->bold();
    r.element(QStringLiteral("NettoPagareLbl")).bold();
    // The notes follow the last total, so the summary's height is taken from sy after every total
    // was placed.
    s.label(QStringLiteral("Note"), {0, sy + 6, w, kLine}, {}).pointSize(8).wrap();
    s.height = sy + 6 + kLine + 4;

    r.pageFooter.height = 16;
    r.pageFooter.pageNumber({0, 2, w, 12}).pointSize(7).align(kRight);
}

// Returns false, touching nothing, when no header has this IdFatt. A missing principal or bank
// only leaves their texts empty.
bool CommissionInvoiceReport::load(const QVariant& idFatt)
{
    const QVariantHash header = db_.query(QStringLiteral("SELECT * FROM TestaFattura WHERE IdFatt = ?"), {idFatt}).record();
    if (header.isEmpty())
        return false;
    const QVariantHash mandante =
        db_.query(QStringLiteral("SELECT * FROM Mandante WHERE Idmand = ?"), {header.value(QStringLiteral("IdMand"))}).record();
    const QVariantHash banca =
        db_.query(QStringLiteral("SELECT Banca, Agenzia, IBAN FROM Banche WHERE IdBanca = ?"), {header.value(QStringLiteral("IdBanca"))}).record();
    reports::Report& r = Rep_Fattura;

    fillAgentLetterhead(r, db_);
    const QStringList principal = principalBlock(mandante);
    // value(i) gives an empty string past the end of the list, so a shorter block blanks the
    // remaining labels.
    for (int i = 0; i < kPrincipalLines; ++i)
        r.element(QStringLiteral("Ditta%1").arg(i + 1)).text = principal.value(i);

    const QString tipoDoc = text(header, "TipoDoc");
    r.element(QStringLiteral("Titolo")).text = printTitle(tipoDoc, header.value(QStringLiteral("NFatt")).toLongLong(), text(header, "Numerazione"),
                                                          dateOf(header.value(QStringLiteral("DataFatt"))), header.value(QStringLiteral("AnnoCompet")));
    r.element(QStringLiteral("Pagamento")).text = QStringLiteral("Pagamento : ") + text(header, "Pagamento");
    r.element(QStringLiteral("Banca")).text = QStringLiteral("Banca : ") + text(banca, "Banca");
    r.element(QStringLiteral("Agenzia")).text = QStringLiteral("Agenzia : ") + text(banca, "Agenzia");
    r.element(QStringLiteral("Iban")).text = QStringLiteral("IBAN : ") + text(banca, "IBAN");
    // Bank details print only for invoices ("F" or no kind); credit and debit notes hide them.
    r.setRegionVisible(QStringLiteral("Banca"), tipoDoc.isEmpty() || tipoDoc.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0);
    // A zero flag hides both the row columns and the total of that amount, while the net to pay
    // below still subtracts whatever totals_ holds.
    r.setRegionVisible(QStringLiteral("Enasarco"), header.value(QStringLiteral("Flg_Enasarco")).toInt() != 0);
    r.setRegionVisible(QStringLiteral("Ritenuta"), header.value(QStringLiteral("Flg_Ritenuta")).toInt() != 0);

    // The footer shows what invoiceTotals computes for the stored document, each value formatted
    // to currency; the net to pay is the total with VAT less contribution and withholding.
    totals_ = invoiceTotals(db_, idFatt);
    r.element(QStringLiteral("TotImporto")).text = core::fmt::currency(totals_.imponibile);
    r.element(QStringLiteral("TotIva")).text = core::fmt::currency(totals_.iva);
    r.element(QStringLiteral("TotTotale")).text = core::fmt::currency(totals_.ivato);
    r.element(QStringLiteral("TotEnasarco")).text = core::fmt::currency(totals_.enasarco);
    r.element(QStringLiteral("TotRitenuta")).text = core::fmt::currency(totals_.ritenuta);
    r.element(QStringLiteral("NettoPagare")).text = core::fmt::currency(totals_.netto());
    r.element(QStringLiteral("Note")).text = header.value(QStringLiteral("Note")).toString().trimmed();

    // Cleared first, so that a principal without an e-mail address does not inherit the recipient
    // of the document loaded before.
    r.email.recipients.clear();
    if (!text(mandante, "EMail").isEmpty())
        r.email.recipients << text(mandante, "EMail");

    // Closing and reopening with the new parameter makes the detail band read this document's rows
    // rather than those of an earlier load.
    rows.close();
    rows.setParam(QStringLiteral("IdFatt"), idFatt);
    rows.open();
    return true;
}

} // namespace invoicing
