#include "reports/ChartMarks.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr qreal kArrow = 10;   // from the bar's end to the box
constexpr qreal kGap = 3;      // between two boxes
constexpr qreal kPadX = 4;
constexpr qreal kPadY = 2;

bool vertical(Qt::Edge edge)
{
    return edge == Qt::TopEdge || edge == Qt::BottomEdge;
}

QRectF firstBox(const MarkPlace& p, const QRectF& bounds)
{
    const qreal w = p.size.width();
    const qreal h = p.size.height();
    QRectF box;
    switch (p.outward) {
    case Qt::TopEdge:
        box = QRectF(p.anchor.x() - w / 2, p.anchor.y() - kArrow - h, w, h);
        break;
    case Qt::BottomEdge:
        box = QRectF(p.anchor.x() - w / 2, p.anchor.y() + kArrow, w, h);
        break;
    case Qt::RightEdge:
        box = QRectF(p.anchor.x() + kArrow, p.anchor.y() - h / 2, w, h);
        break;
    case Qt::LeftEdge:
        box = QRectF(p.anchor.x() - kArrow - w, p.anchor.y() - h / 2, w, h);
        break;
    }
    // Across the way it points the box stays within the bounds (the first and last bars).
    if (vertical(p.outward))
        box.moveLeft(std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - w)));
    else
        box.moveTop(std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - h)));
    return box;
}

QPointF step(const MarkPlace& p)
{
    switch (p.outward) {
    case Qt::TopEdge:
        return {0, -(p.size.height() + kGap)};
    case Qt::BottomEdge:
        return {0, p.size.height() + kGap};
    case Qt::RightEdge:
        return {p.size.width() + kGap, 0};
    case Qt::LeftEdge:
        break;
    }
    return {-(p.size.width() + kGap), 0};
}

// Moves the box out past the end of the bar it lies on.
void beyond(QRectF& box, const QRectF& bar, Qt::Edge outward)
{
    switch (outward) {
    case Qt::TopEdge:
        box.moveBottom(bar.top() - kGap);
        break;
    case Qt::BottomEdge:
        box.moveTop(bar.bottom() + kGap);
        break;
    case Qt::RightEdge:
        box.moveLeft(bar.right() + kGap);
        break;
    case Qt::LeftEdge:
        box.moveRight(bar.left() - kGap);
        break;
    }
}

} // namespace

std::vector<QRectF> placeMarks(const std::vector<MarkPlace>& places, const QRectF& bounds, const std::vector<QRectF>& bars)
{
    std::vector<QRectF> boxes;
    boxes.reserve(places.size());
    for (const MarkPlace& p : places) {
        QRectF box = firstBox(p, bounds);
        const auto overlaps = [&boxes](const QRectF& b) {
            const QRectF spaced = b.adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2);
            return std::any_of(boxes.begin(), boxes.end(), [&spaced](const QRectF& other) { return spaced.intersects(other); });
        };
        const auto barUnder = [&bars](const QRectF& b) {
            return std::find_if(bars.begin(), bars.end(), [&b](const QRectF& bar) {
                return bar.width() >= 1 && bar.height() >= 1 && b.intersects(bar.adjusted(0.5, 0.5, -0.5, -0.5));
            });
        };
        for (size_t n = 0; n <= boxes.size() + bars.size(); ++n) {
            if (const auto bar = barUnder(box); bar != bars.end()) {
                beyond(box, *bar, p.outward);
                continue;
            }
            if (!overlaps(box))
                break;
            box.translate(step(p));
        }
        boxes.push_back(box);
    }
    return boxes;
}

MarksOverflow marksOverflow(const std::vector<MarkPlace>& places, const std::vector<QRectF>& boxes, const QRectF& bounds)
{
    MarksOverflow overflow;
    for (size_t i = 0; i < places.size() && i < boxes.size(); ++i) {
        const QRectF& b = boxes[i];
        switch (places[i].outward) {
        case Qt::TopEdge:
            overflow.high = std::max(overflow.high, bounds.top() - b.top());
            break;
        case Qt::BottomEdge:
            overflow.low = std::max(overflow.low, b.bottom() - bounds.bottom());
            break;
        case Qt::RightEdge:
            overflow.high = std::max(overflow.high, b.right() - bounds.right());
            break;
        case Qt::LeftEdge:
            overflow.low = std::max(overflow.low, bounds.left() - b.left());
            break;
        }
    }
    return overflow;
}

ChartMark::ChartMark(QString text, const QFont& font, QGraphicsItem* parent)
    : QGraphicsItem(parent), text_(std::move(text)), font_(font)
{
    setZValue(20);   // above the bars and the axes
}

QSizeF ChartMark::boxSize() const
{
    const QFontMetricsF metrics(font_);
    return {std::ceil(metrics.horizontalAdvance(text_)) + 2 * kPadX, std::ceil(metrics.height()) + 2 * kPadY};
}

void ChartMark::place(const QPointF& anchor, const QRectF& box)
{
    prepareGeometryChange();
    anchor_ = anchor;
    box_ = box;
}

QRectF ChartMark::boundingRect() const
{
    return box_.united(QRectF(anchor_, QSizeF(0, 0))).adjusted(-4, -4, 4, 4);
}

void ChartMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The arrow: from the middle of the box's side nearest the bar to the bar's end, with its head there.
    const QPointF from(std::clamp(anchor_.x(), box_.left(), box_.right()), std::clamp(anchor_.y(), box_.top(), box_.bottom()));
    const QColor ink(0x40, 0x40, 0x40);
    painter->setPen(QPen(ink, 1));
    painter->drawLine(from, anchor_);
    const QLineF line(anchor_, from);
    if (line.length() > 4) {
        const QLineF unit = line.unitVector();
        const QPointF along = (unit.p2() - unit.p1()) * 5;
        const QPointF across(-along.y() * 0.5, along.x() * 0.5);
        painter->setBrush(ink);
        painter->drawPolygon(QPolygonF{anchor_, anchor_ + along + across, anchor_ + along - across});
    }
    painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter->setBrush(QColor(0xff, 0xff, 0xe8));
    painter->drawRect(box_);
    painter->setPen(Qt::black);
    painter->setFont(font_);
    painter->drawText(box_, Qt::AlignCenter, text_);
    painter->restore();
}

} // namespace reports
