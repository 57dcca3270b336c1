/*
 * Tests for the TConfig_Vex settings window. Each test builds a connected TestContext and opens
 * the window on its data module. It drives the window through the DbNavigator actions Edit, Post
 * and Cancel or through its buttons. It then checks the stored parameter rows and what the fake
 * message box, skins, secrets and mail services recorded. A change is made after Edit and saved by
 * Post; a Post that fails a range check leaves the table in edit mode.
 */
#include "common/TestContext.h"
#include "shell/Config_VexU.h"
#include "widgets/DbCheck.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbRadioGroup.h"
#include "widgets/DbSpinEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::TestContext;
using widgets::DbNavigator;

namespace {

QVariant stored(TestContext& c, const char* field)
{
    // Reads the named column of Parametri_Vex as now stored in the database, to see what a Post
    // actually wrote.
    return c.db().scalar(QStringLiteral("SELECT %1 FROM Parametri_Vex").arg(QLatin1String(field)));
}

QStringList visiblePages(shell::TConfig_Vex& w)
{
    QStringList pages;
    // Only visible tabs are collected, so pages hidden for the other edition do not count.
    for (int i = 0; i < w.PC_Config->count(); ++i)
        if (w.PC_Config->isTabVisible(i))
            pages << w.PC_Config->tabText(i);
    return pages;
}

} // namespace

TEST(ConfigWindow, PagesOfEachEdition)
{
    // Each edition flag is set on TipoVEX before the window is built, with a fresh context per
    // flag.
    for (const QString& flag : {QStringLiteral("A"), QStringLiteral("O")}) {
        TestContext c;
        c.connected();
        c.dm().TipoVEX = flag;
        shell::TConfig_Vex w(c.dm());
        w.show();
        if (flag == QStringLiteral("O")) {
            // With "O" only the agenda, theme and mail pages show, and the agenda page opens
            // first.
            EXPECT_EQ(visiblePages(w), (QStringList{QStringLiteral("Agenda Visite"), QStringLiteral("Gestione Temi / Aspetto"),
                                                    QStringLiteral("Configura mail")}));
            EXPECT_EQ(w.PC_Config->currentIndex(), int(shell::TConfig_Vex::Tab_Agenda));
            EXPECT_EQ(w.Lbl_NotaMail->text(), QStringLiteral("Settaggio utile per invio mail cumulative, o altre stampe."));
        } else {
            // With "A" eight pages show and the order page opens first.
            EXPECT_EQ(visiblePages(w).size(), 8);
            EXPECT_EQ(w.PC_Config->currentIndex(), int(shell::TConfig_Vex::Tab_Ordine));
        }
        // Esci closes the window, since nothing is being edited.
        w.Btn_Esci->click();
    }
}

TEST(ConfigWindow, RangeChecksOnSaveFirstFailureOnly)
{
    struct Case {
        std::vector<std::pair<const char*, QVariant>> values;
        QString refusal;
    };
    // Each case sets fields and then posts; an empty refusal means the Post must succeed. P_Num02
    // refuses 5 but takes 2.5. P_Num03 = 3 with P_Num11 = 3 shows only the P_Num03 message, so
    // only the first failing check speaks. P_Num06 refuses null, P_Num11 refuses 2.5, and P_Num11
    // = 2 with P_Num06 = 5 passes.
    const std::vector<Case> cases{
        {{{"P_Num02", 5}}, QStringLiteral("I valori ammessi sono 2 o 3 o 4.")},
        {{{"P_Num02", 2.5}}, {}},
        {{{"P_Num03", 3}, {"P_Num11", 3}}, QStringLiteral("I valori ammessi sono 0 - 1 - 2 .")},
        {{{"P_Num06", QVariant()}}, QStringLiteral("I valori ammessi sono 1 - 2 - 3 - 4 - 5 .")},
        {{{"P_Num11", 2}, {"P_Num06", 5}}, {}},
        {{{"P_Num11", 2.5}}, QStringLiteral("I valori ammessi sono 0 o 1 o 2.")},
    };
    for (const Case& k : cases) {
        TestContext c;
        c.connected();
        shell::TConfig_Vex w(c.dm());
        // The table must enter edit mode before its fields can be set.
        ASSERT_TRUE(w.Parametri_Vex.edit());
        for (const auto& [field, value] : k.values)
            w.Parametri_Vex.field(QLatin1String(field)).setValue(value);
        w.DBNEdit->run(DbNavigator::Post);
        if (k.refusal.isEmpty()) {
            EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(u'|').toStdString();
            EXPECT_FALSE(w.Parametri_Vex.isEditing());
            // Only the first field of an accepted case is read back, and it must hold the value as
            // given, 2.5 included.
            EXPECT_EQ(stored(c, k.values.front().first), k.values.front().second);
        } else {
            // A refusal shows exactly one message, with the Warning icon.
            EXPECT_EQ(c.fakes.messages.texts(), QStringList{k.refusal});
            EXPECT_EQ(c.fakes.messages.shown.front().icon, platform::MessageIcon::Warning);
            EXPECT_TRUE(w.Parametri_Vex.isEditing());   // left in edit
            // The refused edit is cancelled before the next case builds a new context.
            w.Parametri_Vex.cancel();
        }
    }
}

TEST(ConfigWindow, EditorsWriteTheirSlotsOnlyAfterModifica)
{
    TestContext c;
    c.connected();
    shell::TConfig_Vex w(c.dm());
    auto* resize = w.findChild<widgets::DbCheck*>(QStringLiteral("P_Bool08"));
    auto* pieces = w.findChild<widgets::DbCheck*>(QStringLiteral("P_Bool09"));
    auto* usage = w.findChild<widgets::DbRadioGroup*>(QStringLiteral("RG_Mod_Utilizzo"));
    auto* days = w.findChild<widgets::DbSpinEdit*>(QStringLiteral("P_Num01"));
    ASSERT_TRUE(resize && pieces && usage && days);
    // While browsing, the check box is disabled and the spin box is read-only; the spin box allows
    // 1 to 365 days.
    EXPECT_FALSE(resize->isEnabled());   // browsing
    EXPECT_TRUE(days->isReadOnly());
    EXPECT_EQ(days->minimum(), 1);
    EXPECT_EQ(days->maximum(), 365);

    w.DBNEdit->run(DbNavigator::Edit);
    // The two clicks flip the stored flags from "T" to "F" and from "N" to "S"; choosing the
    // second radio button stores "S" in P_Bool04.
    resize->click();     // "T" -> "F"
    pieces->click();     // "N" -> "S"
    usage->findChildren<QRadioButton*>().at(1)->click();
    days->setValue(30);
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(stored(c, "P_Bool08").toString(), QStringLiteral("F"));
    EXPECT_EQ(stored(c, "P_Bool09").toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(c, "P_Bool04").toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(c, "P_Num01").toInt(), 30);

    // The Enasarco page edits the general parameters.
    w.PC_Config->setCurrentIndex(shell::TConfig_Vex::Tab_Enasarco);
    // On the Enasarco page the navigator's Edit and Post act on ParametriGenerali instead of
    // Parametri_Vex.
    EXPECT_EQ(w.editedTable(), &w.ParametriGenerali);
    w.DBNEdit->run(DbNavigator::Edit);
    w.findChild<widgets::DbSpinEdit*>(QStringLiteral("Perc_Enasarco"))->setValue(9.25);
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_DOUBLE_EQ(c.db().scalar(QStringLiteral("SELECT Perc_Enasarco FROM ParametriGenerali")).toDouble(), 9.25);
}

TEST(ConfigWindow, NoPageChangeNorClosingWhileEditing)
{
    TestContext c;
    c.connected();
    shell::TConfig_Vex w(c.dm());
    w.show();
    w.DBNEdit->run(DbNavigator::Edit);
    // While editing, a page change is undone and the order page stays current.
    w.PC_Config->setCurrentIndex(shell::TConfig_Vex::Tab_Agenda);
    EXPECT_EQ(w.PC_Config->currentIndex(), int(shell::TConfig_Vex::Tab_Ordine));
    w.Btn_Esci->click();
    EXPECT_TRUE(w.isVisible());
    // Two identical messages appear, one after the refused page change and one after the refused
    // close.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList(2, QStringLiteral("Terminare le modifiche prima di uscire")));
    w.DBNEdit->run(DbNavigator::Cancel);
    w.Btn_Esci->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(ConfigWindow, ThemeAppliedAtOnce)
{
    TestContext c;
    c.connected();
    shell::TConfig_Vex w(c.dm());
    w.CB_Skin->setCurrentIndex(w.CB_Skin->findText(QStringLiteral("MacMetal (internal)")));
    // Setting the index alone does not emit textActivated, so the signal is emitted by hand to
    // apply the theme as a user choice would.
    emit w.CB_Skin->textActivated(QStringLiteral("MacMetal (internal)"));
    EXPECT_EQ(c.fakes.skins.current(), QStringLiteral("MacMetal (internal)"));
    // The check box turns the theme off and on at once, without a Post.
    w.CK_AttivoSkin->click();
    EXPECT_FALSE(c.fakes.skins.isActive());
    w.CK_AttivoSkin->click();
    EXPECT_TRUE(c.fakes.skins.isActive());
    // The stored theme is still the previous one, since only closing writes it.
    EXPECT_EQ(stored(c, "P_Str100_01").toString(), QStringLiteral("Snow Leopard (internal)"));   // stored on closing only
}

TEST(ConfigWindow, MailPasswordGoesToTheKeyringNeverToTheDatabase)
{
    // Runs once with a keyring and once without one.
    for (const bool keyring : {true, false}) {
        TestContext c;
        c.connected();
        // An old plain value is seeded; in both runs the Post must clear the column to null and
        // empty the field.
        c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Str100_03 = 'vecchia in chiaro'"));
        c.fakes.secrets.keyring = keyring;
        shell::TConfig_Vex w(c.dm());
        EXPECT_TRUE(w.MailPassword->isReadOnly());
        w.DBNEdit->run(DbNavigator::Edit);
        w.MailPassword->setText(QStringLiteral("Smtp!2024"));
        w.DBNEdit->run(DbNavigator::Post);
        EXPECT_TRUE(stored(c, "P_Str100_03").isNull());
        EXPECT_TRUE(w.MailPassword->text().isEmpty());
        if (keyring) {
            // With a keyring, the password is stored under the mail key and no message is shown.
            EXPECT_EQ(c.fakes.secrets.secrets.value(platform::mailPasswordKey()), QStringLiteral("Smtp!2024"));
            EXPECT_TRUE(c.fakes.messages.shown.empty());
        } else {
            // Without a keyring, nothing is stored and a single message appears that does not
            // contain the password.
            EXPECT_TRUE(c.fakes.secrets.secrets.isEmpty());
            ASSERT_EQ(c.fakes.messages.texts().size(), 1);
            EXPECT_FALSE(c.fakes.messages.texts().front().contains(QStringLiteral("Smtp!2024")));
        }
    }
}

TEST(ConfigWindow, MailClientCheckSaysWhatToDo)
{
    TestContext c;
    c.connected();
    shell::TConfig_Vex w(c.dm());
    // With no problem set on the fake mail client, Ripristina shows an Information message; once a
    // problem is set, it shows that text with a Warning.
    w.btn_Ripristina->click();
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Information);
    c.fakes.mail.problem = QStringLiteral("Non è impostato un programma di posta predefinito.");
    w.btn_Ripristina->click();
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(c.fakes.messages.texts().back(), c.fakes.mail.problem);
}
