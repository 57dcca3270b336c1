/*
 * Runs app::Startup against a fresh TestContext and checks what the start leaves behind. Each test
 * can first shape the database as an earlier run would have left it. The start() helper then
 * registers the guide windows, installs hooks that capture the main window, splash progress and
 * pauses, and keeps the Startup alive so the main window can be inspected afterwards. The checks
 * cover the edition's dressing, the single-instance lock, the password window, an unreadable
 * database, the pictures in Modelli and how closing the main window ends the message loop.
 */
#include "app/AccessPassword.h"
#include "app/Gest_LoginOKU.h"
#include "app/Startup.h"
#include "common/TestContext.h"
#include "platform/SingleInstance.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// Owns a plain QWidget as the main window and keeps the edition, title and background path passed
// to dressForEdition, so tests can compare them directly.
class RecordingMainWindow : public app::MainWindowHost {
public:
    QWidget* widget() override { return &window; }
    // Only the dress's title is kept; any other field of EditionDress is ignored here.
    void dressForEdition(app::Edition e, const app::EditionDress& dress, const QString& backgroundPath) override
    {
        edition = e;
        title = dress.title;
        background = backgroundPath;
    }
    QWidget window;
    app::Edition edition = app::Edition::Agent;
    QString title;
    QString background;
};

class StartupTest : public ::testing::Test {
protected:
    // lock is built from locks.path(), which works because locks is declared before lock and
    // members are initialised in declaration order.
    StartupTest() : lock(locks.path()) {}

    app::Startup::Outcome start(testing_support::TestContext& c, platform::SingleInstance& instance)
    {
        // The guide opens without an owner and closes only by the user's hand: the test keeps it.
        const auto guide = [this](QWidget* owner, app::TDM_Tarsello&) { return new QDialog(owner ? owner : &guides); };
        // Both guide class names get the same factory, so whichever one the start opens is owned
        // by guides when it has no owner.
        c.dm().windows().add(QStringLiteral("TVideoGuida"), guide);
        c.dm().windows().add(QStringLiteral("TVideoGuida_Org"), guide);
        app::StartupHooks hooks;
        // Startup owns the host returned here; the fixture keeps only a raw pointer, which stays
        // valid while startup lives.
        hooks.createMainWindow = [this](app::TDM_Tarsello&) {
            auto w = std::make_unique<RecordingMainWindow>();
            window = w.get();
            return w;
        };
        // Records the requested milliseconds instead of waiting, so the splash costs no test time.
        hooks.pause = [this](int ms) { pauses << ms; };
        hooks.onSplashProgress = [this](int p) { progress << p; };
        // Kept as a member rather than a local so the main window and its widget outlive start()
        // for the later checks and the message-loop tests.
        startup = std::make_unique<app::Startup>(c.dm(), instance, hooks);
        return startup->run();
    }

    // Prepares the database of a context before its start, as a previous run would have left it.
    static void prepare(testing_support::TestContext& c, const std::function<void(db::Database&)>& change)
    {
        // Opens the same file name the start will use and migrates it so the tables exist before
        // change runs; the handle goes out of scope before start() opens the file again.
        auto database = db::Database::open(QDir(c.dataDir()).filePath(QStringLiteral("Tarsello.db")));
        database->migrate();
        change(*database);
    }

    QTemporaryDir locks;
    platform::SingleInstance lock;
    QWidget guides;   // the owner of the guides the start opens
    std::unique_ptr<app::Startup> startup;
    // Stays null unless createMainWindow ran, so a null value shows that no main window was built.
    RecordingMainWindow* window = nullptr;
    QList<int> pauses;
    QList<int> progress;
};

} // namespace

TEST_F(StartupTest, FirstStartCreatesTheDatabaseAndShowsTheAgentEdition)
{
    testing_support::TestContext c;
    ASSERT_EQ(start(c, lock), app::Startup::Outcome::Running);

    EXPECT_TRUE(QFile::exists(QDir(c.dataDir()).filePath(QStringLiteral("Tarsello.db"))));
    // The first start's migration leaves exactly one parameters row.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Parametri_Vex")).toInt(), 1);
    EXPECT_EQ(window->edition, app::Edition::Agent);
    EXPECT_EQ(window->title, QStringLiteral("Corvalto Rivova v. 5.9.8.6 - Gestione Rivova di Commercio "));
    // The long title is the main window's own: it is not appended to every other window and box.
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("Gestione Rivova")));
    EXPECT_TRUE(window->background.endsWith(QStringLiteral("Modelli/vex-rivova.png")));
    EXPECT_TRUE(window->window.isVisible());
    // Splash progress reaches 100 in four steps, one pause of 500 ms each.
    EXPECT_EQ(progress, (QList<int>{45, 60, 80, 100}));
    EXPECT_EQ(pauses, (QList<int>{500, 500, 500, 500}));   // two seconds of splash
    // A Running start keeps the single-instance lock; the UserClosed test checks it is released.
    EXPECT_TRUE(lock.held());
    // No password: no password window; no "VGuida.txt": the guide beside the main window.
    EXPECT_TRUE(c.fakes.windows.modalClasses().isEmpty());
    // The one modeless window is the guide, opened because no VGuida.txt marker exists.
    EXPECT_EQ(c.fakes.windows.modeless.size(), 1u);
    // The program's own pictures are put into Modelli for the user to replace.
    for (const char* picture : {"splash_rivova.gif", "splash_organizer.png", "vex-rivova.png", "vex-organizer.png"})
        EXPECT_TRUE(QFile::exists(c.dm().paths().modelliFile(QLatin1String(picture)))) << picture;
}

TEST_F(StartupTest, TheOrganizerFlagDressesTheOrganizerAndTheMarkerHidesTheGuide)
{
    testing_support::TestContext c;
    // P_Bool11 = 'O' in the stored parameters gives TipoVEX "O" and the Organizer dress; the
    // marker created next keeps the guide closed.
    prepare(c, [](db::Database& d) { d.exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool11 = 'O'")); });
    c.dm().paths().createMarker(QStringLiteral("VGuida.txt"));
    ASSERT_EQ(start(c, lock), app::Startup::Outcome::Running);
    EXPECT_EQ(c.dm().TipoVEX, QStringLiteral("O"));
    EXPECT_EQ(window->edition, app::Edition::Organizer);
    EXPECT_EQ(window->title, QStringLiteral("Corvalto Organizer v. 5.9.8.6 - Pianificazione Visite e Geolocalizzazione"));
    EXPECT_TRUE(window->background.endsWith(QStringLiteral("vex-organizer.png")));
    EXPECT_TRUE(c.fakes.windows.modeless.empty());
}

TEST_F(StartupTest, ASecondStartOfTheSameEditionEndsSilentlyAndTheOtherEditionRunsBeside)
{
    // Holds the Rivova edition's lock name in the same directory the fixture's lock uses, as an
    // earlier instance would.
    platform::SingleInstance running(locks.path());
    ASSERT_TRUE(running.acquire(QStringLiteral("CorvaltoRivova")));

    testing_support::TestContext second;
    // The duplicate start ends with no main window, no message box and exit status 0.
    EXPECT_EQ(start(second, lock), app::Startup::Outcome::AlreadyRunning);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(second.fakes.messages.shown.empty());
    EXPECT_EQ(app::Startup::exitStatus(app::Startup::Outcome::AlreadyRunning), 0);

    testing_support::TestContext organizer;
    prepare(organizer, [](db::Database& d) { d.exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool11 = 'O'")); });
    // Reusing the same lock object still works: the refused start holds nothing, so the Organizer
    // edition acquires its own name and runs.
    EXPECT_EQ(start(organizer, lock), app::Startup::Outcome::Running);
}

TEST_F(StartupTest, WithAPasswordTheStartAsksUntilItIsRight)
{
    testing_support::TestContext c;
    prepare(c, [&](db::Database& d) { app::setPassword(d, QStringLiteral("Rivova2024"), *c.random, 1000); });
    int tries = 0;
    // Called when the login window would be shown modally: it types the password with the wrong
    // case first, then the right one, and returns the dialog's result.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* login = qobject_cast<app::TGest_LoginOK*>(&dialog);
        EXPECT_NE(login, nullptr);
        EXPECT_EQ(login->windowTitle(), QStringLiteral("Inserire password per accedere a Corvalto Rivova ....."));
        EXPECT_EQ(login->txtPw->maxLength(), 15);
        EXPECT_EQ(login->txtPw->echoMode(), QLineEdit::Password);
        for (const QString& typed : {QStringLiteral("rivova2024"), QStringLiteral("Rivova2024")}) {
            login->txtPw->setText(typed);
            QTest::mouseClick(login->Btn_OK, Qt::LeftButton);
            ++tries;
        }
        return dialog.result();
    };
    ASSERT_EQ(start(c, lock), app::Startup::Outcome::Running);
    EXPECT_EQ(tries, 2);
    // Only the first try is refused, so the comparison is case-sensitive: "rivova2024" fails and
    // "Rivova2024" passes.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("La Password inserita non è valida")});
    EXPECT_EQ(c.fakes.messages.shown.front().icon, platform::MessageIcon::Error);
}

TEST_F(StartupTest, ChiudiInThePasswordWindowEndsTheProgram)
{
    testing_support::TestContext c;
    prepare(c, [&](db::Database& d) { app::setPassword(d, QStringLiteral("x"), *c.random, 1000); });
    c.fakes.windows.onModal = [](QDialog& dialog) {
        auto* login = qobject_cast<app::TGest_LoginOK*>(&dialog);
        // Alt+F4 and Esc do not close it; there is no close box.
        QTest::keyClick(login, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(login, Qt::Key_Escape);
        // close() returns false while the window is open, so only Btn_Chiudi can end it.
        EXPECT_FALSE(login->close());
        EXPECT_FALSE(login->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::mouseClick(login->Btn_Chiudi, Qt::LeftButton);
        return dialog.result();
    };
    // Closing the password window ends the start before any main window is built and gives up the
    // lock.
    EXPECT_EQ(start(c, lock), app::Startup::Outcome::UserClosed);
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(lock.held());
}

TEST_F(StartupTest, AFileThatCannotBeOpenedShowsTheDatabasesMessageAndFails)
{
    testing_support::TestContext c;
    // The file exists but holds 8192 copies of one byte, so opening it as a database fails.
    QFile broken(QDir(c.dataDir()).filePath(QStringLiteral("Tarsello.db")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, '\x5a'));
    broken.close();
    const auto outcome = start(c, lock);
    EXPECT_EQ(outcome, app::Startup::Outcome::ConnectionFailed);
    EXPECT_NE(app::Startup::exitStatus(outcome), 0);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown.front().icon, platform::MessageIcon::Error);
    // The user sees the Italian explanation, never the database's own English text.
    EXPECT_TRUE(c.fakes.messages.shown.front().text.startsWith(QStringLiteral("Impossibile aprire il database \"")));
    EXPECT_TRUE(c.fakes.messages.shown.front().text.contains(QStringLiteral("danneggiato")));
    EXPECT_FALSE(c.fakes.messages.shown.front().text.contains(QStringLiteral("not a database")));
    EXPECT_EQ(window, nullptr);
}

TEST_F(StartupTest, MissingPicturesNeverStopTheStart)
{
    testing_support::TestContext c;
    // Modelli is created first so the unreadable picture can be written before the start.
    QDir(c.dataDir()).mkpath(QStringLiteral("Modelli"));
    // A picture the user replaced with something unreadable stays as it is, and start-up goes on.
    QFile bad(c.dm().paths().modelliFile(QStringLiteral("splash_rivova.gif")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    ASSERT_EQ(start(c, lock), app::Startup::Outcome::Running);
    QFile kept(c.dm().paths().modelliFile(QStringLiteral("splash_rivova.gif")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The start does not overwrite a picture that is already in Modelli, even one it cannot read.
    EXPECT_EQ(kept.readAll(), QByteArray("not a picture"));
}

// Closing the main window ends the program's message loop whatever other window is open, such as the
// first-steps guide, which has no owner.
TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgramWhileTheGuideIsOpen)
{
    testing_support::TestContext c;
    ASSERT_EQ(start(c, lock), app::Startup::Outcome::Running);
    // The registered guide was opened modelessly; the QDialog below plays the shown guide, which
    // has no owner.
    ASSERT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("QDialog")});
    QDialog guide;   // as the real opener shows it: a window of its own beside the main window
    guide.show();
    bool timedOut = false;
    // Tied to the main window's widget as context, so the close runs from inside the loop once
    // exec() starts.
    QTimer::singleShot(0, &window->window, [this] { window->window.close(); });
    // A hang would otherwise block the test run; this exits with 7 after five seconds, so a hang
    // fails the exec() check below instead.
    QTimer::singleShot(5000, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(7);
    });
    // exec() returns 0 only when the loop ended through the main window's close, not through the
    // timeout's 7.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(window->window.isVisible());
    EXPECT_FALSE(guide.isVisible());
    delete c.dm().windows().instance(QStringLiteral("TVideoGuida"));   // the fake opener never showed it
}

// A main window that refuses to close keeps the program running.
TEST_F(StartupTest, AMainWindowThatStaysOpenKeepsTheProgramRunning)
{
    class Refusing : public QWidget {
    protected:
        // Ignoring the close event keeps the widget open whatever close() asks.
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    testing_support::TestContext c;
    app::StartupHooks hooks;
    hooks.createMainWindow = [](app::TDM_Tarsello&) {
        struct Host : app::MainWindowHost {
            QWidget* widget() override { return &w; }
            void dressForEdition(app::Edition, const app::EditionDress&, const QString&) override {}
            Refusing w;
        };
        return std::make_unique<Host>();
    };
    // Built directly instead of through start(), because this test needs a host whose widget
    // refuses to close.
    app::Startup refusing(c.dm(), lock, hooks);
    ASSERT_EQ(refusing.run(), app::Startup::Outcome::Running);
    QWidget* main = refusing.mainWindow()->widget();
    QTimer::singleShot(0, main, [main] { main->close(); });
    QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    // The loop ends only through the 300 ms timer's exit code 7, so the refused close did not end
    // the program.
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(main->isVisible());
}
