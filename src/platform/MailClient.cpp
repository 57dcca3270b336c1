/*
 * Hands a message to the desktop's mail program by running a command-line tool in the xdg-email
 * style, with the addresses, subject, body and attachments as arguments. send checks the addresses
 * and attachments, copies the attachments into a temporary folder owned by the client, builds the
 * arguments and runs the tool. It waits in a local event loop up to a time limit. A tool that
 * exits within the limit is judged by its exit code; one still running is taken as holding the
 * message and kept in running_ until it ends. setupProblem reports whether the tool and a default
 * mailto handler exist.
 */
#include "platform/MailClient.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace platform {

namespace {

MailResult failure(const QString& error)
{
    return MailResult{false, error};
}

// An address that starts with "-" would be read by the mail program as one of its options.
bool looksLikeOption(const QString& address)
{
    // Checked after trimming, because the addresses are passed trimmed as well.
    return address.trimmed().startsWith(QLatin1Char('-'));
}

// The meaning of the exit codes of "xdg-email" (and of the programs that follow its convention).
QString exitCause(int exitCode)
{
    switch (exitCode) {
    case 1:
        return QStringLiteral("i dati del messaggio non sono stati accettati");
    case 2:
        return QStringLiteral("un allegato non è stato trovato");
    case 3:
        return QStringLiteral("manca un programma necessario: forse non è impostato un programma di posta predefinito");
    case 4:
        return QStringLiteral("il programma di posta non ha potuto aprire il messaggio");
    case 5:
        return QStringLiteral("non si ha il permesso di leggere un allegato");
    default:
        return QStringLiteral("errore non previsto");
    }
}

// A wait cursor while the program waits for the mail program (only where there is a screen).
class WaitCursor {
public:
    // on_ is false without a QGuiApplication, as in a console-only QCoreApplication. The cursor is
    // restored only when it was set, so the override stack stays balanced.
    WaitCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (on_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    bool on_;
};

} // namespace

DesktopMailClient::DesktopMailClient(QString program, std::chrono::milliseconds handOverLimit)
    : program_(std::move(program)), handOverLimit_(handOverLimit)
{
}

DesktopMailClient::~DesktopMailClient()
{
    // Finished processes are deleted. Running ones are first disconnected, so their finished
    // handler never touches running_ of a destroyed client.
    for (QProcess* process : running_) {
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        // Deleting a running QProcess would kill the mail program with the user's message in it: it is
        // left to run on its own.
        if (process->state() == QProcess::NotRunning)
            delete process;
    }
}

QString DesktopMailClient::exitFailure(const QString& program, int exitCode, bool crashed)
{
    // Only the file name appears in the message: /usr/bin/xdg-email shows as xdg-email.
    const QString name = QFileInfo(program).fileName();
    if (crashed)
        return QStringLiteral("Il programma di posta \"%1\" si è interrotto in modo anomalo: il messaggio non è stato consegnato.")
            .arg(name);
    return QStringLiteral("Il programma di posta \"%1\" ha segnalato un errore (codice %2: %3): il messaggio non è stato consegnato.")
        .arg(name)
        .arg(exitCode)
        .arg(exitCause(exitCode));
}

MailResult DesktopMailClient::run(const QString& executable, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    // No pipes: the mail program may outlive this program, and must not stop on a full or closed pipe.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    // finished, or a failed start, ends the wait early. Other errors are left to finished or to
    // the limit.
    QObject::connect(process.get(), &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(process.get(), &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    // The limit only quits the loop; the process keeps running.
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    process->start(executable, arguments);
    // Checking both ended and the state covers a start that failed at once, so the loop is never
    // entered with nothing to wait for.
    if (!ended && process->state() != QProcess::NotRunning) {
        const WaitCursor cursor;
        limit.start(handOverLimit_);
        // The windows keep painting; clicks and keys wait, so that nothing starts a second send.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The lambdas capture local variables by reference, so they are disconnected before those
    // variables go out of scope.
    QObject::disconnect(process.get(), nullptr, &loop, nullptr);

    // Checked first, because a process that never started is NotRunning and would otherwise be
    // judged by its exit code.
    if (process->error() == QProcess::FailedToStart)
        return failure(QStringLiteral("Impossibile avviare il programma di posta \"%1\".").arg(program_));
    if (process->state() != QProcess::NotRunning) {
        // Still running after the limit: the mail program holds the message.
        QProcess* kept = process.release();
        running_.push_back(kept);
        QObject::connect(kept, &QProcess::finished, kept, [this, kept] {
            std::erase(running_, kept);
            kept->deleteLater();
        });
        return MailResult{true, {}};
    }
    // A crash or a non-zero code is a failure: code 3 from the tool gives the message about a
    // missing required program, possibly no default mail program.
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    if (crashed || process->exitCode() != 0)
        return failure(exitFailure(program_, process->exitCode(), crashed));
    return MailResult{true, {}};
}

QString DesktopMailClient::keepAttachment(const QString& file)
{
    // The folder is created when it is first needed. If it cannot be created, an empty string
    // tells send to give up.
    if (!attachments_) {
        attachments_ = std::make_unique<QTemporaryDir>();
        if (!attachments_->isValid())
            return {};
    }
    // One folder per message keeps equal file names apart.
    const QString folder = attachments_->filePath(QString::number(++messages_));
    const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
    // A failed mkpath or a failed copy both give an empty result.
    if (!QDir().mkpath(folder) || !QFile::copy(file, copy))
        return {};
    return copy;
}

QStringList DesktopMailClient::arguments(const MailMessage& message)
{
    // Options come first and every "to" address is a plain argument at the end: to {a@x} with
    // subject "S" gives --subject S a@x.
    QStringList args;
    for (const QString& cc : message.cc)
        args << QStringLiteral("--cc") << cc.trimmed();
    // An empty subject or body is left out rather than passed as an empty value.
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
    // Every address in to and cc is checked before anything else, and the first empty or dash-led
    // one fails the send. An empty "to" list passes.
    for (const QStringList* list : {&message.to, &message.cc}) {
        for (const QString& address : *list) {
            if (address.trimmed().isEmpty() || looksLikeOption(address))
                return failure(QStringLiteral("L'indirizzo di posta \"%1\" non è valido.").arg(address));
        }
    }

    // Attachments are checked before the program, so a missing file is reported even when no mail
    // program exists.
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
    // One failed copy abandons the send; copies already made stay in the temporary folder.
    for (const QString& file : message.attachments) {
        const QString copy = keepAttachment(file);
        if (copy.isEmpty())
            return failure(QStringLiteral("Impossibile preparare l'allegato \"%1\".").arg(QDir::toNativeSeparators(file)));
        ready.attachments << copy;
    }
    // A bare name is looked up on PATH again, as available() does.
    const QString executable = QFileInfo(program_).isAbsolute() ? program_
                                                                : QStandardPaths::findExecutable(program_);
    return run(executable, arguments(ready));
}

bool DesktopMailClient::available() const
{
    if (program_.isEmpty())
        return false;
    const QFileInfo info(program_);
    // An absolute path must be an executable file; a bare name must be found on PATH.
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
    // xdg-mime is asked for the default handler of mailto links. Without xdg-mime, after five
    // seconds with no answer, or with empty output, the handler counts as unset.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    QString handler;
    if (!query.isEmpty()) {
        QProcess process;
        process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
        // This blocks the caller for up to five seconds.
        if (process.waitForFinished(5000))
            handler = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    if (handler.isEmpty())
        return QStringLiteral("Non è impostato un programma di posta predefinito.\r\n"
                              "Sceglierne uno nelle impostazioni del desktop (Applicazioni predefinite, Posta elettronica).");
    // An empty string means no problem was found.
    return {};
}

} // namespace platform
