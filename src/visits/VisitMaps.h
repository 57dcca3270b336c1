#pragma once
// What the visit maps place: one place per client row of the visit check screen (route or situation),
// with the address to look up, the marker's title and colour; where each address lies, looked up once
// and kept in the database; and the run that locates a list of places one after the other, with
// progress, cancellable, never waiting for the network.

#include "platform/Geocoder.h"
#include "platform/MapSettings.h"
#include "visits/VisitPlanning.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Dataset;
}

namespace visits {

struct MapPlace {
    qint64 idCliente = 0;
    QString name;
    QString address;   // geocodeAddress of the row
    QString title;     // name, address (and the situation's status), one per line
    MarkerColour colour = MarkerColour::None;
};

// The route map: every row of the due-client list, titled with name and address.
std::vector<MapPlace> routeMapPlaces(const db::Dataset& rows);
// The situation map: every row of the situation, coloured by its days overdue (ggPassati) against the
// three settings P_Num08..P_Num10, titled with name, address and overdueStatus.
std::vector<MapPlace> situationMapPlaces(const db::Dataset& rows, double p08, double p09, double p10);

// The addresses already looked up (table CoordinateIndirizzi). A place found is kept for good; an
// address the service did not know is asked again once its answer is older than kNotFoundKeptDays
// (the service learns new streets and numbers).
class GeocodeCache {
public:
    static constexpr int kNotFoundKeptDays = 30;

    explicit GeocodeCache(db::Database& db) : db_(db) {}
    // Found or NotFound as stored; nothing when the address was never looked up, or when it was not
    // found more than kNotFoundKeptDays before `today` (or on a day not recorded).
    std::optional<platform::GeocodeResult> find(const QString& address, const QDate& today) const;
    // Keeps a Found or NotFound answer (a Failed one is not kept, so that it is asked again).
    void store(const QString& address, const platform::GeocodeResult& result, const QDate& today);

private:
    db::Database& db_;
};

// Locates places one after the other: from the cache when the address is known, else from the geocoder
// (which paces its requests), keeping each answer. A place that cannot be located is reported with the
// reason a user reads; after a failed request (no network, service down) the remaining addresses are not
// asked. Without a connection only the cache is read.
class MapLocator : public QObject {
    Q_OBJECT
public:
    MapLocator(db::Database& db, platform::Geocoder* geocoder, platform::MapSettings settings, QDate today, bool online,
               QObject* parent = nullptr);
    ~MapLocator() override;

    void start(std::vector<MapPlace> places);
    // Stops asking; the places not yet located are reported as interrupted.
    void cancel();
    bool running() const { return running_; }
    const std::vector<MapPlace>& places() const { return places_; }
    // How many addresses went to the geocoder in this run.
    int asked() const { return asked_; }
    // What went wrong with the last failed request, for error.log; "" when none failed.
    QString lastError() const { return lastError_; }

    static QString reasonNotFound() { return QStringLiteral("indirizzo non trovato"); }
    static QString reasonNoService() { return QStringLiteral("servizio di ricerca indirizzi non raggiungibile"); }
    static QString reasonOffline() { return QStringLiteral("connessione a Internet assente"); }
    static QString reasonInterrupted() { return QStringLiteral("ricerca interrotta"); }
    static QString reasonNoAddress() { return QStringLiteral("indirizzo mancante"); }

signals:
    void placed(int index, platform::GeoPoint point);
    void unlocated(int index, const QString& reason);
    void progress(int done, int total);
    void finished(bool cancelled);

private:
    void step();
    void answered(const platform::GeocodeResult& result);
    void finish(bool cancelled);

    GeocodeCache cache_;
    platform::Geocoder* geocoder_;
    platform::MapSettings settings_;
    QDate today_;
    bool online_;
    std::vector<MapPlace> places_;
    int next_ = 0;
    int asked_ = 0;
    bool running_ = false;
    bool serviceDown_ = false;
    QString lastError_;
};

} // namespace visits
