#pragma once
// A local HTTP server for tests, on 127.0.0.1 and the test's own event loop: every GET is answered by
// `respond` and recorded with its path (and query) and its User-Agent. A test points a tile server or an
// address-search service at url(), so that no request leaves the machine.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <functional>
#include <vector>

class QTcpServer;

namespace testing_support {

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString target;      // path and query as sent
        QByteArray userAgent;
    };
    struct Response {
        int status = 200;
        QByteArray contentType = "text/plain";
        QByteArray body;
    };

    HttpTestServer();
    ~HttpTestServer() override;

    bool listening() const;
    // http://127.0.0.1:<port>
    QString url() const;

    std::function<Response(const Request&)> respond;
    std::vector<Request> requests;

    // A 256x256 PNG of one colour, as a tile server sends.
    static QByteArray pngTile(const QColor& colour);

private:
    void serve();
    QTcpServer* server_;
};

} // namespace testing_support
