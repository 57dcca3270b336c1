/*
 * Tests for the main window's frame bar and the frames it holds. The frame bar shows a set of
 * items for each edition and builds each frame once, on first opening. Frame buttons open windows
 * through the data module's window registry. Tests register their own window factories and a modal
 * hook in the fakes to see the owner, registry entry and position of each window. Other tests
 * cover windows that are missing or that throw, buttons that follow the access password and the
 * edition, and links and the help program opened through the shell fakes.
 */
#include "app/AccessPassword.h"
#include "common/TestContext.h"
#include "shell/FrameBar.h"
#include "shell/FrameBarItems.h"
#include "shell/FrameInfoU.h"
#include "shell/FrameUtilityU.h"
#include "shell/Frames.h"
#include "shell/MenuU.h"

#include <QtCore/QFile>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>
#include <memory>

using testing_support::TestContext;

namespace {

QStringList shownItems(shell::TPrincipale& w)
{
    QStringList shown;
    for (int i = 0; i < w.sFrameBar1->count(); ++i)
        if (w.sFrameBar1->isItemVisible(i))
            shown << QString::number(i);
    return shown;
}

void click(QWidget* frame, const char* button)
{
    auto* b = frame->findChild<QAbstractButton*>(QString::fromUtf8(button));
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

TEST(FrameBar, ItemsPerEdition)
{
    TestContext c;
    c.connected();
    shell::TPrincipale w(c.dm());
    // The background picture path points at a file that does not exist.
    const QString noPicture = c.dm().paths().modelliFile(QStringLiteral("none.png"));

    w.dressForEdition(app::Edition::Agent, app::dressFor(app::Edition::Agent), noPicture);
    // The agent shows every item but 0 and 7, and opens item 1.
    EXPECT_EQ(shownItems(w).join(QLatin1Char(',')), QStringLiteral("1,2,3,4,5,6,8,9,10"));
    EXPECT_EQ(w.sFrameBar1->openIndex(), 1);   // the agent's "Parametri" opens first
    EXPECT_NE(w.sFrameBar1->frame(1)->findChild<QPushButton*>(QStringLiteral("B_Mandanti")), nullptr);

    w.dressForEdition(app::Edition::Organizer, app::dressFor(app::Edition::Organizer), noPicture);
    // The same window redressed for the organizer shows five items and opens item 0.
    EXPECT_EQ(shownItems(w).join(QLatin1Char(',')), QStringLiteral("0,5,6,9,10"));
    EXPECT_EQ(w.sFrameBar1->openIndex(), 0);
    EXPECT_EQ(w.sFrameBar1->caption(0), QStringLiteral("Parametri"));
    // A hidden item still keeps its caption.
    EXPECT_EQ(w.sFrameBar1->caption(7), QStringLiteral("SubRivova Pc esterno"));

    // A frame is created once, on first opening, and kept.
    w.sFrameBar1->openItem(10);
    QWidget* info = w.sFrameBar1->frame(10);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->objectName(), QStringLiteral("FrameInfo"));
    w.sFrameBar1->openItem(5);
    w.sFrameBar1->openItem(10);
    // Reopening item 10 returns the same frame, so it was not rebuilt.
    EXPECT_EQ(w.sFrameBar1->frame(10), info);
}

// One button of each frame opens its window through the registry, owned by the frame, placed as the
// button says, and frees it when it closes.
TEST(Frames, EachFrameOpensItsWindowsByTheOpeningRule)
{
    struct Case {
        std::function<QWidget*(app::TDM_Tarsello&)> frame;
        const char* button;
        const char* window;
        QPoint placedAt;   // without "VGuida.txt"; (0, 0) when the window places itself
    };
    // Each case gives a frame factory, the button to click, the window name it opens and the
    // expected position. For example, TClienti opens at (50, 50) from the agent's parameters frame
    // but places itself from the organizer's.
    const std::vector<Case> cases{
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameParametri(dm); }, "B_Clienti", "TClienti", {50, 50}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameParametri(dm); }, "btn_TipiTraspOrd", "TGes_TipiTraspOrd", {}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameParametri_Organizer(dm); }, "B_Clienti", "TClienti", {}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameOrdini(dm); }, "B_Ordini", "TOrdini", {50, 50}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameFatture(dm); }, "B_FattCli", "TFatture_Clienti", {50, 50}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameVeline(dm); }, "Btn_Ges_Incassi", "TGes_Incassi", {}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameUtility(dm); }, "B_Config", "TConfig_Vex", {}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameVisite(dm); }, "B_CheckVisite", "TCheckVisite", {40, 40}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameSubRivova(dm); }, "B_StatSubRivova", "TStat_SubRivova", {}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameGestDoc(dm); }, "B_GestDoc", "TGest_Documentale", {50, 50}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameSpese(dm); }, "Btn_Exp_Veline", "TSpeseAgente", {50, 50}},
        {[](app::TDM_Tarsello& dm) { return new shell::TFrameInfo(dm); }, "B_Ordini", "TAboutBox", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        TestContext c;
        c.connected();
        // The frame is owned here; windows it opens take it as their parent.
        std::unique_ptr<QWidget> frame(k.frame(c.dm()));
        QPointer<QDialog> created;
        // The factory makes a 200x100 dialog owned by the frame, and the QPointer notices when
        // that dialog is destroyed.
        c.dm().windows().add(QString::fromUtf8(k.window), [&](QWidget* owner, app::TDM_Tarsello&) {
            auto* d = new QDialog(owner);
            d->resize(200, 100);
            created = d;
            return d;
        });
        bool shown = false;
        // The hook runs in place of the modal loop: it checks the owner, that the registry holds
        // this dialog under its name, and the position unless the case expects none.
        c.fakes.windows.onModal = [&](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.parentWidget(), frame.get());
            EXPECT_EQ(c.dm().windows().instance(QString::fromUtf8(k.window)), &d);
            if (!k.placedAt.isNull()) {
                EXPECT_EQ(d.pos(), k.placedAt);
            }
            return int(QDialog::Accepted);
        };
        click(frame.get(), k.button);
        EXPECT_TRUE(shown);
        // Once the click returns, the dialog has been freed.
        EXPECT_TRUE(created.isNull());
        EXPECT_TRUE(c.fakes.messages.shown.empty());
    }
}

TEST(Frames, AWindowNotYetBuiltSaysSoAndAnErrorReachesTheErrorBox)
{
    TestContext c;
    c.connected();
    shell::TFrameVeline frame(c.dm());
    // B_GestVeline has no registered window, so it shows the registry's not-available message for
    // TGest_Veline.
    click(&frame, "B_GestVeline");
    ASSERT_EQ(c.fakes.messages.texts().size(), 1);
    EXPECT_EQ(c.fakes.messages.texts().front(), app::WindowRegistry::notAvailableMessage(QStringLiteral("TGest_Veline")));

    // A factory that throws stands for a window that fails while being built.
    c.dm().windows().add(QStringLiteral("TGest_Stat_Veline"), [](QWidget*, app::TDM_Tarsello&) -> QDialog* {
        throw std::runtime_error("Tabella non trovata");
    });
    click(&frame, "B_StatVeline");
    ASSERT_EQ(c.fakes.messages.texts().size(), 2);
    // The user reads that something unexpected happened; the text of the failure is in error.log.
    EXPECT_TRUE(c.fakes.messages.texts().back().startsWith(QStringLiteral("Si è verificato un errore imprevisto.")));
    QFile log(c.dm().errorLog().path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The user sees a general error while the log receives the exception text.
    EXPECT_TRUE(log.readAll().contains("Error Message: Tabella non trovata"));
}

TEST(Frames, UtilityFrameFollowsThePasswordAndTheEdition)
{
    struct Case {
        QString edition;
        bool password;
    };
    // Agent without a password: B_Password is enabled and B_NewPassword disabled. Organizer with a
    // password: the reverse, and the three agent-only buttons are hidden. B_ExpDropBox is hidden
    // in both.
    for (const Case& k : {Case{QStringLiteral("A"), false}, Case{QStringLiteral("O"), true}}) {
        TestContext c;
        c.connected();
        c.dm().TipoVEX = k.edition;
        if (k.password)
            app::setPassword(c.db(), QStringLiteral("Segreta1"), *c.random, 1000);
        shell::TFrameUtility frame(c.dm());
        EXPECT_EQ(frame.B_Password->isEnabled(), !k.password);
        EXPECT_EQ(frame.B_NewPassword->isEnabled(), k.password);
        const bool agent = k.edition != QStringLiteral("O");
        EXPECT_EQ(frame.B_DupListini->isHidden(), !agent);
        EXPECT_EQ(frame.B_Export->isHidden(), !agent);
        EXPECT_EQ(frame.B_ImportaDati->isHidden(), !agent);
        EXPECT_TRUE(frame.B_ExpDropBox->isHidden());
    }
}

TEST(Frames, LinksAreEncodedAndTheAssistanceProgramMustBeInstalled)
{
    TestContext c;
    c.connected();
    shell::TFrameInfo info(c.dm());
    // Image2 opens a mail link. The test checks its scheme, recipient, decoded subject and body,
    // and that the encoded form holds no raw space.
    click(&info, "Image2");
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    const QUrl mail = c.fakes.shell.urls.front();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("assistenza@corvalto.it"));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Richiesta assistenza su Corvalto Rivova "));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("12/09/2019\r\n\r\n  Problema riscontrato : "));
    EXPECT_FALSE(mail.toEncoded().contains(' '));

    click(&info, "Btn_Guida");
    // The help button asks for help context 100.
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{100});

    // The endpoints are settings: a changed site is opened; a link that is not web or mail is refused.
    QFile ini(c.dm().paths().file(QStringLiteral("Contatti.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings file gets a site with a space in its path and a video guide with a file link.
    ini.write("[Contatti]\r\nSito=https://esempio.it/chi siamo\r\nVideoGuida=file:///etc/passwd\r\n");
    ini.close();
    click(&info, "Image1");
    ASSERT_EQ(c.fakes.shell.urls.size(), 2u);
    // The changed site is opened with its space encoded as %20.
    EXPECT_EQ(c.fakes.shell.urls.back().toEncoded(), QByteArray("https://esempio.it/chi%20siamo"));

    shell::TFrameUtility utility(c.dm());
    click(&utility, "B_videoguida");
    // The file link is refused: no URL is opened and a warning is shown.
    EXPECT_EQ(c.fakes.shell.urls.size(), 2u);
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Warning);

    click(&utility, "B_Assistenza");
    // Without the assistance program, nothing is started and the message says it is not installed.
    EXPECT_TRUE(c.fakes.programs.started.isEmpty());
    EXPECT_TRUE(c.fakes.messages.texts().back().contains(QStringLiteral("non è installato")));

    const QString program = c.dm().paths().file(QStringLiteral("Assistenza"));
    QFile exe(program);
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write("#!/bin/sh\n");
    exe.close();
    // Once an owner-executable program exists at that path, the same click starts it.
    exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    click(&utility, "B_Assistenza");
    EXPECT_EQ(c.fakes.programs.started, QStringList{program});
}
