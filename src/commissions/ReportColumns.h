#pragma once
// The columns of the veline's tabular reports (schedules, remittance lists): caption, field, width and
// whether the column is an amount, which the total lines sum.

#include "reports/ReportLayout.h"
#include "reports/ValueFormat.h"

#include <QtCore/QString>
#include <vector>

namespace commissions {

struct ReportColumn {
    const char* caption;
    const char* field;
    qreal width;
    bool money;
};

// The sizes a report draws its columns with.
struct ColumnStyle {
    qreal row;    // height of a line
    qreal gap;    // between two columns
    qreal font;   // point size
};

// Currency for amounts, dd/mm/yyyy for the "Data..." fields, plain otherwise.
reports::ValueFormat columnFormat(const ReportColumn& column);

// The lines a row of totals needs so that each prints whole and apart from the others: `rights` are
// the right ends of the totals, left to right (each right-aligned there), `width` the room the largest
// of them takes, `start` where the first line begins (a caption stands before it). A total goes on the
// first line where it keeps a blank from the total before it on that line, so a total wider than its
// column takes the room of the column before it on another line. The line of each total, from 0.
std::vector<int> totalLines(const std::vector<qreal>& rights, qreal width, qreal start);

// The widest total the lists print in `font` and `format`: nine digits before the decimals, negative
// (the totals of ten years of veline have nine).
qreal largestTotalWidth(const QFont& font, const reports::ValueFormat& format);

// The total lines at `y`: the sums of the amount columns (elements named `prefix` + field), each
// right-aligned in its column and on the line totalLines() gives it, the caption on the first line
// before the first of them. Returns the number of lines.
int columnTotals(reports::Band& band, const std::vector<ReportColumn>& columns, const ColumnStyle& style, const QString& prefix,
                 const QString& caption, qreal y);

} // namespace commissions
