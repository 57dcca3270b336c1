#pragma once
// The desktop mail client: a message is handed to it ready to send, with recipients, subject, body and
// attachments; the user sends it from there.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>
#include <memory>
#include <vector>

class QProcess;
class QTemporaryDir;

namespace platform {

struct MailMessage {
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    QStringList attachments;   // full paths of existing files
};

struct MailResult {
    bool ok = false;
    QString error;   // Italian, when !ok
};

class MailClient {
public:
    virtual ~MailClient() = default;
    virtual MailResult send(const MailMessage& message) = 0;
    // True when a desktop mail client can be reached.
    virtual bool available() const = 0;
    // What keeps messages from reaching a mail client, with what the user can do about it; "" when
    // nothing does. Changes nothing.
    virtual QString setupProblem() const = 0;
};

// Hands the message to "xdg-email" (arguments passed as a list, never through a shell) and waits for
// its exit code while the windows keep painting (user input waits meanwhile): 0 is success, any other
// code or a crash is a failure named in the error. A mail program still running after `handOverLimit`
// has the message (some keep running until the user sends it): that counts as success, and the program
// is left running, also after this client is gone.
class DesktopMailClient final : public MailClient {
public:
    static constexpr std::chrono::milliseconds kHandOverLimit{15000};

    explicit DesktopMailClient(QString program = QStringLiteral("xdg-email"),
                               std::chrono::milliseconds handOverLimit = kHandOverLimit);
    ~DesktopMailClient() override;
    DesktopMailClient(const DesktopMailClient&) = delete;
    DesktopMailClient& operator=(const DesktopMailClient&) = delete;
    MailResult send(const MailMessage& message) override;
    bool available() const override;
    QString setupProblem() const override;
    // The argument list given to the program (exposed for tests).
    static QStringList arguments(const MailMessage& message);
    // The Italian failure of a mail program that ended with `exitCode` (not 0) or crashed.
    static QString exitFailure(const QString& program, int exitCode, bool crashed);
private:
    QString keepAttachment(const QString& file);
    MailResult run(const QString& executable, const QStringList& arguments);

    QString program_;
    std::chrono::milliseconds handOverLimit_;
    std::vector<QProcess*> running_;   // mail programs past the limit, still holding their message
    std::unique_ptr<QTemporaryDir> attachments_;   // copies handed to the mail program
    int messages_ = 0;
};

} // namespace platform
