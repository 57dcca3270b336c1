/*
 * Lays out the printed list on a report bound to the window's dataset: a bold title, bold headings
 * over a rule on each page, one detail line per row, and a right-aligned page number.
 */
#include "masterdata/LookupReport.h"

#include "masterdata/LookupTables.h"
#include "reports/Report.h"

namespace masterdata {

namespace {

constexpr qreal kRowHeight = 16;
constexpr qreal kGap = 6;

} // namespace

void declareLookupReport(reports::Report& report, const LookupTable& table, db::Dataset& data)
{
    report.setDocumentName(table.reportTitle);
    report.setData(&data);
    const qreal width = report.contentWidth();

    report.title.height = 34;
    report.title.label(QStringLiteral("Titolo"), {0, 0, width, 24}, table.reportTitle).bold().pointSize(14);

    report.pageHeader.height = kRowHeight + 4;
    report.pageHeader.line({0, kRowHeight + 1, width, 0});
    report.detail.height = kRowHeight;

    // The printed fields share the width as their grid columns do.
    qreal gridWidth = 0;
    for (const QString& field : table.reportFields)
        gridWidth += table.column(field)->width;
    qreal x = 0;
    for (const QString& field : table.reportFields) {
        const LookupColumn& c = *table.column(field);
        // Grid widths scale to the printable width: Banca, Agenzia and IBAN at 220, 220 and 230
        // give Banca 220/670 of it, less kGap.
        const qreal w = width * c.width / gridWidth;
        const QRectF cell{x, 0, w - kGap, kRowHeight};
        // Numeric columns are right-aligned, printed with their decimals and not wrapped; text is
        // left-aligned and wraps.
        const bool number = c.decimals >= 0;
        const Qt::Alignment align = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        report.pageHeader.label({}, cell, c.reportHeading.isEmpty() ? c.title : c.reportHeading).bold().align(align);
        reports::Element& e = report.detail.field(QStringLiteral("Campo_") + field, cell, field,
                                                  number ? reports::ValueFormat::number(c.decimals) : reports::ValueFormat::plain());
        e.align(align).wrap(!number);
        x += w;
    }

    report.pageFooter.height = kRowHeight + 2;
    report.pageFooter.pageNumber({0, 2, width, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace masterdata
