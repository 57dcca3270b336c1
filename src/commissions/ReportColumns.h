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

// A total line at `y`: the sums of the amount columns (elements named `prefix` + field), the caption
// before the first of them.
void columnTotals(reports::Band& band, const std::vector<ReportColumn>& columns, const ColumnStyle& style, const QString& prefix,
                  const QString& caption, qreal y);

} // namespace commissions
