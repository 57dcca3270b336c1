/*
 * Declares the two landscape list reports of expense notes, the expense items and the mileage
 * reimbursements, and the dataset that feeds them. Each report describes its columns in a table
 * that declareList turns into headings and detail cells side by side, then places its totals in
 * the summary at the x positions declareList returns. NoteList adds a calculated currency field,
 * Totale, filled per row by a rule chosen by its kind, and both reports print and sum it. Flag
 * columns print through flagGlyph as a checked or empty box.
 */
#include "office/ExpenseReports.h"

#include "db/Dataset.h"
#include "office/ExpenseRules.h"
#include "reports/Report.h"

#include <vector>

namespace office {

namespace {

using reports::ValueFormat;

// Row height and the space left blank at the right of every column.
constexpr qreal kRow = 16;
constexpr qreal kGap = 4;
// What a total takes of the column before its own: with it, a total of nine digits before the decimals
// prints whole.
constexpr qreal kTotalRoom = 30;
const QString kTotale = QStringLiteral("Totale");

// Text and Wrapped cells align left, Wrapped ones also wrapping; Right aligns right; Glyph centres
// a box drawn from the flag.
enum class Cell { Text, Wrapped, Right, Glyph };

struct Column {
    const char* field;
    const char* heading;
    // The width includes the gap: the cell is drawn kGap narrower, and the widths add up to each
    // next column's x.
    qreal width;
    Cell cell = Cell::Text;
    ValueFormat format = ValueFormat::plain();
};

// Title, the headings on every page, one line per note, the legend and the page number. Returns the
// x of each column, for the sums of the summary.
std::vector<qreal> declareList(reports::Report& r, db::Dataset& data, const QString& documentName,
                               const std::vector<Column>& columns, const QString& legend)
{
    r.setDocumentName(documentName);
    r.setOrientation(QPageLayout::Landscape);
    r.setData(&data);
    // The title, header line, summary line, legend and page number all span this width.
    const qreal w = r.contentWidth();

    r.title.height = 30;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 22}, documentName).bold().pointSize(13);

    r.pageHeader.height = kRow + 4;
    // The header line sits just below the headings, at y 17 within the 20-high page header.
    r.pageHeader.line({0, kRow + 1, w, 0});
    r.detail.height = kRow;

    std::vector<qreal> xs;
    // x runs over the widths: in the expense list the columns start at 0, 62, 157, 237, 382, 452,
    // 492, 562, 580, 710 and 728.
    qreal x = 0;
    for (const Column& c : columns) {
        xs.push_back(x);
        const QRectF cell{x, 0, c.width - kGap, kRow};
        const bool right = c.cell == Cell::Right;
        const Qt::Alignment align = (right ? Qt::AlignRight : c.cell == Cell::Glyph ? Qt::AlignHCenter : Qt::AlignLeft)
                                    | Qt::AlignVCenter;
        const QString field = QString::fromUtf8(c.field);
        r.pageHeader.label({}, cell, QString::fromUtf8(c.heading)).bold().pointSize(8).align(align);
        if (c.cell == Cell::Glyph) {
            // The lambda holds a reference to the dataset and reads the flag when called, so the
            // data must outlive the report's use of it.
            r.detail.computed(QStringLiteral("Glyph_") + field, cell, [&data, field]() -> QString {
                return flagGlyph(data.field(field).asString());
            }).align(align);
        } else {
            r.detail.field(field, cell, field, c.format).align(align).wrap(c.cell == Cell::Wrapped);
        }
        x += c.width;
    }

    // The summary is 42 high: the rule at y 2, the totals at y 6 and the legend at y 24.
    r.summary.height = 2 * kRow + 10;
    r.summary.line({0, 2, w, 0});
    r.summary.label(QStringLiteral("Legenda"), {0, kRow + 8, w, kRow}, legend).pointSize(8);

    r.pageFooter.height = kRow + 2;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    return xs;
}

} // namespace

QString flagGlyph(const QString& flag)
{
    // Only "S", in either case, gives the checked box U+2611; "N", an empty string or anything
    // else gives the empty box U+2610.
    return flag.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0 ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
}

NoteList::NoteList(db::Database& db, Kind kind) : db::Dataset(db)
{
    // Totale is calculated, not read from the query; its rule depends on the kind and is set once
    // here.
    addCalculatedField(kTotale, db::FieldType::Currency);
    if (kind == Kind::Expenses) {
        onCalcFields = [](db::Dataset& d) {
            d.field(kTotale).setValue(deductibleAmount(d.field(QStringLiteral("ValSpesa")).asMoney(),
                                                       d.field(QStringLiteral("Deducib")).asDouble())
                                          .toDb());
        };
    } else {
        onCalcFields = [](db::Dataset& d) {
            // Distanza is passed as a raw value, so a null distance reaches mileageAmount as null;
            // when no amount comes back, Totale is null rather than zero.
            const std::optional<core::Money> amount =
                mileageAmount(d.field(QStringLiteral("Distanza")).value(), d.field(QStringLiteral("CostoKM")).asMoney(),
                              d.field(QStringLiteral("ExtraKM")).asMoney());
            d.field(kTotale).setValue(amount ? amount->toDb() : QVariant());
        };
    }
}

void NoteList::select(const BoundQuery& query)
{
    // Replaces the rows with those of the given query, closing any previous result first.
    close();
    setQuery(query.sql, query.params);
    open();
}

void declareExpenseListReport(reports::Report& report, db::Dataset& data)
{
    const std::vector<Column> columns{
        {"DataSpesa", "Data spesa", 62, Cell::Text, ValueFormat::date()},
        {"Intestatario", "Intestatario", 95, Cell::Wrapped},
        {"TipoCosto", "Tipo costo", 80, Cell::Wrapped},
        {"DesCosto", "Descrizione costo", 145, Cell::Wrapped},
        {"ValSpesa", "Importo", 70, Cell::Right, ValueFormat::currency()},
        {"Deducib", "Ded%", 40, Cell::Right, ValueFormat::number(2)},
        {"Totale", "Imp. deduc.", 70, Cell::Right, ValueFormat::currency()},
        {"Flg_Rimborsabile", "R", 18, Cell::Glyph},
        {"Pertinenze", "Sog. di pertinenza spesa", 130, Cell::Wrapped},
        {"Flg_Rimborsato", "Rt", 18, Cell::Glyph},
        {"DataRimborso", "Data Rt", 58, Cell::Text, ValueFormat::date()},
    };
    const std::vector<qreal> xs =
        declareList(report, data, QStringLiteral("Lista voci di spesa"), columns, QStringLiteral("R = Rimborsabile   Rt = Rimborsato"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each total right-aligned under its column, with the room of the column before it (none of which has
    // a total) for nine digits before the decimals.
    report.summary.label({}, {xs[3], 6, columns[3].width / 2, kRow}, QStringLiteral("Totali")).bold();
    report.summary.sum(QStringLiteral("Somma_Importo"), {xs[4] - kTotalRoom, 6, columns[4].width - kGap + kTotalRoom, kRow},
                       QStringLiteral("ValSpesa"))
        .bold().align(right);
    report.summary.sum(QStringLiteral("Somma_Deducibile"), {xs[5], 6, xs[7] - xs[5] - kGap, kRow}, kTotale).bold().align(right);
}

void declareMileageListReport(reports::Report& report, db::Dataset& data)
{
    const std::vector<Column> columns{
        {"DataSpesa", "Data spesa", 62, Cell::Text, ValueFormat::date()},
        {"Intestatario", "Intestatario", 105, Cell::Wrapped},
        {"DesCosto", "Descrizione costo", 152, Cell::Wrapped},
        {"Distanza", "Percorso KM", 65, Cell::Right, ValueFormat::number(2)},
        {"CostoKM", "Costo x KM", 62, Cell::Right, ValueFormat::currency()},
        {"ExtraKM", "Extra x KM", 62, Cell::Right, ValueFormat::currency()},
        {"Totale", "Imp. totale", 72, Cell::Right, ValueFormat::currency()},
        {"Pertinenze", "Sog. di pertinenza spesa", 130, Cell::Wrapped},
        {"Flg_Rimborsato", "Rt", 18, Cell::Glyph},
        {"DataRimborso", "Data Rt", 58, Cell::Text, ValueFormat::date()},
    };
    const std::vector<qreal> xs =
        declareList(report, data, QStringLiteral("Lista rimborsi chilometrici"), columns, QStringLiteral("Rt = Rimborsato"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each total right-aligned under its column, with the room of the column before it (none of which has
    // a total) for nine digits before the decimals.
    report.summary.label({}, {xs[2], 6, columns[2].width / 2, kRow}, QStringLiteral("Totali")).bold();
    report.summary.sum(QStringLiteral("Somma_KM"), {xs[3] - kTotalRoom, 6, columns[3].width - kGap + kTotalRoom, kRow},
                       QStringLiteral("Distanza"), ValueFormat::number(2))
        .bold().align(right);
    report.summary.sum(QStringLiteral("Somma_Totale"), {xs[5], 6, xs[7] - xs[5] - kGap, kRow}, kTotale).bold().align(right);
}

} // namespace office
