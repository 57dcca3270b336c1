/*
 * Checks the dialogs the program shares: the delete check with its progress steps and messages,
 * the progress dialog, the picture viewer, the export folder chooser and the about box.
 * LoggedMessages writes each message text into the same list the progress callback fills, so one
 * comparison checks the order of both. It forwards every message to FakeMessages, whose queued
 * answers decide the reply.
 */
#include "common/TestContext.h"
#include "shell/AboutU.h"
#include "shell/DeleteCheck.h"
#include "shell/DestExportU.h"
#include "shell/ProgressU.h"
#include "shell/Vis_Immagine_ProdU.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using testing_support::TestContext;

namespace {

// Messages that write their texts into the same log as the progress steps, in the order shown.
class LoggedMessages final : public platform::Messages {
public:
    // Holds a reference to the log, so the list must outlive this object.
    explicit LoggedMessages(QStringList& log) : log_(log) {}
    // Records the text and the icon before forwarding, so a message is logged even when the fake's
    // handler fails.
    platform::MessageAnswer show(QWidget* parent, const platform::Message& message) override
    {
        log_ << message.text;
        icons.push_back(message.icon);
        return fake.show(parent, message);
    }
    FakeMessages fake;
    std::vector<platform::MessageIcon> icons;
private:
    QStringList& log_;
};

} // namespace

// The delete check as the user meets it: progress steps and messages, in order.
TEST(DeleteCheck, StepsAndMessagesForEachOutcome)
{
    struct Case {
        const char* name;
        QString dependents;   // the refusal found, empty when none
        // For a refusal, this says whether "Operazione annullata" follows the refusal text, as the
        // two refused cases show.
        bool reportsAbort;
        MessageAnswer answer;
        bool allowed;
        QStringList log;
    };
    const QString confirm = QStringLiteral("Confermi la cancellazione di\r\n< Tessuti >");
    const QString checking = QStringLiteral("10 Controllo dati collegati...");
    const QString possible = QStringLiteral("25 Cancellazione possibile.");
    // Allowed cases log the 10 and 25 steps, then the question, then either the 100 step or the
    // cancellation. Refused cases stop after the 10 step and the refusal, so their queued answer
    // is never used.
    const std::vector<Case> cases{
        {"allowed + Yes", {}, false, MessageAnswer::Yes, true,
         {checking, possible, confirm, QStringLiteral("100 Cancellazione completata")}},
        {"allowed + No", {}, false, MessageAnswer::No, false, {checking, possible, confirm, QStringLiteral("Operazione annullata")}},
        {"refused, silent", QStringLiteral("Categoria usata da articoli."), false, MessageAnswer::Yes, false,
         {checking, QStringLiteral("Categoria usata da articoli.")}},
        {"refused, reported", QStringLiteral("Banca usata da fatture."), true, MessageAnswer::Yes, false,
         {checking, QStringLiteral("Banca usata da fatture."), QStringLiteral("Operazione annullata")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList log;
        LoggedMessages messages(log);
        // Only one answer is queued, since at most the confirmation question asks.
        messages.fake.answers.push_back(k.answer);
        QWidget owner;
        shell::DeleteCheck check;
        check.description = QStringLiteral("Tessuti");
        check.findDependents = [&] { return k.dependents; };
        check.refusalReportsAbort = k.reportsAbort;
        // Every box is in plain view: no progress window over it, no hourglass.
        messages.fake.onShow = [&owner](const platform::Message&) {
            for (const shell::TProgressDlg* dialog : owner.findChildren<shell::TProgressDlg*>())
                EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        };
        // The progress callback logs each step as "percent text" and checks that the hourglass is
        // showing during every step.
        const bool allowed = shell::confirmDelete(&owner, messages, check, [&](int percent, const QString& text) {
            log << QString::number(percent) + QLatin1Char(' ') + text;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        });
        EXPECT_EQ(allowed, k.allowed);
        EXPECT_EQ(log, k.log);
        // For every outcome, confirmDelete restores the cursor and leaves no progress dialog under
        // the owner.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(owner.findChildren<shell::TProgressDlg*>().isEmpty());
        if (!k.dependents.isEmpty()) {
            // A refusal's first message, which is the refusal text, carries the warning icon.
            EXPECT_EQ(messages.icons.front(), platform::MessageIcon::Warning);
        }
    }
}

// The exception from findDependents propagates out of confirmDelete, yet the cursor and the
// progress dialog are still cleaned up.
TEST(DeleteCheck, ACheckThatFailsLeavesNoDialogNorHourglass)
{
    FakeMessages messages;
    QWidget owner;
    shell::DeleteCheck check;
    check.findDependents = []() -> QString { throw std::runtime_error("database non raggiungibile"); };
    EXPECT_THROW(shell::confirmDelete(&owner, messages, check), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(owner.findChildren<shell::TProgressDlg*>().isEmpty());
}

// ShowProgress alone shows the dialog modeless and sets both the bar and the label.
TEST(ProgressDlg, ShowsTheStepWithoutBlocking)
{
    shell::TProgressDlg dialog;
    dialog.ShowProgress(25, QStringLiteral("Cancellazione possibile."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.ProgressBar->value(), 25);
    EXPECT_EQ(dialog.Pan_Msg->text(), QStringLiteral("Cancellazione possibile."));
    EXPECT_TRUE(dialog.isAnimating());
}

TEST(PictureViewer, TellsAnEmptyPathFromAMissingFileAndShowsAPicture)
{
    TestContext c;
    const QString png = QDir(c.dataDir()).filePath(QStringLiteral("logo.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QString broken = QDir(c.dataDir()).filePath(QStringLiteral("rotto.png"));
    // An empty file, which exists but is no readable picture.
    QFile(broken).open(QIODevice::WriteOnly);

    struct Case {
        QString path;
        QString notice;   // empty when the picture shows
        QString caption;
        bool error;
    };
    // An empty path and a missing file get different notices, and both keep the bare caption. The
    // valid picture and the broken file get the path in the caption and no notice. Only the broken
    // file raises a message.
    const std::vector<Case> cases{
        {QString(), QStringLiteral("Immagine non disponibile"), QStringLiteral("Immagine : "), false},
        {QStringLiteral("/nessuna/cartella/foto.jpg"), QStringLiteral("Immagine non trovata"), QStringLiteral("Immagine : "), false},
        {png, QString(), QStringLiteral("Immagine : ") + png, false},
        {broken, QString(), QStringLiteral("Immagine : ") + broken, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        FakeMessages messages;
        shell::TVis_Immagine_Prod viewer(messages);
        viewer.percorsoImm = k.path;
        viewer.loadPicture();
        EXPECT_EQ(viewer.Lbl_No_Immagine->isHidden(), k.notice.isEmpty());
        if (!k.notice.isEmpty()) {
            EXPECT_EQ(viewer.Lbl_No_Immagine->text(), k.notice);
        }
        EXPECT_EQ(viewer.L_Immagine->text(), k.caption);
        // Only the valid PNG leaves a pixmap in the image label.
        EXPECT_EQ(viewer.Imm_Art->pixmap().isNull(), k.path != png);
        EXPECT_EQ(messages.shown.size(), k.error ? 1u : 0u);
    }
    FakeMessages messages;
    shell::TVis_Immagine_Prod viewer(messages);
    // The check box text follows its state: "Espansa" when ticked, "Normale" when not.
    viewer.CB_Espansa->setChecked(true);
    EXPECT_EQ(viewer.CB_Espansa->text(), QStringLiteral("Espansa"));
    viewer.CB_Espansa->setChecked(false);
    EXPECT_EQ(viewer.CB_Espansa->text(), QStringLiteral("Normale"));
}

TEST(DestExport, AFolderChosenStaysEvenOnAnnullaAndAcceptNeedsOne)
{
    FakeMessages messages;
    FakeFolderDialog folders;
    shell::TDestExport dialog(folders, messages);
    // Esegui with no folder shows the prompt and leaves the result at 0, so the dialog is not
    // accepted.
    QTest::mouseClick(dialog.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Indicare una cartella :")});
    EXPECT_EQ(dialog.result(), 0);

    // The fake folder dialog returns the queued folder on the next browse.
    folders.results.push_back(QStringLiteral("/home/agente/Esportazioni"));
    QTest::mouseClick(dialog.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(folders.captions, QStringList{QStringLiteral("Seleziona una cartella ....")});
    // Esci rejects the dialog, yet the folder chosen before stays in the field.
    QTest::mouseClick(dialog.btn_Esci, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(dialog.folder(), QStringLiteral("/home/agente/Esportazioni"));

    // A cancelled browse empties the field.
    QTest::mouseClick(dialog.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_TRUE(dialog.folder().isEmpty());
}

TEST(AboutBox, NamesTheEditionAndOpensTheLinks)
{
    // Each edition flag gets its own context, so the fake shell's URL list starts empty on every
    // pass.
    for (const auto& [flag, words] : {std::pair{QStringLiteral("A"), QStringLiteral("Corvalto Rivova v. 5.9.8.6")},
                                      std::pair{QStringLiteral("O"), QStringLiteral("Corvalto Organizer v. 5.9.8.6")}}) {
        TestContext c;
        c.dm().TipoVEX = flag;
        shell::TAboutBox about(c.dm());
        EXPECT_EQ(about.sLabelFX1->text(), words);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Informazioni e Disclaimer"));
        // Each link label opens one URL through the fake shell: the site link uses https and the
        // mail link uses mailto.
        emit about.Lbl_Sito->linkActivated(QStringLiteral("sito"));
        emit about.Lbl_Mail->linkActivated(QStringLiteral("mail"));
        ASSERT_EQ(c.fakes.shell.urls.size(), 2u);
        EXPECT_EQ(c.fakes.shell.urls[0].scheme(), QStringLiteral("https"));
        EXPECT_EQ(c.fakes.shell.urls[1].scheme(), QStringLiteral("mailto"));
    }
}
