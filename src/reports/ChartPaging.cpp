/*
 * Splits a list of categories into pages of a fixed size, and writes the values and axis ticks of
 * the charts. ChartPaging keeps the category count, the page size and the current page; pageCount,
 * first and count are all worked out from those three, and setPage keeps the page in range.
 * chartValueText trims what core::fmt::number writes. roundedTicks chooses a round step and
 * bounds, and ValueTicks::values lists the ticks between them.
 */
#include "reports/ChartPaging.h"

#include "core/Format.h"

#include <algorithm>
#include <cmath>

namespace reports {

ChartPaging::ChartPaging(int categoryCount, int perPage)
    : categories_(std::max(0, categoryCount)), perPage_(std::max(0, perPage))
{
}

int ChartPaging::pageCount() const
{
    if (perPage_ == 0 || categories_ == 0)
        return 1;
    // Rounds up: 25 categories at 10 per page make (25 + 9) / 10 = 3 pages.
    return (categories_ + perPage_ - 1) / perPage_;
}

void ChartPaging::setPage(int page)
{
    // pageCount is never below 1, so the clamp always has a valid range, and the page stays 0 when
    // there are no categories.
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
    // The last page holds what is left: with 25 categories at 10 per page, page 2 starts at 20 and
    // shows min(10, 5) = 5.
    return std::min(perPage_, categories_ - first());
}

QString ChartPaging::caption() const
{
    return QStringLiteral("Pagina %1 di %2").arg(page_ + 1).arg(pageCount());
}

QString chartValueText(double value, const QString& prefix, const QString& suffix, int maxDecimals)
{
    QString text = core::fmt::number(value, maxDecimals);
    // Only a text with a decimal comma loses its trailing zeros; without this check "1.000" would
    // lose the zeros of its thousands.
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    // A small negative value that rounds to zero, trimmed from "-0,00", would otherwise be written
    // with a minus.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    // The minus goes before the prefix.
    if (text.startsWith(u'-'))
        return QLatin1Char('-') + prefix + text.mid(1) + suffix;   // "-€ 5"
    return prefix + text + suffix;
}

ValueTicks roundedTicks(double min, double max, int target)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return {};
    if (max < min)
        std::swap(min, max);
    const double span = max - min;
    // The 0.01 floor gives equal min and max a nonzero step, and the target is taken as at least
    // 1.
    const double raw = std::max(span, 0.01) / std::max(target, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    // Each candidate is compared with the raw step by the distance of their logarithms: span 87
    // and target 5 give raw 17.4 and power 10, so 20 (ratio 1.15) beats 10, 25 and 50. The 1e-9
    // keeps the earlier candidate on a tie.
    for (const double m : {2.0, 2.5, 5.0, 10.0}) {   // the nearest to the raw step, by ratio
        if (std::abs(std::log(m * power / raw)) < std::abs(std::log(step / raw)) - 1e-9)
            step = m * power;
    }
    step = std::max(step, 0.01);
    ValueTicks ticks;
    ticks.step = step;
    // The small epsilon keeps a bound that is already a multiple from moving one step out because
    // of floating error: min 0 and max 87 with step 20 give 0 and 100.
    ticks.low = std::floor(min / step + 1e-9) * step;
    ticks.high = std::ceil(max / step - 1e-9) * step;
    // When min and max fall on the same tick (both 0, say), the axis still gets one step.
    if (ticks.high <= ticks.low)
        ticks.high = ticks.low + step;
    return ticks;
}

std::vector<double> ValueTicks::values() const
{
    std::vector<double> all;
    // lround absorbs the floating error of the division, so the last tick is high itself.
    const int count = int(std::lround((high - low) / step));
    for (int i = 0; i <= count; ++i) {
        const double v = low + i * step;
        all.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);   // no "-0" from rounding
    }
    return all;
}

} // namespace reports
