/*
 * Builds, checks and sends the mass mail. readMailAccount reads the mail settings, and
 * massMailMessage turns the window's input into an SMTP message. massMailRefusal rebuilds that
 * same message to reject a send before it starts, and massMailOutcome turns the SMTP result into
 * status lines. MassMailJob runs one send at a time through QtConcurrent, shares an atomic cancel
 * flag with the worker, and relays progress and the result to the thread that owns it.
 */
#include "office/MassMail.h"

#include "app/Settings.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace office {

MailAccount readMailAccount(db::Database& db)
{
    const app::ParametriVex settings = app::ParametriVex::load(db);
    MailAccount account;
    account.host = settings.smtpServer().trimmed();
    // Any port of zero or below falls back to 587.
    account.port = settings.mailPort() > 0 ? settings.mailPort() : 587;
    account.user = settings.mailUserName().trimmed();
    account.senderName = settings.mailSenderName().trimmed();
    account.senderAddress = settings.mailSenderAddress().trimmed();
    return account;
}

platform::SmtpMessage massMailMessage(const MassMailInput& input)
{
    platform::SmtpMessage m;
    m.fromName = input.senderName.trimmed();
    m.fromAddress = input.senderAddress.trimmed();
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& address : input.to.split(separators, Qt::SkipEmptyParts)) {
        if (!address.trimmed().isEmpty())
            m.to << address.trimmed();
    }
    m.bcc = input.bcc;
    m.subject = input.subject;
    m.body = input.body;
    if (const QString attachment = input.attachment.trimmed(); !attachment.isEmpty())
        m.attachments << attachment;
    return m;
}

QString massMailRefusal(const MailAccount& account, const MassMailInput& input)
{
    if (account.host.isEmpty())
        return QStringLiteral("Indicare il server SMTP nella configurazione (Configura mail).");
    if (input.senderAddress.trimmed().isEmpty())
        return QStringLiteral("Indicare l'indirizzo email del mittente.");
    // The message is built here exactly as the send builds it, so the recipient and attachment
    // checks see the same trimmed lists.
    const platform::SmtpMessage m = massMailMessage(input);
    if (m.to.isEmpty() && m.bcc.isEmpty())
        return QStringLiteral("Nessun destinatario: indicare un indirizzo in \"A :\" o selezionare clienti con un indirizzo email.");
    for (const QString& attachment : m.attachments) {
        const QFileInfo file(attachment);
        // A directory or an unreadable file is refused as well as a missing path, and the first
        // bad attachment ends the check.
        if (!file.isFile() || !file.isReadable())
            return QStringLiteral("Allegato non trovato: \"%1\". Correggere il percorso o svuotare \"Allegato :\"; la mail non è "
                                  "stata inviata.")
                .arg(attachment);
    }
    return {};
}

QStringList massMailOutcome(const platform::SmtpResult& result)
{
    QStringList lines;
    int accepted = 0;
    for (const platform::SmtpRecipient& r : result.recipients)
        accepted += r.accepted ? 1 : 0;
    if (result.ok) {
        lines << QStringLiteral("Mail spedita in modo corretto");
        lines << QStringLiteral("Destinatari che hanno ricevuto la mail: %1 di %2").arg(accepted).arg(result.recipients.size());
    } else if (result.cancelled) {
        lines << QStringLiteral("Invio annullato: la mail non è stata inviata.");
    } else {
        lines << QStringLiteral("ERRORE: ") + result.error;
    }
    bool header = false;
    for (const platform::SmtpRecipient& r : result.recipients) {
        // After a failed or cancelled send, recipients marked "non inviato" were never tried and
        // stay off the list; after a success every refused recipient is listed. Example: ok, 3
        // recipients, 2 accepted gives "2 di 3", the header and one line.
        if (r.accepted || (!result.ok && r.refusal == QLatin1String("non inviato")))
            continue;
        if (!header) {
            lines << QStringLiteral("Destinatari non raggiunti:");
            header = true;
        }
        lines << QStringLiteral("  ") + (r.address.isEmpty() ? QStringLiteral("(vuoto)") : r.address) + QStringLiteral(": ")
                     + r.refusal;
    }
    return lines;
}

MassMailJob::MassMailJob(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFutureWatcher<platform::SmtpResult>::finished, this, [this] {
        emit finished(watcher_.result());
    });
}

MassMailJob::~MassMailJob()
{
    // Cancelling and then waiting keeps the worker from outliving the job. The worker's progress
    // callback captures this job, and its send uses the caller's Smtp by reference.
    cancel();
    wait();
}

void MassMailJob::start(platform::Smtp& smtp, const platform::SmtpServer& server, const platform::SmtpMessage& message)
{
    // Only one send at a time: a start during a send is ignored without notice.
    if (isRunning())
        return;
    // Each send gets a fresh flag, so a cancel of an earlier send does not stop this one.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    platform::SmtpProgress reporting;
    reporting.cancel = cancel_.get();
    // The worker reports through the event loop of the job's thread; a job gone meanwhile hears nothing.
    reporting.report = [this](int percent, const QString& stage) {
        QMetaObject::invokeMethod(this, [this, percent, stage] { emit progress(percent, stage); }, Qt::QueuedConnection);
    };
    // The worker's copy of the shared pointer keeps the flag that reporting.cancel points to alive
    // for as long as the worker runs.
    const std::shared_ptr<std::atomic<bool>> keep = cancel_;
    watcher_.setFuture(
        QtConcurrent::run([&smtp, server, message, reporting, keep] { return smtp.send(server, message, reporting); }));
}

bool MassMailJob::isRunning() const
{
    return watcher_.isRunning();
}

void MassMailJob::cancel()
{
    // Before the first start there is no flag, and cancel does nothing.
    if (cancel_)
        cancel_->store(true);
}

void MassMailJob::wait()
{
    watcher_.waitForFinished();
}

} // namespace office
