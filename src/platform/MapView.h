#pragma once
// A map inside a window: the tiles of the configured tile server (Web Mercator, 256-pixel tiles) with
// the server's attribution, markers drawn by us (a pin in the marker's colour, its title as the hint),
// moved by dragging, zoomed with the wheel, a double click or the "+" and "-" buttons, fitted to show
// every marker, and grabbed as a picture for printing. A tile that cannot be fetched leaves its square
// grey and the map says so; nothing waits for the network.

#include "platform/Geocoder.h"
#include "platform/MapSettings.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <vector>

class QToolButton;

namespace platform {

class MapTiles;

struct MapMarker {
    GeoPoint point;
    QColor colour;
    QString title;   // lines separated by "\n"
};

class MapView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 18;
    // The centre shown until the markers are known (Rome) and its zoom (the whole of Italy).
    static constexpr GeoPoint kDefaultCentre{41.89193, 12.51133};
    static constexpr int kDefaultZoom = 6;

    MapView(MapTiles& tiles, MapSettings settings, QWidget* parent = nullptr);

    void setView(GeoPoint centre, int zoom);
    GeoPoint centre() const;
    int zoom() const { return zoom_; }

    void addMarker(MapMarker marker);
    void clearMarkers();
    const std::vector<MapMarker>& markers() const { return markers_; }
    // Centres the markers and takes the closest zoom that shows them all (a lone marker at street level).
    void fitMarkers();
    // The marker under a point of the widget, or -1.
    int markerAt(QPoint pos) const;
    // Where a marker stands in the widget.
    QPointF markerPosition(int index) const;

    // The map as shown (tiles, markers, attribution), without the zoom buttons.
    QImage grabMap();

    int tilesShown() const { return int(tiles_.size()); }
    int tilesFailed() const { return int(failed_.size()); }
    int tilesPending() const { return int(pending_.size()); }

    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {240, 200}; }

signals:
    // A tile arrived or failed.
    void tileFinished(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF worldPixel(GeoPoint p, int zoom) const;
    QPointF toWidget(GeoPoint p) const;
    void zoomAt(int newZoom, QPointF anchor);
    void requestTile(int x, int y);
    QUrl tileUrl(int z, int x, int y) const;

    MapTiles& source_;
    MapSettings settings_;
    int zoom_ = kDefaultZoom;
    QPointF centrePx_;   // world pixels at zoom_
    std::vector<MapMarker> markers_;
    QHash<QString, QImage> tiles_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    bool dragging_ = false;
    QPoint lastPos_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
};

} // namespace platform
