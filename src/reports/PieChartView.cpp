/*
 * Wraps a QChartView that holds one pie series, plus a legend item of its own drawn inside the
 * chart. setSlices keeps the data and rebuilds the series with colours and borders. fitLegend then
 * measures the room right of the pie, has PieLegend::lay shrink the letters and add columns until
 * the entries fit, places the legend, and widens the chart's right margin by its width. fitLegend
 * also runs on every change of the chart's geometry. Hovering over or clicking a slice passes its
 * index to the window's handlers; with no hover handler set, tipText is shown as a tooltip
 * instead.
 */
#include "reports/PieChartView.h"

#include "reports/ChartStyle.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtGui/QCursor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

namespace reports {

PieChartView::PieChartView(QWidget* parent)
    : QWidget(parent)
{
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    setUpChart(*view_->chart());
    // Taken once, before any fitting, so every lay starts from the legend's full size and not from
    // a size already shrunk.
    legendFont_ = view_->chart()->legend()->font();
    // As a child item of the chart, the legend is drawn, and printed, with it.
    legend_ = new PieLegend(view_->chart());
    connect(view_->chart(), &QGraphicsWidget::geometryChanged, this, [this] { fitLegend(); });
    series_ = new QPieSeries;
    view_->chart()->addSeries(series_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // The series index of a slice equals its index in slices_, because setSlices appends the
    // slices in that order.
    connect(series_, &QPieSeries::hovered, this, [this](QPieSlice* slice, bool on) {
        if (onSliceHovered)
            onSliceHovered(int(series_->slices().indexOf(slice)), on);
        else if (on)
            QToolTip::showText(QCursor::pos(), tipText(int(series_->slices().indexOf(slice))), this);
        else
            QToolTip::hideText();
    });
    // Without a handler, a click does nothing.
    connect(series_, &QPieSeries::clicked, this, [this](QPieSlice* slice) {
        if (onSliceClicked)
            onSliceClicked(int(series_->slices().indexOf(slice)));
    });
}

QChart* PieChartView::chart() const
{
    return view_->chart();
}

void PieChartView::setTitle(const QString& title)
{
    setChartTitle(*chart(), title);
    fitLegend();
}

void PieChartView::setSlices(std::vector<PieSliceData> slices)
{
    slices_ = std::move(slices);
    series_->clear();
    // White borders part the slices; a slice that is the whole pie has none to part from (a white border
    // would draw a line from its centre to its edge).
    const auto shown = std::count_if(slices_.begin(), slices_.end(), [](const PieSliceData& s) { return s.value != 0; });
    for (size_t i = 0; i < slices_.size(); ++i) {
        // The legend text, or the label when it is empty, becomes the slice's label, which
        // fitLegend reads back for the legend entries.
        auto* slice = series_->append(slices_[i].legend.isEmpty() ? slices_[i].label : slices_[i].legend, slices_[i].value);
        slice->setColor(slices_[i].color.isValid() ? slices_[i].color : paletteColor(int(i)));
        slice->setBorderColor(shown > 1 ? QColor(Qt::white) : slice->color());
    }
    fitLegend();
}

// The legend takes the right of the chart, under the title, and the pie the rest.
void PieChartView::fitLegend()
{
    // A call that arrives while a fit is under way returns at once, so a fit never runs inside
    // another.
    if (fitting_)
        return;
    fitting_ = true;
    QChart& c = *chart();
    constexpr qreal kMargin = 10;
    // "A<br>B" counts as two lines; an empty title takes none.
    const int titleLines = c.title().isEmpty() ? 0 : int(c.title().count(QStringLiteral("<br>"))) + 1;
    const qreal top = titleLines * QFontMetricsF(c.titleFont()).lineSpacing() + 2 * kMargin;
    // The legend may take up to 45% of the width and the height below the title less the bottom
    // margin.
    const QSizeF room(c.size().width() * 0.45, c.size().height() - top - kMargin);
    std::vector<PieLegend::Entry> entries;
    const QList<QPieSlice*> slices = series_->slices();
    for (QPieSlice* slice : slices)
        entries.push_back({slice->label(), slice->color(), {}});
    // Before the chart has a usable size, only the entries are set; the position and margins are
    // left as they are.
    if (room.height() < 40 || room.width() < 40) {   // not laid out yet: the entries only
        legend_->lay(std::move(entries), legendFont_, QSizeF(1000, 10000));
        fitting_ = false;
        return;
    }
    const QSizeF taken = legend_->lay(std::move(entries), legendFont_, room);
    // Right-aligned at the margin and centred vertically in the room.
    legend_->setPos(c.size().width() - kMargin - taken.width(), top + (room.height() - taken.height()) / 2);
    // The right margin is the legend's width plus a margin on each side of it, so the pie is drawn
    // to its left.
    c.setMargins(QMargins(int(kMargin), int(kMargin), int(taken.width() + 2 * kMargin), int(kMargin)));
    fitting_ = false;
}

PieLegend::PieLegend(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // Above the series, so slices never cover the legend.
    setZValue(10);
}

QSizeF PieLegend::lay(std::vector<Entry> entries, const QFont& font, const QSizeF& room)
{
    // Required before size_, and with it boundingRect, changes.
    prepareGeometryChange();
    entries_ = std::move(entries);
    font_ = font;
    const int count = int(entries_.size());
    int columns = 1;
    int rows = count;
    qreal line = 0;
    qreal column = 0;
    const auto measure = [&] {
        const QFontMetricsF metrics(font_);
        line = std::ceil(metrics.lineSpacing() * 1.2);
        qreal widest = 0;
        for (const Entry& e : entries_)
            widest = std::max(widest, metrics.horizontalAdvance(e.text));
        // A column holds a square as wide as a line, the widest text and a 12-point gap.
        column = std::ceil(line + widest + 12);
    };
    // Smaller letters first, then more columns, until the entries fit the room's height.
    for (qreal size = font.pointSizeF();; size -= 0.5) {
        font_.setPointSizeF(std::max<qreal>(size, 6));
        measure();
        rows = std::max(1, int(room.height() / line));
        columns = std::max(1, (count + rows - 1) / rows);
        if (size <= 6 || (columns == 1 && count * line <= room.height()))
            break;
    }
    // Rows are recomputed so the columns fill evenly: 7 entries in 3 columns give 3 rows.
    rows = count > 0 ? (count + columns - 1) / columns : 0;
    for (int i = 0; i < count; ++i)
        entries_[size_t(i)].rect = QRectF((i / std::max(rows, 1)) * column, (i % std::max(rows, 1)) * line, column - 6, line);
    // The width is capped at the room's width.
    size_ = count > 0 ? QSizeF(std::min(columns * column, room.width()), rows * line) : QSizeF(0, 0);
    return size_;
}

QRectF PieLegend::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void PieLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setFont(font_);
    for (const Entry& e : entries_) {
        // A square 55% of the row's height, centred vertically, with the text starting 6 after it.
        const qreal side = std::round(e.rect.height() * 0.55);
        const QRectF square(e.rect.left(), e.rect.center().y() - side / 2, side, side);
        painter->setPen(Qt::NoPen);
        painter->setBrush(e.color);
        painter->drawRect(square);
        painter->setPen(Qt::black);
        painter->drawText(e.rect.adjusted(side + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
    painter->restore();
}

void PieChartView::setExplodedSlice(int index, qreal distance)
{
    const QList<QPieSlice*> slices = series_->slices();
    for (qsizetype i = 0; i < slices.size(); ++i) {
        // Only the slice at index stands out; -1 or any index out of range leaves every slice in
        // place. The distance is set on all of them.
        slices[i]->setExploded(i == index);
        slices[i]->setExplodeDistanceFactor(distance);
    }
}

void PieChartView::setValueAffixes(const QString& prefix, const QString& suffix)
{
    // Used only by tipText, and only when no setValueText function is set.
    prefix_ = prefix;
    suffix_ = suffix;
}

QString PieChartView::tipText(int index) const
{
    if (index < 0 || index >= int(slices_.size()))
        return {};
    // Summed on each call: with values 1 and 3, slice 1's share is 75.
    double total = 0;
    for (const PieSliceData& s : slices_)
        total += s.value;
    const PieSliceData& slice = slices_[size_t(index)];
    // A total of zero gives 0% instead of a division by zero.
    const double share = total != 0 ? slice.value / total * 100 : 0;
    const QString value = valueText_ ? valueText_(slice.value) : chartValueText(slice.value, prefix_, suffix_);
    const QString percent = chartValueText(share) + QStringLiteral(" %");
    switch (tip_) {
    case PieTip::Value:
        return slice.label + QStringLiteral(": ") + value;
    case PieTip::Percent:
        return slice.label + QStringLiteral(": ") + percent;
    case PieTip::ValueAndPercent:
        // ValueAndPercent falls through to the return after the switch.
        break;
    }
    return slice.label + QStringLiteral(": ") + value + QStringLiteral(" (") + percent + QStringLiteral(")");
}

} // namespace reports
