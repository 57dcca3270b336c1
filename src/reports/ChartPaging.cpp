#include "reports/ChartPaging.h"

#include "core/Format.h"

#include <algorithm>

namespace reports {

ChartPaging::ChartPaging(int categoryCount, int perPage)
    : categories_(std::max(0, categoryCount)), perPage_(std::max(0, perPage))
{
}

int ChartPaging::pageCount() const
{
    if (perPage_ == 0 || categories_ == 0)
        return 1;
    return (categories_ + perPage_ - 1) / perPage_;
}

void ChartPaging::setPage(int page)
{
    page_ = std::clamp(page, 0, pageCount() - 1);
}

int ChartPaging::first() const
{
    return perPage_ == 0 ? 0 : page_ * perPage_;
}

int ChartPaging::count() const
{
    if (perPage_ == 0)
        return categories_;
    return std::min(perPage_, categories_ - first());
}

QString ChartPaging::caption() const
{
    return QStringLiteral("Pagina %1 di %2").arg(page_ + 1).arg(pageCount());
}

QString chartValueText(double value, const QString& prefix, const QString& suffix)
{
    QString text = core::fmt::number(value, 2);
    if (text.endsWith(QStringLiteral(",00")))
        text.chop(3);
    else if (text.contains(u',') && text.endsWith(u'0'))
        text.chop(1);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    if (text.startsWith(u'-'))
        return QLatin1Char('-') + prefix + text.mid(1) + suffix;   // "-€ 5"
    return prefix + text + suffix;
}

} // namespace reports
