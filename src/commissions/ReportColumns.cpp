/*
 * Layout helpers shared by the veline reports. They choose each column's value format and place
 * the sums of the money columns on as many lines as it takes for each total to print whole.
 * columnTotals measures the widest possible total, asks totalLines for each total's line, then
 * adds the sum elements and the caption to the band.
 */
#include "commissions/ReportColumns.h"

#include "reports/PrepareObserver.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <algorithm>

namespace commissions {

reports::ValueFormat columnFormat(const ReportColumn& column)
{
    if (column.money)
        return reports::ValueFormat::currency();
    // Money is tested first. After that, any field name starting with "Data", such as DataScad,
    // prints as a date.
    if (QString::fromUtf8(column.field).startsWith(QLatin1String("Data")))
        return reports::ValueFormat::date();
    return reports::ValueFormat::plain();
}

std::vector<int> totalLines(const std::vector<qreal>& rights, qreal width, qreal start)
{
    constexpr qreal kApart = 4;   // points between two totals on a line
    // The first line's end is placed kApart before `start`, so a total may begin exactly at
    // `start`.
    std::vector<qreal> ends{start - kApart};   // per line, where its last total ends
    std::vector<int> lines;
    for (const qreal right : rights) {
        const qreal left = right - width;
        size_t line = 0;
        while (line < ends.size() && left < ends[line] + kApart)
            ++line;
        if (line == ends.size())
            ends.push_back(left);
        ends[line] = right;
        lines.push_back(int(line));
    }
    return lines;
}

qreal largestTotalWidth(const QFont& font, const reports::ValueFormat& format)
{
    // Nine digits before the decimals whatever the decimals printed (no rounding up to a tenth digit).
    constexpr double kLargestTotal = -999999999.49;
    // Measured against the report's point device, so the width is in the same units as the layout.
    return QFontMetricsF(font, &reports::pointDevice()).horizontalAdvance(format.apply(kLargestTotal));
}

int columnTotals(reports::Band& band, const std::vector<ReportColumn>& columns, const ColumnStyle& style, const QString& prefix,
                 const QString& caption, qreal y)
{
    std::vector<const ReportColumn*> summed;
    std::vector<qreal> lefts;
    std::vector<qreal> rights;
    qreal x = 0;
    for (const ReportColumn& c : columns) {
        if (c.money) {
            summed.push_back(&c);
            lefts.push_back(x + style.gap);
            rights.push_back(x + c.width - style.gap);
        }
        x += c.width;
    }
    // With no money columns nothing is added and no lines are reported, so callers size their
    // footers with zero total lines.
    if (summed.empty())
        return 0;
    // This element exists only to build the bold font at the style's size for measuring.
    reports::Element shape;
    shape.bold().pointSize(style.font);
    const qreal width = largestTotalWidth(shape.font, reports::ValueFormat::currency());
    const std::vector<int> lines = totalLines(rights, width, lefts.front());
    for (size_t i = 0; i < summed.size(); ++i) {
        // The right edge stays at the column's inset right end. The left edge moves left past the
        // column when the widest total needs more room.
        const qreal left = std::min(lefts[i], rights[i] - width);
        band.sum(prefix + QString::fromUtf8(summed[i]->field), {left, y + lines[i] * style.row, rights[i] - left, style.row},
                 QString::fromUtf8(summed[i]->field))
            .bold()
            .pointSize(style.font)
            .align(Qt::AlignRight | Qt::AlignVCenter);
    }
    band.label({}, {0, y, lefts.front() - style.gap, style.row}, caption).bold().pointSize(style.font);
    // The highest line index plus one is the number of lines.
    return *std::max_element(lines.begin(), lines.end()) + 1;
}

} // namespace commissions
