/*
 * Builds the article history reports from one Layout per Storico kind, which holds the groups
 * (outermost first), the caption and field pairs of the innermost group's header, the columns and
 * the ORDER BY. The constructor lays out every band once from that layout, and open() rebuilds the
 * same layout from kind_, runs articleLinesQuery with its ORDER BY and sets the title and the
 * agent footer. Each ORDER BY lists the group fields in group order, with Cliente before IdCli and
 * IdMand after Ditta, so every group's rows come together and each footer sums all of them.
 */
#include "statistics/StatArticoliReports.h"

#include "core/Format.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "statistics/StatPictures.h"

#include <QtCore/QFileInfo>

namespace statistics {

namespace {

// Right alignment for every column kind except Text and Date.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr qreal kRow = 11;
constexpr qreal kFont = 7;
// Columns sit side by side: each x is the sum of the widths and gaps before it.
constexpr qreal kColumnGap = 6;   // a blank between columns, also between a right-aligned amount and a date
// The summed columns hold a total of nine digits before the decimals, bold: "-999.999.999,99",
// "-€ 999.999.999,99".
constexpr qreal kTotalQuantity = 65;
constexpr qreal kTotalAmount = 72;

// Picks both the cell's format (formatOf) and its alignment (placeText).
enum class Kind { Text, Amount, Number, Date, Percent, Count };

struct Column {
    QString title;
    QString field;
    qreal width;
    Kind kind;
    // Only summed columns get a sum in the footer of each group that has a footer label.
    bool summed;
};

struct Heading {
    QString caption;
    QString field;
};

struct GroupDef {
    QString field;
    // An empty footer gives the group a footer of height 0 and no sums.
    QString footer;   // the footer's label
};

struct Layout {
    QString name;
    std::vector<GroupDef> groups;
    std::vector<Heading> heading;   // in the innermost group's header
    std::vector<Column> columns;
    bool lines = true;
    bool picture = false;
    // Passed to articleLinesQuery as written, so it names the query's own tables and aliases.
    QString orderBy;
};

// Text gets the default ValueFormat, so the value prints as it stands.
reports::ValueFormat formatOf(Kind kind)
{
    switch (kind) {
    case Kind::Amount:
        return reportPicture(Picture::ReportAmount);
    case Kind::Number:
        return reports::ValueFormat::number(2);
    case Kind::Date:
        return reports::ValueFormat::date();
    case Kind::Count:
        return reports::ValueFormat::number(0);
    case Kind::Percent: {
        // "#,0.00%": the number as it stands, followed by a percent sign.
        reports::ValueFormat f;
        // The stored value is already a percent: 10 prints as 10 with two decimals and a "%", with
        // no multiplication by 100; a null discount prints empty.
        f.custom = [](const QVariant& v) -> QString {
            return v.isNull() ? QString() : core::fmt::number(v.toDouble(), 2) + QStringLiteral("%");
        };
        return f;
    }
    case Kind::Text:
        break;
    }
    return {};
}

const QString kDitta = QStringLiteral("Ditta  :");

// The eight columns shared by the quantity reports; only the first one changes, the article when
// articles are rows and the client when the article is a group.
std::vector<Column> quantityColumns(const QString& firstTitle, const QString& firstField)
{
    return {{firstTitle, firstField, 128, Kind::Text, false},
            {QStringLiteral("N° Ord."), QStringLiteral("NOrd_Ditta"), 34, Kind::Text, false},
            {QStringLiteral("Prz. Un."), QStringLiteral("PrzUn"), 56, Kind::Amount, false},
            {QStringLiteral("Data Ord."), QStringLiteral("DataOrd"), 44, Kind::Date, false},
            {QStringLiteral("UM"), QStringLiteral("UnMis"), 24, Kind::Text, false},
            {QStringLiteral("Qta"), QStringLiteral("Qta"), kTotalQuantity, Kind::Number, true},
            {QStringLiteral("Tot. Riga"), QStringLiteral("TotRigaPesoVar"), kTotalAmount, Kind::Amount, true},
            {QStringLiteral("Qta P. V. (kg.)"), QStringLiteral("QtaPesoVariabile"), kTotalQuantity, Kind::Number, true}};
}

// Called again for every use (constructor, open, storicoName), so the same kind always yields the
// same layout.
Layout layoutOf(Storico kind)
{
    const GroupDef ditta{QStringLiteral("Ditta"), QStringLiteral("Tot. generale : ")};
    const GroupDef dittaRiep{QStringLiteral("Ditta"), QStringLiteral("Tot. generle : ")};
    const GroupDef subAge{QStringLiteral("CodSubAge"), QStringLiteral("Tot. subAgente : ")};
    const GroupDef cliente{QStringLiteral("IdCli"), QStringLiteral("Tot. cliente : ")};
    const GroupDef categoria{QStringLiteral("Categoria"), QStringLiteral("Tot. categoria : ")};
    // Appended after the group fields, so the lines within the innermost group run by date, order
    // and line number.
    const QString tail = QStringLiteral(", TestaOrdine.DataOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd, RigheOrdine.PrgRiga");
    Layout l;
    switch (kind) {
    case Storico::PerCliente:
    case Storico::PerClienteRiep:
        l.name = kind == Storico::PerCliente ? QStringLiteral("Storico articoli prezzi e quantità per cliente")
                                              : QStringLiteral("Storico articoli prezzi e quantità per cliente - riepiloghi");
        l.groups = {kind == Storico::PerCliente ? ditta : dittaRiep, subAge, cliente, categoria};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Cliente :"), QStringLiteral("Cliente")},
                     {QStringLiteral("SubAge. :"), QStringLiteral("SubAgente")}, {QStringLiteral("Categ. :"), QStringLiteral("Categoria")}};
        l.columns = quantityColumns(QStringLiteral("Articolo"), QStringLiteral("DesArticolo"));
        // The "Riep" kinds keep the same groups but print no lines, only headers and totals.
        l.lines = kind == Storico::PerCliente;
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, CodSubAge, Cliente, TestaOrdine.IdCli, Articoli.Categoria") + tail
                    + QStringLiteral(", DesArticolo");
        break;
    case Storico::PerCategoria:
    case Storico::PerCategoriaRiep:
        l.name = kind == Storico::PerCategoria ? QStringLiteral("Storico articoli prezzi e quantità per categoria")
                                                : QStringLiteral("Storico articoli prezzi e quantità per categoria - riepiloghi");
        l.groups = {kind == Storico::PerCategoria ? ditta : dittaRiep, subAge, categoria, cliente};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Categ :"), QStringLiteral("Categoria")},
                     {QStringLiteral("Cliente :"), QStringLiteral("Cliente")}, {QStringLiteral("SubAge :"), QStringLiteral("SubAgente")}};
        l.columns = quantityColumns(QStringLiteral("Articolo"), QStringLiteral("DesArticolo"));
        l.lines = kind == Storico::PerCategoria;
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, CodSubAge, Articoli.Categoria, Cliente, TestaOrdine.IdCli") + tail
                    + QStringLiteral(", DesArticolo");
        break;
    case Storico::PerArticolo:
    case Storico::PerArticoloRiep:
        l.name = kind == Storico::PerArticolo ? QStringLiteral("Storico articoli prezzi e quantità per articolo")
                                               : QStringLiteral("Storico articoli prezzi e quantità per articolo - riepiloghi");
        l.groups = {ditta, subAge, categoria, {QStringLiteral("DesArticolo"), QStringLiteral("Tot. articolo : ")}};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Categ :"), QStringLiteral("Categoria")},
                     {QStringLiteral("SubAge. :"), QStringLiteral("SubAgente")}, {QStringLiteral("Art. :"), QStringLiteral("DesArticolo")}};
        l.columns = quantityColumns(QStringLiteral("Cliente"), QStringLiteral("Cliente"));
        l.lines = kind == Storico::PerArticolo;
        // Only the per-article layout shows ImmagineArt, beside the innermost heading.
        l.picture = true;
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, CodSubAge, Articoli.Categoria, DesArticolo, Cliente, TestaOrdine.IdCli") + tail;
        break;
    case Storico::Analisi:
        l.name = QStringLiteral("Analisi articoli");
        l.groups = {ditta, subAge, cliente, {QStringLiteral("DesArticolo"), QStringLiteral("Tot. Articolo : ")}};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Cliente :"), QStringLiteral("Cliente")},
                     {QStringLiteral("SubAge. :"), QStringLiteral("SubAgente")}, {QStringLiteral("Art. :"), QStringLiteral("DesArticolo")}};
        // Holds no article column: the article is the innermost group and is named in its heading.
        l.columns = {{QStringLiteral("N° Ord."), QStringLiteral("NOrd_Ditta"), 34, Kind::Text, false},
                     {QStringLiteral("Prz. Un."), QStringLiteral("PrzUn"), 50, Kind::Amount, false},
                     {QStringLiteral("Data Ord."), QStringLiteral("DataOrd"), 44, Kind::Date, false},
                     {QStringLiteral("UM"), QStringLiteral("UnMis"), 24, Kind::Text, false},
                     {QStringLiteral("Qta"), QStringLiteral("Qta"), kTotalQuantity, Kind::Number, true},
                     {QStringLiteral("Tot. Riga"), QStringLiteral("TotRigaPesoVar"), kTotalAmount, Kind::Amount, true},
                     {QStringLiteral("Qta P. V. (kg.)"), QStringLiteral("QtaPesoVariabile"), kTotalQuantity, Kind::Number, true},
                     {QStringLiteral("Qta Evasa"), QStringLiteral("QtaEvasa"), kTotalQuantity, Kind::Number, true},
                     {QStringLiteral("Tot. Evaso"), QStringLiteral("TotArtE"), kTotalAmount, Kind::Amount, true}};
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, CodSubAge, Cliente, TestaOrdine.IdCli, DesArticolo") + tail;
        break;
    case Storico::Frequenze:
        l.name = QStringLiteral("Frequenza articoli");
        // Only the principal and the article print a footer, each summing Freq_Art; the client and
        // sub-agent groups only open and close.
        l.groups = {{QStringLiteral("Ditta"), QStringLiteral("N° ordini relativi totale :  ")},
                    {QStringLiteral("IdCli"), {}},
                    {QStringLiteral("CodSubAge"), {}},
                    {QStringLiteral("DesArticolo"), QStringLiteral("N° ordini relativi :  ")}};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Cliente :"), QStringLiteral("Cliente")},
                     {QStringLiteral("SubAge. :"), QStringLiteral("SubAgente")}, {QStringLiteral("Art. :"), QStringLiteral("DesArticolo")}};
        // Two untitled columns of 200 and 0 put Freq_Art at x 212 and leave the footer label a
        // width of 206 (x[1] plus the second width).
        l.columns = {{{}, {}, 200, Kind::Text, false}, {{}, {}, 0, Kind::Text, false},
                     {{}, QStringLiteral("Freq_Art"), 60, Kind::Count, true}};
        l.lines = false;
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, Cliente, TestaOrdine.IdCli, CodSubAge, DesArticolo");
        break;
    case Storico::PrezziSconti:
        l.name = QStringLiteral("Storico articoli prezzi e sconti");
        // No group has a footer label, so this report prints lines with no totals.
        l.groups = {{QStringLiteral("Ditta"), {}}, {QStringLiteral("IdCli"), {}}, {QStringLiteral("CodSubAge"), {}}};
        l.heading = {{kDitta, QStringLiteral("Ditta")}, {QStringLiteral("Cliente :"), QStringLiteral("Cliente")},
                     {QStringLiteral("Subage. :"), QStringLiteral("SubAgente")}};
        l.columns = {{QStringLiteral("Articolo"), QStringLiteral("DesArticolo"), 176, Kind::Text, false},
                     {QStringLiteral("N° Ord."), QStringLiteral("NOrd_Ditta"), 36, Kind::Text, false},
                     {QStringLiteral("Prezzo"), QStringLiteral("PrzUn"), 58, Kind::Amount, false},
                     {QStringLiteral("Data Ord."), QStringLiteral("DataOrd"), 50, Kind::Date, false},
                     {QStringLiteral("Sc1"), QStringLiteral("Sc1"), 44, Kind::Percent, false},
                     {QStringLiteral("Sc2"), QStringLiteral("Sc2"), 44, Kind::Percent, false},
                     {QStringLiteral("Sc3"), QStringLiteral("Sc3"), 44, Kind::Percent, false},
                     {QStringLiteral("ScP"), QStringLiteral("ScontoProv"), 44, Kind::Percent, false}};
        l.orderBy = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, Cliente, TestaOrdine.IdCli, CodSubAge") + tail + QStringLiteral(", DesArticolo");
        break;
    }
    return l;
}

} // namespace

QString storicoName(Storico kind)
{
    // Builds the whole layout and keeps only its name.
    return layoutOf(kind).name;
}

StoricoArticoliReport::StoricoArticoliReport(db::Database& db, Storico kind)
    : rows(db), report(layoutOf(kind).name), db_(db), kind_(kind)
{
    const Layout l = layoutOf(kind);
    reports::Report& r = report;
    r.setData(&rows);
    // Every width and position below is taken from this content width.
    const qreal w = r.contentWidth();

    r.pageHeader.height = 22;
    // Named "Titolo" so that open() can set its text later.
    reports::Element& title = r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 16}, {}).bold().pointSize(10).wrap().align(Qt::AlignCenter);
    title.color = Qt::red;

    // Column positions.
    std::vector<qreal> x;
    qreal at = 0;
    for (const Column& c : l.columns) {
        x.push_back(at);
        at += c.width + kColumnGap;
    }
    // Fixes the font of every column cell, header and sum, and right-aligns every kind but Text
    // and Date.
    const auto placeText = [](reports::Element& e, const Column& c) {
        e.pointSize(kFont);
        if (c.kind != Kind::Text && c.kind != Kind::Date)
            e.align(kRight);
    };

    for (size_t g = 0; g < l.groups.size(); ++g) {
        const bool innermost = g + 1 == l.groups.size();
        // Only the innermost group has a header: one row per heading, one for the column titles
        // and 10 of margin, e.g. four headings give 4 x 11 + 11 + 10 = 65.
        const qreal headingHeight = innermost ? qreal(l.heading.size()) * kRow + kRow + 10 : 0;
        const bool totals = !l.groups[g].footer.isEmpty();
        reports::Group& group = r.addGroup(l.groups[g].field, headingHeight, totals ? kRow + 5 : 0);
        if (innermost) {
            // A group of lines is kept on one page; a group of totals only is not.
            group.keepTogether = l.lines;
            qreal y = 4;
            for (const Heading& h : l.heading) {
                group.header.label({}, {0, y, 60, kRow}, h.caption).bold().pointSize(kFont);
                group.header.field({}, {62, y, w - 140, kRow}, h.field).pointSize(kFont).wrap();
                y += kRow;
            }
            if (l.picture) {
                group.header.picture(QStringLiteral("ImmagineArt"), {w - 70, 2, 68, y - 4});
                // Run before each innermost header prints, so the path is read from the current
                // row.
                group.header.beforePrint = [this] {
                    // The picture of this article, or none: never the one of the article before.
                    const QString path = rows.field(QStringLiteral("ImmagineArt")).asString().trimmed();
                    // An empty path or a file that does not exist clears the picture.
                    report.element(QStringLiteral("ImmagineArt")).picturePath = !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
                };
            }
            for (size_t c = 0; c < l.columns.size(); ++c)
                placeText(group.header.label({}, {x[c], y + 2, l.columns[c].width, kRow}, l.columns[c].title).bold(), l.columns[c]);
            // The rule sits 2 points above the bottom of the header, under the column titles.
            group.header.line({0, headingHeight - 2, w, 0});
        }
        if (totals) {
            // The label spans the first two columns, e.g. 134 + 34 = 168 with the quantity
            // columns, where no sum is printed.
            group.footer.label({}, {0, 2, x[1] + l.columns[1].width, kRow}, l.groups[g].footer).bold().pointSize(kFont);
            for (size_t c = 0; c < l.columns.size(); ++c) {
                if (!l.columns[c].summed)
                    continue;
                // Each sum gets its own element name, the group field and the column field joined
                // by "_", e.g. "IdCli_Qta", so the names of all groups stay distinct.
                placeText(group.footer.sum(l.groups[g].field + QStringLiteral("_") + l.columns[c].field, {x[c], 2, l.columns[c].width, kRow},
                                           l.columns[c].field, formatOf(l.columns[c].kind))
                              .bold(),
                          l.columns[c]);
            }
        }
    }

    // At height 0 the detail band prints nothing, leaving only the group headers and footers.
    r.detail.height = l.lines ? kRow : 0;
    if (l.lines) {
        for (size_t c = 0; c < l.columns.size(); ++c)
            placeText(r.detail.field(l.columns[c].field, {x[c], 0, l.columns[c].width, kRow}, l.columns[c].field, formatOf(l.columns[c].kind))
                          .wrap(l.columns[c].kind == Kind::Text),
                      l.columns[c]);
    }
    // The agent footer is declared here and filled in open() from the agent's letterhead.
    orders::bands::declareAgentFooter(r);
}

bool StoricoArticoliReport::open(const FiltroStatOrdini& filtro, const QString& title)
{
    const Layout l = layoutOf(kind_);
    // The prices report and the frequencies report have their own queries; every other kind reads
    // the quantity lines.
    const LineQuery query = kind_ == Storico::PrezziSconti ? LineQuery::Prices
                            : kind_ == Storico::Frequenze  ? LineQuery::Frequencies
                                                           : LineQuery::Quantities;
    const StatSql q = articleLinesQuery(filtro, filtro.period(), query, l.orderBy);
    // Closed first so that a report opened again reads the new filter's lines.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    report.element(QStringLiteral("Titolo")).text = title;
    orders::bands::applyAgentFooter(report, orders::loadAgentLetterhead(db_));
    // False when the query returned no rows.
    return !rows.isEmpty();
}

} // namespace statistics
