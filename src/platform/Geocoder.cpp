/*
 * Turns an address into map coordinates through a JSON search service, one request at a time.
 * geocodeUrl builds the query, and parseGeocodeReply reads the first place of the reply array.
 * HttpGeocoder keeps a queue of requests and at most one reply in flight (inFlight_, with its
 * request in current_). Starts are spaced by at least intervalMs_, measured by lastStart_ and
 * waited out with the single-shot wait_ timer. Each finished reply calls its request's callback
 * and then startNext, so the queue drains itself; cancel drops a context's queued requests and
 * silences its running one.
 */
#include "platform/Geocoder.h"

#include "platform/ShellOpener.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace platform {

// Asks for a single best match in jsonv2 form, with names in Italian.
QUrl geocodeUrl(const MapSettings& settings, const QString& address)
{
    std::vector<std::pair<QString, QString>> query{{QStringLiteral("q"), address},
                                                   {QStringLiteral("format"), QStringLiteral("jsonv2")},
                                                   {QStringLiteral("limit"), QStringLiteral("1")},
                                                   {QStringLiteral("accept-language"), QStringLiteral("it")}};
    // An empty key leaves the parameter out entirely rather than sending an empty one.
    if (!settings.geocoderKey.isEmpty())
        query.emplace_back(QStringLiteral("key"), settings.geocoderKey);
    return ShellOpener::webUrl(settings.geocoderUrl, query);
}

// A result with neither Found nor an error means the reply was unreadable; NotFound means a valid
// empty array.
GeocodeResult parseGeocodeReply(const QByteArray& json)
{
    GeocodeResult result;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An object or a number at the top level counts as unreadable, just as broken JSON does.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        result.error = QStringLiteral("geocoder: unreadable answer");
        return result;
    }
    const QJsonArray places = doc.array();
    if (places.isEmpty()) {
        result.status = GeocodeResult::Status::NotFound;
        return result;
    }
    const QJsonObject first = places.first().toObject();
    // The service writes coordinates as texts; some of its kind write numbers.
    const auto number = [&first](const char* key, bool& ok) {
        const QJsonValue v = first.value(QString::fromUtf8(key));
        if (v.isDouble()) {
            ok = true;
            return v.toDouble();
        }
        return v.toString().toDouble(&ok);
    };
    bool latOk = false;
    bool lonOk = false;
    const double lat = number("lat", latOk);
    const double lon = number("lon", lonOk);
    // Both coordinates must parse and lie in range: a lat of 91 or a lon of -181 is treated as an
    // error, not as a place.
    if (!latOk || !lonOk || lat < -90 || lat > 90 || lon < -180 || lon > 180) {
        result.error = QStringLiteral("geocoder: invalid coordinates in the answer");
        return result;
    }
    result.status = GeocodeResult::Status::Found;
    result.point = {lat, lon};
    return result;
}

// The network manager is a child of this object, so it goes when the geocoder goes.
HttpGeocoder::HttpGeocoder(int intervalMs, QObject* parent)
    : QObject(parent), intervalMs_(intervalMs), network_(new QNetworkAccessManager(this))
{
    wait_.setSingleShot(true);
    connect(&wait_, &QTimer::timeout, this, &HttpGeocoder::startNext);
}

HttpGeocoder::~HttpGeocoder()
{
    // The reply is disconnected before abort so its finished signal cannot reach a geocoder being
    // destroyed.
    if (inFlight_) {
        inFlight_->disconnect(this);
        inFlight_->abort();
    }
}

void HttpGeocoder::geocode(const MapSettings& settings, const QString& address, QObject* context, GeocodeDone done)
{
    queue_.push_back({settings, address, context, std::move(done)});
    startNext();
}

void HttpGeocoder::cancel(QObject* context)
{
    // Besides the given context's requests, this also drops any queued entry whose context is
    // null.
    std::erase_if(queue_, [context](const Request& r) { return r.context == context || !r.context; });
    if (inFlight_ && current_.context == context) {
        // Clearing done keeps the aborted reply's finished handler from calling back the cancelled
        // context.
        current_.done = nullptr;
        inFlight_->abort();
    }
}

void HttpGeocoder::startNext()
{
    // Only one request runs at a time, and an armed wait_ timer means startNext is already
    // scheduled.
    if (inFlight_ || queue_.empty() || wait_.isActive())
        return;
    if (lastStart_.isValid()) {
        // With intervalMs_ 1000 and 400 ms gone since the last start, the timer waits 600 ms and
        // then calls startNext again.
        const qint64 left = intervalMs_ - lastStart_.elapsed();
        if (left > 0) {
            wait_.start(int(left));
            return;
        }
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // A request with no context has nobody to answer, so it is skipped without spending the
    // interval.
    if (!current_.context) {
        startNext();
        return;
    }
    QNetworkRequest request(geocodeUrl(current_.settings, current_.address));
    request.setHeader(QNetworkRequest::UserAgentHeader, current_.settings.userAgent);
    request.setTransferTimeout(15000);
    // The interval counts from each start, not from each reply.
    lastStart_.start();
    QNetworkReply* reply = network_->get(request);
    inFlight_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void HttpGeocoder::finished(QNetworkReply* reply)
{
    // deleteLater, not delete: the reply is still emitting the signal that brought us here.
    reply->deleteLater();
    inFlight_ = nullptr;
    GeocodeResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The error names the code and the status only: the reply's own text repeats the address, key included.
    if (reply->error() != QNetworkReply::NoError || status != 200)
        result.error = QStringLiteral("geocoder: network error ") + QString::number(int(reply->error())) + QStringLiteral(", HTTP status ") +
                       QString::number(status);
    else
        result = parseGeocodeReply(reply->readAll());
    // current_ is emptied before the callback, so the callback may queue a new geocode and
    // startNext will accept it.
    Request answered = std::move(current_);
    current_ = {};
    if (answered.context && answered.done)
        answered.done(result);
    startNext();
}

} // namespace platform
