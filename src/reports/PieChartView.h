#pragma once
// A pie of labelled values, drawn flat: one slice may stand out (exploded), a tip shows the slice under
// the mouse, and a click on a slice calls the window's handler with its index.

#include "reports/ChartPaging.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QPieSeries;
QT_END_NAMESPACE

namespace reports {

struct PieSliceData {
    QString label;
    double value = 0;
    QColor color;   // invalid: the palette's
};

class PieChartView final : public QWidget {
    Q_OBJECT
public:
    explicit PieChartView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSlices(std::vector<PieSliceData> slices);
    void setExplodedSlice(int index);   // -1: none
    void setValueAffixes(const QString& prefix, const QString& suffix);
    // "Rossi: € 1.234,5 (25,5 %)"
    QString tipText(int index) const;

    std::function<void(int index)> onSliceClicked;

    QChart* chart() const;
    QPieSeries* series() const { return series_; }

private:
    std::vector<PieSliceData> slices_;
    QString prefix_;
    QString suffix_;
    QChartView* view_ = nullptr;
    QPieSeries* series_ = nullptr;
};

} // namespace reports
