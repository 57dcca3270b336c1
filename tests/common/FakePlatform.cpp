/*
 * Implements the test fakes of the platform layers: each records what it was asked in a public
 * field and answers from a queue, a flag or a callback the test sets beforehand. Queued answers
 * are taken front first through takeFront, which turns an empty queue into a default-constructed
 * value, so an empty string or list reads as a cancelled dialog. The shell, launcher and mail
 * fakes record only what passes checkFile, checkUrl, checkProgram or the attachment check.
 * FakeSmtp composes the message itself unless a real layer is set, and FakeGeocoder answers later
 * through a timer. FakePlatform::layers lends pointers to its own members, so the bundle is usable
 * only while the FakePlatform lives.
 */
#include "common/FakePlatform.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <algorithm>
#include <QtWidgets/QDialog>

using namespace platform;

namespace {

// Pops and returns the front answer; an empty queue yields T{} instead of calling front() on an
// empty deque, so a test that queued nothing gets an empty result.
template <typename T>
T takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return T{};
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// Identifies a window by the dynamic class name from its meta-object and by its object name, so a
// test can tell which dialog was opened without keeping the widget itself.
FakeWindowOpener::ShownWindow describe(const QWidget& window)
{
    return {QString::fromLatin1(window.metaObject()->className()), window.objectName()};
}

QStringList classesOf(const std::vector<FakeWindowOpener::ShownWindow>& windows)
{
    QStringList list;
    for (const auto& w : windows)
        list << w.className;
    return list;
}

} // namespace

// Records the box and runs onShow before answering, so the callback sees the box before any answer
// is consumed. OK-only boxes answer Ok and leave the queue alone; other boxes take the front
// answer, or Yes when none is left. Example: with answers {No}, two Yes/No boxes answer No, then
// Yes.
MessageAnswer FakeMessages::show(QWidget* /*parent*/, const Message& message)
{
    shown.push_back(message);
    if (onShow)
        onShow(message);
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.empty())
        return MessageAnswer::Yes;
    return takeFront(answers);
}

QStringList FakeMessages::texts() const
{
    QStringList list;
    for (const Message& m : shown)
        list << m.text;
    return list;
}

// Each chooser records its caption before answering, so captions also lists the dialogs answered
// as cancelled; directory and filter are ignored.
QString FakeFileDialogs::openFile(QWidget* /*parent*/, const QString& caption, const QString& /*dir*/,
                                  const QString& /*filter*/)
{
    captions << caption;
    return takeFront(openResults);
}

QStringList FakeFileDialogs::openFiles(QWidget* /*parent*/, const QString& caption, const QString& /*dir*/,
                                       const QString& /*filter*/)
{
    captions << caption;
    return takeFront(openFilesResults);
}

QString FakeFileDialogs::saveFile(QWidget* /*parent*/, const QString& caption, const QString& /*suggestedPath*/,
                                  const QString& /*filter*/)
{
    captions << caption;
    return takeFront(saveResults);
}

QString FakeFolderDialog::chooseFolder(QWidget* /*parent*/, const QString& caption, const QString& /*startDir*/)
{
    captions << caption;
    return takeFront(results);
}

// Without onModal the dialog is reported Rejected at once; with it, the callback may drive the
// dialog, and its return value is passed back as the dialog's result code.
int FakeWindowOpener::showModal(QDialog& dialog)
{
    modal.push_back(describe(dialog));
    return onModal ? onModal(dialog) : int(QDialog::Rejected);
}

void FakeWindowOpener::showModeless(QWidget& window)
{
    modeless.push_back(describe(window));
}

QStringList FakeWindowOpener::modalClasses() const
{
    return classesOf(modal);
}

QStringList FakeWindowOpener::modelessClasses() const
{
    return classesOf(modeless);
}

// Only a path that passes checkFile is recorded; a refused path returns checkFile's result
// unchanged, so the caller sees the same refusal.
ShellResult FakeShellOpener::openFile(const QString& path)
{
    ShellResult result = checkFile(path);
    if (result.ok)
        files << path;
    return result;
}

ShellResult FakeShellOpener::openUrl(const QUrl& url)
{
    ShellResult result = checkUrl(url);
    if (result.ok)
        urls.push_back(url);
    return result;
}

ShellResult FakeProgramLauncher::start(const QString& program)
{
    ShellResult result = checkProgram(program);
    if (result.ok)
        started << program;
    return result;
}

// With keyring false, store and remove return false and read returns nothing; otherwise store
// overwrites any secret already held under the key.
bool FakeSecretStore::store(const QString& key, const QString& secret)
{
    if (!keyring)
        return false;
    secrets.insert(key, secret);
    return true;
}

std::optional<QString> FakeSecretStore::read(const QString& key)
{
    if (!keyring || !secrets.contains(key))
        return std::nullopt;
    return secrets.value(key);
}

bool FakeSecretStore::remove(const QString& key)
{
    // Returns true even when the key was never stored.
    if (!keyring)
        return false;
    secrets.remove(key);
    return true;
}

// Fails on the first attachment that is not an existing regular file, before anything is recorded;
// otherwise the message is recorded and the scripted result is returned.
MailResult FakeMailClient::send(const MailMessage& message)
{
    for (const QString& file : message.attachments) {
        if (!QFileInfo(file).isFile())
            return MailResult{false, QStringLiteral("L'allegato \"%1\" non esiste.").arg(file)};
    }
    sent.push_back(message);
    return result;
}

// Order matters: onSend runs first, so a test can block there or raise the cancel flag; a set real
// layer then takes the whole send; only after that is the cancel flag read, so a cancel raised
// inside onSend is honoured.
SmtpResult FakeSmtp::send(const SmtpServer& server, const SmtpMessage& message, const SmtpProgress& progress)
{
    if (onSend)
        onSend(progress);
    if (real)
        return real->send(server, message, progress);
    if (progress.cancel && progress.cancel->load()) {
        SmtpResult cancelled;
        cancelled.cancelled = true;
        cancelled.error = QStringLiteral("Invio annullato.");
        return cancelled;
    }
    const SmtpEnvelope envelope = envelopeOf(message);
    // A bad sender fails the send before composing; the result carries that error and no
    // recipients.
    if (!envelope.fromError.isEmpty())
        return SmtpResult{false, false, envelope.fromError, {}, {}};
    // A fixed timestamp and boundary make the composed bytes identical on every run, so a test can
    // compare them with a stored reference.
    const ComposedMessage composed =
        composeMessage(message, QDateTime(QDate(2019, 9, 12), QTime(15, 7)), QByteArrayLiteral("=_confine"));
    if (!composed.error.isEmpty())
        return SmtpResult{false, false, composed.error, {}, {}};
    sent.push_back({server, envelope.from, envelope.recipients, composed.data});
    // Starts from the scripted result; when it lists no recipients, each envelope recipient gets
    // the overall ok flag (error text only on failure), followed by the addresses the envelope
    // marked invalid. Example: ok true, recipients a and b, invalid c gives a ok, b ok, then c as
    // the envelope reported it.
    SmtpResult answer = result;
    if (answer.recipients.empty()) {
        for (const QString& address : envelope.recipients)
            answer.recipients.push_back({address, answer.ok, answer.ok ? QString() : QStringLiteral("non inviato")});
        answer.recipients.insert(answer.recipients.end(), envelope.invalid.begin(), envelope.invalid.end());
    }
    // Progress is reported only when the fake handles the send itself and only once it succeeded.
    if (progress.report)
        progress.report(100, QStringLiteral("Mail inviata."));
    return answer;
}

PrintChoice FakePrinting::choosePrinter(QWidget* /*parent*/, QPrinter& /*printer*/)
{
    // Counts every dialog, accepted or not; a declined dialog returns a default PrintChoice.
    ++dialogsShown;
    if (!accept)
        return {};
    return PrintChoice{true, printerName};
}

bool FakeHelp::showContext(QWidget* /*parent*/, int context)
{
    // The context is recorded even when the guide has no page for it.
    contexts.push_back(context);
    return guide.page(context).has_value();
}

// Records every URL; with no real layer set, done is never called.
void FakeMapTiles::fetch(const QUrl& url, const QString& userAgent, QObject* context, platform::TileDone done)
{
    urls.push_back(url);
    if (real)
        real->fetch(url, userAgent, context, std::move(done));
}

// Looks the address up in places, NotFound when absent, and queues the answer under a fresh id.
// The single-shot timer, bound to context, looks the id up again because cancel may have removed
// it, and erases the entry before calling done so the callback may geocode or cancel freely. The
// timer captures this, so the fake must outlive every pending answer.
void FakeGeocoder::geocode(const platform::MapSettings&, const QString& address, QObject* context, platform::GeocodeDone done)
{
    asked << address;
    platform::GeocodeResult result;
    result.status = platform::GeocodeResult::Status::NotFound;
    result = places.value(address, result);
    const int id = nextId_++;
    pending_.push_back({id, context, result, std::move(done)});
    QTimer::singleShot(delayMs, context, [this, id] {
        const auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
        if (it == pending_.end())
            return;
        const Pending answer = std::move(*it);
        pending_.erase(it);
        answer.done(answer.result);
    });
}

// Drops every pending answer for that context, so its done callback is never invoked.
void FakeGeocoder::cancel(QObject* context)
{
    std::erase_if(pending_, [context](const Pending& p) { return p.context == context; });
}

// The bundle holds pointers to members: it must not outlive this FakePlatform.
Platform FakePlatform::layers()
{
    Platform p;
    p.messages = &messages;
    p.fileDialogs = &fileDialogs;
    p.folderDialog = &folderDialog;
    p.windows = &windows;
    p.shell = &shell;
    p.programs = &programs;
    p.mail = &mail;
    p.printing = &printing;
    p.help = &help;
    p.connectivity = &connectivity;
    p.skins = &skins;
    p.secrets = &secrets;
    p.smtp = &smtp;
    p.mapTiles = &mapTiles;
    p.geocoder = &geocoder;
    return p;
}
