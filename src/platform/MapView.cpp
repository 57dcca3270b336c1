/*
 * Draws a slippy map: centrePx_ holds the view centre in world pixels at the current zoom, and
 * every conversion between geographic points, widget points and tile indices goes through
 * worldPixel and that centre. paintEvent works out which tiles cover the widget, draws those
 * already held and passes the rest to requestTile. Each answer lands in tiles_ or failed_ and
 * schedules another repaint. Markers are drawn over the tiles as pins standing on their points,
 * and the same pin shape is used for hit testing. Dragging, the wheel, double clicks and the
 * buttons only move centrePx_ or change the zoom.
 */
#include "platform/MapView.h"

#include "platform/MapTiles.h"

#include <QtCore/QtMath>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kTile = 256;
constexpr int kMaxKeptTiles = 300;
// Latitudes are clamped to this so the Mercator y stays finite and the world stays square.
constexpr double kMaxLatitude = 85.05112878;

QString tileKey(int z, int x, int y)
{
    return QString::number(z) + QLatin1Char('/') + QString::number(x) + QLatin1Char('/') + QString::number(y);
}

// Width and height of the whole world in pixels at `zoom`: zoom 2 gives 256 × 4 = 1024.
double worldSize(int zoom)
{
    return kTile * std::ldexp(1.0, zoom);
}

// The pin of a marker standing on `tip`.
QPainterPath pinPath(QPointF tip)
{
    // The tip is the bottom point. The head is a circle of radius 9 centred 22 pixels above it,
    // traced clockwise from its lower left over the top to its lower right, then closed back down
    // to the tip.
    QPainterPath path;
    const QPointF head(tip.x(), tip.y() - 22);
    path.moveTo(tip);
    path.lineTo(head.x() - 7, head.y() + 5);
    path.arcTo(QRectF(head.x() - 9, head.y() - 9, 18, 18), 215, -250);
    path.closeSubpath();
    return path;
}

} // namespace

MapView::MapView(MapTiles& tiles, MapSettings settings, QWidget* parent)
    : QWidget(parent), source_(tiles), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("Map"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto button = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(false);
        return b;
    };
    zoomIn_ = button("btn_ZoomPiu", QStringLiteral("+"), QStringLiteral("Ingrandisci"));
    zoomOut_ = button("btn_ZoomMeno", QStringLiteral("−"), QStringLiteral("Riduci"));
    zoomIn_->move(8, 8);
    zoomOut_->move(8, 8 + zoomIn_->sizeHint().height() + 4);
    connect(zoomIn_, &QToolButton::clicked, this, [this] { zoomAt(zoom_ + 1, QPointF(width() / 2.0, height() / 2.0)); });
    connect(zoomOut_, &QToolButton::clicked, this, [this] { zoomAt(zoom_ - 1, QPointF(width() / 2.0, height() / 2.0)); });
    setView(kDefaultCentre, kDefaultZoom);
}

QPointF MapView::worldPixel(GeoPoint p, int zoom) const
{
    // Longitude maps linearly to x, and y uses the Mercator formula, with the equator at half the
    // world size. Example at zoom 0: lat 0, lon 0 gives (128, 128), the middle of the single tile.
    const double lat = std::clamp(p.lat, -kMaxLatitude, kMaxLatitude);
    const double size = worldSize(zoom);
    const double x = (p.lon + 180.0) / 360.0 * size;
    const double s = std::sin(qDegreesToRadians(lat));
    const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * size;
    return {x, y};
}

void MapView::setView(GeoPoint centre, int zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    centrePx_ = worldPixel(centre, zoom_);
    update();
}

GeoPoint MapView::centre() const
{
    const double size = worldSize(zoom_);
    const double lon = centrePx_.x() / size * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * centrePx_.y() / size;
    const double lat = qRadiansToDegrees(std::atan(std::sinh(n)));
    return {lat, lon};
}

QPointF MapView::toWidget(GeoPoint p) const
{
    return worldPixel(p, zoom_) - centrePx_ + QPointF(width() / 2.0, height() / 2.0);
}

void MapView::addMarker(MapMarker marker)
{
    markers_.push_back(std::move(marker));
    update();
}

void MapView::clearMarkers()
{
    markers_.clear();
    update();
}

void MapView::fitMarkers()
{
    if (markers_.empty())
        return;
    double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
    for (const MapMarker& m : markers_) {
        minLat = std::min(minLat, m.point.lat);
        maxLat = std::max(maxLat, m.point.lat);
        minLon = std::min(minLon, m.point.lon);
        maxLon = std::max(maxLon, m.point.lon);
    }
    // Room for the pins above their points and for the buttons.
    const double w = std::max(width() - 80, 100);
    const double h = std::max(height() - 80, 100);
    // Tries zooms from 15 downwards and keeps the first at which the box from the north-west
    // corner to the south-east corner fits the free area. A lone marker has a zero-size box and so
    // shows at 15. If nothing fits, the loop stops at kMinZoom.
    int zoom = 15;
    for (; zoom > kMinZoom; --zoom) {
        const QPointF a = worldPixel({maxLat, minLon}, zoom);
        const QPointF b = worldPixel({minLat, maxLon}, zoom);
        if (b.x() - a.x() <= w && b.y() - a.y() <= h)
            break;
    }
    zoom_ = zoom;
    const QPointF a = worldPixel({maxLat, minLon}, zoom_);
    const QPointF b = worldPixel({minLat, maxLon}, zoom_);
    centrePx_ = (a + b) / 2.0 - QPointF(0, 11);   // half a pin higher, so that the pins stand whole
    update();
}

int MapView::markerAt(QPoint pos) const
{
    // Walks backwards because later pins are painted over earlier ones, so the topmost pin under
    // the point wins; the whole pin counts, not just its tip.
    for (int i = int(markers_.size()) - 1; i >= 0; --i) {
        if (pinPath(markerPosition(i)).contains(QPointF(pos)))
            return i;
    }
    return -1;
}

QPointF MapView::markerPosition(int index) const
{
    return toWidget(markers_.at(std::size_t(index)).point);
}

QUrl MapView::tileUrl(int z, int x, int y) const
{
    QString url = settings_.tileUrl;
    url.replace(QStringLiteral("{z}"), QString::number(z));
    url.replace(QStringLiteral("{x}"), QString::number(x));
    url.replace(QStringLiteral("{y}"), QString::number(y));
    return QUrl(url);
}

void MapView::requestTile(int x, int y)
{
    // The key keeps the zoom at request time, so an answer arriving after a zoom change fills a
    // tile of the old zoom.
    const int z = zoom_;
    const QString key = tileKey(z, x, y);
    // Each tile is asked for only once. Nothing in MapView removes a key from failed_, so a failed
    // tile stays grey.
    if (tiles_.contains(key) || pending_.contains(key) || failed_.contains(key))
        return;
    pending_.insert(key);
    source_.fetch(tileUrl(z, x, y), settings_.userAgent, this, [this, key](const QImage& tile) {
        pending_.remove(key);
        if (tile.isNull()) {
            failed_.insert(key);
        } else {
            // Reaching the limit drops every held tile at once, and visible tiles are asked for
            // again on the next paint.
            if (tiles_.size() >= kMaxKeptTiles)
                tiles_.clear();
            tiles_.insert(key, tile);
        }
        update();
        emit tileFinished(!tile.isNull());
    });
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xdd, 0xdd, 0xdd));
    const int count = 1 << zoom_;
    const QPointF topLeft = centrePx_ - QPointF(width() / 2.0, height() / 2.0);
    const int x0 = int(std::floor(topLeft.x() / kTile));
    // Rows are clamped to the world, leaving grey above and below it. Columns are not clamped, so
    // the world repeats sideways.
    const int y0 = std::max(0, int(std::floor(topLeft.y() / kTile)));
    const int x1 = int(std::floor((topLeft.x() + width()) / kTile));
    const int y1 = std::min(count - 1, int(std::floor((topLeft.y() + height()) / kTile)));
    bool anyFailed = false;
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // Wraps the column into 0..count-1: with count 4, column -1 becomes 3 and column 5
            // becomes 1.
            const int wrapped = ((tx % count) + count) % count;
            const QString key = tileKey(zoom_, wrapped, ty);
            const QPointF at = QPointF(tx * kTile, ty * kTile) - topLeft;
            if (const auto it = tiles_.constFind(key); it != tiles_.constEnd()) {
                p.drawImage(at, *it);
            } else {
                anyFailed = anyFailed || failed_.contains(key);
                requestTile(wrapped, ty);
            }
        }
    }

    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(markers_.size()); ++i) {
        const MapMarker& m = markers_[std::size_t(i)];
        const QPointF tip = markerPosition(i);
        const QColor fill = m.colour.isValid() ? m.colour : QColor(0x29, 0x62, 0xc4);
        // Very dark fills get a white outline and centre dot so the pin stays visible; other fills
        // get a darker shade of their own colour.
        p.setPen(QPen(fill.lightness() < 60 ? QColor(Qt::white) : fill.darker(170), 1.2));
        p.setBrush(fill);
        p.drawPath(pinPath(tip));
        p.setPen(Qt::NoPen);
        p.setBrush(fill.lightness() < 60 ? QColor(Qt::white) : fill.darker(200));
        p.drawEllipse(QPointF(tip.x(), tip.y() - 22), 3, 3);
    }

    // The tile server's attribution, as its terms ask, and a word when tiles did not arrive.
    QFont small = font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    p.setFont(small);
    const QFontMetrics fm(small);
    const auto note = [&](const QString& text, bool bottom) {
        const QRect box = fm.boundingRect(text).adjusted(-4, -2, 4, 2);
        const QPoint at = bottom ? QPoint(width() - box.width() - 2, height() - box.height() - 2)
                                 : QPoint((width() - box.width()) / 2, 8);
        const QRect r(at, box.size());
        p.fillRect(r, QColor(255, 255, 255, 210));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, text);
    };
    note(settings_.attribution, true);
    if (anyFailed)
        note(QStringLiteral("Immagini della mappa non disponibili: controllare la connessione a Internet."), false);
}

QImage MapView::grabMap()
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // These render flags paint the background but not the child widgets, which is what leaves the
    // zoom buttons out.
    render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

void MapView::zoomAt(int newZoom, QPointF anchor)
{
    newZoom = std::clamp(newZoom, kMinZoom, kMaxZoom);
    if (newZoom == zoom_)
        return;
    // Keeps the world point under `anchor` in place: that point is scaled by 2^(new−old) and the
    // anchor's offset is subtracted again. Example: zoom 6 to 7, centre x 1000, anchor 50 right of
    // the middle: 1050 becomes 2100, and the new centre x is 2050.
    const QPointF offset = anchor - QPointF(width() / 2.0, height() / 2.0);
    const QPointF world = centrePx_ + offset;
    const double factor = std::ldexp(1.0, newZoom - zoom_);
    zoom_ = newZoom;
    centrePx_ = world * factor - offset;
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        lastPos_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint pos = event->position().toPoint();
    // The centre moves against the mouse so the map follows the cursor. Nothing clamps it, so the
    // view can leave the world vertically.
    centrePx_ -= QPointF(pos - lastPos_);
    lastPos_ = pos;
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
    unsetCursor();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    zoomAt(zoom_ + (event->button() == Qt::RightButton ? -1 : 1), event->position());
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // One standard wheel notch is 120. Smaller deltas truncate to 0 and are ignored, not added up.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomAt(zoom_ + steps, event->position());
}

bool MapView::event(QEvent* event)
{
    // The pin under the cursor supplies the tooltip. The event is reported as handled in both
    // cases, so the base class adds no tooltip of its own.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = markerAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), markers_[std::size_t(index)].title, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace platform
