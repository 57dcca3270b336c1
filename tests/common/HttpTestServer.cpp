/*
 * Runs a minimal HTTP/1.1 responder on a local port chosen by the system. Each accepted socket
 * gathers bytes until the blank line ending the headers, takes the target from the request line
 * and the User-Agent header, records the request and writes one reply from respond, or 404 when
 * none is set, then closes the connection. Request bodies are never read, and each connection
 * answers one request.
 */
#include "common/HttpTestServer.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <memory>

namespace testing_support {

HttpTestServer::HttpTestServer() : server_(new QTcpServer(this))
{
    // Listening on port 0 lets the system pick a free port; url() reads it back, and a failed
    // listen shows in listening().
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, &HttpTestServer::serve);
}

HttpTestServer::~HttpTestServer() = default;

bool HttpTestServer::listening() const
{
    return server_->isListening();
}

QString HttpTestServer::url() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(server_->serverPort());
}

QByteArray HttpTestServer::pngTile(const QColor& colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void HttpTestServer::serve()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        // Shared with the readyRead lambda so bytes gathered over several partial reads of one
        // socket stay together.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            const qsizetype end = received->indexOf("\r\n\r\n");
            // Headers may arrive in pieces; nothing is answered until the CRLF CRLF terminator is
            // in.
            if (end < 0)
                return;
            const QList<QByteArray> lines = received->left(end).split('\n');
            Request request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.target = QString::fromUtf8(first.value(1));
            for (const QByteArray& line : lines) {
                // Header names are matched case-insensitively; 11 is the length of the user-agent:
                // prefix.
                if (line.toLower().startsWith("user-agent:"))
                    request.userAgent = line.mid(11).trimmed();
            }
            received->clear();
            requests.push_back(request);
            const Response response = respond ? respond(request) : Response{404, "text/plain", "no"};
            // Content-Length and Connection: close tell the client where the body ends; any status
            // but 200 gets the reason Error.
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + (response.status == 200 ? " OK" : " Error") +
                               "\r\nContent-Type: " + response.contentType + "\r\nContent-Length: " +
                               QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body;
            socket->write(reply);
            socket->disconnectFromHost();
        });
        // Sockets are parented to the server and deleted once the peer disconnects.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace testing_support
