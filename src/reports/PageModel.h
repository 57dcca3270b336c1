#pragma once
// A computed report: pages of placed items in points, ready to paint. Painting only draws what the
// model holds, so tests check the model (texts, pages) and the painted PDF separately.

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <vector>

class QPainter;

namespace reports {

struct PageItem {
    enum class Kind { Text, Picture, Line, Box };

    Kind kind = Kind::Text;
    QRectF rect;                  // on the page, points from its top-left corner
    QString text;                 // Text
    QFont font;
    QColor color = Qt::black;
    QColor fill;
    int flags = 0;                // Qt::Alignment | Qt::TextWordWrap
    QString picturePath;
    qreal lineWidth = 0.5;
};

struct Page {
    std::vector<PageItem> items;
    // Every text of the page, top to bottom and left to right, one per line (for tests and checks).
    QStringList texts() const;
};

struct PageModel {
    QSizeF size;                  // points: 595 x 842 (A4 portrait) or 842 x 595 (landscape)
    std::vector<Page> pages;
};

// The painter's device may have any resolution: painting scales points to it and sizes the fonts so
// that a point stays a point.
void paintPage(QPainter& painter, const Page& page);

// The height, in points, that a text needs at a width (for word-wrapped elements).
qreal textHeight(const QString& text, const QFont& font, qreal width, int flags);
// How a wrapped text breaks: between words, or anywhere when one of its words (an e-mail address, a
// path) is wider than the width by itself, so that nothing is cut.
int wrapFlag(const QString& text, const QFont& font, qreal width);

// Applies the device scale to a painter drawing in points, and the matching font correction.
class PointScale {
public:
    explicit PointScale(QPainter& painter);
    ~PointScale();
    PointScale(const PointScale&) = delete;
    PointScale& operator=(const PointScale&) = delete;
    QFont font(const QFont& pointFont) const;
private:
    QPainter& painter_;
    qreal dpi_;
};

} // namespace reports
