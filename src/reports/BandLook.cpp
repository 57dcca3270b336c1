/*
 * Shares band looks between placed bands. BandLooks::of compares the band as it now stands with
 * that band's recent looks, at most kRecent of them. It returns a match and moves it to the front;
 * otherwise it builds a look with lookOf, stores it in `looks_` and records it first. clear drops
 * every look, so references returned before it must no longer be used.
 */
#include "reports/BandLook.h"

#include "db/Dataset.h"

#include <algorithm>

namespace reports {

namespace {

// Exactly the same place: a look is never taken for a band that stands a fraction of a point apart.
bool samePlace(const QRectF& a, const QRectF& b)
{
    // The comparison is exact, with no tolerance for floating-point differences.
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool looksLike(const BandLook& look, const Band& band, const std::function<bool(const Element&)>& shown)
{
    // Height and element count must match before elements are compared index by index.
    if (look.height != band.height || look.elements.size() != band.elements.size())
        return false;
    for (size_t i = 0; i < look.elements.size(); ++i) {
        const ElementLook& l = look.elements[i];
        const Element& e = band.elements[i];
        if (l.kind != e.kind || l.shown != shown(e) || l.wordWrap != e.wordWrap || l.alignment != e.alignment || !samePlace(l.rect, e.rect)
            || l.lineWidth != e.lineWidth || l.color != e.color || l.fill != e.fill || l.font != e.font)
            return false;
        // Dataset, field name and format matter only for fields. The field index `field` is not
        // compared, because it is set once in lookOf.
        if (e.kind == ElementKind::Field && (l.dataset != e.dataset || l.fieldName != e.field || l.format != e.format))
            return false;
    }
    return true;
}

BandLook lookOf(const Band& band, const std::function<bool(const Element&)>& shown, const db::Dataset* rows)
{
    BandLook look;
    look.height = band.height;
    look.elements.reserve(band.elements.size());
    for (const Element& e : band.elements) {
        ElementLook l;
        l.kind = e.kind;
        l.shown = shown(e);
        l.wordWrap = e.wordWrap;
        l.alignment = e.alignment;
        l.rect = e.rect;
        l.font = e.font;
        l.color = e.color;
        l.fill = e.fill;
        l.lineWidth = e.lineWidth;
        if (e.kind == ElementKind::Field) {
            l.fieldName = e.field;
            l.dataset = e.dataset;
            l.format = e.format;
            // Another dataset has moved on when the page is painted: its texts go with the band as they
            // print now.
            if (rows && (!e.dataset || e.dataset == rows))
                l.field = rows->fieldIndex(e.field);
        }
        look.elements.push_back(std::move(l));
    }
    return look;
}

} // namespace

const BandLook& BandLooks::of(const Band& band, const std::function<bool(const Element&)>& shown, const db::Dataset* rows)
{
    // operator[] gives a band seen for the first time an empty list.
    std::vector<const BandLook*>& recent = recent_[&band];
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (looksLike(**it, band, shown)) {
            // The rotation moves the match to the front and keeps the others in order: [A,B,C]
            // with C matching becomes [C,A,B].
            std::rotate(recent.begin(), it, it + 1);   // the latest first
            return *recent.front();
        }
    }
    // push_back on a deque keeps references to earlier elements valid, so the pointers in
    // `recent_` and the looks returned before stay usable.
    looks_.push_back(lookOf(band, shown, rows));
    // A look dropped from `recent` stays in `looks_`; bands already placed on it still point to
    // it, but it is no longer compared.
    if (recent.size() == kRecent)
        recent.pop_back();
    recent.insert(recent.begin(), &looks_.back());
    return looks_.back();
}

void BandLooks::clear()
{
    looks_.clear();
    recent_.clear();
}

} // namespace reports
