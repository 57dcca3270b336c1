#pragma once
// The desktop mail client: a message is handed to it ready to send, with recipients, subject, body and
// attachments; the user sends it from there.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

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

// Hands the message to "xdg-email" (arguments passed as a list, never through a shell).
class DesktopMailClient final : public MailClient {
public:
    explicit DesktopMailClient(QString program = QStringLiteral("xdg-email"));
    ~DesktopMailClient() override;
    MailResult send(const MailMessage& message) override;
    bool available() const override;
    QString setupProblem() const override;
    // The argument list given to the program (exposed for tests).
    static QStringList arguments(const MailMessage& message);
private:
    QString keepAttachment(const QString& file);

    QString program_;
    std::unique_ptr<QTemporaryDir> attachments_;   // copies handed to the mail program
    int messages_ = 0;
};

} // namespace platform
