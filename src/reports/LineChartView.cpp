/*
 * A widget around a QChartView whose chart is rebuilt from scratch each time the data, the
 * logarithmic mode or the affixes change. rebuild clears the chart, makes a category axis and then
 * either a QLogValueAxis or a ValueAxis. It adds one QLineSeries per series, each with its point
 * colours and a hover tip, and sets the range of the linear axis last. tipText writes the tip's
 * text, through valueText_ when one is set.
 */
#include "reports/LineChartView.h"

#include "reports/ChartAxis.h"
#include "reports/ChartStyle.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace reports {

LineChartView::LineChartView(QWidget* parent)
    : QWidget(parent)
{
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    // The shared look is set once, on the chart that every later rebuild reuses.
    setUpChart(*view_->chart());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

QChart* LineChartView::chart() const
{
    return view_->chart();
}

void LineChartView::setTitle(const QString& title)
{
    setChartTitle(*chart(), title);
}

void LineChartView::setData(CategoryData chartData)
{
    data_ = std::move(chartData);
    rebuild();
}

void LineChartView::setLogarithmic(bool logarithmic)
{
    logarithmic_ = logarithmic;
    rebuild();
}

void LineChartView::setValueAffixes(const QString& prefix, const QString& suffix)
{
    prefix_ = prefix;
    suffix_ = suffix;
    rebuild();
}

QString LineChartView::tipText(int series, int index) const
{
    if (series < 0 || series >= int(data_.series.size()) || index < 0 || index >= int(data_.categories.size()))
        return {};
    const std::vector<double>& values = data_.series[size_t(series)].values;
    // A series shorter than the category list shows 0 in the tip for its missing points.
    const double value = index < int(values.size()) ? values[size_t(index)] : 0.0;
    return data_.categories.at(index) + QStringLiteral(": ") + (valueText_ ? valueText_(value) : chartValueText(value, prefix_, suffix_));
}

void LineChartView::rebuild()
{
    QChart& c = *chart();
    clearChart(c);
    // setUpChart hides the legend, and it comes back only when there are two or more series.
    c.legend()->setVisible(data_.series.size() > 1);

    auto* categories = new QBarCategoryAxis;
    categories->append(data_.categories);
    QAbstractAxis* values = nullptr;
    double low = 0;
    double high = 0;
    double minimum = 0;
    for (const ChartSeries& s : data_.series) {
        for (double v : s.values) {
            // low is the smallest positive value, with 0 meaning none found yet. high and minimum
            // start at 0, so the range always includes zero: values 3, -2 and 40 give low 3, high
            // 40 and minimum -2.
            if (v > 0 && (low == 0 || v < low))
                low = v;
            high = std::max(high, v);
            minimum = std::min(minimum, v);
        }
    }
    if (logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        // The bottom is the power of ten at or below the smallest positive value (3 gives 1, 0.05
        // gives 0.01); with no positive value it is 1.
        const double bottom = low > 0 ? std::pow(10.0, std::floor(std::log10(low))) : 1.0;
        // The label decimals follow the bottom: 0.01 gives 2, 1 or more gives 0, and 0.001 is
        // clamped to 2.
        const int decimals = std::clamp(int(-std::floor(std::log10(bottom))), 0, 2);
        log->setLabelFormat(prefix_ + QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f") + suffix_);
        // The top is the power of ten at or above the highest value (40 gives 100), or one decade
        // above the bottom when nothing is higher.
        log->setRange(bottom, high > bottom ? std::pow(10.0, std::ceil(std::log10(high))) : bottom * 10);
        values = log;
    } else {
        // The lambda reads prefix_ and suffix_ each time it writes a label, not when it is made.
        auto* linear = new ValueAxis([this](double v) -> QString { return chartValueText(v, prefix_, suffix_); });
        values = linear;
    }
    c.addAxis(categories, Qt::AlignBottom);
    c.addAxis(values, Qt::AlignLeft);

    for (size_t s = 0; s < data_.series.size(); ++s) {
        const ChartSeries& source = data_.series[s];
        auto* line = new QLineSeries;
        line->setName(source.name);
        line->setColor(source.color.isValid() ? source.color : paletteColor(int(s)));
        line->setPointsVisible(true);
        line->setMarkerSize(8);
        // The x of each point is its category index; the tip rounds the hovered x back to that
        // index.
        for (size_t i = 0; i < source.values.size(); ++i)
            line->append(qreal(i), source.values[i]);
        // Colours beyond the last value are ignored, and an invalid colour leaves its point in the
        // line's colour.
        for (size_t i = 0; i < source.colors.size() && i < source.values.size(); ++i) {
            if (source.colors[i].isValid())
                line->setPointConfiguration(int(i), QXYSeries::PointConfiguration::Color, source.colors[i]);
        }
        // s is captured by value, so each line's tip reads its own series.
        connect(line, &QLineSeries::hovered, this, [this, s](const QPointF& point, bool on) {
            if (on)
                QToolTip::showText(QCursor::pos(), tipText(int(s), qRound(point.x())), this);
            else
                QToolTip::hideText();
        });
        c.addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
    }
    // The range once the lines are on the axis, which takes theirs when it meets them.
    if (auto* linear = qobject_cast<ValueAxis*>(values))
        linear->setRoundedRange(minimum, high > minimum ? high : minimum + 1);
}

} // namespace reports
