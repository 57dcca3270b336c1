#include "commissions/ReportColumns.h"

namespace commissions {

reports::ValueFormat columnFormat(const ReportColumn& column)
{
    if (column.money)
        return reports::ValueFormat::currency();
    if (QString::fromUtf8(column.field).startsWith(QLatin1String("Data")))
        return reports::ValueFormat::date();
    return reports::ValueFormat::plain();
}

void columnTotals(reports::Band& band, const std::vector<ReportColumn>& columns, const ColumnStyle& style, const QString& prefix,
                  const QString& caption, qreal y)
{
    qreal x = 0;
    qreal firstMoney = -1;
    for (const ReportColumn& c : columns) {
        if (c.money) {
            if (firstMoney < 0)
                firstMoney = x;
            band.sum(prefix + QString::fromUtf8(c.field), {x + style.gap, y, c.width - 2 * style.gap, style.row}, QString::fromUtf8(c.field))
                .bold()
                .pointSize(style.font)
                .align(Qt::AlignRight | Qt::AlignVCenter);
        }
        x += c.width;
    }
    band.label({}, {0, y, firstMoney, style.row}, caption).bold().pointSize(style.font);
}

} // namespace commissions
