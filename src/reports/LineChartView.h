#pragma once
// A line over categories with round point markers, a colour per point when given, a tip with the
// category and value under the mouse, and a value axis on rounded ticks in the chart's picture ("48 %")
// or logarithmic.

#include "reports/ChartPaging.h"

#include <QtWidgets/QWidget>
#include <functional>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace reports {

class LineChartView final : public QWidget {
    Q_OBJECT
public:
    explicit LineChartView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // One line per series; a series' colours, when given, colour its points.
    void setData(CategoryData chartData);
    void setLogarithmic(bool logarithmic);
    // Written around the values of the axis and the tip, with up to two decimals ("48 %").
    void setValueAffixes(const QString& prefix, const QString& suffix);
    // How the tip writes a value when its picture is not the axis' ("48,05%").
    void setValueText(std::function<QString(double)> text) { valueText_ = std::move(text); }
    QString tipText(int series, int index) const;

    QChart* chart() const;

private:
    void rebuild();

    CategoryData data_;
    bool logarithmic_ = false;
    QString prefix_;
    QString suffix_;
    std::function<QString(double)> valueText_;
    QChartView* view_ = nullptr;
};

} // namespace reports
