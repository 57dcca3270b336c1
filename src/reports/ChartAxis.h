#pragma once
// The value axis of the charts: labels on rounded ticks, each written in the chart's own picture
// ("-€ 200", "€ 1.200", "48 %"), and written again when the range changes (a zoom, a move).
//
//   auto* axis = new reports::ValueAxis([](double v) { return reports::chartValueText(v, "€ "); });
//   axis->setRoundedRange(-180, 1130);   // from -€ 200 to € 1.200 by € 200

#include "reports/ChartPaging.h"

#include <QtCharts/QCategoryAxis>
#include <functional>

namespace reports {

class ValueAxis final : public QCategoryAxis {
    Q_OBJECT
public:
    explicit ValueAxis(std::function<QString(double)> text, int ticks = 6, QObject* parent = nullptr);

    // The range from the rounded tick at or below min to the one at or above max.
    void setRoundedRange(double min, double max);
    // About how many intervals the axis shows (fewer on a short axis, so that no label is cut to "...").
    int ticks() const { return ticks_; }
    void setTicks(int ticks) { ticks_ = ticks; }

private:
    void relabel();

    std::function<QString(double)> text_;
    int ticks_;
    ValueTicks rounded_;
    bool relabelling_ = false;
};

} // namespace reports
