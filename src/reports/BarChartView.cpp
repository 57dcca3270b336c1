#include "reports/BarChartView.h"

#include "reports/ChartStyle.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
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

namespace reports {

namespace {

double valueAt(const ChartSeries& series, int index)
{
    return index < int(series.values.size()) ? series.values[size_t(index)] : 0.0;
}

// The labels of a page as the category axis takes them: it keeps one category per text, so a label
// met before gets zero-width spaces until it is unique, a carriage return becomes a line break, and the empty places that fill a short page
// are blanks of different lengths.
QStringList axisLabels(const QStringList& labels, int places)
{
    QStringList unique;
    for (QString label : labels) {
        // A carriage return in a label breaks its line (the axis draws its labels as rich text).
        label.replace(QChar(13), QStringLiteral("<br>"));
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

// Behind the grid and the bars, above the plot area's background.
constexpr qreal kBandZ = 0.5;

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

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(legend_);
    bottom->addStretch();
    bottom->addWidget(btn_PaginaPrec);
    bottom->addWidget(lbl_Pagina);
    bottom->addWidget(btn_PaginaSucc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    connect(btn_PaginaPrec, &QPushButton::clicked, this, [this] { setPage(page() - 1); });
    connect(btn_PaginaSucc, &QPushButton::clicked, this, [this] { setPage(page() + 1); });
    connect(chart(), &QChart::plotAreaChanged, this, &BarChartView::placeBands);
    rebuild();
}

QChart* BarChartView::chart() const
{
    return view_->chart();
}

void BarChartView::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

void BarChartView::setData(CategoryData chartData)
{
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
    return data_.categories.at(index) + QStringLiteral(": ") +
           chartValueText(valueAt(data_.series[size_t(series)], index), prefix_, suffix_);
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
    c.removeAllSeries();
    for (QAbstractAxis* axis : c.axes()) {
        c.removeAxis(axis);
        delete axis;
    }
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
    double minimumPositive = 0;
    for (int s : shown) {
        for (int i = first; i < first + count; ++i) {
            const double v = valueAt(data_.series[size_t(s)], i);
            maximum = std::max(maximum, v);
            if (v > 0 && (minimumPositive == 0 || v < minimumPositive))
                minimumPositive = v;
        }
    }
    // The logarithmic axis: from the power of ten below the smallest positive value to the one above the
    // largest; a value at or below 0 has no logarithm and draws no bar (it sits on the axis' start).
    const double logLow = minimumPositive > 0 ? std::pow(10.0, std::floor(std::log10(minimumPositive))) : 1.0;
    const double logHigh = maximum > logLow ? std::pow(10.0, std::ceil(std::log10(maximum))) : logLow * 10;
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
        for (const auto& [color, set] : sets) {
            set->setLabelColor(Qt::white);
            series->append(set);
        }
    } else {
        for (int s : shown) {
            const ChartSeries& each = data_.series[size_t(s)];
            auto* set = new QBarSet(each.name);
            set->setColor(each.color);
            if (threeD_) {
                set->setBrush(shadedBrush(each.color, horizontal_));
                set->setBorderColor(each.color.darker(200));
            }
            set->setLabelColor(Qt::black);
            for (const int k : axisPlaces)
                set->append(drawn(k < 0 ? 0.0 : valueAt(each, first + k)));
            series->append(set);
        }
    }
    series->setLabelsVisible(marks_);
    series->setLabelsFormat(prefix_ + QStringLiteral("@value") + suffix_);
    series->setLabelsPrecision(15);
    series->setLabelsPosition(eachBar ? QAbstractBarSeries::LabelsInsideEnd : QAbstractBarSeries::LabelsOutsideEnd);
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
    const QStringList labels = axisLabels(data_.categories.mid(first, count), places);
    QStringList placed;
    int blank = count;
    for (const int k : axisPlaces)
        placed << labels.at(k < 0 ? blank++ : k);
    categories->append(placed);
    QAbstractAxis* values = nullptr;
    const QString format = prefix_ + QStringLiteral("%.15g") + suffix_;
    if (logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(format);
        log->setRange(logLow, logHigh);
        values = log;
    } else {
        auto* linear = new QValueAxis;
        linear->setLabelFormat(format);
        values = linear;
    }
    c.addAxis(categories, horizontal_ ? Qt::AlignLeft : Qt::AlignBottom);
    c.addAxis(values, horizontal_ ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
    if (auto* linear = qobject_cast<QValueAxis*>(values); linear && !shown.empty() && count > 0) {
        linear->setMin(std::min(0.0, linear->min()));
        if (linear->max() <= linear->min())
            linear->setMax(linear->min() + 1);   // every value 0: an axis from 0 to 1, never an empty range
        linear->applyNiceNumbers();
    }
    for (size_t b = 0; b < bands_.size(); ++b) {
        auto* band = new QGraphicsRectItem(&c);
        band->setPen(Qt::NoPen);
        band->setBrush(QColor(0x40, 0x60, 0x90, b % 2 == 0 ? 28 : 56));
        band->setZValue(kBandZ);
        bandItems_.push_back(band);
    }
    placeBands();
}

} // namespace reports
