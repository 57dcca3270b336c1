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
    QColor color;    // invalid: the palette's
    QString legend;  // the legend's text; empty: the label
};

// What the tip shows beside the slice's label.
enum class PieTip { Value, Percent, ValueAndPercent };

class PieChartView final : public QWidget {
    Q_OBJECT
public:
    explicit PieChartView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSlices(std::vector<PieSliceData> slices);
    void setExplodedSlice(int index, qreal distance = 0.1);   // -1: none; distance: a share of the radius
    void setValueAffixes(const QString& prefix, const QString& suffix);
    // How the tip writes a value; unset: with the affixes, up to two decimals.
    void setValueText(std::function<QString(double)> text) { valueText_ = std::move(text); }
    void setTipMode(PieTip mode) { tip_ = mode; }
    // ValueAndPercent "Rossi: € 1.234,5 (25,5 %)"; Value "Rossi: € 1.234,5"; Percent "Rossi: 25,5 %"
    QString tipText(int index) const;

    std::function<void(int index)> onSliceClicked;
    // The mouse enters (on) or leaves a slice; when set, the window shows its own note and no tip shows.
    std::function<void(int index, bool on)> onSliceHovered;

    QChart* chart() const;
    QPieSeries* series() const { return series_; }

private:
    std::vector<PieSliceData> slices_;
    QString prefix_;
    QString suffix_;
    std::function<QString(double)> valueText_;
    PieTip tip_ = PieTip::ValueAndPercent;
    QChartView* view_ = nullptr;
    QPieSeries* series_ = nullptr;
};

} // namespace reports
