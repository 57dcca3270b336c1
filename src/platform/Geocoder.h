#pragma once
// Finding where an address lies: an interface, the HTTP implementation over a Nominatim-style service,
// and (tests/common) a fake with scripted coordinates. Answers come later on the calling thread, one
// request at a time and at most one a second, as the public services ask.

#include "platform/MapSettings.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <deque>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

struct GeocodeResult {
    enum class Status {
        Found,      // the service placed the address
        NotFound,   // the service answered and knows no such address
        Failed,     // no answer: no network, the service refused or answered nonsense
    };
    Status status = Status::Failed;
    GeoPoint point;
    QString error;   // Failed: what went wrong, for error.log (never shown to the user)
};

using GeocodeDone = std::function<void(const GeocodeResult&)>;

class Geocoder {
public:
    virtual ~Geocoder() = default;
    // Asks for `address` with the service of `settings`; `done` runs later, unless `context` is gone or
    // cancel(context) came first.
    virtual void geocode(const MapSettings& settings, const QString& address, QObject* context, GeocodeDone done) = 0;
    // Drops every request of `context` not answered yet.
    virtual void cancel(QObject* context) = 0;
};

// The request for `address`: endpoint?q=<address>&format=jsonv2&limit=1&accept-language=it[&key=<key>].
QUrl geocodeUrl(const MapSettings& settings, const QString& address);
// Reads the service's answer: the first result's "lat" and "lon"; an empty list is NotFound.
GeocodeResult parseGeocodeReply(const QByteArray& json);

class HttpGeocoder final : public QObject, public Geocoder {
    Q_OBJECT
public:
    // `intervalMs`: the least time between the start of two requests.
    explicit HttpGeocoder(int intervalMs = 1000, QObject* parent = nullptr);
    ~HttpGeocoder() override;

    void geocode(const MapSettings& settings, const QString& address, QObject* context, GeocodeDone done) override;
    void cancel(QObject* context) override;

private:
    struct Request {
        MapSettings settings;
        QString address;
        QPointer<QObject> context;
        GeocodeDone done;
    };
    void startNext();
    void finished(QNetworkReply* reply);

    int intervalMs_;
    QNetworkAccessManager* network_;
    QTimer wait_;
    QElapsedTimer lastStart_;
    std::deque<Request> queue_;
    QPointer<QNetworkReply> inFlight_;
    Request current_;
};

} // namespace platform
