/*
 * Test helpers that read what a QChart has actually put in its scene: the visible texts, the bar
 * rectangles and the ChartMark items. markFaults builds on drawnBars and drawnMarks. It matches
 * each mark's anchor to a bar edge and reports every placement fault as a readable string that
 * names the mark by its quoted text. chart->scene() is dereferenced, so the chart must belong to a
 * scene.
 */
#include "common/ChartScene.h"

#include "reports/ChartMarks.h"

#include <QtCharts/QChart>
#include <QtCore/QLineF>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSimpleTextItem>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>

namespace testing_support {

namespace {

// Whether the segment runs through the inside of the rectangle (Liang-Barsky clipping).
bool crosses(const QLineF& line, const QRectF& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    // [t0, t1] is the part of the segment still inside, and each edge narrows it. Example: segment
    // (0,0)-(10,0) and rect x 2..4, y -1..1 give t0 = -2/-10 = 0.2 and t1 = 4/10 = 0.4, so it
    // crosses.
    qreal t0 = 0;
    qreal t1 = 1;
    const qreal dx = line.dx();
    const qreal dy = line.dy();
    const qreal p[] = {-dx, dx, -dy, dy};
    const qreal q[] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge crosses only if it lies strictly inside that edge; lying
        // exactly on the edge line (q == 0) counts as outside.
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // The test is strict, so a segment that only touches a corner (t0 == t1) is not a crossing.
    return t0 < t1;
}

QString name(const reports::ChartMark* mark)
{
    return QLatin1Char('"') + mark->text() + QLatin1Char('"');
}

} // namespace

QStringList drawnTexts(const QChart* chart)
{
    QStringList drawn;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible())
            continue;
        // Both kinds of text item are collected and empty texts are skipped. The order is whatever
        // the scene's items() returns.
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && !text->toPlainText().isEmpty())
            drawn << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item); simple && !simple->text().isEmpty())
            drawn << simple->text();
    }
    return drawn;
}

std::vector<QRectF> drawnBars(const QChart* chart)
{
    const QRectF plot = chart->plotArea();
    std::vector<QRectF> bars;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* bar = dynamic_cast<QGraphicsRectItem*>(item);
        // Bars belong to their series' item; the bands behind them and the plot's background do not.
        if (!bar || !bar->isVisible() || bar->parentItem() == chart || bar->parentItem() == nullptr)
            continue;
        // Shrinking by half a unit on each side removes the outline the pen adds to the bounding
        // rect.
        const QRectF r = bar->sceneBoundingRect().adjusted(0.5, 0.5, -0.5, -0.5);   // without the pen
        // Rectangles under half a unit wide or high are dropped. The rest must fit in the plot
        // area grown by one unit.
        if (r.width() >= 0.5 && r.height() >= 0.5 && plot.adjusted(-1, -1, 1, 1).contains(r))
            bars.push_back(r);
    }
    return bars;
}

std::vector<const reports::ChartMark*> drawnMarks(const QChart* chart)
{
    std::vector<const reports::ChartMark*> marks;
    // Only direct children of the chart are searched; marks nested deeper are not found.
    for (QGraphicsItem* item : chart->childItems()) {
        if (auto* mark = dynamic_cast<reports::ChartMark*>(item); mark && mark->isVisible())
            marks.push_back(mark);
    }
    return marks;
}

QStringList markFaults(const QChart* chart)
{
    const QRectF plot = chart->plotArea();
    const std::vector<QRectF> bars = drawnBars(chart);
    const std::vector<const reports::ChartMark*> marks = drawnMarks(chart);
    QStringList faults;
    for (const reports::ChartMark* mark : marks) {
        const QPointF end = mark->anchor();
        const QRectF box = mark->box();
        // The arrow as drawn: from the box's point nearest the anchor to the anchor.
        const QLineF arrow(QPointF(std::clamp(end.x(), box.left(), box.right()), std::clamp(end.y(), box.top(), box.bottom())), end);
        // A bar is the mark's own if the anchor lies within 1.5 of its top or bottom while x is
        // within the bar's width widened by 1, or the same for its sides. Example: a bar from x
        // 10..20 with top 50 owns anchor (15, 51).
        const auto own = std::find_if(bars.begin(), bars.end(), [&end](const QRectF& bar) {
            const bool acrossTop = end.x() > bar.left() - 1 && end.x() < bar.right() + 1;
            const bool acrossSide = end.y() > bar.top() - 1 && end.y() < bar.bottom() + 1;
            return (acrossTop && (std::abs(end.y() - bar.top()) < 1.5 || std::abs(end.y() - bar.bottom()) < 1.5))
                || (acrossSide && (std::abs(end.x() - bar.right()) < 1.5 || std::abs(end.x() - bar.left()) < 1.5));
        });
        // An anchor on the plot's bottom or left edge is accepted even when no bar matches it.
        const bool onBase = std::abs(end.y() - plot.bottom()) < 1.5 || std::abs(end.x() - plot.left()) < 1.5;
        if (own == bars.end() && !onBase)
            faults << name(mark) + QStringLiteral(" points at no bar");
        // A mark is painted only within its bounds: they hold its box and its arrow down to the anchor.
        if (!mark->boundingRect().contains(box) || !mark->boundingRect().contains(end))
            faults << name(mark) + QStringLiteral(" is drawn cut: its bounds leave out its arrow");
        // The box may overhang the plot by at most half a unit.
        if (!plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            faults << name(mark) + QStringLiteral(" is cut by the plot's edge");
        for (const QRectF& bar : bars) {
            // Shrinking the bar means a box that only touches its edge is not reported.
            if (box.intersects(bar.adjusted(0.5, 0.5, -0.5, -0.5)))
                faults << name(mark) + QStringLiteral(" lies on a bar");
            // The own bar is skipped by value, so an identical rectangle would also be skipped.
            // The one-unit inset ignores arrows that only reach a bar's edge.
            if ((own == bars.end() || bar != *own) && crosses(arrow, bar.adjusted(1, 1, -1, -1)))
                faults << name(mark) + QStringLiteral(" points through another bar");
        }
        for (const reports::ChartMark* other : marks) {
            if (other == mark)
                continue;
            // Overlaps are found from both marks' loops, so each overlapping pair is reported
            // twice.
            if (box.intersects(other->box()))
                faults << name(mark) + QStringLiteral(" covers ") + name(other);
            if (crosses(arrow, other->box().adjusted(0.5, 0.5, -0.5, -0.5)))
                faults << name(mark) + QStringLiteral(" points through ") + name(other);
        }
    }
    // An empty list means no fault was found. Entries can repeat, once for each bar or mark
    // involved.
    return faults;
}

} // namespace testing_support
