#pragma once
// The pictures a map is made of, fetched from a tile server: an interface, the HTTP implementation
// (a proper User-Agent, at most two downloads at a time, answers kept in a disk cache when one is
// given), and (tests/common) a fake that fetches nothing.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <deque>
#include <functional>

class QNetworkAccessManager;

namespace platform {

// `tile` is null when the download failed.
using TileDone = std::function<void(const QImage& tile)>;

class MapTiles {
public:
    virtual ~MapTiles() = default;
    // Fetches the picture at `url`; `done` runs later, unless `context` is gone by then.
    virtual void fetch(const QUrl& url, const QString& userAgent, QObject* context, TileDone done) = 0;
};

class HttpMapTiles final : public QObject, public MapTiles {
    Q_OBJECT
public:
    // `cacheDir`: where answers are kept between runs; "" keeps none.
    explicit HttpMapTiles(const QString& cacheDir = {}, QObject* parent = nullptr);

    void fetch(const QUrl& url, const QString& userAgent, QObject* context, TileDone done) override;

private:
    struct Request {
        QUrl url;
        QString userAgent;
        QPointer<QObject> context;
        TileDone done;
    };
    void startNext();

    QNetworkAccessManager* network_;
    std::deque<Request> queue_;
    int inFlight_ = 0;
};

} // namespace platform
