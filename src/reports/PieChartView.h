#pragma once
// A pie of labelled values, drawn flat: one slice may stand out (exploded), a tip shows the slice under
// the mouse, and a click on a slice calls the window's handler with its index. Every slice has a colour
// of its own and an entry in the legend on the right, which the chart draws itself (so that it prints):
// its letters get smaller, and its entries go into more columns, until every one fits.

#include "reports/ChartPaging.h"

#include <QtGui/QFont>
#include <QtWidgets/QGraphicsItem>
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

// The legend of a pie: a colour square and a text for each slice, in columns, in the chart's own
// coordinates.
class PieLegend final : public QGraphicsItem {
public:
    struct Entry {
        QString text;
        QColor color;
        QRectF rect;   // the entry's square and text
    };
    explicit PieLegend(QGraphicsItem* parent);
    // Lays the entries out within `room` (columns of at most `room`'s height, letters from `font` down
    // to 6 points); the size taken.
    QSizeF lay(std::vector<Entry> entries, const QFont& font, const QSizeF& room);
    const std::vector<Entry>& entries() const { return entries_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<Entry> entries_;
    QFont font_;
    QSizeF size_;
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
    const PieLegend* legend() const { return legend_; }

private:
    void fitLegend();

    std::vector<PieSliceData> slices_;
    QFont legendFont_;
    PieLegend* legend_ = nullptr;
    bool fitting_ = false;
    QString prefix_;
    QString suffix_;
    std::function<QString(double)> valueText_;
    PieTip tip_ = PieTip::ValueAndPercent;
    QChartView* view_ = nullptr;
    QPieSeries* series_ = nullptr;
};

} // namespace reports
