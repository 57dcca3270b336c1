/*
 * Checks the login password rules and the windows that set, change and remove the password. The
 * first test calls the refusal functions directly. The others drive the utility frame and the
 * login dialogs. Fake message answers are queued in order, and an onModal hook takes the place of
 * the dialog's modal run: the hook clicks inside the dialog and returns its result.
 */
#include "app/AccessPassword.h"
#include "common/TestContext.h"
#include "shell/FrameUtilityU.h"
#include "shell/Gest_LoginNWU.h"
#include "shell/Gest_LoginU.h"
#include "shell/ShellWindows.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <functional>

using platform::MessageAnswer;
using testing_support::TestContext;

TEST(PasswordRules, ChecksInTheirOrder)
{
    // The random source is seeded, so every run stores the same hash for "Vecchia1".
    core::FixedClock clock(QDateTime(QDate(2019, 9, 12), QTime(15, 7)));
    const auto random = core::seededRandom(7);
    const QString stored = app::hashPassword(QStringLiteral("Vecchia1"), *random, 1000);
    const QString invalid = QStringLiteral("La Password inserita non è valida");
    const QString newInvalid = QStringLiteral("La Nuova Password inserita non è valida");

    // refuseNewPassword takes the new password and its confirmation and returns the refusal text,
    // or an empty string when it accepts them. An empty pair gets the empty-password message, and
    // two texts that differ only in case are still refused.
    EXPECT_EQ(app::refuseNewPassword({}, {}), QStringLiteral("La Password non può essere vuota."));
    EXPECT_EQ(app::refuseNewPassword(QStringLiteral("Segreta"), QStringLiteral("segreta")), invalid);   // case matters
    EXPECT_EQ(app::refuseNewPassword(QStringLiteral("Segreta"), QStringLiteral("Segreta")), QString());

    struct Case {
        QString stored, old, fresh, confirm, refusal;
    };
    // Each case gives the stored hash, the old, new and confirmation texts, and the expected
    // refusal, where empty means accepted. A wrong old password is refused before the mismatched
    // new pair is looked at. With no stored hash, any old text typed is refused.
    const std::vector<Case> cases{
        {stored, QStringLiteral("vecchia1"), QStringLiteral("a"), QStringLiteral("b"), invalid},   // old first
        {stored, QStringLiteral("Vecchia1"), QStringLiteral("Nuova"), QStringLiteral("NUOVA"), newInvalid},
        {stored, QStringLiteral("Vecchia1"), QStringLiteral("Nuova"), QStringLiteral("Nuova"), {}},
        {stored, QStringLiteral("Vecchia1"), {}, {}, {}},   // removes the password
        {{}, {}, QStringLiteral("Nuova"), QStringLiteral("Nuova"), {}},
        {{}, QStringLiteral("x"), QStringLiteral("Nuova"), QStringLiteral("Nuova"), invalid},
    };
    // The typed old password is streamed into each failure so it names the case.
    for (const Case& k : cases)
        EXPECT_EQ(app::refusePasswordChange(k.stored, k.old, k.fresh, k.confirm), k.refusal) << k.old.toStdString();
}

TEST(PasswordWindows, SetChangeAndRemoveThroughTheUtilityFrame)
{
    TestContext c;
    c.connected();
    shell::registerShellWindows(c.dm().windows());
    shell::TFrameUtility frame(c.dm());
    // No password is stored yet, so the set button starts enabled.
    ASSERT_TRUE(frame.B_Password->isEnabled());

    // Set: an empty password refused, then a confirmation in another case, then "No", then stored.
    c.fakes.messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    // The utility frame's button opens TGest_Login, so the hook can cast the dialog it receives.
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& w = static_cast<shell::TGest_Login&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Login "));
        // The first OK, with both fields still empty, gives the empty-password refusal.
        QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
        w.txtPw->setText(QStringLiteral("QuindiciCaratt!X"));   // 16 typed, 15 kept
        EXPECT_EQ(w.txtPw->text().size(), 15);
        // A lower-cased confirmation differs only in case and gets "non è valida".
        w.txtCPw->setText(w.txtPw->text().toLower());
        QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
        w.txtCPw->setText(w.txtPw->text());
        // The first queued answer, No, cancels, and nothing is stored.
        QTest::mouseClick(w.Btn_OK, Qt::LeftButton);   // No
        EXPECT_FALSE(app::isPasswordSet(c.db()));
        QTest::mouseClick(w.Btn_OK, Qt::LeftButton);   // Yes
        return w.result();
    };
    QTest::mouseClick(frame.B_Password, Qt::LeftButton);
    // The messages come in the order the four OK clicks produced them: two refusals, then the
    // question and its cancellation, then the question and the success message.
    EXPECT_EQ(c.fakes.messages.texts(),
              (QStringList{QStringLiteral("La Password non può essere vuota."), QStringLiteral("La Password inserita non è valida"),
                           QStringLiteral("Confermi la creazione della password ? "), QStringLiteral("Operazione annullata"),
                           QStringLiteral("Confermi la creazione della password ? "),
                           QStringLiteral("Password inserita correttamente")}));
    // The hash matches the 15 characters the field kept, not the 16 typed.
    EXPECT_TRUE(app::verifyPassword(QStringLiteral("QuindiciCaratt!"), app::storedPassword(c.db())));
    // Once a password is stored, only the change button is enabled.
    EXPECT_FALSE(frame.B_Password->isEnabled());
    EXPECT_TRUE(frame.B_NewPassword->isEnabled());

    // Change, then remove with an empty new password.
    for (const QString& fresh : {QStringLiteral("Nuova"), QString()}) {
        c.fakes.messages.shown.clear();
        c.fakes.messages.answers = {MessageAnswer::Yes};
        // First pass: fresh is "Nuova", so old is "QuindiciCaratt!". Second pass: a password is
        // set and fresh is empty, so old is "Nuova", and the change removes it.
        const QString old = app::isPasswordSet(c.db()) && fresh.isEmpty() ? QStringLiteral("Nuova") : QStringLiteral("QuindiciCaratt!");
        c.fakes.windows.onModal = [&](QDialog& d) {
            auto& w = static_cast<shell::TGest_LoginNW&>(d);
            w.txtPw->setText(old);
            w.txtNPw->setText(fresh);
            w.txtCNPw->setText(fresh);
            QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
            return w.result();
        };
        QTest::mouseClick(frame.B_NewPassword, Qt::LeftButton);
        EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Password inserita correttamente"));
        EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Information);   // done, not a warning
    }
    // With the password removed, the set button is enabled again.
    EXPECT_FALSE(app::isPasswordSet(c.db()));
    EXPECT_TRUE(frame.B_Password->isEnabled());
}

// Alt+F4 is swallowed; Esc and the close box leave as "Esci" does, with the password unchanged.
TEST(PasswordWindows, EscAndTheCloseBoxLeaveAsEsci)
{
    TestContext c;
    c.connected();
    const auto leaves = [](QDialog& w, const std::function<void()>& act) {
        w.show();
        act();
        return !w.isVisible() && w.result() == QDialog::Rejected;
    };
    shell::TGest_LoginNW change(c.dm());
    change.show();
    QTest::keyClick(&change, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(change.isVisible());
    EXPECT_TRUE(leaves(change, [&] { QTest::keyClick(change.txtNPw, Qt::Key_Escape); }));
    shell::TGest_Login set(c.dm());
    set.txtPw->setText(QStringLiteral("Segreta"));
    set.txtCPw->setText(QStringLiteral("Segreta"));
    EXPECT_TRUE(leaves(set, [&] { EXPECT_TRUE(set.close()); }));
    EXPECT_TRUE(leaves(set, [&] { QTest::mouseClick(set.Btn_Esci, Qt::LeftButton); }));
    EXPECT_FALSE(app::isPasswordSet(c.db()));
    EXPECT_TRUE(c.fakes.messages.shown.empty());
}
