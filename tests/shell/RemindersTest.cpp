#include "common/TestContext.h"
#include "platform/HelpPages.h"
#include "platform/DefaultButtons.h"
#include "platform/HelpWindow.h"
#include "platform/ShellOpener.h"
#include "shell/Promemoria.h"
#include "shell/ShellWindows.h"
#include "shell/VideoGuidaU.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testing_support::TestContext;

namespace {

QString markerText(const TestContext& c, const QString& file)
{
    QFile f(QDir(c.dataDir()).filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(Reminder, ShownUntilTheUserAsksNotToBeRemindedAgain)
{
    TestContext c;
    const shell::Reminder& reminder = shell::reminders::anagAgente();
    QWidget owner;
    int shown = 0;
    bool tick = false;
    c.fakes.windows.onModal = [&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Compilazione Anagrafica Agente"));
        d.findChild<QCheckBox*>(QStringLiteral("CK_Ricordo"))->setChecked(tick);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        return d.result();
    };
    EXPECT_TRUE(shell::showReminder(reminder, c.dm(), &owner));   // not ticked: nothing written
    EXPECT_FALSE(c.dm().paths().markerExists(QStringLiteral("PromAnagAge.txt")));
    tick = true;
    EXPECT_TRUE(shell::showReminder(reminder, c.dm(), &owner));
    EXPECT_EQ(markerText(c, QStringLiteral("PromAnagAge.txt")),
              QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione Agente ...\r\n"));
    EXPECT_FALSE(shell::showReminder(reminder, c.dm(), &owner));
    EXPECT_EQ(shown, 2);
}

// A window reminds when it becomes active: when it opens and when the user comes back from another
// window of the program, not when one of its message boxes or the help window closes.
// Only a window the user goes to that the window did not open itself brings the reminder back: not a
// message box, the help, nor any window or dialog of its own (a picker, a preview, a viewer, and theirs).
TEST(Reminder, ComesBackFromAnotherWindowOnlyNotFromItsOwnWindowsAMessageBoxOrTheHelp)
{
    TestContext c;
    QDialog window;
    int reminded = 0;
    shell::remindOnActivation(&window, [&] {
        ++reminded;
        return false;
    });
    const auto goAndComeBack = [&](QWidget& other) {
        other.show();
        QApplication::setActiveWindow(&other);
        QTest::qWait(20);
        other.hide();
        QApplication::setActiveWindow(&window);
        QTest::qWait(20);
    };
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::qWait(20);
    ASSERT_EQ(reminded, 1);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ATTENZIONE"), QStringLiteral("Nessuna ditta selezionata."),
                    QMessageBox::Ok, &window);
    goAndComeBack(box);
    const platform::HelpPages guide({platform::HelpPages::builtInFolder()});
    platform::HelpWindow help(guide, c.fakes.shell);
    goAndComeBack(help);
    EXPECT_EQ(reminded, 1);
    QDialog own(&window);
    goAndComeBack(own);
    QWidget preview(&own, Qt::Window);   // the preview of a dialog of its own
    own.show();
    QApplication::setActiveWindow(&own);
    QTest::qWait(20);
    goAndComeBack(preview);
    own.hide();
    QApplication::setActiveWindow(&window);
    QTest::qWait(20);
    EXPECT_EQ(reminded, 1);
    QDialog other;
    goAndComeBack(other);
    EXPECT_EQ(reminded, 2);
}

TEST(Reminder, AMarkerThatCannotBeWrittenIsReportedAndTheReminderComesBack)
{
    TestContext c;
    QDir(c.dataDir()).mkdir(QStringLiteral("PromAnagCli.txt"));   // a folder in the marker's place
    c.fakes.windows.onModal = [&](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("CK_Ricordo"))->setChecked(true);
        d.reject();   // closed by its close box
        return d.result();
    };
    QWidget owner;
    EXPECT_TRUE(shell::showReminder(shell::reminders::anagClienti(), c.dm(), &owner));
    ASSERT_EQ(c.fakes.messages.texts().size(), 1);
    EXPECT_TRUE(c.fakes.messages.texts().front().contains(QStringLiteral("PromAnagCli.txt")));
}

TEST(FirstStepsGuide, EditionTextsAndTheMarkerWrittenOnClosing)
{
    TestContext c;
    shell::TVideoGuida agent(c.dm());
    shell::TVideoGuida_Org organizer(c.dm());
    EXPECT_EQ(agent.windowTitle(), QStringLiteral(" Primi passi .... subito operativi !!!!"));
    EXPECT_FALSE(agent.Btn_VideoGuida->isHidden());
    EXPECT_EQ(agent.Btn_VideoGuida->toolTip(), QStringLiteral("Visualizza Video Guida"));
    EXPECT_TRUE(organizer.Btn_VideoGuida->isHidden());
    EXPECT_FALSE(agent.isModal());

    // Closed without the tick: shown again; with it, by the close box: never again.
    agent.show();
    EXPECT_EQ(agent.pos().y(), 0);
    agent.close();
    EXPECT_FALSE(c.dm().paths().markerExists(QStringLiteral("VGuida.txt")));
    organizer.show();
    organizer.CK_Ricordo->setChecked(true);
    organizer.close();
    EXPECT_EQ(markerText(c, QStringLiteral("VGuida.txt")),
              QStringLiteral("Ok Non visualizzo più la richiesta di vedere la videoguida...\r\n"));
}

TEST(FirstStepsGuide, VideoGuideButtonOpensThePageWritesTheMarkerAndCloses)
{
    TestContext c;
    shell::registerShellWindows(c.dm().windows());
    QDialog* guide = c.dm().windows().openModeless(QStringLiteral("TVideoGuida"), nullptr, c.dm());
    ASSERT_NE(guide, nullptr);
    QPointer<QDialog> alive(guide);
    guide->show();
    auto* g = static_cast<shell::TVideoGuida*>(guide);
    g->CK_Ricordo->setChecked(true);
    QTest::mouseClick(g->Btn_VideoGuida, Qt::LeftButton);
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    EXPECT_TRUE(c.fakes.shell.urls.front().toString().endsWith(QStringLiteral("/video2014.htm")));
    EXPECT_TRUE(c.dm().paths().markerExists(QStringLiteral("VGuida.txt")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());   // freed when closed
}

// A reminder opens with the focus on its own button ("OK"; the first-steps guide's "Video Guida"), its
// default, as the window opener leaves it: Enter and Space press it, Tab does not move to the check box,
// and only a click ticks the box.
TEST(Reminder, OpensWithTheFocusOnItsButtonThatEnterAndSpacePress)
{
    TestContext c;
    shell::registerShellWindows(c.dm().windows());
    QWidget owner;
    struct Window {
        const char* name;
        std::function<QDialog*()> create;
        const char* button;
        QString marker;
    };
    const Window windows[] = {
        {"TPromemoriaAnagCli", [&]() -> QDialog* { return new shell::TPromemoria(shell::reminders::anagClienti(), c.dm(), &owner); },
         "Btn_OK", QStringLiteral("PromAnagCli.txt")},
        {"TPromemoriaTestaOrdine",
         [&]() -> QDialog* { return new shell::TPromemoria(shell::reminders::testaOrdine(), c.dm(), &owner); }, "Btn_OK",
         QStringLiteral("PromTestaOrdine.txt")},
        {"TVideoGuida", [&]() -> QDialog* { return c.dm().windows().create(QStringLiteral("TVideoGuida"), nullptr, c.dm()); },
         "Btn_VideoGuida", QStringLiteral("VGuida.txt")},
    };
    struct Keys {
        const char* what;
        std::function<void(QDialog&)> press;
        bool ticked;
    };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const Keys presses[] = {
        {"Enter", [&](QDialog&) { key(Qt::Key_Return); }, false},
        {"Space", [&](QDialog&) { key(Qt::Key_Space); }, false},
        {"Tab, then Space", [&](QDialog&) { key(Qt::Key_Tab); key(Qt::Key_Space); }, false},
        {"a click on the box, then Enter",
         [&](QDialog& d) {
             QTest::mouseClick(d.findChild<QCheckBox*>(QStringLiteral("CK_Ricordo")), Qt::LeftButton);
             key(Qt::Key_Return);
         },
         true},
    };
    for (const Window& w : windows) {
        for (const Keys& k : presses) {
            SCOPED_TRACE(std::string(w.name) + ", " + k.what);
            const std::unique_ptr<QDialog> d(w.create());
            ASSERT_NE(d, nullptr);
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            platform::removeDefaultButtons(*d);   // as the window opener does
            d->show();
            QApplication::setActiveWindow(d.get());
            auto* button = d->findChild<QPushButton*>(QString::fromUtf8(w.button));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), button);
            EXPECT_TRUE(button->isDefault());
            k.press(*d);
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(d->findChild<QCheckBox*>(QStringLiteral("CK_Ricordo"))->isChecked(), k.ticked);
            EXPECT_EQ(c.dm().paths().markerExists(w.marker), k.ticked);
            QFile::remove(c.dm().paths().file(w.marker));
        }
    }
}
