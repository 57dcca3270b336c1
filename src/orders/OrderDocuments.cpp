/*
 * Declares the layout of each order report once, in the constructor, and fills it at print time.
 * Rep_Ordini's beforePrint runs prepareOrdini, which reloads the order into data_ and sets element
 * texts and visibility from data_ and kind_. It then refills the dataset with the order rows
 * (Sezione 1) and, when the principal has excise, the excise rows (Sezione 2). Band beforePrint
 * callbacks read the current dataset row to choose which header, cells and footer show.
 * watchPrinting copies the print dialog result and the printer name into public fields.
 */
#include "orders/OrderDocuments.h"

#include "core/Format.h"
#include "db/Dataset.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentRows.h"
#include "platform/Printing.h"
#include "reports/PageModel.h"

namespace orders {

using bands::kLeft;
using bands::kLine;
using bands::kRight;
using reports::ValueFormat;

namespace {

// Columns of the order sheet: x and width in points.
struct Column {
    qreal x;
    qreal width;
};
// The order columns leave a 2-point gap between neighbours (kCodArt ends at 60, kDescr starts at
// 62); the last one ends at 458 + 81 = 539.
constexpr Column kCodArt{0, 60};
constexpr Column kDescr{62, 168};
constexpr Column kUm{232, 26};
constexpr Column kQta{260, 44};
constexpr Column kPrz{306, 58};
constexpr Column kIva{366, 26};
constexpr Column kSconto{394, 62};
constexpr Column kCosto{458, 81};

// Columns of the excise list.
constexpr Column kAccDescr{0, 220};
// The excise columns keep the same 2-point gaps and also end at 539 (448 + 91), so both tables
// share one right edge.
constexpr Column kAccisa{222, 70};
constexpr Column kAccConf{294, 60};
constexpr Column kAccV1{356, 90};
constexpr Column kAccV2{448, 91};

constexpr qreal kRow = 13;

// Builds a cell rectangle from a column; for example, at(kQta, 2) gives x 260, y 2, width 44,
// height 13.
QRectF at(Column c, qreal y = 0, qreal height = kRow)
{
    return {c.x, y, c.width, height};
}

// Built once on first use and returned by reference, so every footer label shares the same text
// object.
const QString& acceptance()
{
    static const QString text = QStringLiteral("Per accettazione ___________________________");
    return text;
}

} // namespace

// Every report starts with the title "Ordine ", and only the two grid reports are landscape. The
// declare calls in the body can bind to rows_ datasets because rows_ is already created by the
// initializer list.
OrderDocuments::OrderDocuments(db::Database& db, QString supportPhone)
    : Rep_Ordini(QStringLiteral("Ordine ")),
      Rep_Ord_Provv(QStringLiteral("Ordine ")),
      Rep_Ord_Ivato(QStringLiteral("Ordine ")),
      Rep_Ord_TGC(QStringLiteral("Ordine "), QPageLayout::Landscape),
      Rep_Ord_TGC2(QStringLiteral("Ordine "), QPageLayout::Landscape),
      db_(db),
      supportPhone_(std::move(supportPhone)),
      rows_(std::make_unique<Rows>())
{
    declareOrdini();
    declareProvv();
    declareIvato();
    declareGrid(Rep_Ord_TGC, rows_->tgc, true);
    declareGrid(Rep_Ord_TGC2, rows_->tgc2, false);
    // Only these three reports update Flag_ModalResult and NomeStampanteInUso; prints of
    // Rep_Ord_Provv and Rep_Ord_Ivato leave both untouched.
    for (reports::Report* r : {&Rep_Ordini, &Rep_Ord_TGC, &Rep_Ord_TGC2})
        watchPrinting(*r);
}

OrderDocuments::~OrderDocuments() = default;

// TGC2 breaks out to the final return, so it and any unlisted value both map to Rep_Ord_TGC2.
reports::Report& OrderDocuments::report(OrderDocument document)
{
    switch (document) {
    case OrderDocument::Ordini:
        return Rep_Ordini;
    case OrderDocument::Provv:
        return Rep_Ord_Provv;
    case OrderDocument::Ivato:
        return Rep_Ord_Ivato;
    case OrderDocument::TGC:
        return Rep_Ord_TGC;
    case OrderDocument::TGC2:
        break;
    }
    return Rep_Ord_TGC2;
}

// Rebuilds grid_ from the rows of the current codOrd_. It returns the refusal text, or nullopt
// when the grid can be printed; grid_ is replaced even when a refusal comes back.
std::optional<QString> OrderDocuments::buildSizeColourGrid()
{
    grid_ = orders::sizeColourGrid(sizeColourRows(db_, codOrd_), supportPhone_);
    return grid_.refusal;
}

void OrderDocuments::watchPrinting(reports::Report& r)
{
    // An accepted dialog sets 1 and a cancelled one sets 2.
    r.onPrintDialogClose = [this](const platform::PrintChoice& choice) { Flag_ModalResult = choice.accepted ? 1 : 2; };
    r.onPrintingComplete = [this](const QString& printer) { NomeStampanteInUso = printer; };
}

void OrderDocuments::load()
{
    // Replaces data_ wholesale, so nothing from a previous order or print survives.
    data_ = loadOrderPrintData(db_, codOrd_);
}

void OrderDocuments::declareOrdini()
{
    reports::Report& r = Rep_Ordini;
    r.setData(&rows_->ordini);
    // w is captured by value in the footer callback, so it must be read after the page setup in
    // the constructor.
    const qreal w = r.contentWidth();
    bands::declareOrderForm(r, true);

    reports::Band& h = r.pageHeader;
    h.height = 18;
    const auto title = [&h](const char* text, Column c, Qt::Alignment a, const QString& name = {}) {
        h.label(name, at(c, 2), QString::fromUtf8(text)).bold().pointSize(8).align(a);
    };
    title("Cod. Articolo", kCodArt, kLeft);
    title("Descr. Articolo", kDescr, kLeft);
    title("U.M.", kUm, kLeft);
    title("Qta", kQta, kRight);
    title("Prz. Un.", kPrz, kRight);
    title("IVA", kIva, kRight, QStringLiteral("IvaTitolo"));
    title("Sconto (%)", kSconto, kRight);
    title("Costo Tot.", kCosto, kRight);
    // The rule at y 16 sits just inside the 18-point header height.
    h.line({0, 16, w, 0});
    // The order's column titles stay off the pages of the excise list.
    h.beforePrint = [this] {
        db::Dataset& rows = rows_->ordini;
        // The header also shows on an empty dataset; otherwise only the current row's Sezione
        // decides.
        Rep_Ordini.pageHeader.visible = rows.isEmpty() || rows.field(QStringLiteral("Sezione")).asInteger() == 1;
    };

    // The rows of the order (section 1), then the excise list (section 2).
    reports::Group& section = r.addGroup(QStringLiteral("Sezione"), 50, 0);
    // The title and excise column titles live in the group header, which the callback below shows
    // only for Sezione 2.
    section.header.label({}, {0, 10, w, 16}, QStringLiteral("DISTINTA ARTICOLI IN ORDINE")).bold().pointSize(10);
    const auto exciseTitle = [&section](const char* text, Column c, Qt::Alignment a) {
        // Titles start at y 28, are 18 points high and wrap, so two-line titles end at the rule
        // drawn at y 48.
        section.header.label({}, at(c, 28, 18), QString::fromUtf8(text)).bold().pointSize(7).align(a).wrap();
    };
    exciseTitle("Descrizione Articolo", kAccDescr, kLeft);
    exciseTitle("Accisa", kAccisa, kRight);
    exciseTitle("Qta x Conf", kAccConf, kRight);
    exciseTitle("Prezzo x unità di vendita", kAccV1, kRight);
    exciseTitle("Netto Unità in confezione", kAccV2, kRight);
    section.header.line({0, 48, w, 0});
    section.header.beforePrint = [this] {
        // This relies on the Sezione group being the first group of the report.
        Rep_Ordini.groups().front().header.visible = rows_->ordini.field(QStringLiteral("Sezione")).asInteger() == 2;
    };

    reports::Band& d = r.detail;
    d.height = kRow;
    // Returns the element so callers can chain wrap() on it.
    const auto cell = [&d](const QString& name, Column c, const QString& field, ValueFormat f, Qt::Alignment a) -> reports::Element& {
        return d.field(name, at(c), field, std::move(f)).pointSize(8).align(a);
    };
    cell(QStringLiteral("CodArt"), kCodArt, QStringLiteral("CodArt"), {}, kLeft);
    cell(QStringLiteral("Descrizione"), kDescr, QStringLiteral("Descrizione"), {}, kLeft).wrap();
    cell(QStringLiteral("UnMis"), kUm, QStringLiteral("UnMis"), {}, kLeft);
    cell(QStringLiteral("Qta"), kQta, QStringLiteral("Qta"), ValueFormat::number(2), kRight);
    cell(QStringLiteral("PrzUn"), kPrz, QStringLiteral("PrzUn"), ValueFormat::currency(2), kRight);
    cell(QStringLiteral("AliIVA"), kIva, QStringLiteral("AliIVA"), bands::vatRate(), kRight);
    cell(QStringLiteral("Sconto"), kSconto, QStringLiteral("Sconto"), {}, kRight);
    cell(QStringLiteral("CostoArt"), kCosto, QStringLiteral("CostoArt"), ValueFormat::currency(2), kRight);
    // The note spans from the description column to the right edge and starts at y 12, one point
    // above the end of the 13-point row.
    d.field(QStringLiteral("Nota_Art"), {kDescr.x, kRow - 1, w - kDescr.x, 0}, QStringLiteral("Nota_Art")).pointSize(7).wrap().align(kLeft);
    // The excise cells share the detail band with the order cells and overlap their columns; the
    // detail beforePrint shows only one set per row.
    cell(QStringLiteral("D_Articolo"), kAccDescr, QStringLiteral("D_Articolo"), {}, kLeft).wrap();
    cell(QStringLiteral("AccisaArt"), kAccisa, QStringLiteral("AccisaArt"), ValueFormat::currency(2), kRight);
    cell(QStringLiteral("QtaxConf"), kAccConf, QStringLiteral("QtaxConf"), {}, kRight);
    cell(QStringLiteral("Variable1"), kAccV1, QStringLiteral("Variable1"), ValueFormat::currency(2), kRight);
    cell(QStringLiteral("Variable2"), kAccV2, QStringLiteral("Variable2"), ValueFormat::currency(2), kRight);
    d.beforePrint = [this] {
        db::Dataset& rows = rows_->ordini;
        reports::Report& rep = Rep_Ordini;
        // The placeholder row added for an empty order has Vuota set, so its detail prints
        // nothing.
        rep.detail.visible = !rows.field(QStringLiteral("Vuota")).asBool();
        const bool order = rows.field(QStringLiteral("Sezione")).asInteger() == 1;
        for (const char* name : {"CodArt", "Descrizione", "UnMis", "Qta"})
            rep.element(QString::fromUtf8(name)).visible = order;
        for (const char* name : {"PrzUn", "Sconto", "CostoArt"})
            rep.element(QString::fromUtf8(name)).visible = order && !kind_.withoutPrices;
        // The VAT rate shows only on order rows, with prices, and when costs include VAT.
        rep.element(QStringLiteral("AliIVA")).visible = order && !kind_.withoutPrices && !kind_.costsExcludingVat;
        rep.element(QStringLiteral("Nota_Art")).visible = order && !rows.field(QStringLiteral("Nota_Art")).asString().isEmpty();
        for (const char* name : {"D_Articolo", "AccisaArt", "QtaxConf", "Variable1", "Variable2"})
            rep.element(QString::fromUtf8(name)).visible = !order;
    };

    // After the rows of the order: the totals, the footer notes and, for offers, the acceptance line.
    reports::Band& f = section.footer;
    // Elements tagged ppRegion1 are hidden together by setRegionVisible for prints without prices.
    f.line({0, 2, w, 0}).inRegion(QStringLiteral("ppRegion1"));
    const auto scriptLine = [&f](const char* name, qreal y) {
        f.label(QString::fromUtf8(name), {0, y, 280, kLine}, {}).pointSize(8).inRegion(QStringLiteral("ppRegion1"));
    };
    // These labels start empty, sit 13 points apart from y 6 to y 58, and get their texts from
    // prepareOrdini.
    scriptLine("NettoOrdine", 6);
    scriptLine("ScontoCl", 19);
    scriptLine("TotaleAccise", 32);
    scriptLine("SCFinanziario", 45);
    scriptLine("N_Colli", 58);
    f.label(QStringLiteral("ImportoFinale"), {w - 260, 6, 260, 14}, {}).bold().pointSize(9).align(kRight).inRegion(QStringLiteral("ppRegion1"));
    f.label(QStringLiteral("TotaleOrdine"), {w - 260, 21, 260, kLine}, {}).pointSize(8).align(kRight).inRegion(QStringLiteral("ppRegion1"));
    f.label(QStringLiteral("TotaleQTALbl"), {w - 260, 34, 180, kLine}, QStringLiteral("Tot. quantità :"))
        .pointSize(8)
        .align(kRight)
        .inRegion(QStringLiteral("ppRegion1"));
    f.label(QStringLiteral("TotaleQTA"), {w - 80, 34, 80, kLine}, {}).pointSize(8).align(kRight).inRegion(QStringLiteral("ppRegion1"));
    f.label(QStringLiteral("Trasportoivato"), {w - 260, 47, 260, kLine}, {}).pointSize(8).align(kRight).inRegion(QStringLiteral("ppRegion1"));
    f.label(QStringLiteral("Note_Piede"), {0, 76, w, kLine}, {}).pointSize(8).wrap();
    f.label(QStringLiteral("Accettazione"), {w - 260, 96, 260, kLine}, acceptance()).pointSize(8).align(kRight);
    f.beforePrint = [this, w] {
        reports::Report& rep = Rep_Ordini;
        reports::Band& footer = rep.groups().front().footer;
        // The footer shows only when the group closing is section 1.
        footer.visible = rows_->ordini.field(QStringLiteral("Sezione")).asInteger() == 1;
        // Without prices the block of totals is left out and what follows moves up.
        const qreal top = rep.regionVisible(QStringLiteral("ppRegion1")) ? 76 : 4;
        reports::Element& notes = rep.element(QStringLiteral("Note_Piede"));
        notes.rect.moveTop(top);
        // Empty notes take no height; otherwise the height is measured with word wrap across the
        // full content width.
        const qreal notesHeight = notes.text.isEmpty() ? 0 : reports::textHeight(notes.text, notes.font, w, int(notes.alignment) | Qt::TextWordWrap);
        reports::Element& accept = rep.element(QStringLiteral("Accettazione"));
        accept.rect.moveTop(top + notesHeight + 8);
        // The band ends 4 points below the acceptance line, or below the notes when that line is
        // hidden. For example, with the region hidden, no notes and no acceptance line, the height
        // is 4 + 0 + 4 = 8.
        footer.height = accept.visible ? accept.rect.bottom() + 4 : top + notesHeight + 4;
    };

    bands::declareAgentFooter(r);
    r.beforePrint = [this] { prepareOrdini(); };
    // Clears the name set by prepareOrdini once the preview closes.
    r.onPreviewClose = [this] { Rep_Ordini.setDocumentName({}); };
}

void OrderDocuments::fillOrdiniRows()
{
    // Only "S" and "N" are recognised; any other value leaves perPiece empty for every excise row.
    const bool pieces = data_.packsInPieces == QLatin1String("S");
    const bool packs = data_.packsInPieces == QLatin1String("N");
    const QString indOmaggio = data_.text("Ind_Omaggio");
    std::vector<QVariantHash> values;
    const auto add = [&values](QVariantHash row) { values.push_back(std::move(row)); };
    for (const PrintedRow& p : data_.rows) {
        add({{QStringLiteral("Sezione"), 1},
             {QStringLiteral("CodArt"), p.codArt},
             {QStringLiteral("Descrizione"), rowDescription(p.dArticolo, p.tgColore, p.przUn.isZero(), indOmaggio)},
             {QStringLiteral("UnMis"), p.unMis},
             {QStringLiteral("Qta"), p.qta},
             {QStringLiteral("PrzUn"), p.przUn.toDouble()},
             {QStringLiteral("AliIVA"), p.aliIva},
             {QStringLiteral("Sconto"), rowDiscountText(p.sc1, p.sc2, p.sc3, p.scontoProv)},
             {QStringLiteral("CostoArt"), p.costoArt.toDouble()},
             {QStringLiteral("Nota_Art"), p.notaArt}});
    }
    // The placeholder keeps one row in the dataset so the bands still print, with Sezione 1
    // selecting the order header.
    if (data_.rows.empty())
        add({{QStringLiteral("Sezione"), 1}, {QStringLiteral("Vuota"), true}});
    const std::vector<PrintedRow> none;
    // When the principal has no excise, the loop runs over the empty vector and no section 2 rows
    // are added.
    for (const PrintedRow& p : data_.principalHasExcise() ? data_.rows : none) {
        // The value of one unit sold and of one piece of its pack; nothing for a row without quantity or pack.
        QVariant perUnit;
        QVariant perPiece;
        if (p.qta != 0) {
            // For example, totArt 120 and qta 10 give a perUnit of 12; with packs and qtaxConf 6,
            // perPiece is 120 / 6 / 10 = 2.
            perUnit = (p.totArt / p.qta).toDouble();
            if (pieces)
                perPiece = perUnit;
            else if (packs && p.qtaxConf.toDouble() != 0)
                perPiece = (p.totArt / p.qtaxConf.toDouble() / p.qta).toDouble();
        }
        add({{QStringLiteral("Sezione"), 2},
             {QStringLiteral("D_Articolo"), p.dArticolo},
             {QStringLiteral("AccisaArt"), p.accisaArt.toDouble()},
             {QStringLiteral("QtaxConf"), p.qtaxConf},
             {QStringLiteral("Variable1"), perUnit},
             {QStringLiteral("Variable2"), perPiece}});
    }
    // Replaces the dataset's contents with the rows built here, section 1 before section 2.
    refill(rows_->ordini, values);
}

void OrderDocuments::prepareOrdini()
{
    // The order is read first so every text set below comes from fresh data.
    load();
    reports::Report& r = Rep_Ordini;
    const PrintKind kind = kind_;
    const HeaderTexts texts = headerTexts(data_.header, data_.clientCodeFirst);
    const QString clientName = data_.text("Cli").trimmed();
    // An offer is addressed to the client's e-mail with the bare title. An order goes to
    // EMailDitta, with the client name appended to the subject.
    if (kind.offer) {
        const QString title = documentTitle(QStringLiteral("Offerta"), data_.header.value(QStringLiteral("NOrd_Ditta")), data_.dataOrd());
        bands::applyEmail(r, data_.text("Cli_EMail"), title, title);
        r.setDocumentName(title);
    } else {
        const QString title = documentTitle(QStringLiteral("Ordine"), data_.header.value(QStringLiteral("NOrd_Ditta")), data_.dataOrd());
        const QString subject = title + QStringLiteral(" - ") + clientName;
        bands::applyEmail(r, data_.text("EMailDitta"), subject, subject);
        r.setDocumentName(title);
    }
    // Some row takes no client discount: the client discount and the net before it are not printed.
    const bool clientDiscount = !data_.hasNetRow();
    bands::applyOrderForm(r, data_, texts, kind.offer, clientDiscount);
    // The unit price uses the order's own number of decimals instead of the 2 set at declaration.
    r.element(QStringLiteral("PrzUn")).format = ValueFormat::currency(data_.priceDecimals);
    r.element(QStringLiteral("IvaTitolo")).visible = !kind.costsExcludingVat;

    r.element(QStringLiteral("ImportoFinale")).text = totalLine(QStringLiteral("Totale imponibile :  "), data_.totals.netto);
    reports::Element& totaleOrdine = r.element(QStringLiteral("TotaleOrdine"));
    totaleOrdine.text = totalLine(QStringLiteral("Totale ordine IVA comp.:  "), data_.totals.ivato);
    totaleOrdine.visible = !kind.costsExcludingVat;
    r.element(QStringLiteral("Trasportoivato")).text =
        transportLine(data_.header.value(QStringLiteral("IdTrasp")), data_.header.value(QStringLiteral("CostoTrasportoIvato")));
    const bool sizes = data_.principalSellsSizes();
    r.element(QStringLiteral("TotaleQTA")).text = core::fmt::number(data_.totals.quantity, 2);
    // The quantity total and its label show only when the principal sells sizes.
    r.element(QStringLiteral("TotaleQTA")).visible = sizes;
    r.element(QStringLiteral("TotaleQTALbl")).visible = sizes;

    const SummaryTexts summary = summaryTexts(data_.summaryRows(), data_.summaryHeader());
    r.element(QStringLiteral("NettoOrdine")).text = summary.nettoOrdine;
    r.element(QStringLiteral("NettoOrdine")).visible = clientDiscount;
    r.element(QStringLiteral("ScontoCl")).text = summary.scontoCl;
    r.element(QStringLiteral("ScontoCl")).visible = clientDiscount;
    r.element(QStringLiteral("TotaleAccise")).text = summary.totaleAccise;
    r.element(QStringLiteral("SCFinanziario")).text = summary.scFinanziario;
    r.element(QStringLiteral("N_Colli")).text = summary.nColli;
    // The pack count shows only when packsInPieces is "S".
    r.element(QStringLiteral("N_Colli")).visible = data_.packsInPieces == QLatin1String("S");
    // A hidden region makes the footer callback move the notes up to y 4.
    r.setRegionVisible(QStringLiteral("ppRegion1"), !kind.withoutPrices);
    r.element(QStringLiteral("Note_Piede")).text = data_.text("Note_Piede");
    r.element(QStringLiteral("Accettazione")).visible = kind.offer;

    bands::applyAgentFooter(r, data_.agent);
    // The dataset is refilled last, after every element text and visibility is set.
    fillOrdiniRows();
}

} // namespace orders
