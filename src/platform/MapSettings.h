#pragma once
// Where the maps come from: the tile server whose pictures make the map, the words that credit it, the
// address-search service (a Nominatim-style endpoint with an optional key) and the name the program
// gives itself to both. They are settings of the file "Mappe.ini" in the data folder (section [Mappe]);
// a missing file or key gives the defaults, a public OpenStreetMap-style server.

#include <QtCore/QString>

namespace core {
class AppPaths;
}

namespace platform {

struct MapSettings {
    // {z}, {x} and {y} stand for the zoom level and the tile's column and row.
    QString tileUrl = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    QString attribution = QStringLiteral("© OpenStreetMap contributors");
    QString geocoderUrl = QStringLiteral("https://nominatim.openstreetmap.org/search");
    QString geocoderKey;   // sent as "key" when set; never shown nor logged
    QString userAgent = QStringLiteral("Corvalto/1.0 (+https://www.corvalto.it)");

    static MapSettings load(const core::AppPaths& paths);
    static QString fileName() { return QStringLiteral("Mappe.ini"); }
    static QString section() { return QStringLiteral("Mappe"); }
};

} // namespace platform
