#include "reports/BarChartView.h"

#include "reports/ChartAxis.h"
#include "reports/ChartLabels.h"
#include "reports/ChartMarks.h"
#include "reports/ChartStyle.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtGui/QFontMetricsF>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtGui/QLinearGradient>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace reports {

namespace {

// Behind the grid and the bars, above the plot area's background.
constexpr qreal kBandZ = 0.5;
// The place of a category's label beside a horizontal chart: as wide as this, in so many lines at most.
// Under an upright chart a label stands in one line, which the axis shortens itself where it is wider
// than the category's place.
constexpr qreal kLabelPlace = 160;
constexpr int kLabelLines = 2;

double valueAt(const ChartSeries& series, int index)
{
    return index < int(series.values.size()) ? series.values[size_t(index)] : 0.0;
}

// The labels of a page as the category axis takes them: each broken into lines as wide as its place (the
// axis draws its labels as rich text); the axis keeps one category per text, so a label met before gets
// zero-width spaces until it is unique, and the empty places that fill a short page are blanks of
// different lengths.
QStringList axisLabels(const QStringList& labels, int places, const QFont& font, qreal width, int maxLines)
{
    const QFontMetricsF metrics(font);
    QStringList unique;
    for (const QString& category : labels) {
        QStringList lines = wrapLabel(category, metrics, width, maxLines);
        for (QString& line : lines)
            line = line.toHtmlEscaped();
        QString label = lines.join(QStringLiteral("<br>"));
        while (unique.contains(label))
            label += QChar(0x200B);
        unique << label;
    }
    QString blank;
    while (unique.size() < places) {
        do
            blank += QChar(0x200B);
        while (unique.contains(blank));
        unique << blank;
    }
    return unique;
}

// The 3D look of a bar: lit from the left, across the bar (or from the top, for a horizontal bar).
QBrush shadedBrush(const QColor& color, bool horizontal)
{
    QLinearGradient light(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
    light.setCoordinateMode(QGradient::ObjectMode);
    light.setColorAt(0, color.lighter(160));
    light.setColorAt(0.4, color);
    light.setColorAt(1, color.darker(170));
    return QBrush(light);
}

} // namespace

BarChartView::BarChartView(QWidget* parent)
    : QWidget(parent)
{
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    setUpChart(*view_->chart());

    legend_ = new QHBoxLayout;
    btn_PaginaPrec = new QPushButton(QStringLiteral("<"), this);
    btn_PaginaSucc = new QPushButton(QStringLiteral(">"), this);
    lbl_Pagina = new QLabel(this);
    btn_PaginaPrec->setObjectName(QStringLiteral("btn_PaginaPrec"));
    btn_PaginaSucc->setObjectName(QStringLiteral("btn_PaginaSucc"));
    lbl_Pagina->setObjectName(QStringLiteral("lbl_Pagina"));
    btn_PaginaPrec->setToolTip(QStringLiteral("Pagina precedente"));
    btn_PaginaSucc->setToolTip(QStringLiteral("Pagina successiva"));

    bottom_ = new QHBoxLayout;
    bottom_->addLayout(legend_);
    bottom_->addStretch();
    bottom_->addWidget(btn_PaginaPrec);
    bottom_->addWidget(lbl_Pagina);
    bottom_->addWidget(btn_PaginaSucc);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    layout_->addWidget(view_, 1);
    layout_->addLayout(bottom_);

    connect(btn_PaginaPrec, &QPushButton::clicked, this, [this] { setPage(page() - 1); });
    connect(btn_PaginaSucc, &QPushButton::clicked, this, [this] { setPage(page() + 1); });
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        placeBands();
        fitTicks();
        placeMarks(true);
    });
    rebuild();
}

QChart* BarChartView::chart() const
{
    return view_->chart();
}

void BarChartView::setTitle(const QString& title)
{
    setChartTitle(*chart(), title);
}

void BarChartView::setData(CategoryData chartData)
{
    // The marks name the series and bars of the data they were drawn for.
    for (const Mark& mark : markItems_)
        delete mark.item;
    markItems_.clear();
    data_ = std::move(chartData);
    for (size_t i = 0; i < data_.series.size(); ++i) {
        if (!data_.series[i].color.isValid())
            data_.series[i].color = paletteColor(int(i));
    }
    hidden_.assign(data_.series.size(), false);
    paging_ = ChartPaging(int(data_.categories.size()), perPage_);
    rebuildLegend();
    rebuild();
}

void BarChartView::setCategoriesPerPage(int perPage)
{
    perPage_ = perPage;
    paging_ = ChartPaging(int(data_.categories.size()), perPage_);
    rebuild();
}

void BarChartView::setPageCaptionAlwaysShown(bool shown)
{
    captionAlways_ = shown;
    rebuild();
}

void BarChartView::setHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    rebuild();
}

void BarChartView::setValueMarksVisible(bool visible)
{
    marks_ = visible;
    rebuild();
}

void BarChartView::setFullLastPage(bool full)
{
    fullLastPage_ = full;
    rebuild();
}

void BarChartView::setFirstOnTop(bool firstOnTop)
{
    firstOnTop_ = firstOnTop;
    rebuild();
}

void BarChartView::setLogarithmic(bool logarithmic)
{
    logarithmic_ = logarithmic;
    rebuild();
}

void BarChartView::setThreeD(bool threeD)
{
    threeD_ = threeD;
    rebuild();
}

void BarChartView::setBarWidth(qreal share)
{
    barWidth_ = share;
    rebuild();
}

void BarChartView::setBands(std::vector<std::pair<int, int>> bands)
{
    bands_ = std::move(bands);
    rebuild();
}

void BarChartView::setGrowIn(bool growIn)
{
    chart()->setAnimationDuration(700);
    chart()->setAnimationOptions(growIn ? QChart::SeriesAnimations : QChart::NoAnimation);
}

void BarChartView::placeBands()
{
    const QRectF plot = chart()->plotArea();
    const int first = paging_.first();
    QAbstractSeries* series = chart()->series().isEmpty() ? nullptr : chart()->series().constFirst();
    for (size_t b = 0; b < bandItems_.size() && series; ++b) {
        const int from = std::max(bands_[b].first, first) - first;
        const int to = std::min(bands_[b].second, first + paging_.count() - 1) - first;
        const QPointF start = chart()->mapToPosition(horizontal_ ? QPointF(0, from - 0.5) : QPointF(from - 0.5, 0), series);
        const QPointF end = chart()->mapToPosition(horizontal_ ? QPointF(0, to + 0.5) : QPointF(to + 0.5, 0), series);
        const QRectF band = horizontal_ ? QRectF(plot.left(), std::min(start.y(), end.y()), plot.width(), std::abs(end.y() - start.y()))
                                        : QRectF(std::min(start.x(), end.x()), plot.top(), std::abs(end.x() - start.x()), plot.height());
        bandItems_[b]->setRect(band.intersected(plot));
        bandItems_[b]->setVisible(from <= to);
    }
}

void BarChartView::setValueAffixes(const QString& prefix, const QString& suffix)
{
    prefix_ = prefix;
    suffix_ = suffix;
    rebuild();
}

void BarChartView::setValueText(std::function<QString(int, double)> text)
{
    valueText_ = std::move(text);
    rebuild();
}

QString BarChartView::valueText(int series, double value) const
{
    return valueText_ ? valueText_(series, value) : chartValueText(value, prefix_, suffix_);
}

void BarChartView::setLegendOnTop(bool onTop)
{
    if (onTop == legendOnTop_)
        return;
    legendOnTop_ = onTop;
    if (onTop) {
        bottom_->removeItem(legend_);
        layout_->insertLayout(0, legend_);
    } else {
        layout_->removeItem(legend_);
        bottom_->insertLayout(0, legend_);
    }
}

void BarChartView::setSeriesVisible(int series, bool visible)
{
    if (series < 0 || series >= int(hidden_.size()))
        return;
    hidden_[size_t(series)] = !visible;
    if (checks_[size_t(series)]->isChecked() != visible)
        checks_[size_t(series)]->setChecked(visible);
    rebuild();
}

bool BarChartView::isSeriesVisible(int series) const
{
    return series >= 0 && series < int(hidden_.size()) && !hidden_[size_t(series)];
}

void BarChartView::setPage(int page)
{
    paging_.setPage(page);
    rebuild();
}

QStringList BarChartView::shownCategories() const
{
    return data_.categories.mid(paging_.first(), paging_.count());
}

QString BarChartView::tipText(int series, int indexOnPage) const
{
    const int index = paging_.first() + indexOnPage;
    if (series < 0 || series >= int(data_.series.size()) || index >= int(data_.categories.size()))
        return {};
    const QString tip = data_.categories.at(index) + QStringLiteral(": ") + valueText(series, valueAt(data_.series[size_t(series)], index));
    return data_.series.size() > 1 ? data_.series[size_t(series)].name + QStringLiteral(" - ") + tip : tip;
}

void BarChartView::setLegendVisible(bool visible)
{
    legendVisible_ = visible;
    for (QCheckBox* check : checks_)
        check->setVisible(visible);
}

void BarChartView::rebuildLegend()
{
    for (QCheckBox* check : checks_)
        delete check;
    checks_.clear();
    for (size_t i = 0; i < data_.series.size(); ++i) {
        auto* check = new QCheckBox(data_.series[i].name, this);
        check->setObjectName(QStringLiteral("chk_Serie%1").arg(i));
        check->setChecked(true);
        check->setIcon(colorIcon(data_.series[i].color));
        check->setVisible(legendVisible_);
        legend_->addWidget(check);
        connect(check, &QCheckBox::toggled, this, [this, i](bool on) { setSeriesVisible(int(i), on); });
        checks_.push_back(check);
    }
}

void BarChartView::rebuild()
{
    QChart& c = *chart();
    for (QGraphicsRectItem* band : bandItems_)
        delete band;
    bandItems_.clear();
    for (const Mark& mark : markItems_)
        delete mark.item;
    markItems_.clear();
    clearChart(c);
    valueAxis_ = nullptr;
    lastPlot_ = QRectF();
    const bool paged = paging_.pageCount() > 1;
    btn_PaginaPrec->setVisible(paged);
    btn_PaginaSucc->setVisible(paged);
    lbl_Pagina->setVisible(paged || captionAlways_);
    lbl_Pagina->setText(paging_.caption());
    btn_PaginaPrec->setEnabled(paging_.page() > 0);
    btn_PaginaSucc->setEnabled(paging_.page() + 1 < paging_.pageCount());

    std::vector<int> shown;
    for (size_t i = 0; i < data_.series.size(); ++i) {
        if (!hidden_[i])
            shown.push_back(int(i));
    }
    const int first = paging_.first();
    const int count = paging_.count();
    const int places = fullLastPage_ && perPage_ > 0 && count > 0 ? std::max(count, perPage_) : count;

    // A colour per bar: bars of one colour form a stacked set, zero elsewhere, so each keeps its place.
    const bool eachBar = shown.size() == 1 && !data_.series[size_t(shown.front())].colors.empty();
    QAbstractBarSeries* series = nullptr;
    if (eachBar)
        series = horizontal_ ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                             : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    else
        series = horizontal_ ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                             : static_cast<QAbstractBarSeries*>(new QBarSeries);

    double maximum = 0;
    double minimum = 0;
    double minimumPositive = 0;
    for (int s : shown) {
        for (int i = first; i < first + count; ++i) {
            const double v = valueAt(data_.series[size_t(s)], i);
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
            if (v > 0 && (minimumPositive == 0 || v < minimumPositive))
                minimumPositive = v;
        }
    }
    // The logarithmic axis: from the power of ten below the smallest positive value to the one above the
    // largest; a value at or below 0 has no logarithm and draws no bar (it sits on the axis' start).
    logLow_ = minimumPositive > 0 ? std::pow(10.0, std::floor(std::log10(minimumPositive))) : 1.0;
    const double logHigh = maximum > logLow_ ? std::pow(10.0, std::ceil(std::log10(maximum))) : logLow_ * 10;
    low_ = logarithmic_ ? logLow_ : minimum;
    high_ = logarithmic_ ? logHigh : (maximum > minimum ? maximum : minimum + 1);   // all 0: an axis from 0 to 1
    const double logLow = logLow_;
    const auto drawn = [this, logLow](double v) { return logarithmic_ && !(v > 0) ? logLow : v; };
    // The places of the axis, from its start: the page's categories (their index on the page), then the
    // empty places of a short page (-1); a chart with its first category on top reverses them, since
    // the category axis of a horizontal chart starts at the bottom.
    std::vector<int> axisPlaces(size_t(places), -1);
    for (int k = 0; k < count; ++k)
        axisPlaces[size_t(k)] = k;
    if (horizontal_ && firstOnTop_)
        std::reverse(axisPlaces.begin(), axisPlaces.end());
    const auto placeOf = [&axisPlaces](int indexOnPage) { return int(std::find(axisPlaces.begin(), axisPlaces.end(), indexOnPage) - axisPlaces.begin()); };

    if (eachBar) {
        const ChartSeries& one = data_.series[size_t(shown.front())];
        std::vector<std::pair<QColor, QBarSet*>> sets;
        for (int i = 0; i < count; ++i) {
            const int index = first + i;
            const QColor color = index < int(one.colors.size()) && one.colors[size_t(index)].isValid()
                                     ? one.colors[size_t(index)]
                                     : one.color;
            auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& p) { return p.first == color; });
            if (found == sets.end()) {
                auto* set = new QBarSet(one.name);
                set->setColor(color);
                if (threeD_) {
                    set->setBrush(shadedBrush(color, horizontal_));
                    set->setBorderColor(color.darker(200));
                }
                for (int k = 0; k < places; ++k)
                    set->append(0.0);
                sets.emplace_back(color, set);
                found = sets.end() - 1;
            }
            found->second->replace(placeOf(i), drawn(valueAt(one, index)));
        }
        for (const auto& [color, set] : sets)
            series->append(set);
    } else {
        for (int s : shown) {
            const ChartSeries& each = data_.series[size_t(s)];
            auto* set = new QBarSet(each.name);
            set->setColor(each.color);
            if (threeD_) {
                set->setBrush(shadedBrush(each.color, horizontal_));
                set->setBorderColor(each.color.darker(200));
            }
            for (const int k : axisPlaces)
                set->append(drawn(k < 0 ? 0.0 : valueAt(each, first + k)));
            series->append(set);
        }
    }
    series->setBarWidth(barWidth_);
    series->setLabelsVisible(false);   // the marks are drawn by the chart itself (placeMarks)
    connect(series, &QAbstractBarSeries::hovered, this, [this, series, shown, eachBar, axisPlaces](bool on, int slot, QBarSet* set) {
        const int index = slot >= 0 && slot < int(axisPlaces.size()) ? axisPlaces[size_t(slot)] : -1;
        if (!on || index < 0) {
            QToolTip::hideText();
            return;
        }
        const int s = eachBar ? shown.front() : shown.at(series->barSets().indexOf(set));
        QToolTip::showText(QCursor::pos(), tipText(s, index), this);
    });
    for (qsizetype k = 0; k < series->count(); ++k) {
        const int s = eachBar ? shown.front() : shown.at(size_t(k));
        connect(series->barSets().at(k), &QBarSet::clicked, this, [this, s, first, axisPlaces](int slot) {
            const int index = slot >= 0 && slot < int(axisPlaces.size()) ? axisPlaces[size_t(slot)] : -1;
            if (onBarClicked && index >= 0)
                onBarClicked(s, first + index);
        });
    }
    c.addSeries(series);

    auto* categories = new QBarCategoryAxis;
    if (logarithmic_) {
        // Powers of ten, grouped in thousands ("1.000"), with the decimals a tick below 1 needs.
        auto* log = new QLogValueAxis;
        log->setBase(10);
        const int decimals = std::clamp(int(-std::floor(std::log10(logLow_))), 0, 2);
        log->setLabelFormat(prefix_ + QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f") + suffix_);
        valueAxis_ = log;
    } else {
        valueAxis_ = new ValueAxis([this](double v) -> QString { return chartValueText(v, prefix_, suffix_); }, horizontal_ ? 5 : 6);
    }
    c.addAxis(categories, horizontal_ ? Qt::AlignLeft : Qt::AlignBottom);
    // In the chart's own font, which the axis takes from the chart: beside a horizontal chart each label
    // broken to fit its place; under an upright one in one line.
    const QStringList labels = axisLabels(data_.categories.mid(first, count), places, categories->labelsFont(),
                                          horizontal_ ? kLabelPlace : std::numeric_limits<qreal>::max(), horizontal_ ? kLabelLines : 1);
    QStringList placed;
    int blank = count;
    for (const int k : axisPlaces)
        placed << labels.at(k < 0 ? blank++ : k);
    categories->append(placed);
    c.addAxis(valueAxis_, horizontal_ ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(valueAxis_);
    fitTicks();   // a new axis on a chart already laid out: as many ticks as its length holds
    setValueRange(low_, high_);
    for (size_t b = 0; b < bands_.size(); ++b) {
        auto* band = new QGraphicsRectItem(&c);
        band->setPen(Qt::NoPen);
        band->setBrush(QColor(0x40, 0x60, 0x90, b % 2 == 0 ? 28 : 56));
        band->setZValue(kBandZ);
        bandItems_.push_back(band);
    }
    placeBands();

    // The marks: one per bar of the page, at the middle of its bar across the axis.
    if (marks_) {
        const qreal width = series->barWidth();
        const int sets = int(shown.size());
        for (int k = 0; k < sets; ++k) {
            const int s = shown[size_t(k)];
            for (int i = 0; i < count; ++i) {
                const qreal position = eachBar ? placeOf(i) : placeOf(i) - width / 2 + (k + 0.5) * width / sets;
                auto* mark = new ChartMark(valueText(s, valueAt(data_.series[size_t(s)], first + i)), font(), &c);
                mark->setToolTip(tipText(s, i));
                markItems_.push_back({s, i, position, (eachBar ? width : width / sets) / 2, mark});
            }
        }
    }
    // A zoom or a move of the chart takes the marks along.
    connect(categories, &QBarCategoryAxis::rangeChanged, this, [this] { placeMarks(false); });
    if (auto* linear = qobject_cast<QValueAxis*>(valueAxis_))
        connect(linear, &QValueAxis::rangeChanged, this, [this] { placeMarks(false); });
    else if (auto* log = qobject_cast<QLogValueAxis*>(valueAxis_))
        connect(log, &QLogValueAxis::rangeChanged, this, [this] { placeMarks(false); });
    placeMarks(true);
}

void BarChartView::setValueRange(double low, double high)
{
    auto* linear = qobject_cast<ValueAxis*>(valueAxis_);
    if (linear)
        linear->setRoundedRange(low, high);
    else if (valueAxis_)
        valueAxis_->setRange(low, high);
    // Across the bottom, the last label is centred on the plot's right edge: the chart keeps room for its
    // right half, so that "€ 6.000" is not cut to "€ 6.0".
    if (linear && horizontal_) {
        const QFontMetricsF metrics(linear->labelsFont());
        const QStringList labels = linear->categoriesLabels();
        const qreal half = labels.isEmpty() ? 0 : metrics.horizontalAdvance(labels.last()) / 2;
        QMargins margins = chart()->margins();
        const int right = std::max(6, int(std::ceil(half)) + 2);
        if (margins.right() != right) {
            margins.setRight(right);
            chart()->setMargins(margins);
        }
    }
}

// A tick label every 40 pixels at least up the side (110 across the bottom): a low chart gets fewer
// ticks instead of labels cut to "...".
void BarChartView::fitTicks()
{
    auto* axis = qobject_cast<ValueAxis*>(valueAxis_);
    const QRectF plot = chart()->plotArea();
    if (!axis || !plot.isValid())
        return;
    const qreal length = horizontal_ ? plot.width() : plot.height();
    const int ticks = std::clamp(int(length / (horizontal_ ? 110 : 40)), 2, horizontal_ ? 5 : 6);
    if (axis->ticks() == ticks)
        return;
    axis->setTicks(ticks);
    if (markItems_.empty())
        setValueRange(low_, high_);   // with marks, placeMarks() sets the range
    else
        lastPlot_ = QRectF();
}

void BarChartView::placeMarks(bool roomy)
{
    QChart& c = *chart();
    const QRectF plot = c.plotArea();
    if (placing_ || markItems_.empty() || c.series().isEmpty() || !plot.isValid() || (roomy && plot == lastPlot_))
        return;
    placing_ = true;
    QAbstractSeries* series = c.series().constFirst();
    std::vector<MarkPlace> places;   // of the marks shown: those whose bar ends inside the plot
    std::vector<size_t> shown;       // their index among the marks
    std::vector<QRectF> bars;   // no box lies on a bar: the taller one beside its own keeps its top in sight
    MarkLayout layout;
    const auto measure = [&] {
        places.clear();
        shown.clear();
        bars.clear();
        const double base = logarithmic_ ? logLow_ : 0.0;
        const auto at = [&](double value, qreal across) {
            return c.mapToPosition(horizontal_ ? QPointF(value, across) : QPointF(across, value), series);
        };
        for (size_t i = 0; i < markItems_.size(); ++i) {
            const Mark& m = markItems_[i];
            const double v = valueAt(data_.series[size_t(m.series)], paging_.first() + m.indexOnPage);
            const double end = logarithmic_ && !(v > 0) ? logLow_ : v;
            const QPointF anchor = at(end, m.position);
            const Qt::Edge outward = horizontal_ ? (v < 0 ? Qt::LeftEdge : Qt::RightEdge) : (v < 0 ? Qt::BottomEdge : Qt::TopEdge);
            // After a zoom or a move, a mark whose bar end has left the plot goes with it.
            if (plot.adjusted(-1, -1, 1, 1).contains(anchor)) {
                shown.push_back(i);
                places.push_back({anchor, outward, m.item->boxSize()});
            }
            bars.push_back(QRectF(at(base, m.position - m.halfWidth), at(end, m.position + m.halfWidth)).normalized());
        }
        layout = layOutMarks(places, plot, bars);
    };
    if (roomy) {
        // The value axis grows a rounded tick at a time until every box lies inside the plot: as the bars
        // get shorter the boxes come down with them, those stacked on a taller bar beside their own too,
        // so the room they need is found by trying rather than reckoned. Where the boxes are longer than
        // the plot leaves them whatever the bars' length, growing brings them in no further: the axis then
        // keeps the bars' own range rather than shrinking them to nothing.
        double low = low_;
        double high = high_;
        setValueRange(low, high);
        bool fitted = false;
        qreal least = std::numeric_limits<qreal>::max();   // the least overflow met, and the rounds since
        int stale = 0;
        for (int round = 0; round < 24 && stale < 3; ++round) {
            measure();
            const MarksOverflow over = marksOverflow(places, layout.boxes, plot);
            fitted = over.high < 0.5 && over.low < 0.5;
            if (fitted)
                break;
            stale = over.high + over.low < least - 0.5 ? 0 : stale + 1;
            least = std::min(least, over.high + over.low);
            const double axisLow = valueAxis_->property("min").toDouble();
            const double axisHigh = valueAxis_->property("max").toDouble();
            if (logarithmic_) {
                high = over.high >= 0.5 ? axisHigh * 10 : axisHigh;
            } else {
                // Just past the end: the axis rounds it to the next tick.
                const double nudge = (axisHigh - axisLow) * 1e-3;
                high = over.high >= 0.5 ? axisHigh + nudge : axisHigh;
                low = over.low >= 0.5 ? axisLow - nudge : axisLow;
            }
            setValueRange(low, high);
        }
        if (!fitted)
            setValueRange(low_, high_);
        lastPlot_ = plot;
    }
    measure();
    for (const Mark& mark : markItems_)
        mark.item->setVisible(false);
    for (size_t k = 0; k < shown.size(); ++k) {
        markItems_[shown[k]].item->place(places[k].anchor, layout.boxes[k], layout.upright);
        markItems_[shown[k]].item->setVisible(true);
    }
    placing_ = false;
}

} // namespace reports
