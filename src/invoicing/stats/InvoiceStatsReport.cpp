/*
 * Builds and fills the "Fatturato e conteggio IVA" report. The constructor lays out every band
 * once over the dataset rows. open() then reruns the query for the given options and sets the
 * title and the agent's footer. The page header carries the title. A group on IdMand carries the
 * principal's name and the column titles. There is one detail line per month, the principal's sums
 * in the group footer and the grand sums in the summary. All five columns come from the one grid
 * built by columns(), so titles, values and sums line up.
 */
#include "invoicing/stats/InvoiceStatsReport.h"

#include "core/Format.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "reports/ValueFormat.h"

namespace invoicing {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr qreal kRow = 13;

// The five columns: the month, then the four amounts.
struct Columns {
    qreal x[5];
    qreal width[5];
};

// The month column is a fixed 90 wide and the four amounts share the rest evenly: with a content
// width of 490, each amount is 100 wide and they start at 90, 190, 290 and 390.
Columns columns(qreal contentWidth)
{
    Columns c{};
    const qreal month = 90;
    const qreal amount = (contentWidth - month) / 4;
    c.x[0] = 0;
    c.width[0] = month;
    for (int i = 1; i < 5; ++i) {
        c.x[i] = month + (i - 1) * amount;
        c.width[i] = amount;
    }
    return c;
}

// The amount fields in column order; detail, group footer and summary all read it at i - 1 because
// column 0 is the month, so its order must match the titles declared below.
const char* const kAmounts[] = {"FatMensile", "IVAMensile", "EnasarcoMensile", "RitenutaMensile"};

} // namespace

InvoiceStatsReport::InvoiceStatsReport(db::Database& db)
    : rows(db), Rep_Qry_FAttOrd_Report(QStringLiteral("Fatturato e conteggio IVA")), db_(db)
{
    // The layout is declared once here; each open() changes only the data, the title text and the
    // footer.
    declare();
}

bool InvoiceStatsReport::open(const InvoiceStatsOptions& options)
{
    const InvoiceStatsQuery q = invoiceReportQuery(options);
    // Closing before the new query lets the same report be opened again with other options.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    Rep_Qry_FAttOrd_Report.element(QStringLiteral("Titolo")).text = QStringLiteral("Fatturato e Conteggio IVA nel periodo : ")
                                                                    + core::fmt::date(options.start) + QStringLiteral(" - ")
                                                                    + core::fmt::date(options.end);
    // The letterhead is read from the database on every open, so a change to the agent's record
    // shows in the next print.
    orders::bands::applyAgentFooter(Rep_Qry_FAttOrd_Report, orders::loadAgentLetterhead(db_));
    // The title and footer are set even when the query returns no rows; only the return value
    // tells the caller there is nothing to print.
    return !rows.isEmpty();
}

void InvoiceStatsReport::declare()
{
    using reports::ValueFormat;
    reports::Report& r = Rep_Qry_FAttOrd_Report;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    const Columns c = columns(w);

    r.pageHeader.height = 26;
    r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(12).wrap();
    r.pageHeader.line({0, 22, w, 0});

    // Per principal: its name and the column titles; its months; its totals.
    reports::Group& ditta = r.addGroup(QStringLiteral("IdMand"), 2 * kRow + 10, kRow + 8);
    ditta.keepTogether = true;
    ditta.header.field(QStringLiteral("Ditta"), {0, 4, w, kRow}, QStringLiteral("Ditta")).bold().pointSize(10);
    const QString titles[] = {QStringLiteral("Mese"), QStringLiteral("Fatturato"), QStringLiteral("IVA"), QStringLiteral("ENASARCO"),
                              QStringLiteral("RIT. ACCONTO")};
    for (int i = 0; i < 5; ++i) {
        reports::Element& title = ditta.header.label({}, {c.x[i], kRow + 6, c.width[i], kRow}, titles[i]).bold().pointSize(8);
        // The month title stays left like the month names; the amount titles go right to sit over
        // right-aligned figures.
        if (i > 0)
            title.align(kRight);
    }
    ditta.header.line({0, 2 * kRow + 8, w, 0});

    r.detail.height = kRow;
    r.detail.field(QStringLiteral("Mese"), {c.x[0], 0, c.width[0], kRow}, QStringLiteral("Mese")).pointSize(8);
    for (int i = 1; i < 5; ++i) {
        const QString field = QString::fromUtf8(kAmounts[i - 1]);
        r.detail.field(field, {c.x[i], 0, c.width[i], kRow}, field, ValueFormat::currency()).pointSize(8).align(kRight);
    }

    ditta.footer.line({0, 2, w, 0});
    ditta.footer.label({}, {c.x[0], 4, c.width[0], kRow}, QStringLiteral("TOT. Ditta")).bold().pointSize(8);
    for (int i = 1; i < 5; ++i) {
        const QString field = QString::fromUtf8(kAmounts[i - 1]);
        // "Ditta_" names keep the principal's sums apart from the summary's "Tot_" sums over the
        // same fields.
        ditta.footer.sum(QStringLiteral("Ditta_") + field, {c.x[i], 4, c.width[i], kRow}, field).bold().pointSize(8).align(kRight);
    }

    // The lines at 2 and 4 make a double rule above the grand totals, which run from 8 to 21
    // inside the 25-high band.
    r.summary.height = kRow + 12;
    r.summary.line({0, 2, w, 0});
    r.summary.line({0, 4, w, 0});
    r.summary.label({}, {c.x[0], 8, c.width[0], kRow}, QStringLiteral("TOT. GENERALE")).bold().pointSize(8);
    for (int i = 1; i < 5; ++i) {
        const QString field = QString::fromUtf8(kAmounts[i - 1]);
        r.summary.sum(QStringLiteral("Tot_") + field, {c.x[i], 8, c.width[i], kRow}, field).bold().pointSize(8).align(kRight);
    }

    // Only the footer's elements are declared here; open() fills them through applyAgentFooter.
    orders::bands::declareAgentFooter(r);
}

} // namespace invoicing
