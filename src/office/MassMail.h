#pragma once
// The mass mail: one message to the clients chosen in the labels window, in blind copy, and to the
// address typed as "A :" (usually the agent's own, so that he sees the mail went). The server, port,
// account and sender come from the mail settings (Parametri_Vex, page "Configura mail"); the password
// from the keyring. The sending runs on a thread of its own, reports its progress, can be cancelled,
// and ends with the outcome for each recipient.
//
//   MassMailJob job;
//   connect(&job, &MassMailJob::progress, ...);   // on the window's thread
//   connect(&job, &MassMailJob::finished, ...);
//   job.start(*platform.smtp, server, message);

#include "platform/Smtp.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <atomic>
#include <memory>

namespace db {
class Database;
}

namespace office {

// The mail settings, each trimmed; the port as a whole number (587.0 is 587), 587 when none is set.
struct MailAccount {
    QString host;
    int port = 587;
    QString user;
    QString senderName;
    QString senderAddress;
};
MailAccount readMailAccount(db::Database& db);

// What the window holds when "Invia Mail" is pressed.
struct MassMailInput {
    QString senderName;      // "Da (mitt.) :"
    QString senderAddress;   // "Da (email) :"
    QString to;              // "A :": addresses separated by "," or ";"
    QStringList bcc;         // the clients' addresses
    QString subject;
    QString body;            // plain text
    QString attachment;      // a path; empty: no attachment
};

platform::SmtpMessage massMailMessage(const MassMailInput& input);

// The refusal before anything is sent (no server, no sender, no recipient at all, an attachment named
// that is not a readable file), or "".
QString massMailRefusal(const MailAccount& account, const MassMailInput& input);

// The lines the status box shows after a send: "Mail spedita in modo corretto" and how many
// recipients took it, or "ERRORE: " and the reason; then each recipient not reached with its reason.
QStringList massMailOutcome(const platform::SmtpResult& result);

// One send on a worker thread. Signals arrive on the thread that owns the job.
class MassMailJob : public QObject {
    Q_OBJECT
public:
    explicit MassMailJob(QObject* parent = nullptr);
    ~MassMailJob() override;   // cancels and waits for a send still running

    void start(platform::Smtp& smtp, const platform::SmtpServer& server, const platform::SmtpMessage& message);
    bool isRunning() const;
    void cancel();
    // Blocks until a running send has ended (its `finished` is then still to be delivered).
    void wait();

signals:
    void progress(int percent, const QString& stage);
    void finished(const platform::SmtpResult& result);

private:
    QFutureWatcher<platform::SmtpResult> watcher_;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

} // namespace office
