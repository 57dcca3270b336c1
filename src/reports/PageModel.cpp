/*
 * Paints computed report pages and measures texts, all in points. pointDevice is a 72 dpi image,
 * so one pixel there is one point. wrapFlag and textHeight measure against it and keep their
 * results in a per-thread cache. PointScale scales a painter from points to its device and
 * corrects font sizes to match, and paintPage uses it to draw each PageItem by its kind.
 * Page::texts lists the texts of a page in reading order.
 */
#include "reports/PageModel.h"
#include "reports/PrepareObserver.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <algorithm>

namespace reports {

const QImage& pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 72 dots per inch expressed per metre: 72 / 0.0254 ≈ 2834.6, rounded to 2835.
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

namespace {

QImage readPicture(const QString& path)
{
    // The format its suffix names first; probing every image format only when that fails.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    // With auto-detection off, the reader uses only the format its suffix names; the probing
    // reader below is the fallback when that fails.
    reader.setAutoDetectImageFormat(false);
    // Applies the orientation stored in the image file, so a rotated photo prints upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        QImageReader probing(path);
        probing.setAutoTransform(true);
        image = probing.read();
    }
    return image;
}

void drawPicture(QPainter& painter, const PageItem& item)
{
    if (!QFileInfo(item.picturePath).isFile())
        return;   // a missing picture prints nothing
    const QImage image = readPicture(item.picturePath);
    if (image.isNull())
        return;   // nor does an unreadable one
    QSizeF size = image.size();
    // The picture is fitted inside the rect keeping its proportions and drawn from its top-left
    // corner: a 200 x 100 picture in a 50 x 50 rect prints 50 x 25 along the top.
    size.scale(item.rect.size(), Qt::KeepAspectRatio);
    const QRectF target(item.rect.topLeft(), size);
    painter.drawImage(target, image);
}

} // namespace

QStringList Page::texts() const
{
    std::vector<const PageItem*> sorted;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            sorted.push_back(&item);
    }
    // The sort is stable, so texts at the same top-left keep their order in items.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageItem* a, const PageItem* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PageItem* item : sorted)
        result << item->text;
    return result;
}

namespace {

// A long list measures the same names over and over: the measures of the texts seen lately are kept.
struct MeasureKey {
    QString text;
    QFont font;
    qreal width;
    int flags;
    bool operator==(const MeasureKey& other) const
    {
        // The cheap fields are compared first and the font last.
        return width == other.width && flags == other.flags && text == other.text && font == other.font;
    }
};

// Without the font: a report measures its texts in a few fonts, and hashing a font costs as much as the
// rest together (equal keys still compare their fonts).
size_t qHash(const MeasureKey& key, size_t seed = 0)
{
    // Keys that differ only in their font share a hash, and operator== still tells them apart.
    return qHashMulti(seed, key.text, key.width, key.flags);
}

template <typename Value> class MeasureCache {
public:
    template <typename Measure> Value get(const QString& text, const QFont& font, qreal width, int flags, Measure measure)
    {
        MeasureKey key{text, font, width, flags};
        if (const auto it = values_.constFind(key); it != values_.cend())
            return *it;
        // A full cache is emptied as a whole, which keeps it below 20000 entries without tracking
        // ages.
        if (values_.size() >= kLimit)
            values_.clear();
        const Value value = measure();
        values_.insert(std::move(key), value);
        return value;
    }

private:
    static constexpr qsizetype kLimit = 20000;
    QHash<MeasureKey, Value> values_;
};

} // namespace

int wrapFlag(const QString& text, const QFont& font, qreal width)
{
    // One cache per thread, so the caches need no locking.
    thread_local MeasureCache<int> cache;
    // The flags are always 0 in this key, since the result here does not depend on them.
    return cache.get(text, font, width, 0, [&] {
        const QFontMetricsF metrics(font, &pointDevice());
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
            // A single word wider than the width is enough to switch the whole text to breaking
            // anywhere.
            if (metrics.horizontalAdvance(word) > width)
                return int(Qt::TextWrapAnywhere);
        }
        return int(Qt::TextWordWrap);
    });
}

qreal textHeight(const QString& text, const QFont& font, qreal width, int flags)
{
    thread_local MeasureCache<qreal> cache;
    return cache.get(text, font, width, flags, [&] {
        const QFontMetricsF metrics(font, &pointDevice());
        // The measuring rect is 1e6 high, so only the width limits the text, and the height it
        // returns is what the text needs.
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
    });
}

PointScale::PointScale(QPainter& painter)
    : painter_(painter), dpi_(painter.device() ? painter.device()->logicalDpiY() : 72)
{
    painter_.save();
    // Maps points to device pixels: on a 300 dpi device the scale is 300 / 72 ≈ 4.17, so the
    // 595-point A4 width spans about 2479 pixels.
    painter_.scale(painter.device()->logicalDpiX() / 72.0, dpi_ / 72.0);
}

PointScale::~PointScale()
{
    painter_.restore();
}

QFont PointScale::font(const QFont& pointFont) const
{
    QFont font = pointFont;
    // A font sized in points already grows with the device dpi, and the painter's scale would
    // enlarge it a second time. At 300 dpi a 10 pt font is set to 2.4 pt, which the 4.17 scale
    // brings back to 10 pt on paper.
    font.setPointSizeF(pointFont.pointSizeF() * 72.0 / dpi_);
    return font;
}

void paintPage(QPainter& painter, const Page& page)
{
    // The scale lasts for the whole loop, and its destructor restores the painter afterwards.
    const PointScale scale(painter);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setFont(scale.font(item.font));
            painter.setPen(item.color);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        case PageItem::Kind::Picture:
            drawPicture(painter, item);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(item.color, item.lineWidth));
            // A line runs from the rect's top-left to its bottom-right, so a horizontal line has a
            // rect of zero height.
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Box:
            // A line width of 0 or less draws the box with no border, only its fill.
            painter.setPen(item.lineWidth > 0 ? QPen(item.color, item.lineWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
}

} // namespace reports
