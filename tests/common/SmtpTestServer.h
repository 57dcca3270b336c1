#pragma once
// A local SMTP server for tests, on its own thread: it greets, offers STARTTLS (with the certificate it
// is given) and AUTH LOGIN/PLAIN, and records every transaction: the envelope, the message as received
// (dots unstuffed), the credentials and whether TLS was on. Recipients listed in `refuse` get a 550.
//
// TestCertificates makes, with the openssl command line, two authorities and server certificates for
// "localhost" (and 127.0.0.1) and for another name, in a folder of the test's.

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <vector>

namespace testing_support {

struct TestCertificates {
    explicit TestCertificates(const QString& dir);

    bool ok = false;
    QString error;
    QString caFile;          // the authority that signed the two server certificates
    QString otherCaFile;     // an authority that signed nothing here
    QString serverCert;      // "localhost", 127.0.0.1
    QString serverKey;
    QString wrongNameCert;   // "altro.example"
    QString wrongNameKey;
};

class SmtpTestServer : public QThread {
    Q_OBJECT
public:
    struct Options {
        bool offerStartTls = true;
        QString certificateFile;
        QString keyFile;
        QStringList refuse;
        // A free port up to this one (the program's settings keep ports below 10000); 0: any port.
        quint16 highestPort = 0;
    };

    struct Session {
        bool tlsStarted = false;
        bool tlsBeforeAuth = false;   // AUTH came only after the handshake
        QString user;
        QString password;
        QString mailFrom;
        QStringList recipients;       // accepted
        QByteArray data;              // the message, CRLF, dots unstuffed
        bool messageComplete = false;
    };

    explicit SmtpTestServer(Options options);
    ~SmtpTestServer() override;

    quint16 port() const { return port_; }
    std::vector<Session> sessions() const;
    // The sessions whose message arrived whole.
    std::vector<Session> messages() const;

    // Used by the connection handlers, on the server's thread.
    void record(const Session& session, int index);
    int openSession();
    const Options& options() const { return options_; }

protected:
    void run() override;

private:
    Options options_;
    quint16 port_ = 0;
    QSemaphore ready_;
    mutable QMutex mutex_;
    std::vector<Session> sessions_;
};

} // namespace testing_support
