#include "platform/MailClient.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace platform {

namespace {

MailResult failure(const QString& error)
{
    return MailResult{false, error};
}

// An address that starts with "-" would be read by the mail program as one of its options.
bool looksLikeOption(const QString& address)
{
    return address.trimmed().startsWith(QLatin1Char('-'));
}

} // namespace

DesktopMailClient::DesktopMailClient(QString program)
    : program_(std::move(program))
{
}

DesktopMailClient::~DesktopMailClient() = default;

QString DesktopMailClient::keepAttachment(const QString& file)
{
    if (!attachments_) {
        attachments_ = std::make_unique<QTemporaryDir>();
        if (!attachments_->isValid())
            return {};
    }
    // One folder per message keeps equal file names apart.
    const QString folder = attachments_->filePath(QString::number(++messages_));
    const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
    if (!QDir().mkpath(folder) || !QFile::copy(file, copy))
        return {};
    return copy;
}

QStringList DesktopMailClient::arguments(const MailMessage& message)
{
    QStringList args;
    for (const QString& cc : message.cc)
        args << QStringLiteral("--cc") << cc.trimmed();
    if (!message.subject.isEmpty())
        args << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        args << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        args << QStringLiteral("--attach") << file;
    for (const QString& to : message.to)
        args << to.trimmed();
    return args;
}

MailResult DesktopMailClient::send(const MailMessage& message)
{
    for (const QStringList* list : {&message.to, &message.cc}) {
        for (const QString& address : *list) {
            if (address.trimmed().isEmpty() || looksLikeOption(address))
                return failure(QStringLiteral("L'indirizzo di posta \"%1\" non è valido.").arg(address));
        }
    }

    for (const QString& file : message.attachments) {
        if (!QFileInfo(file).isFile())
            return failure(QStringLiteral("L'allegato \"%1\" non esiste.").arg(QDir::toNativeSeparators(file)));
    }

    if (!available())
        return failure(QStringLiteral("Nessun programma di posta disponibile: \"%1\" non è installato.")
                           .arg(program_));
    // The mail program reads the attachments after this returns, when the caller may already have
    // removed its files: it gets copies that live until the program ends.
    MailMessage ready = message;
    ready.attachments.clear();
    for (const QString& file : message.attachments) {
        const QString copy = keepAttachment(file);
        if (copy.isEmpty())
            return failure(QStringLiteral("Impossibile preparare l'allegato \"%1\".").arg(QDir::toNativeSeparators(file)));
        ready.attachments << copy;
    }
    const QString executable = QFileInfo(program_).isAbsolute() ? program_
                                                                : QStandardPaths::findExecutable(program_);
    if (!QProcess::startDetached(executable, arguments(ready)))
        return failure(QStringLiteral("Impossibile avviare il programma di posta \"%1\".").arg(program_));
    return MailResult{true, {}};
}

bool DesktopMailClient::available() const
{
    if (program_.isEmpty())
        return false;
    const QFileInfo info(program_);
    if (info.isAbsolute())
        return info.isFile() && info.isExecutable();
    return !QStandardPaths::findExecutable(program_).isEmpty();
}

QString DesktopMailClient::setupProblem() const
{
    if (!available())
        return QStringLiteral("Il programma \"%1\", che passa i messaggi al programma di posta, non è installato.\r\n"
                              "Installare il pacchetto xdg-utils.")
            .arg(QFileInfo(program_).fileName());
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    QString handler;
    if (!query.isEmpty()) {
        QProcess process;
        process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
        if (process.waitForFinished(5000))
            handler = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    if (handler.isEmpty())
        return QStringLiteral("Non è impostato un programma di posta predefinito.\r\n"
                              "Sceglierne uno nelle impostazioni del desktop (Applicazioni predefinite, Posta elettronica).");
    return {};
}

} // namespace platform
