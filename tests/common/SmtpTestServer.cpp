/*
 * Runs an SMTP server for tests on its own QThread: run() listens on localhost, hands each
 * accepted socket to a Connection and spins an event loop until the destructor quits it. Each
 * Connection reads CRLF-terminated lines and answers them through a small state machine (commands,
 * the AUTH LOGIN and PLAIN exchanges, message data). After every change it copies its Session into
 * the slot that openSession reserved, under the server's mutex, so test threads can read
 * sessions() meanwhile. TestCertificates, separately, runs the openssl command line to make the
 * authorities and server certificates a test passes in Options.
 */
#include "common/SmtpTestServer.h"

#include "platform/TlsThreadState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>

namespace testing_support {

namespace {

// ---------------------------------------------------------------- certificates

const char* const kOpensslConfig = R"(
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Prova
[v3_ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[v3_localhost]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost,IP:127.0.0.1
[v3_other]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:altro.example
)";

// Runs openssl in dir and returns an empty string on success; a failed start, a run past 60
// seconds, a crash or a non-zero exit returns the command line with openssl's standard error.
QString runOpenssl(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl %1: %2").arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

// Arguments that make openssl create a fresh P-256 elliptic-curve key without a passphrase
// (-nodes) and write it to key; both certificate lambdas append them.
QStringList newKey(const QString& key)
{
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"), QStringLiteral("-keyout"), key};
}

// ---------------------------------------------------------------- the SMTP dialogue

class Connection : public QObject {
public:
    // The slot is reserved before anything is recorded, so index_ is this connection's fixed place
    // in the server's list; the greeting goes out as soon as the socket is taken over.
    Connection(SmtpTestServer& server, qintptr descriptor, QObject* parent)
        : QObject(parent), server_(server), index_(server.openSession())
    {
        socket_.setParent(this);
        socket_.setSocketDescriptor(descriptor);
        connect(&socket_, &QSslSocket::readyRead, this, &Connection::readLines);
        // A closed connection deletes itself; QUIT reaches here through disconnectFromHost.
        connect(&socket_, &QSslSocket::disconnected, this, &QObject::deleteLater);
        // Any socket error, a failed handshake included, drops the connection at once.
        connect(&socket_, &QSslSocket::errorOccurred, this, [this] { socket_.abort(); });
        connect(&socket_, &QSslSocket::encrypted, this, [this] {
            // tlsStarted is set when the handshake finishes, not when STARTTLS is asked for.
            session_.tlsStarted = true;
            save();
        });
        reply("220 localhost ESMTP prova");
    }

private:
    enum class Step { Command, AuthLoginUser, AuthLoginPassword, AuthPlain, Data };

    void reply(const QByteArray& line) { socket_.write(line + "\r\n"); }
    // Copies the whole session into the server's slot under its mutex, so readers see the state as
    // of the last save.
    void save() { server_.record(session_, index_); }

    // Partial lines stay in buffer_ until their CRLF arrives: with "EHLO a\r\nMAI" buffered, "EHLO
    // a" is handled and "MAI" waits for the next read.
    void readLines()
    {
        buffer_ += socket_.readAll();
        qsizetype end;
        while ((end = buffer_.indexOf("\r\n")) >= 0) {
            const QByteArray line = buffer_.left(end);
            buffer_.remove(0, end + 2);
            handle(line);
        }
    }

    void handle(const QByteArray& line)
    {
        // step_ decides how a line is read: as a command, as one half of an AUTH exchange, or as
        // message data.
        switch (step_) {
        case Step::Data:
            // A lone dot ends the message. Otherwise a leading doubled dot loses one ("..x" is
            // stored as ".x") and the line is kept with its CRLF. Nothing here clears data, so a
            // second message on the same connection follows the first.
            if (line == ".") {
                session_.messageComplete = true;
                save();
                step_ = Step::Command;
                reply("250 2.0.0 Ok: accodato");
            } else {
                session_.data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            }
            return;
        case Step::AuthLoginUser:
            session_.user = QString::fromUtf8(QByteArray::fromBase64(line));
            step_ = Step::AuthLoginPassword;
            reply("334 UGFzc3dvcmQ6");
            return;
        case Step::AuthLoginPassword:
            session_.password = QString::fromUtf8(QByteArray::fromBase64(line));
            authenticated();
            return;
        case Step::AuthPlain:
            plain(line);
            return;
        case Step::Command:
            command(line);
            return;
        }
    }

    // Every AUTH path ends here, whatever the credentials; tlsBeforeAuth records whether the
    // handshake had finished when authentication completed.
    void authenticated()
    {
        session_.tlsBeforeAuth = socket_.isEncrypted();
        save();
        step_ = Step::Command;
        reply("235 2.7.0 Autenticato");
    }

    void plain(const QByteArray& encoded)
    {
        // The decoded PLAIN payload is authorization identity, user and password separated by NUL
        // bytes: "\0ana\0pw" gives ["", "ana", "pw"], and missing parts leave user or password
        // empty.
        const QList<QByteArray> parts = QByteArray::fromBase64(encoded).split('\0');
        session_.user = parts.size() > 1 ? QString::fromUtf8(parts.at(1)) : QString();
        session_.password = parts.size() > 2 ? QString::fromUtf8(parts.at(2)) : QString();
        authenticated();
    }

    static QString address(const QByteArray& line)
    {
        const qsizetype open = line.indexOf('<');
        const qsizetype close = line.indexOf('>', open);
        return open >= 0 && close > open ? QString::fromUtf8(line.mid(open + 1, close - open - 1)) : QString();
    }

    void command(const QByteArray& line)
    {
        // The verb is the first word uppercased, or the whole line when it has no blank, so "quit"
        // matches QUIT.
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        const SmtpTestServer::Options& o = server_.options();
        if (verb == "EHLO" || verb == "HELO") {
            QList<QByteArray> lines{"localhost"};
            // STARTTLS is advertised only before encryption and only when the options allow it.
            if (!socket_.isEncrypted() && o.offerStartTls)
                lines << "STARTTLS";
            lines << "AUTH LOGIN PLAIN" << "8BITMIME";
            // Every line but the last gets "250-": with STARTTLS the reply is three 250- lines and
            // a closing "250 8BITMIME".
            for (qsizetype i = 0; i < lines.size(); ++i)
                reply((i + 1 < lines.size() ? "250-" : "250 ") + lines.at(i));
        } else if (verb == "STARTTLS" && o.offerStartTls && !socket_.isEncrypted()) {
            // The 220 is flushed in clear before the handshake starts. A STARTTLS that fails the
            // condition above falls through to the 502 at the end.
            reply("220 2.0.0 Pronto per TLS");
            socket_.flush();
            socket_.setLocalCertificate(o.certificateFile);
            socket_.setPrivateKey(o.keyFile, QSsl::Ec);
            // The server asks the client for no certificate.
            socket_.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket_.startServerEncryption();
        } else if (verb == "AUTH") {
            const QList<QByteArray> words = line.split(' ');
            const QByteArray mechanism = words.value(1).toUpper();
            // With the user sent on the AUTH line, the exchange skips straight to the password
            // prompt. PLAIN with its payload on the line completes at once; without it, an empty
            // 334 challenge waits for the payload on the next line.
            if (mechanism == "LOGIN" && words.size() > 2) {
                session_.user = QString::fromUtf8(QByteArray::fromBase64(words.at(2)));
                step_ = Step::AuthLoginPassword;
                reply("334 UGFzc3dvcmQ6");
            } else if (mechanism == "LOGIN") {
                step_ = Step::AuthLoginUser;
                reply("334 VXNlcm5hbWU6");
            } else if (mechanism == "PLAIN" && words.size() > 2) {
                plain(words.at(2));
            } else if (mechanism == "PLAIN") {
                step_ = Step::AuthPlain;
                reply("334 ");
            } else {
                reply("504 5.5.4 Meccanismo non disponibile");
            }
        } else if (verb == "MAIL") {
            // A new MAIL overwrites the sender, while recipients accumulate across the connection.
            session_.mailFrom = address(line);
            save();
            reply("250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            const QString to = address(line);
            // Refused addresses are matched case-insensitively and never enter recipients.
            if (o.refuse.contains(to, Qt::CaseInsensitive)) {
                reply("550 5.1.1 Casella inesistente");
            } else {
                session_.recipients << to;
                save();
                reply("250 2.1.5 Ok");
            }
        } else if (verb == "DATA") {
            step_ = Step::Data;
            reply("354 Fine dati con <CR><LF>.<CR><LF>");
        } else if (verb == "QUIT") {
            reply("221 2.0.0 Arrivederci");
            socket_.disconnectFromHost();
        } else if (verb == "RSET" || verb == "NOOP") {
            reply("250 2.0.0 Ok");
        } else {
            reply("502 5.5.2 Comando sconosciuto");
        }
    }

    SmtpTestServer& server_;
    int index_;
    QSslSocket socket_;
    QByteArray buffer_;
    Step step_ = Step::Command;
    SmtpTestServer::Session session_;
};

class Listener : public QTcpServer {
public:
    explicit Listener(SmtpTestServer& server) : server_(server) {}

protected:
    // Connections still open when the server stops go with the listener.
    void incomingConnection(qintptr descriptor) override { new Connection(server_, descriptor, this); }

private:
    SmtpTestServer& server_;
};

} // namespace

// Writes the configuration to prova.cnf in dir, then makes two self-signed authorities and two
// server certificates signed by autorita. On any failure error holds the message, ok stays false
// and the paths stay empty.
TestCertificates::TestCertificates(const QString& dir)
{
    const QDir d(dir);
    QFile config(d.filePath(QStringLiteral("prova.cnf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kOpensslConfig) < 0) {
        error = QStringLiteral("cannot write the openssl configuration");
        return;
    }
    config.close();
    const QString cnf = config.fileName();
    const QString days = QStringLiteral("2");
    // Makes a self-signed certificate with the v3_ca section and its key, as name.pem and
    // name.key.
    const auto ca = [&](const QString& name) {
        return runOpenssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"), cnf,
                                           QStringLiteral("-extensions"), QStringLiteral("v3_ca"), QStringLiteral("-subj"),
                                           QStringLiteral("/CN=") + name, QStringLiteral("-days"), days, QStringLiteral("-out"),
                                           name + QStringLiteral(".pem")}
                                   + newKey(name + QStringLiteral(".key")));
    };
    // Makes a key and a request, then has autorita sign it with the given extensions section;
    // -CAcreateserial lets openssl create the serial file on first use.
    const auto server = [&](const QString& name, const QString& cn, const QString& extensions) {
        if (QString e = runOpenssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"), cnf,
                                                    QStringLiteral("-subj"), QStringLiteral("/CN=") + cn, QStringLiteral("-out"),
                                                    name + QStringLiteral(".csr")}
                                            + newKey(name + QStringLiteral(".key")));
            !e.isEmpty())
            return e;
        return runOpenssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                                QStringLiteral("-CA"), QStringLiteral("autorita.pem"), QStringLiteral("-CAkey"),
                                QStringLiteral("autorita.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), days,
                                QStringLiteral("-extfile"), cnf, QStringLiteral("-extensions"), extensions, QStringLiteral("-out"),
                                name + QStringLiteral(".pem")});
    };
    // The braced list evaluates its elements left to right, so autorita exists before the server
    // certificates are signed. All four commands run before the loop, which then reports the first
    // error.
    for (const QString& e : {ca(QStringLiteral("autorita")), ca(QStringLiteral("altra")),
                             server(QStringLiteral("server"), QStringLiteral("localhost"), QStringLiteral("v3_localhost")),
                             server(QStringLiteral("altronome"), QStringLiteral("altro.example"), QStringLiteral("v3_other"))}) {
        if (!e.isEmpty()) {
            error = e;
            return;
        }
    }
    // The paths are filled only after all four commands succeeded.
    caFile = d.filePath(QStringLiteral("autorita.pem"));
    otherCaFile = d.filePath(QStringLiteral("altra.pem"));
    serverCert = d.filePath(QStringLiteral("server.pem"));
    serverKey = d.filePath(QStringLiteral("server.key"));
    wrongNameCert = d.filePath(QStringLiteral("altronome.pem"));
    wrongNameKey = d.filePath(QStringLiteral("altronome.key"));
    ok = true;
}

SmtpTestServer::SmtpTestServer(Options options) : options_(std::move(options))
{
    // start() runs run() on the new thread, and acquire blocks until run() has tried to listen and
    // set port_, so port() is valid once construction returns.
    start();
    ready_.acquire();
}

SmtpTestServer::~SmtpTestServer()
{
    // quit() ends the event loop in run(), and wait() joins the thread.
    quit();
    wait();
}

void SmtpTestServer::run()
{
    {
        Listener listener(*this);
        // With highestPort 0 the system picks the port; otherwise up to 200 random ports from 2000
        // to highestPort are tried.
        if (options_.highestPort == 0) {
            listener.listen(QHostAddress::LocalHost, 0);
        } else {
            for (int attempt = 0; attempt < 200 && !listener.isListening(); ++attempt)
                listener.listen(QHostAddress::LocalHost,
                                quint16(QRandomGenerator::global()->bounded(2000, int(options_.highestPort) + 1)));
        }
        // serverPort() is 0 when no listen succeeded, and port() then returns 0.
        port_ = listener.serverPort();
        ready_.release();
        // Serves connections until quit(); leaving the block destroys the Listener and, with it,
        // every connection still open.
        exec();
    }
    // Runs the deleteLater calls still pending from closed connections before the thread ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The thread reports itself finished before it has wound down; its TLS state is freed now, not
    // after the test's process may already have cleaned the TLS library up.
    platform::releaseTlsThreadState();
}

int SmtpTestServer::openSession()
{
    // Appends an empty session and returns its index, which stays valid because sessions are never
    // removed.
    QMutexLocker lock(&mutex_);
    sessions_.emplace_back();
    return int(sessions_.size()) - 1;
}

void SmtpTestServer::record(const Session& session, int index)
{
    QMutexLocker lock(&mutex_);
    // at() throws for an index openSession did not hand out.
    sessions_.at(size_t(index)) = session;
}

std::vector<SmtpTestServer::Session> SmtpTestServer::sessions() const
{
    QMutexLocker lock(&mutex_);
    // Returns a copy taken under the lock, so callers can read it while connections keep
    // recording.
    return sessions_;
}

std::vector<SmtpTestServer::Session> SmtpTestServer::messages() const
{
    std::vector<Session> complete;
    // Filters the copy sessions() returns; a session counts once the final dot of its message has
    // arrived.
    for (const Session& s : sessions()) {
        if (s.messageComplete)
            complete.push_back(s);
    }
    return complete;
}

} // namespace testing_support
