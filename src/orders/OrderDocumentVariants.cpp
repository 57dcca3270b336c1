// The order with commissions (Rep_Ord_Provv), the order with VAT-inclusive costs (Rep_Ord_Ivato) and
// the two size/colour documents (Rep_Ord_TGC, Rep_Ord_TGC2), with the rows they print.

#include "core/Format.h"
#include "db/Dataset.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentRows.h"
#include "orders/OrderDocuments.h"
#include "orders/OrderHeader.h"

#include <algorithm>

namespace orders {

using bands::kLeft;
using bands::kLine;
using bands::kRight;
using db::FieldType;
using reports::ValueFormat;

namespace {

// The height of a column title and of a one-line detail row; the Nota_Art field of the
// VAT-inclusive document starts one unit above this row's bottom.
constexpr qreal kRow = 13;

// One printed column: its header title, the dataset field it shows, its left edge, its width and
// its alignment.
struct Column {
    const char* title;
    const char* field;
    qreal x;
    qreal width;
    Qt::Alignment alignment;
};

// Column titles in the page header and the row's fields in the detail.
void declareColumns(reports::Report& r, std::initializer_list<Column> columns)
{
    const qreal w = r.contentWidth();
    // The page header is 18 high, with titles at y 2 and a rule at 16. Each detail field is named
    // after its dataset field, so callers later reach it by that name to set wrap and formats
    // (Qta, PrzUn, AliIVA). The titles are unnamed.
    r.pageHeader.height = 18;
    r.detail.height = kRow;
    for (const Column& c : columns) {
        r.pageHeader.label({}, {c.x, 2, c.width, kRow}, QString::fromUtf8(c.title)).bold().pointSize(8).align(c.alignment);
        r.detail.field(QString::fromUtf8(c.field), {c.x, 0, c.width, kRow}, QString::fromUtf8(c.field)).pointSize(8).align(c.alignment);
    }
    r.pageHeader.line({0, 16, w, 0});
}

// The quantity total of a principal that sells by size and colour, in a summary band.
void declareQuantityTotal(reports::Band& band, qreal w, qreal y)
{
    // The caption ends at w - 80, where the 80-wide value starts; the value stays empty until
    // applyQuantityTotal fills it.
    band.label(QStringLiteral("TotaleQTALbl"), {w - 260, y, 180, kLine}, QStringLiteral("Tot. quantità :")).pointSize(8).align(kRight);
    band.label(QStringLiteral("TotaleQTA"), {w - 80, y, 80, kLine}, {}).pointSize(8).align(kRight);
}

void applyQuantityTotal(reports::Report& r, const OrderPrintData& d)
{
    // The total is always written, but it shows with its caption only when the principal sells by
    // size and colour.
    const bool sizes = d.principalSellsSizes();
    r.element(QStringLiteral("TotaleQTA")).text = core::fmt::number(d.totals.quantity, 2);
    r.element(QStringLiteral("TotaleQTA")).visible = sizes;
    r.element(QStringLiteral("TotaleQTALbl")).visible = sizes;
}

// The e-mail and name shared by the four documents: to the principal, "Ordine n° 12 del 12/09/2019".
void applyOrderTitle(reports::Report& r, const OrderPrintData& d)
{
    // The number comes from the header as stored, and documentTitle trims it. The same title
    // becomes the e-mail subject and the document name, and the body is left empty.
    const QString title = documentTitle(QStringLiteral("Ordine"), d.header.value(QStringLiteral("NOrd_Ditta")), d.dataOrd());
    bands::applyEmail(r, d.text("EMailDitta"), title, {});
    r.setDocumentName(title);
}

// Quantities of the size/colour documents by P_Num03: 1 or 2 decimals (0 decimals for 0).
ValueFormat gridQuantity(int decimals)
{
    // Clamped to 0..2: a setting of 3 prints 2 decimals and a negative one prints none.
    ValueFormat f = ValueFormat::number(std::clamp(decimals, 0, 2));
    return f;
}

} // namespace

// The field list of Rows::ordini; the hashes given to refill for that dataset must use these names
// as keys.
std::vector<db::FieldDef> orderSheetFields()
{
    using db::makeField;
    return {makeField(QStringLiteral("Sezione"), FieldType::Integer),      makeField(QStringLiteral("Vuota"), FieldType::Boolean),
            makeField(QStringLiteral("CodArt"), FieldType::Text),          makeField(QStringLiteral("Descrizione"), FieldType::Text),
            makeField(QStringLiteral("UnMis"), FieldType::Text),           makeField(QStringLiteral("Qta"), FieldType::Double),
            makeField(QStringLiteral("PrzUn"), FieldType::Currency),       makeField(QStringLiteral("AliIVA"), FieldType::Double),
            makeField(QStringLiteral("Sconto"), FieldType::Text),          makeField(QStringLiteral("CostoArt"), FieldType::Currency),
            makeField(QStringLiteral("Nota_Art"), FieldType::Text),        makeField(QStringLiteral("D_Articolo"), FieldType::Text),
            makeField(QStringLiteral("AccisaArt"), FieldType::Currency),   makeField(QStringLiteral("QtaxConf"), FieldType::Variant),
            makeField(QStringLiteral("Variable1"), FieldType::Currency),   makeField(QStringLiteral("Variable2"), FieldType::Currency)};
}

// Shared by the commission and VAT-inclusive datasets, so every key that fillPlainRows writes
// exists in both, even where a document prints no such column.
std::vector<db::FieldDef> plainRowFields()
{
    using db::makeField;
    return {makeField(QStringLiteral("CodArt"), FieldType::Text),         makeField(QStringLiteral("Descrizione"), FieldType::Text),
            makeField(QStringLiteral("UnMis"), FieldType::Text),          makeField(QStringLiteral("Qta"), FieldType::Double),
            makeField(QStringLiteral("PrzUn"), FieldType::Currency),      makeField(QStringLiteral("AliIVA"), FieldType::Double),
            makeField(QStringLiteral("ScontoProv"), FieldType::Double),   makeField(QStringLiteral("Sc1"), FieldType::Double),
            makeField(QStringLiteral("Sc2"), FieldType::Double),          makeField(QStringLiteral("Sc3"), FieldType::Double),
            makeField(QStringLiteral("Sconto"), FieldType::Text),         makeField(QStringLiteral("Provvigione"), FieldType::Currency),
            makeField(QStringLiteral("CostoArtIvato"), FieldType::Currency), makeField(QStringLiteral("Nota_Art"), FieldType::Text)};
}

std::vector<db::FieldDef> gridFields()
{
    using db::makeField;
    // Ten fixed fields, then three per size column in the order TGC1, QTGC1, PTGC1, TGC2, and so
    // on: the size name, its quantity and its price. fillGridRows and declareGrid use the same
    // names.
    std::vector<db::FieldDef> fields = {
        makeField(QStringLiteral("CodArt"), FieldType::Text),      makeField(QStringLiteral("DesArtCompleto"), FieldType::Text),
        makeField(QStringLiteral("ImmagineArt"), FieldType::Text), makeField(QStringLiteral("Colore"), FieldType::Text),
        makeField(QStringLiteral("UnMis"), FieldType::Text),       makeField(QStringLiteral("AliIVA"), FieldType::Double),
        makeField(QStringLiteral("Sconto"), FieldType::Text),      makeField(QStringLiteral("Qta"), FieldType::Double),
        makeField(QStringLiteral("TotArt"), FieldType::Currency),  makeField(QStringLiteral("TotArtIvato"), FieldType::Currency)};
    for (int i = 1; i <= kSizeColumns; ++i) {
        fields.push_back(makeField(QStringLiteral("TGC%1").arg(i), FieldType::Text));
        fields.push_back(makeField(QStringLiteral("QTGC%1").arg(i), FieldType::Double));
        fields.push_back(makeField(QStringLiteral("PTGC%1").arg(i), FieldType::Currency));
    }
    return fields;
}

void refill(db::Dataset& rows, const std::vector<QVariantHash>& values)
{
    // Closing and reopening empties the dataset before the new records go in. Each hash key is
    // looked up as a field name, so keys must come from the dataset's field list.
    rows.close();
    rows.open();
    for (const QVariantHash& row : values) {
        rows.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            rows.field(it.key()).setValue(it.value());
        rows.post();
    }
    // Positions the dataset on the first record, so printing starts from the top.
    rows.first();
}

void OrderDocuments::fillPlainRows(db::Dataset& rows)
{
    std::vector<QVariantHash> values;
    values.reserve(data_.rows.size());
    // The dataset's address picks the description style: Rows::provv gets the fixed "< OMAGGIO >"
    // marker, and any other dataset gets the header's Ind_Omaggio.
    const bool commissions = &rows == &rows_->provv;
    const QString indOmaggio = data_.text("Ind_Omaggio");
    for (const PrintedRow& p : data_.rows) {
        // A row is free when its unit price is exactly zero. Money values go into the Currency
        // fields as doubles.
        const bool free = p.przUn.isZero();
        values.push_back({{QStringLiteral("CodArt"), p.codArt},
                          {QStringLiteral("Descrizione"), commissions ? commissionRowDescription(p.dArticolo, p.tgColore, free)
                                                                      : rowDescription(p.dArticolo, p.tgColore, free, indOmaggio)},
                          {QStringLiteral("UnMis"), p.unMis},
                          {QStringLiteral("Qta"), p.qta},
                          {QStringLiteral("PrzUn"), p.przUn.toDouble()},
                          {QStringLiteral("AliIVA"), p.aliIva},
                          {QStringLiteral("ScontoProv"), p.scontoProv.toDouble()},
                          {QStringLiteral("Sc1"), p.sc1},
                          {QStringLiteral("Sc2"), p.sc2},
                          {QStringLiteral("Sc3"), p.sc3},
                          {QStringLiteral("Sconto"), rowDiscountText(p.sc1, p.sc2, p.sc3, p.scontoProv)},
                          {QStringLiteral("Provvigione"), p.provvigione.toDouble()},
                          {QStringLiteral("CostoArtIvato"), p.costoArtIvato.toDouble()},
                          {QStringLiteral("Nota_Art"), p.notaArt}});
    }
    refill(rows, values);
}

// --- the order with commissions ---

void OrderDocuments::declareProvv()
{
    // The title band is laid out here by hand, not with declareOrderForm: the logo at the top
    // left, the addressee at the top right, the quotation banner, six rows of pairs, the notes and
    // the VAT remark.
    reports::Report& r = Rep_Ord_Provv;
    r.setData(&rows_->provv);
    const qreal w = r.contentWidth();
    reports::Band& t = r.title;
    t.picture(QStringLiteral("LogoDitta"), {0, 0, 160, 60});
    bands::declareAddressee(t, w);
    // Three identical banner lines at y 66, 76 and 86 in Region_Preventivo, which prepareProvv
    // shows only for a quotation.
    for (int i = 0; i < 3; ++i)
        t.label(QStringLiteral("Preventivo%1").arg(i + 1), {0, 66 + 10.0 * i, w, 10},
                QStringLiteral("P R E V E N T I V O   D' O R D I N E"))
            .bold()
            .pointSize(8)
            .align(Qt::AlignHCenter | Qt::AlignTop)
            .inRegion(QStringLiteral("Region_Preventivo"));
    qreal y = 100;
    // Lays one row of pairs in thirds of the width: 82 for the label and width/3 - 86 for the
    // value, leaving 4 before the next third. It captures y by reference and moves it down one
    // line per call, so the rows start at 100, 112, and so on up to 160.
    const auto row = [&](std::initializer_list<std::pair<const char*, const char*>> pairs) {
        qreal x = 0;
        const qreal width = w / 3;
        for (const auto& [label, name] : pairs) {
            bands::pair(t, x, y, 82, width - 86, QString::fromUtf8(label), QString::fromUtf8(name));
            x += width;
        }
        y += kLine;
    };
    row({{"N° ord.:", "NOrd_Ditta"}, {"Data Ordine :", "DataOrd"}, {"Data Consegna :", "DataCons"}});
    row({{"Sconto cli. :", "ScontoCliente"}, {"Pagamento :", "Pagamento"}, {"Corriere :", "Cli_Corriere"}});
    row({{"Cliente :", "Cli"}, {"P.IVA :", "Cli_PIVA"}, {"Cod. Fisc. :", "Cli_CF"}});
    // An empty label prints only the value, here the client's town line under the client's name.
    row({{"", "Cli_CapLocProv"}, {"Tel. :", "Cli_Tel"}, {"Cell. :", "Cli_Cell"}});
    row({{"E-Mail :", "Cli_EMail"}, {"Referente :", "Cli_Referente"}});
    row({{"Destinaz. :", "Con_Indirizzo"}, {"", "Con_CapLocProv"}});
    // The notes span the full width and wrap, with two lines reserved for them. The remark then
    // goes at 172 + 24 = 196, and the band's base height is 196 + 12 + 4 = 212.
    bands::pair(t, 0, y, 82, w - 82, QStringLiteral("Note :"), QStringLiteral("Annotazioni")).wrap();
    y += 2 * kLine;
    t.label({}, {0, y, w, kLine}, QStringLiteral("NB.: prezzo unitario articolo è da intendersi IVA esclusa")).pointSize(7);
    t.height = y + kLine + 4;

    // The last column takes the rest of the width from 487 on. PrzUn gets its format in
    // prepareProvv, where the price decimals are known.
    declareColumns(r, {{"Cod. Articolo", "CodArt", 0, 58, kLeft},
                       {"Descr. Articolo", "Descrizione", 62, 137, kLeft},
                       {"U.M.", "UnMis", 201, 24, kLeft},
                       {"Qta", "Qta", 227, 40, kRight},
                       {"Prz. Unitario", "PrzUn", 269, 62, kRight},
                       {"IVA", "AliIVA", 333, 24, kRight},
                       {"ScP", "ScontoProv", 359, 30, kRight},
                       {"Sc1", "Sc1", 391, 30, kRight},
                       {"Sc2", "Sc2", 423, 30, kRight},
                       {"Sc3", "Sc3", 455, 30, kRight},
                       {"Provvigioni", "Provvigione", 487, w - 487, kRight}});
    r.element(QStringLiteral("Descrizione")).wrap();
    r.element(QStringLiteral("Qta")).format = ValueFormat::number(2);
    r.element(QStringLiteral("AliIVA")).format = bands::vatRate();
    for (const char* name : {"ScontoProv", "Sc1", "Sc2", "Sc3"})
        r.element(QString::fromUtf8(name)).format = ValueFormat::number(2);
    r.element(QStringLiteral("Provvigione")).format = ValueFormat::currency(2);

    reports::Band& s = r.summary;
    s.height = 40;
    s.line({0, 2, w, 0});
    // The total as wide as nine digits before the decimals, a blank after its caption.
    s.label({}, {w - 274, 6, 170, 14}, QStringLiteral("Tot. Provvigione :")).bold().pointSize(9).align(kRight);
    // The label ends at w - 104, six units before the sum of Provvigione over the printed rows.
    s.sum(QStringLiteral("TotProvvigione"), {w - 98, 6, 98, 14}, QStringLiteral("Provvigione")).bold().pointSize(9).align(kRight);
    // The quantity total goes on the next line, at y 22 of the 40-high band.
    declareQuantityTotal(s, w, 22);
    bands::declareAgentFooter(r);
    // Data is loaded and the rows refilled in prepareProvv, which runs as the report's beforePrint
    // rather than at declaration.
    r.beforePrint = [this] { prepareProvv(); };
}

void OrderDocuments::prepareProvv()
{
    // load() comes first because every line below reads data_.
    load();
    reports::Report& r = Rep_Ord_Provv;
    const HeaderTexts texts = headerTexts(data_.header, data_.clientCodeFirst);
    applyOrderTitle(r, data_);
    r.element(QStringLiteral("LogoDitta")).picturePath = existingPicture(data_.text("LogoDitta"));
    r.setRegionVisible(QStringLiteral("Region_Preventivo"), data_.quotation());
    r.element(QStringLiteral("Ditta")).text = data_.text("Ditta");
    r.element(QStringLiteral("Ditta_Ind")).text = data_.text("Ditta_Ind");
    r.element(QStringLiteral("Ditta_CapLocProv")).text = texts.dittaCapLocProv;
    bands::setPair(r, QStringLiteral("NOrd_Ditta"), data_.text("NOrd_Ditta"));
    bands::setPair(r, QStringLiteral("DataOrd"), core::fmt::date(data_.dataOrd()));
    bands::setPair(r, QStringLiteral("DataCons"), core::fmt::date(orderDate(data_.header.value(QStringLiteral("DataCons")))));
    // The client discount pair is hidden when the order has a net row.
    bands::setPair(r, QStringLiteral("ScontoCliente"), texts.scontoCliente, !data_.hasNetRow());
    bands::setPair(r, QStringLiteral("Cli"), data_.text("Cli"));
    // The client's town line without the nation, HeaderTexts' short form.
    bands::setPair(r, QStringLiteral("Cli_CapLocProv"), texts.cliCapLocProvShort);
    for (const char* name : {"Pagamento", "Cli_Corriere", "Cli_PIVA", "Cli_CF", "Cli_Tel", "Cli_Cell", "Cli_EMail", "Cli_Referente", "Annotazioni"})
        bands::setPair(r, QString::fromUtf8(name), data_.text(name));
    bands::setPair(r, QStringLiteral("Con_Indirizzo"), texts.conIndirizzo);
    bands::setPair(r, QStringLiteral("Con_CapLocProv"), texts.conCapLocProv);
    // The price decimals come from the loaded data, so this format is set again at every
    // preparation.
    r.element(QStringLiteral("PrzUn")).format = ValueFormat::currency(data_.priceDecimals);
    applyQuantityTotal(r, data_);
    bands::applyAgentFooter(r, data_.agent);
    // Fills Rows::provv, the dataset bound in declareProvv; that identity also selects the "<
    // OMAGGIO >" descriptions.
    fillPlainRows(rows_->provv);
}

// --- the order with VAT-inclusive costs ---

void OrderDocuments::declareIvato()
{
    reports::Report& r = Rep_Ord_Ivato;
    r.setData(&rows_->ivato);
    const qreal w = r.contentWidth();
    // The shared order form, without the client's PEC and recipient code.
    bands::declareOrderForm(r, false);
    declareColumns(r, {{"Cod. Articolo", "CodArt", 0, 60, kLeft},
                       {"Descr. Articolo", "Descrizione", 62, 168, kLeft},
                       {"U.M.", "UnMis", 232, 26, kLeft},
                       {"Qta", "Qta", 260, 44, kRight},
                       {"Prz. Un.", "PrzUn", 306, 58, kRight},
                       {"IVA", "AliIVA", 366, 26, kRight},
                       {"Sconto (%)", "Sconto", 394, 62, kRight},
                       {"Costo con IVA", "CostoArtIvato", 458, 81, kRight}});
    r.element(QStringLiteral("Descrizione")).wrap();
    r.element(QStringLiteral("Qta")).format = ValueFormat::number(2);
    r.element(QStringLiteral("AliIVA")).format = bands::vatRate();
    r.element(QStringLiteral("CostoArtIvato")).format = ValueFormat::currency(2);
    // The row's note is declared with zero height and wrapping text, under the description, from x
    // 62 to the right edge. The beforePrint below shows it only when the current row's note is
    // non-empty.
    r.detail.field(QStringLiteral("Nota_Art"), {62, kRow - 1, w - 62, 0}, QStringLiteral("Nota_Art")).pointSize(7).wrap();
    // Reads the current record of rows_->ivato, the dataset this report prints, so the check
    // follows the row being laid out.
    r.detail.beforePrint = [this] {
        Rep_Ord_Ivato.element(QStringLiteral("Nota_Art")).visible = !rows_->ivato.field(QStringLiteral("Nota_Art")).asString().isEmpty();
    };

    reports::Band& s = r.summary;
    s.line({0, 2, w, 0});
    // Empty until prepareIvato writes the VAT-inclusive order total.
    s.label(QStringLiteral("TotaleOrdineIvato"), {w - 300, 6, 300, 14}, {}).bold().pointSize(9).align(kRight);
    declareQuantityTotal(s, w, 22);
    // The footer notes go at y 40, under the quantity total at 22, in a band 54 high.
    s.label(QStringLiteral("Note_Piede"), {0, 40, w, kLine}, {}).pointSize(8).wrap();
    s.height = 54;
    bands::declareAgentFooter(r);
    r.beforePrint = [this] { prepareIvato(); };
}

void OrderDocuments::prepareIvato()
{
    load();
    reports::Report& r = Rep_Ord_Ivato;
    applyOrderTitle(r, data_);
    // The offer layout is off; whether the client discount shows is left to
    // data_.anyClientDiscount().
    bands::applyOrderForm(r, data_, headerTexts(data_.header, data_.clientCodeFirst), false, data_.anyClientDiscount());
    r.element(QStringLiteral("PrzUn")).format = ValueFormat::currency(data_.priceDecimals);
    r.element(QStringLiteral("TotaleOrdineIvato")).text = totalLine(QStringLiteral("Totale ordine IVA Comp. :  "), data_.totals.ivato);
    r.element(QStringLiteral("Note_Piede")).text = data_.text("Note_Piede");
    applyQuantityTotal(r, data_);
    bands::applyAgentFooter(r, data_.agent);
    // Fills Rows::ivato, so free rows get the header's Ind_Omaggio marker.
    fillPlainRows(rows_->ivato);
}

// --- the size/colour documents ---

void OrderDocuments::declareGrid(reports::Report& r, db::Dataset& rows, bool withVat)
{
    // Serves both size/colour documents: withVat picks the cost column's title and field, and the
    // report reads the dataset passed in.
    r.setData(&rows);
    const qreal w = r.contentWidth();
    // The order form with PEC and recipient code. The page header is emptied because the column
    // titles print in each article's group header instead.
    bands::declareOrderForm(r, true);
    r.pageHeader.height = 0;

    constexpr qreal sizesX = 110;
    constexpr qreal sizeWidth = 36;
    // Sizes start at 110, 36 per column; with 13 columns this gives 110 + 468 + 2 = 580.
    const qreal tailX = sizesX + sizeWidth * kSizeColumns + 2;   // after the 13 size columns
    // The rows are grouped by CodArt; the group header carries the article's picture, full
    // description and column titles.
    reports::Group& article = r.addGroup(QStringLiteral("CodArt"), 62, 0);
    article.keepTogether = true;
    reports::Band& g = article.header;
    g.picture(QStringLiteral("ImmagineArt"), {0, 4, 48, 40});
    g.field(QStringLiteral("DesArtCompleto"), {54, 4, w - 54, 14}, QStringLiteral("DesArtCompleto")).bold().pointSize(9);
    const auto title = [&g](const char* text, qreal x, qreal width, Qt::Alignment a) {
        g.label({}, {x, 48, width, 11}, QString::fromUtf8(text)).bold().pointSize(7).align(a);
    };
    title("Colore", 0, 80, kLeft);
    title("U.M.", 82, 26, kLeft);
    title("Misure e Taglie", sizesX, sizeWidth * kSizeColumns, Qt::AlignHCenter | Qt::AlignTop);
    title("Sconto", tailX, 60, kRight);
    title("Iva%", tailX + 62, 30, kRight);
    title("QTA Tot", tailX + 94, 46, kRight);
    title(withVat ? "Costo Iva incl." : "Costo Iva escl.", tailX + 142, w - tailX - 142, kRight);
    g.line({0, 60, w, 0});
    // Before each article header, the picture path comes from the current record's ImmagineArt
    // through existingPicture. The lambda holds references to the report and the dataset, both
    // kept by OrderDocuments.
    g.beforePrint = [&r, &rows] {
        r.element(QStringLiteral("ImmagineArt")).picturePath = existingPicture(rows.field(QStringLiteral("ImmagineArt")).asString());
    };

    reports::Band& d = r.detail;
    d.height = 32;
    d.field({}, {0, 0, 80, 30}, QStringLiteral("Colore")).pointSize(7).wrap().align(kLeft);
    d.field({}, {82, 0, 26, 10}, QStringLiteral("UnMis")).pointSize(7).align(kLeft);
    // Each size column at 110 + 36 × (i - 1) is a 35-wide box with three 10-high lines: the size
    // name, its quantity and its price. Only the QTGC and PTGC fields are named, so prepareGrid
    // can give them formats.
    for (int i = 1; i <= kSizeColumns; ++i) {
        const qreal x = sizesX + sizeWidth * (i - 1);
        d.box({x, 0, sizeWidth - 1, 30}, 0.3);
        d.field({}, {x, 0, sizeWidth - 1, 10}, QStringLiteral("TGC%1").arg(i)).bold().pointSize(6.5).align(Qt::AlignHCenter | Qt::AlignTop);
        d.field(QStringLiteral("QTGC%1").arg(i), {x, 10, sizeWidth - 1, 10}, QStringLiteral("QTGC%1").arg(i))
            .pointSize(6.5)
            .align(Qt::AlignHCenter | Qt::AlignTop);
        d.field(QStringLiteral("PTGC%1").arg(i), {x, 20, sizeWidth - 1, 10}, QStringLiteral("PTGC%1").arg(i))
            .pointSize(6)
            .align(Qt::AlignHCenter | Qt::AlignTop);
    }
    d.field({}, {tailX, 10, 60, 10}, QStringLiteral("Sconto")).pointSize(7).align(kRight);
    d.field({}, {tailX + 62, 10, 30, 10}, QStringLiteral("AliIVA"), bands::vatRate()).pointSize(7).align(kRight);
    // Qta is named so that prepareGrid can set its quantity format; AliIVA's format is fixed here.
    d.field(QStringLiteral("Qta"), {tailX + 94, 10, 46, 10}, QStringLiteral("Qta")).pointSize(7).align(kRight);
    // The cost column shows TotArtIvato or TotArt depending on withVat, always to cents.
    d.field({}, {tailX + 142, 10, w - tailX - 142, 10}, withVat ? QStringLiteral("TotArtIvato") : QStringLiteral("TotArt"),
            ValueFormat::currency(2))
        .bold()
        .pointSize(7)
        .align(kRight);
    d.line({0, 31, w, 0}, 0.2);

    reports::Band& s = r.summary;
    s.line({0, 2, w, 0});
    // Four left-hand lines at y 6, 19, 32 and 45, filled from summaryTexts; a line with nothing to
    // show gets an empty text and stays blank in its place.
    const auto scriptLine = [&s](const char* name, qreal y) {
        s.label(QString::fromUtf8(name), {0, y, 300, kLine}, {}).pointSize(8);
    };
    scriptLine("NettoOrdineTGC", 6);
    scriptLine("ScontoClTGC", 19);
    scriptLine("TotaleAcciseTGC", 32);
    scriptLine("SCFinanziarioTGC", 45);
    // The taxable total sits at the top right, the VAT-inclusive total under it at 21, and the
    // quantity total at 34.
    s.label(QStringLiteral("ImportoFinale"), {w - 300, 6, 300, 14}, {}).bold().pointSize(9).align(kRight);
    s.label(QStringLiteral("TotaleOrdine"), {w - 300, 21, 300, kLine}, {}).pointSize(8).align(kRight);
    declareQuantityTotal(s, w, 34);
    // The footer notes go at 62 in a band 76 high.
    s.label(QStringLiteral("Note_Piede"), {0, 62, w, kLine}, {}).pointSize(8).wrap();
    s.height = 76;
    bands::declareAgentFooter(r);
    // Captures the report by reference and withVat by value, so each report's preparation refills
    // its own dataset.
    r.beforePrint = [this, &r, withVat] { prepareGrid(r, withVat); };
}

void OrderDocuments::fillGridRows(db::Dataset& rows)
{
    std::vector<QVariantHash> values;
    values.reserve(grid_.lines.size());
    for (const MemAppoTGColFinale& line : grid_.lines) {
        QVariantHash v{{QStringLiteral("CodArt"), line.codArt},
                       {QStringLiteral("DesArtCompleto"), line.desArtCompleto},
                       {QStringLiteral("ImmagineArt"), line.immagineArt},
                       {QStringLiteral("Colore"), line.colore},
                       {QStringLiteral("UnMis"), line.unMis},
                       {QStringLiteral("AliIVA"), line.aliIva},
                       {QStringLiteral("Sconto"), line.sconto},
                       {QStringLiteral("Qta"), line.qta},
                       {QStringLiteral("TotArt"), line.totArt.toDouble()},
                       {QStringLiteral("TotArtIvato"), line.totArtIvato.toDouble()}};
        // Only the line's own size columns are written; later size fields get no value from this
        // hash.
        for (int i = 0; i < line.columns; ++i) {
            v.insert(QStringLiteral("TGC%1").arg(i + 1), line.tgc[size_t(i)]);
            v.insert(QStringLiteral("QTGC%1").arg(i + 1), line.qtgc[size_t(i)]);
            // Prices go in as doubles for the Currency fields.
            v.insert(QStringLiteral("PTGC%1").arg(i + 1), line.ptgc[size_t(i)].toDouble());
        }
        values.push_back(std::move(v));
    }
    refill(rows, values);
}

void OrderDocuments::prepareGrid(reports::Report& r, bool withVat)
{
    load();
    applyOrderTitle(r, data_);
    bands::applyOrderForm(r, data_, headerTexts(data_.header, data_.clientCodeFirst), false, data_.anyClientDiscount());
    // The quantity and price formats come from the loaded settings, so they are set on every size
    // column and on Qta at each preparation.
    const ValueFormat quantity = gridQuantity(data_.quantityDecimals);
    const ValueFormat price = ValueFormat::currency(data_.priceDecimals);
    for (int i = 1; i <= kSizeColumns; ++i) {
        r.element(QStringLiteral("QTGC%1").arg(i)).format = quantity;
        r.element(QStringLiteral("PTGC%1").arg(i)).format = price;
    }
    r.element(QStringLiteral("Qta")).format = quantity;

    // The lines of the totals, as the order sheet computes them: the excise is never discounted.
    const SummaryTexts summary = summaryTexts(data_.summaryRows(), data_.summaryHeader());
    r.element(QStringLiteral("NettoOrdineTGC")).text = summary.nettoOrdine;
    r.element(QStringLiteral("ScontoClTGC")).text = summary.scontoCl;
    r.element(QStringLiteral("TotaleAcciseTGC")).text = summary.totaleAccise;
    r.element(QStringLiteral("SCFinanziarioTGC")).text = summary.scFinanziario;
    // The taxable and VAT-inclusive totals come from data_.totals, not from summaryTexts.
    r.element(QStringLiteral("ImportoFinale")).text = totalLine(QStringLiteral("Totale imponibile :  "), data_.totals.netto);
    r.element(QStringLiteral("TotaleOrdine")).text = totalLine(QStringLiteral("Totale ordine con IVA :  "), data_.totals.ivato);
    applyQuantityTotal(r, data_);
    r.element(QStringLiteral("Note_Piede")).text = data_.text("Note_Piede");
    bands::applyAgentFooter(r, data_.agent);
    // The dataset is picked by withVat alone. declareGrid must therefore have been given
    // rows_->tgc for withVat true and rows_->tgc2 for false, or the report prints a dataset that
    // is not refilled.
    fillGridRows(withVat ? rows_->tgc : rows_->tgc2);
}

} // namespace orders
