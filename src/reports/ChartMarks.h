#pragma once
// The value marks of the bar charts: each value in a box with an arrow to the end of its bar. The box
// stands outside the bar (above a bar that grows up, beside a horizontal one), so that a bar of any
// length keeps a readable mark. Each arrow runs straight along its own bar to its end; no box lies on a
// bar, on another box or on another mark's arrow. Where upright bars stand too close for boxes written
// across them, the marks are written up their bars, in one row leaning beside their bars where even
// those boxes stand too close (their arrows then slant to their bars, past every other box and bar).

#include <QtCore/QLineF>
#include <QtGui/QFont>
#include <QtWidgets/QGraphicsItem>

#include <vector>

namespace reports {

// Where a mark goes: the end of its bar, the side the bar grows to, and the size of its box with the
// text written across the chart (left to right).
struct MarkPlace {
    QPointF anchor;
    Qt::Edge outward = Qt::TopEdge;
    QSizeF size;
};

struct MarkLayout {
    std::vector<QRectF> boxes;   // in the order of the places
    bool upright = false;        // the texts run up their bars, each box as wide as its text is high
};

// Lays the boxes out, each as near its bar's end as it can stand: the arrow from the box to the anchor
// runs along the bar (or slants to it from a box leaning beside it); the box stays within `bounds` across the way it points, lies on none of `bars`
// (the taller bar beside its own, in a chart of several series) and on no other box or arrow, and no
// arrow runs through another box. The boxes may reach beyond `bounds` in the way they point (the chart
// then widens its value axis, see marksOverflow).
MarkLayout layOutMarks(const std::vector<MarkPlace>& places, const QRectF& bounds, const std::vector<QRectF>& bars = {});

// The arrow of a mark as it is drawn: from the point of its box nearest the anchor to the anchor.
QLineF markArrow(const QPointF& anchor, const QRectF& box);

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
    // The box with the text written across (left to right).
    QSizeF boxSize() const;
    void place(const QPointF& anchor, const QRectF& box, bool upright = false);
    QRectF box() const { return box_; }
    QPointF anchor() const { return anchor_; }
    bool isUpright() const { return upright_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString text_;
    QFont font_;
    QPointF anchor_;
    QRectF box_;
    bool upright_ = false;
};

} // namespace reports
