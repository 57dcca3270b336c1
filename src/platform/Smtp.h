#pragma once
// Mail sent straight to an SMTP server (the mass mail): one message in one transaction. The connection
// starts in clear and must switch to TLS with STARTTLS before anything else is said; the server's
// certificate is verified against the trusted authorities and the server's name. Only then does the
// account authenticate and the message go. A server that offers no STARTTLS, or whose certificate does
// not verify, receives nothing, and the caller learns why in Italian.
//
// The envelope's recipients are the visible ones (To) followed by the blind copies (Bcc); the message's
// headers name the visible ones only. A recipient the server refuses does not stop the others: the
// result tells, recipient by recipient.
//
//   platform::SmtpMessage m;
//   m.fromAddress = "agente@example.it"; m.to = {"agente@example.it"}; m.bcc = {"rossi@example.it"};
//   const platform::SmtpResult r = smtp.send({"smtp.example.it", 587, "agente", password}, m);

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace platform {

struct SmtpServer {
    QString host;
    int port = 587;
    QString user;       // empty: no authentication
    QString password;   // never logged, never shown
};

struct SmtpMessage {
    QString fromAddress;
    QString fromName;
    QStringList to;
    QStringList bcc;
    QString subject;
    QString body;              // plain text
    QStringList attachments;   // full paths of readable files
};

struct SmtpRecipient {
    QString address;
    bool accepted = false;
    QString refusal;           // Italian, when not accepted
};

struct SmtpResult {
    bool ok = false;           // the server took the message for at least one recipient
    bool cancelled = false;
    QString error;             // Italian, when !ok
    QString detail;            // technical, for the error log; never holds the password
    std::vector<SmtpRecipient> recipients;   // every recipient of the message, To first, in order
};

// What a send reports while it runs (called on the sending thread) and how it is stopped.
struct SmtpProgress {
    std::function<void(int percent, const QString& stage)> report;
    const std::atomic<bool>* cancel = nullptr;
};

class Smtp {
public:
    virtual ~Smtp() = default;
    // Blocks until the transaction ends; may run on any thread.
    virtual SmtpResult send(const SmtpServer& server, const SmtpMessage& message, const SmtpProgress& progress = {}) = 0;
};

// libcurl over OpenSSL: STARTTLS required, peer and host name verified, AUTH when a user is set.
class CurlSmtp final : public Smtp {
public:
    // `caBundle`: a file of the trusted authorities in place of the system's; empty: the system's.
    explicit CurlSmtp(QString caBundle = {});
    ~CurlSmtp() override;
    CurlSmtp(const CurlSmtp&) = delete;
    CurlSmtp& operator=(const CurlSmtp&) = delete;

    SmtpResult send(const SmtpServer& server, const SmtpMessage& message, const SmtpProgress& progress = {}) override;

private:
    QString caBundle_;
};

// A plausible mailbox "local@domain": no blanks, controls or characters that would end an address in
// a command or a header.
bool isValidMailAddress(const QString& address);

// Who the message goes to: the valid recipients in order (To, then Bcc) and the refused ones, each with
// its reason. An invalid sender leaves `fromError` set.
struct SmtpEnvelope {
    QString from;
    QStringList recipients;
    std::vector<SmtpRecipient> invalid;
    QString fromError;   // Italian
};
SmtpEnvelope envelopeOf(const SmtpMessage& message);

// The message as it travels: Date, From, To (the valid visible recipients, or "undisclosed-recipients:;"),
// Subject, Message-ID and MIME headers, the text in UTF-8 quoted-printable, each attachment in base64;
// CRLF line ends; no Bcc header. `error` (Italian) when an attachment cannot be read.
struct ComposedMessage {
    QByteArray data;
    QString error;
};
ComposedMessage composeMessage(const SmtpMessage& message, const QDateTime& date, const QByteArray& boundary);

} // namespace platform
