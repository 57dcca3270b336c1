#include "reports/ChartAxis.h"

#include "reports/ChartPaging.h"

#include <cmath>

namespace reports {

ValueAxis::ValueAxis(std::function<QString(double)> text, int ticks, QObject* parent)
    : QCategoryAxis(parent), text_(std::move(text)), ticks_(ticks)
{
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, [this] { relabel(); });
}

void ValueAxis::setRoundedRange(double min, double max)
{
    rounded_ = roundedTicks(min, max, ticks_);
    setRange(rounded_.low, rounded_.high);
    relabel();
}

// A label on every rounded tick within the range: each category ends on its tick, the first one where
// the axis starts (so the lowest tick is labelled too).
void ValueAxis::relabel()
{
    if (relabelling_)
        return;
    relabelling_ = true;
    for (const QString& label : categoriesLabels())
        remove(label);
    const double low = min();
    const double high = max();
    // The rounded range keeps its own step; a range of a zoom or a move gets a step of its own.
    const double near = (high - low) * 1e-9;
    const bool rounded = std::abs(low - rounded_.low) <= near && std::abs(high - rounded_.high) <= near;
    const ValueTicks ticks = rounded ? rounded_ : roundedTicks(low, high, ticks_);
    setStartValue(low);
    const double tolerance = ticks.step * 1e-6;
    for (const double tick : ticks.values()) {
        if (tick < low - tolerance || tick > high + tolerance)
            continue;
        append(text_(tick), tick);   // a label met again (a collapsed decimal) is not added twice
    }
    relabelling_ = false;
}

} // namespace reports
