#include "reports/ChartMarks.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace reports {

namespace {

constexpr qreal kArrow = 10;    // from the bar's end to the box
constexpr qreal kGap = 2;       // between two boxes
constexpr qreal kClear = 2;     // between a box and another mark's arrow
constexpr qreal kInside = 2;    // how far inside its box's side an arrow leaves it at least
constexpr qreal kStep = 1;      // the steps outwards in which a box looks for its place
constexpr qreal kAsideCost = 4; // a box one pixel aside from where it would stand weighs as much as this many further out
constexpr qreal kPadX = 4;
constexpr qreal kPadY = 2;

bool upwardBars(Qt::Edge edge)
{
    return edge == Qt::TopEdge || edge == Qt::BottomEdge;
}

// Positions along the way a bar grows and across it.
struct Span {
    qreal from = 0;
    qreal to = 0;
    bool overlaps(const Span& other, qreal spacing = 0) const { return from < other.to + spacing && other.from < to + spacing; }
    bool holds(qreal at, qreal spacing = 0) const { return from - spacing < at && at < to + spacing; }
};

struct Frame {
    bool upward;   // the bars stand up: along is y, across is x
    Span along(const QRectF& r) const { return upward ? Span{r.top(), r.bottom()} : Span{r.left(), r.right()}; }
    Span across(const QRectF& r) const { return upward ? Span{r.left(), r.right()} : Span{r.top(), r.bottom()}; }
    qreal along(const QPointF& p) const { return upward ? p.y() : p.x(); }
    qreal across(const QPointF& p) const { return upward ? p.x() : p.y(); }
    QRectF rect(const Span& alongSpan, const Span& acrossSpan) const
    {
        return upward ? QRectF(QPointF(acrossSpan.from, alongSpan.from), QPointF(acrossSpan.to, alongSpan.to))
                      : QRectF(QPointF(alongSpan.from, acrossSpan.from), QPointF(alongSpan.to, acrossSpan.to));
    }
};

// The way from the anchor outwards along the bar: -1 towards smaller coordinates (up, left).
qreal outwardSign(Qt::Edge edge)
{
    return edge == Qt::TopEdge || edge == Qt::LeftEdge ? -1 : 1;
}

struct Mark {
    qreal at;       // the anchor along
    qreal centre;   // the anchor across
    qreal sign;     // outwards
    qreal length;   // the box along
    qreal width;    // the box across
};

struct Rules {
    bool keepWaysFree;   // a box keeps off the way of the marks not yet placed, from their anchors outwards
    bool strict;         // no box on an arrow, no arrow through a box
    bool anyDistance;    // a box looks beyond the reach as far as it must (the last try: it always finds a place)
};

// The free place nearest `wish` within [low, high] outside the forbidden open spans.
std::optional<qreal> nearestFree(qreal low, qreal high, std::vector<Span> forbidden, qreal wish)
{
    std::sort(forbidden.begin(), forbidden.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::optional<qreal> best;
    const auto consider = [&](qreal from, qreal to) {
        if (from > to)
            return;
        const qreal at = std::clamp(wish, from, to);
        if (!best || std::abs(at - wish) < std::abs(*best - wish))
            best = at;
    };
    qreal start = low;
    for (const Span& f : forbidden) {
        if (f.to <= start)
            continue;
        if (f.from >= high)
            break;
        consider(start, std::min(f.from, high));
        start = std::max(start, f.to);
    }
    consider(start, high);
    return best;
}

// Each box a place of its own across the chart, keeping clear of its neighbours, as near as it can to where
// it would stand (`wishes`: the box's middle, across); nothing when the boxes are too wide for that. A box
// holds its anchor, unless it may `lean`: then it may stand beside its anchor, in the order of the anchors,
// and its arrow slants to its bar. Boxes so placed never meet, whatever their bars' lengths; an arrow
// that holds its anchor crosses no other box.
std::optional<std::vector<Span>> packAcross(const std::vector<Mark>& marks, const std::vector<qreal>& wishes, const Span& bounds,
                                            bool lean = false)
{
    std::vector<size_t> order(marks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&marks](size_t a, size_t b) { return marks[a].centre < marks[b].centre; });
    const size_t n = order.size();
    std::vector<qreal> lowest(n), highest(n);   // the box's near edge (left or top), by the order across
    for (size_t k = 0; k < n; ++k) {
        const Mark& m = marks[order[k]];
        lowest[k] = lean ? bounds.from : std::max(m.centre + std::min<qreal>(kInside, m.width / 2) - m.width, bounds.from);
        highest[k] = lean ? bounds.to - m.width : std::min(m.centre - std::min<qreal>(kInside, m.width / 2), bounds.to - m.width);
    }
    for (size_t k = 1; k < n; ++k)
        lowest[k] = std::max(lowest[k], lowest[k - 1] + marks[order[k - 1]].width + kGap);
    for (size_t k = n; k-- > 1;)
        highest[k - 1] = std::min(highest[k - 1], highest[k] - marks[order[k - 1]].width - kGap);
    std::vector<Span> spans(marks.size());
    qreal after = bounds.from - 1e12;
    for (size_t k = 0; k < n; ++k) {
        const Mark& m = marks[order[k]];
        const qreal from = std::max(lowest[k], after);
        if (from > highest[k] + 1e-6)
            return std::nullopt;
        const qreal edge = std::clamp(wishes[order[k]] - m.width / 2, from, highest[k]);
        spans[order[k]] = {edge, edge + m.width};
        after = edge + m.width + kGap;
    }
    return spans;
}

// Where each box would stand across: in the middle of the room between the neighbouring anchors, so that
// boxes side by side lean apart; as far as the box can while it holds its anchor.
std::vector<qreal> acrossWishes(const std::vector<Mark>& marks, const Span& bounds)
{
    std::vector<qreal> wishes;
    for (const Mark& m : marks) {
        qreal left = bounds.from;
        qreal right = bounds.to;
        for (const Mark& other : marks) {
            if (other.centre < m.centre - 0.5)
                left = std::max(left, (other.centre + m.centre) / 2);
            else if (other.centre > m.centre + 0.5)
                right = std::min(right, (other.centre + m.centre) / 2);
        }
        const qreal inside = std::max<qreal>(0, m.width / 2 - kInside);
        wishes.push_back(std::clamp((left + right) / 2, m.centre - inside, m.centre + inside));
    }
    return wishes;
}

// Whether the segment runs through the inside of the rectangle: its part within the rectangle's width
// meets the rectangle's height.
bool runsThrough(const QLineF& line, const QRectF& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    qreal from = 0;
    qreal to = 1;
    if (line.dx() == 0) {
        if (line.x1() <= rect.left() || line.x1() >= rect.right())
            return false;
    } else {
        const qreal a = (rect.left() - line.x1()) / line.dx();
        const qreal b = (rect.right() - line.x1()) / line.dx();
        from = std::max<qreal>(0, std::min(a, b));
        to = std::min<qreal>(1, std::max(a, b));
        if (from >= to)
            return false;
    }
    const qreal y1 = line.y1() + line.dy() * from;
    const qreal y2 = line.y1() + line.dy() * to;
    return std::min(y1, y2) < rect.bottom() && std::max(y1, y2) > rect.top();
}

// Whether every arrow reaches its bar past every other box and through no bar (those of boxes that lean
// beside their anchors slant, and could).
bool arrowsClear(const Frame& frame, const std::vector<Mark>& marks, const std::vector<QRectF>& boxes, const std::vector<Span>& barAlong,
                 const std::vector<Span>& barAcross)
{
    for (size_t i = 0; i < marks.size(); ++i) {
        const QPointF anchor = frame.upward ? QPointF(marks[i].centre, marks[i].at) : QPointF(marks[i].at, marks[i].centre);
        const QLineF arrow = markArrow(anchor, boxes[i]);
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (j != i && runsThrough(arrow, boxes[j]))
                return false;
        }
        for (size_t b = 0; b < barAlong.size(); ++b) {
            if (runsThrough(arrow, frame.rect(barAlong[b], barAcross[b]).adjusted(1, 1, -1, -1)))
                return false;
        }
    }
    return true;
}

// The boxes at their places across, each as near its bar's end as the bars let it stand.
std::vector<QRectF> standAlong(const Frame& frame, const std::vector<Mark>& marks, const std::vector<Span>& across,
                               const std::vector<Span>& barAlong, const std::vector<Span>& barAcross)
{
    std::vector<QRectF> boxes;
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        qreal d = kArrow;
        for (bool moved = true; moved;) {
            moved = false;
            const qreal near = m.at + m.sign * d;
            const Span along{std::min(near, near + m.sign * m.length), std::max(near, near + m.sign * m.length)};
            for (size_t b = 0; b < barAlong.size(); ++b) {
                if (barAcross[b].overlaps(across[i]) && barAlong[b].overlaps(along)) {
                    // Beyond that bar's end.
                    d = std::max(d, m.sign < 0 ? m.at - barAlong[b].from + kGap : barAlong[b].to - m.at + kGap);
                    moved = true;
                }
            }
        }
        const qreal near = m.at + m.sign * d;
        boxes.push_back(frame.rect({std::min(near, near + m.sign * m.length), std::max(near, near + m.sign * m.length)}, across[i]));
    }
    return boxes;
}

// One try at the boxes, the marks furthest out first; nothing when a mark finds no place.
std::optional<std::vector<QRectF>> tryLayout(const Frame& frame, const std::vector<Mark>& marks, const Span& bounds, qreal reach,
                                             const std::vector<Span>& barAlong, const std::vector<Span>& barAcross, const Rules& rules)
{
    std::vector<size_t> order(marks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&marks](size_t a, size_t b) { return marks[a].sign * marks[a].at > marks[b].sign * marks[b].at; });
    const std::vector<qreal> wishes = acrossWishes(marks, bounds);

    std::vector<std::optional<QRectF>> boxes(marks.size());
    for (const size_t i : order) {
        const Mark& m = marks[i];
        const qreal inside = std::max<qreal>(0, m.width / 2 - kInside);
        qreal low = std::max(-inside, bounds.from - m.centre + m.width / 2);
        qreal high = std::min(inside, bounds.to - m.centre - m.width / 2);
        if (low > high) {   // the box cannot hold its anchor within the bounds: within the bounds it stays
            low = high = std::max(bounds.from - m.centre + m.width / 2, std::min(0.0, bounds.to - m.centre - m.width / 2));
        }
        const qreal wish = std::clamp(wishes[i] - m.centre, low, high);

        // The place nearest the bar's end and nearest where the box would stand across, the one weighed
        // against the other: a box rather steps a pixel out than shoves its neighbour aside.
        std::optional<QRectF> found;
        qreal cost = 0;
        for (qreal d = kArrow; !found || d - kArrow < cost; d += d > kArrow + reach ? m.length / 2 + kStep : kStep) {
            if (d > kArrow + reach && !rules.anyDistance)
                break;
            const qreal near = m.at + m.sign * d;
            const Span along{std::min(near, near + m.sign * m.length), std::max(near, near + m.sign * m.length)};
            const Span arrow{std::min(m.at, near), std::max(m.at, near)};
            if (rules.strict) {
                bool blocked = false;   // the arrow would run through a box placed before: so would a longer one
                for (const std::optional<QRectF>& b : boxes)
                    blocked = blocked || (b && frame.along(*b).overlaps(arrow) && frame.across(*b).holds(m.centre, kClear));
                if (blocked)
                    break;
            }
            std::vector<Span> forbidden;
            const auto forbid = [&](const Span& across) { forbidden.push_back({across.from - m.centre - m.width / 2, across.to - m.centre + m.width / 2}); };
            for (size_t b = 0; b < barAlong.size(); ++b) {
                if (barAlong[b].overlaps(along))
                    forbid(barAcross[b]);
            }
            for (size_t j = 0; j < marks.size(); ++j) {
                if (j == i)
                    continue;
                const Mark& other = marks[j];
                if (boxes[j]) {
                    if (frame.along(*boxes[j]).overlaps(along, kGap))
                        forbid({frame.across(*boxes[j]).from - kGap, frame.across(*boxes[j]).to + kGap});
                    const qreal otherNear = other.sign < 0 ? frame.along(*boxes[j]).to : frame.along(*boxes[j]).from;
                    if (rules.strict && Span{std::min(other.at, otherNear), std::max(other.at, otherNear)}.overlaps(along))
                        forbid({other.centre - kClear, other.centre + kClear});
                } else if (rules.keepWaysFree) {
                    const Span way = other.sign < 0 ? Span{-1e12, other.at} : Span{other.at, 1e12};
                    if (way.overlaps(along))
                        forbid({other.centre - kClear, other.centre + kClear});
                }
            }
            const std::optional<qreal> offset = nearestFree(low, high, forbidden, wish);
            if (!offset)
                continue;
            const qreal here = d - kArrow + kAsideCost * std::abs(*offset - wish);
            if (!found || here < cost) {
                found = frame.rect(along, {m.centre + *offset - m.width / 2, m.centre + *offset + m.width / 2});
                cost = here;
            }
        }
        if (!found)
            return std::nullopt;
        boxes[i] = found;
    }
    std::vector<QRectF> placed;
    for (const std::optional<QRectF>& b : boxes)
        placed.push_back(*b);
    return placed;
}

} // namespace

MarkLayout layOutMarks(const std::vector<MarkPlace>& places, const QRectF& bounds, const std::vector<QRectF>& bars)
{
    MarkLayout layout;
    if (places.empty())
        return layout;
    const Frame frame{upwardBars(places.front().outward)};
    const Span acrossBounds = frame.across(bounds);
    const Span alongBounds = frame.along(bounds);
    std::vector<Span> barAlong, barAcross;
    for (const QRectF& bar : bars) {
        if (bar.width() < 1 || bar.height() < 1)
            continue;
        barAlong.push_back(frame.along(bar.adjusted(0.5, 0.5, -0.5, -0.5)));
        barAcross.push_back(frame.across(bar.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    // As far out as a box may look for its place: the chart widens its axis for a box beyond the bounds.
    const qreal reach = 2 * (alongBounds.to - alongBounds.from) + 400;
    const auto marksOf = [&](bool upright) {
        std::vector<Mark> marks;
        for (const MarkPlace& p : places) {
            // Across the chart a box is as wide as its text; written up a bar, as wide as its text is high.
            const QSizeF size = upright ? p.size.transposed() : p.size;
            marks.push_back({frame.along(p.anchor), frame.across(p.anchor), outwardSign(p.outward), frame.upward ? size.height() : size.width(),
                             frame.upward ? size.width() : size.height()});
        }
        return marks;
    };
    // Across the bars where each box has a place of its own across the chart, else where they find
    // places stepped out; where upright bars stand too close for that, up the bars the same way, where
    // need be leaning beside their anchors in one row (a step out would take the height of a box written
    // up its bar); where even that leaves a mark no place, the boxes step further out as they must.
    for (const bool upright : frame.upward ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
        const std::vector<Mark> marks = marksOf(upright);
        layout.upright = upright;
        const std::vector<qreal> wishes = acrossWishes(marks, acrossBounds);
        if (const std::optional<std::vector<Span>> across = packAcross(marks, wishes, acrossBounds)) {
            layout.boxes = standAlong(frame, marks, *across, barAlong, barAcross);
            return layout;
        }
        if (const std::optional<std::vector<Span>> leaning = upright ? packAcross(marks, wishes, acrossBounds, true) : std::nullopt) {
            std::vector<QRectF> boxes = standAlong(frame, marks, *leaning, barAlong, barAcross);
            if (arrowsClear(frame, marks, boxes, barAlong, barAcross)) {
                layout.boxes = std::move(boxes);
                return layout;
            }
        }
        if (std::optional<std::vector<QRectF>> boxes = tryLayout(frame, marks, acrossBounds, reach, barAlong, barAcross, {true, true, false})) {
            layout.boxes = std::move(*boxes);
            return layout;
        }
    }
    const std::vector<Mark> marks = marksOf(layout.upright);
    for (const Rules& rules : {Rules{false, true, false}, Rules{false, false, true}}) {
        if (std::optional<std::vector<QRectF>> boxes = tryLayout(frame, marks, acrossBounds, reach, barAlong, barAcross, rules)) {
            layout.boxes = std::move(*boxes);
            return layout;
        }
    }
    return layout;   // not reached: without rules every box finds a place
}

QLineF markArrow(const QPointF& anchor, const QRectF& box)
{
    const QPointF from(std::clamp(anchor.x(), box.left(), box.right()), std::clamp(anchor.y(), box.top(), box.bottom()));
    return QLineF(from, anchor);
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

void ChartMark::place(const QPointF& anchor, const QRectF& box, bool upright)
{
    prepareGeometryChange();
    anchor_ = anchor;
    box_ = box;
    upright_ = upright;
}

QRectF ChartMark::boundingRect() const
{
    // The box and the arrow down to the anchor (a rectangle of no size would be left out of a union),
    // with the arrow's head and the antialiased edges.
    const QPointF low(std::min(box_.left(), anchor_.x()), std::min(box_.top(), anchor_.y()));
    const QPointF high(std::max(box_.right(), anchor_.x()), std::max(box_.bottom(), anchor_.y()));
    return QRectF(low, high).adjusted(-4, -4, 4, 4);
}

void ChartMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The arrow: from the box's side nearest the bar to the bar's end, with its head there.
    const QLineF arrow = markArrow(anchor_, box_);
    const QColor ink(0x40, 0x40, 0x40);
    painter->setPen(QPen(ink, 1));
    painter->drawLine(arrow);
    const QLineF line(anchor_, arrow.p1());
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
    if (upright_) {
        // Written up the bar: from the box's bottom to its top.
        painter->translate(box_.center());
        painter->rotate(-90);
        const QSizeF across = box_.size().transposed();
        painter->drawText(QRectF(QPointF(-across.width() / 2, -across.height() / 2), across), Qt::AlignCenter, text_);
    } else {
        painter->drawText(box_, Qt::AlignCenter, text_);
    }
    painter->restore();
}

} // namespace reports
