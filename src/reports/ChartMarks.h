#pragma once
// The value marks of the bar charts: each value in a box with an arrow to the end of its bar. The box
// stands outside the bar (above a bar that grows up, beside a horizontal one), so that a bar of any
// length keeps a readable mark, and is stepped further out when it would overlap a box placed before or
// lie on another bar.

#include <QtGui/QFont>
#include <QtWidgets/QGraphicsItem>

#include <vector>

namespace reports {

// Where a mark goes: the end of its bar, the side the bar grows to, and the size of its box.
struct MarkPlace {
    QPointF anchor;
    Qt::Edge outward = Qt::TopEdge;
    QSizeF size;
};

// The boxes, in the order of the places: each at an arrow's length beyond its anchor, kept within
// `bounds` across the way it points, moved out beyond the end of any of `bars` it would lie on (the
// taller bar beside its own, in a chart of several series), and a box at a time while it overlaps a box
// before it.
std::vector<QRectF> placeMarks(const std::vector<MarkPlace>& places, const QRectF& bounds, const std::vector<QRectF>& bars = {});

// How far the boxes reach beyond `bounds`: towards higher values (above, or right of, the bounds) and
// towards lower values (below, or left of, them); 0 when all are inside.
struct MarksOverflow {
    qreal high = 0;
    qreal low = 0;
};
MarksOverflow marksOverflow(const std::vector<MarkPlace>& places, const std::vector<QRectF>& boxes, const QRectF& bounds);

// One mark as drawn on a chart: a light box with its text and an arrow to the bar. Positions are in
// the coordinates of the parent item (the chart).
class ChartMark final : public QGraphicsItem {
public:
    ChartMark(QString text, const QFont& font, QGraphicsItem* parent);

    QString text() const { return text_; }
    QSizeF boxSize() const;
    void place(const QPointF& anchor, const QRectF& box);
    QRectF box() const { return box_; }
    QPointF anchor() const { return anchor_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString text_;
    QFont font_;
    QPointF anchor_;
    QRectF box_;
};

} // namespace reports
