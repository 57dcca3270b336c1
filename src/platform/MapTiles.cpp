/*
 * Downloads map tiles over HTTP through one network manager, backed by a disk cache of up to 100
 * MiB when a cache folder is given. fetch appends a request to a queue, and startNext keeps at
 * most kMaxDownloads replies open at once. Each finished reply frees its slot and calls startNext
 * again, so queued requests start in order. A request whose context object is destroyed is skipped
 * before it starts, and its callback is not run after it finishes.
 */
#include "platform/MapTiles.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkDiskCache>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace platform {

namespace {
constexpr int kMaxDownloads = 2;   // what the public tile servers allow a program
}

HttpMapTiles::HttpMapTiles(const QString& cacheDir, QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this))
{
    if (!cacheDir.isEmpty()) {
        auto* cache = new QNetworkDiskCache(network_);
        cache->setCacheDirectory(cacheDir);
        cache->setMaximumCacheSize(100LL * 1024 * 1024);
        network_->setCache(cache);
    }
}

void HttpMapTiles::fetch(const QUrl& url, const QString& userAgent, QObject* context, TileDone done)
{
    queue_.push_back({url, userAgent, context, std::move(done)});
    startNext();
}

void HttpMapTiles::startNext()
{
    while (inFlight_ < kMaxDownloads && !queue_.empty()) {
        Request r = std::move(queue_.front());
        queue_.pop_front();
        if (!r.context)
            continue;   // the map that asked is gone
        QNetworkRequest request(r.url);
        request.setHeader(QNetworkRequest::UserAgentHeader, r.userAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setTransferTimeout(20000);
        QNetworkReply* reply = network_->get(request);
        ++inFlight_;
        // The context is checked again here because the requester may vanish during the download.
        // An error, or data that does not decode, leaves `tile` null.
        connect(reply, &QNetworkReply::finished, this, [this, reply, context = r.context, done = std::move(r.done)] {
            reply->deleteLater();
            --inFlight_;
            QImage tile;
            if (reply->error() == QNetworkReply::NoError)
                tile.loadFromData(reply->readAll());
            if (context && done)
                done(tile);
            startNext();
        });
    }
}

} // namespace platform
