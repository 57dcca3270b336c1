#pragma once
// How a band prints as its handlers left it, without its texts: the height of the band and, for each
// element, whether it shows, where it stands, its font and colours, and for a field of the report's own
// data the field and its format (its text is written from the row when the page is made). A long list
// prints the same few looks over and over (a detail band whose handler only colours a value red), so each
// look is kept once and every placed band points at its look.

#include "reports/ReportLayout.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace db {
class Dataset;
}

namespace reports {

struct ElementLook {
    ElementKind kind = ElementKind::Label;
    bool shown = true;
    bool wordWrap = false;
    Qt::Alignment alignment;
    QRectF rect;
    QFont font;
    QColor color;
    QColor fill;
    qreal lineWidth = 0.5;
    // A field of the report's data: `field` is its index there, and its text is written with `format`
    // from the row the band was placed on. -1 for every other element.
    int field = -1;
    QString fieldName;
    const db::Dataset* dataset = nullptr;
    ValueFormat format;

    // A text (Label, Field, Computed, Sum, PageNumber: its pattern) or a picture's path goes with each
    // placed band; lines and boxes have none.
    bool carriesText() const { return kind != ElementKind::Line && kind != ElementKind::Box; }
    bool fromRow() const { return field >= 0; }
};

struct BandLook {
    qreal height = 0;
    std::vector<ElementLook> elements;
};

class BandLooks {
public:
    // The look of `band` as it stands, `shown` telling which of its elements print; its fields of `rows`
    // (the report's data, open and not empty; or nullptr) print from the row. One kept before when the band
    // looks the same as then.
    const BandLook& of(const Band& band, const std::function<bool(const Element&)>& shown, const db::Dataset* rows);
    void clear();

private:
    static constexpr size_t kRecent = 8;   // looks of one band compared before a new one is kept
    std::deque<BandLook> looks_;
    std::unordered_map<const Band*, std::vector<const BandLook*>> recent_;   // of each band, the latest first
};

} // namespace reports
