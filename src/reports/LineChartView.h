#pragma once
// A line over categories with round point markers, a colour per point when given, a tip with the
// category and value under the mouse, and an optional logarithmic value axis.

#include "reports/ChartPaging.h"

#include <QtWidgets/QWidget>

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
    void setValueAffixes(const QString& prefix, const QString& suffix);
    QString tipText(int series, int index) const;

    QChart* chart() const;

private:
    void rebuild();

    CategoryData data_;
    bool logarithmic_ = false;
    QString prefix_;
    QString suffix_;
    QChartView* view_ = nullptr;
};

} // namespace reports
