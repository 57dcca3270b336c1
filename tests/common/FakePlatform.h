#pragma once
// Fakes of the platform layers for tests: they record what the program showed, opened or sent, and
// answer from scripts instead of waiting for a user.

#include "platform/Platform.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Records every message box; answers Yes/No questions from `answers` (front first), Yes when empty.
// Boxes with OK only always answer Ok and consume nothing.
class FakeMessages final : public platform::Messages {
public:
    platform::MessageAnswer show(QWidget* parent, const platform::Message& message) override;

    QStringList texts() const;

    std::vector<platform::Message> shown;
    std::deque<platform::MessageAnswer> answers;
    // Called with each box as it is shown, before it answers (a test acts while the user would read).
    std::function<void(const platform::Message&)> onShow;
};

// Each chooser answers from its own queue; an empty queue answers as a cancelled dialog.
class FakeFileDialogs final : public platform::FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter) override;

    std::deque<QString> openResults;
    std::deque<QStringList> openFilesResults;
    std::deque<QString> saveResults;
    QStringList captions;   // of every dialog asked for, in order
};

class FakeFolderDialog final : public platform::FolderDialog {
public:
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) override;

    std::deque<QString> results;
    QStringList captions;
};

// Modal windows are handed to `onModal`, which may drive them and returns the result code; without a
// callback they are rejected at once. Modeless windows are recorded, not shown.
class FakeWindowOpener final : public platform::WindowOpener {
public:
    struct ShownWindow {
        QString className;    // metaObject()->className()
        QString objectName;
    };

    int showModal(QDialog& dialog) override;
    void showModeless(QWidget& window) override;

    QStringList modalClasses() const;
    QStringList modelessClasses() const;

    std::function<int(QDialog&)> onModal;
    std::vector<ShownWindow> modal;
    std::vector<ShownWindow> modeless;
};

// Applies the real checks, so that a refused file or URL is refused here too; records what passed.
class FakeShellOpener final : public platform::ShellOpener {
public:
    platform::ShellResult openFile(const QString& path) override;
    platform::ShellResult openUrl(const QUrl& url) override;

    QStringList files;
    std::vector<QUrl> urls;
};

// Applies the real check; records the programs that passed it instead of starting them.
class FakeProgramLauncher final : public platform::ProgramLauncher {
public:
    platform::ShellResult start(const QString& program) override;

    QStringList started;
};

// Keeps secrets in memory; `keyring` false stands for a desktop without a keyring.
class FakeSecretStore final : public platform::SecretStore {
public:
    bool store(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;

    bool keyring = true;
    QHash<QString, QString> secrets;
};

// Records every message handed over (attachments must exist, as with the real client).
class FakeMailClient final : public platform::MailClient {
public:
    platform::MailResult send(const platform::MailMessage& message) override;
    bool available() const override { return isAvailable; }
    QString setupProblem() const override { return problem; }

    std::vector<platform::MailMessage> sent;
    bool isAvailable = true;
    QString problem;
    platform::MailResult result{true, {}};
};

// Records the envelope and the message of every send (composed as the real layer composes it); answers
// with `result` (recipients filled in as accepted when it leaves them empty). `onSend` runs first, on the
// sending thread, and may wait for a test's signal or watch the cancel flag. With `real` set, sends go
// there instead (a real layer talking to a local test server).
class FakeSmtp final : public platform::Smtp {
public:
    struct Sent {
        platform::SmtpServer server;
        QString from;
        QStringList recipients;
        QByteArray message;
    };

    platform::SmtpResult send(const platform::SmtpServer& server, const platform::SmtpMessage& message,
                              const platform::SmtpProgress& progress) override;

    std::vector<Sent> sent;
    platform::SmtpResult result{true, false, {}, {}, {}};
    std::function<void(const platform::SmtpProgress&)> onSend;
    platform::Smtp* real = nullptr;
};

// The print dialog is cancelled unless `accept` is set; the printer is left as the caller set it up.
class FakePrinting final : public platform::Printing {
public:
    platform::PrintChoice choosePrinter(QWidget* parent, QPrinter& printer) override;
    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return printerName; }

    bool accept = false;
    QString printerName = QStringLiteral("Stampante di prova");
    QStringList names{QStringLiteral("Stampante di prova")};
    int dialogsShown = 0;
};

// Records the contexts asked for; answers, as the real layer does, whether the guide has a page for
// the context, without opening the help window.
class FakeHelp final : public platform::Help {
public:
    bool showContext(QWidget* parent, int context) override;

    std::vector<int> contexts;
    platform::HelpPages guide{{platform::HelpPages::builtInFolder()}};
};

class FakeConnectivity final : public platform::Connectivity {
public:
    bool isOnline() const override { return online; }

    bool online = true;
};

// Records the tiles asked for and fetches nothing, so that no test reaches a tile server; with `real`
// set, fetches go there (a real layer pointed at a local test server).
class FakeMapTiles final : public platform::MapTiles {
public:
    void fetch(const QUrl& url, const QString& userAgent, QObject* context, platform::TileDone done) override;

    std::vector<QUrl> urls;
    platform::MapTiles* real = nullptr;
};

// Answers from `places` (address -> result; an address not listed is not found), each answer later, as
// the real service does; records the addresses asked for.
class FakeGeocoder final : public platform::Geocoder {
public:
    void geocode(const platform::MapSettings& settings, const QString& address, QObject* context,
                 platform::GeocodeDone done) override;
    void cancel(QObject* context) override;

    QHash<QString, platform::GeocodeResult> places;
    QStringList asked;
    int delayMs = 0;   // how long each answer takes

private:
    struct Pending {
        int id;
        QObject* context;
        platform::GeocodeResult result;
        platform::GeocodeDone done;
    };
    std::vector<Pending> pending_;
    int nextId_ = 0;
};

// One of each fake (and the real skins), lent as a platform bundle.
struct FakePlatform {
    platform::Platform layers();

    FakeMessages messages;
    FakeFileDialogs fileDialogs;
    FakeFolderDialog folderDialog;
    FakeWindowOpener windows;
    FakeShellOpener shell;
    FakeProgramLauncher programs;
    FakeMailClient mail;
    FakePrinting printing;
    FakeHelp help;
    FakeConnectivity connectivity;
    platform::Skins skins;
    FakeSecretStore secrets;
    FakeSmtp smtp;
    FakeMapTiles mapTiles;
    FakeGeocoder geocoder;
};
