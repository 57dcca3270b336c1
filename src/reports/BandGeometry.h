#pragma once
// Where the elements of a placed band stand: texts that wrap take the lines they need, the elements below
// them move down as much, and the band grows with them. One rule for the band as the report lays it out
// and for the same band when its page is made again for painting.

#include "reports/PageModel.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <algorithm>
#include <vector>

namespace reports {

struct BandGeometry {
    qreal height = 0;
    std::vector<qreal> shift;    // per element: how far it moves down
    std::vector<qreal> needed;   // per element: the height of a wrapped text, else 0
};

// The flags a text is drawn with: its alignment, and for a wrapped text how it breaks.
inline int textFlags(Qt::Alignment alignment, bool wordWrap, const QString& text, const QFont& font, qreal width)
{
    return int(alignment) | (wordWrap ? wrapFlag(text, font, width) : 0);
}

// `elements` holds objects with `rect`, `font`, `alignment` and `wordWrap`; `shown(i)` tells whether the
// element i prints, `text(i)` gives its text (asked only of shown elements that wrap).
template <typename Elements, typename Shown, typename Text>
BandGeometry bandGeometry(qreal bandHeight, const Elements& elements, Shown shown, Text text)
{
    constexpr qreal kSlack = 0.01;   // points: below this a text has not grown
    BandGeometry g;
    g.height = bandHeight;
    const size_t count = elements.size();
    g.shift.assign(count, 0);
    g.needed.assign(count, 0);
    bool grows = false;
    for (size_t i = 0; i < count; ++i) {
        const auto& e = elements[i];
        if (!e.wordWrap || !shown(i))
            continue;
        const QString t = text(i);
        g.needed[i] = std::max(e.rect.height(), textHeight(t, e.font, e.rect.width(), textFlags(e.alignment, true, t, e.font, e.rect.width())));
        grows = grows || g.needed[i] > e.rect.height() + kSlack;
        g.height = std::max(g.height, e.rect.top() + g.needed[i]);
    }
    if (!grows)
        return g;
    // Top to bottom: an element below a grown text moves by that text's growth and its own move.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return elements[a].rect.top() < elements[b].rect.top(); });
    qreal lowest = 0;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = order[k];
        const auto& target = elements[i];
        for (size_t j = 0; j < k; ++j) {
            const size_t above = order[j];
            const auto& e = elements[above];
            const qreal growth = g.needed[above] - e.rect.height();
            if (growth > kSlack && target.rect.top() >= e.rect.bottom() - kSlack)
                g.shift[i] = std::max(g.shift[i], g.shift[above] + growth);
        }
        if (!shown(i) || g.shift[i] <= 0)
            continue;
        lowest = std::max(lowest, g.shift[i]);
        g.height = std::max(g.height, target.rect.top() + g.shift[i] + (g.needed[i] > 0 ? g.needed[i] : target.rect.height()));
    }
    g.height = std::max(g.height, bandHeight + lowest);
    return g;
}

} // namespace reports
