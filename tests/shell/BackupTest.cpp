/*
 * Tests for shell::backupDatabase and for the TBackDB window that drives it. Each test builds a
 * connected TestContext, seeds rows in its live database and backs up into a temporary folder. It
 * then checks the BackupResult outcome, target and error, the entries left in the folder and the
 * row counts of the copy. The helpers count clients in a copy opened as its own database,
 * bulk-insert large clients, and list every folder entry. The window tests make the same backup
 * through button clicks and read what the fake message box was asked to show.
 */
#include "common/FileSizeLimit.h"
#include "common/TestContext.h"
#include "core/SystemError.h"
#include "db/Database.h"
#include "shell/BackDBU.h"
#include "shell/DatabaseBackup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using shell::BackupResult;
using testing_support::TestContext;

namespace {

int clientsIn(const QString& file)
{
    // Opening the backup as a separate database proves the copy is readable and holds the rows,
    // not merely that a file exists.
    auto copy = db::Database::open(file);
    return copy->scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt();
}

using testing_support::FileSizeLimit;

// `count` clients with notes of `noteLength` characters, so that the database has many pages.
void addClients(db::Database& db, int count, int noteLength)
{
    // All inserts share one transaction, so thousands of rows go in quickly and are committed
    // together by the commit at the end.
    db::Transaction tx(db);
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Note) VALUES (?, ?, ?)"),
                {QStringLiteral("C%1").arg(i), QStringLiteral("Cliente %1").arg(i), QString(noteLength, QLatin1Char('n'))});
    tx.commit();
}

QStringList entries(const QString& folder)
{
    // Hidden files and directories are listed too, with . and .. dropped, so a leftover journal,
    // temporary file or folder makes any comparison against a single expected name fail.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

TEST(Backup, ACopyThatOpensWithAllDataReplacingTheOldOne)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Rossi Srl')"));
    QTemporaryDir destination;
    QList<int> progress;
    // The callback records every progress value it receives; the last one must be 100.
    const BackupResult first = shell::backupDatabase(c.db(), destination.path(), [&](int p) { progress << p; });
    ASSERT_EQ(first.outcome, BackupResult::Outcome::Done) << first.error.toStdString();
    // The target is the chosen folder joined with the fixed backup file name.
    EXPECT_EQ(first.target, QDir(destination.path()).filePath(QStringLiteral("Tarsello.db")));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(clientsIn(first.target), 1);

    // Work goes on in the live database; a second backup replaces the first, and nothing else is left.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C2', 'Bianchi Spa')"));
    // A second run without a callback writes to the same target: the copy must now hold 2 clients,
    // and the folder must still hold that single file.
    ASSERT_EQ(shell::backupDatabase(c.db(), destination.path()).outcome, BackupResult::Outcome::Done);
    EXPECT_EQ(clientsIn(first.target), 2);
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("Tarsello.db")});
    // The live database keeps both rows; the backup never changes it.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt(), 2);
}

TEST(Backup, RefusesNoFolderAndTheLiveDatabaseHoweverItIsSpelt)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Rossi Srl')"));
    const QString live = c.dataDir();
    QTemporaryDir links;
    const QString link = QDir(links.path()).filePath(QStringLiteral("collegamento"));
    // A symbolic link to the data folder checks that the comparison with the live folder resolves
    // links and does not only compare text.
    ASSERT_TRUE(QFile::link(live, link));
    // Empty or blank text gives NoFolder. The data folder gives SameAsLive when written plainly,
    // with a trailing slash, with a "/./" segment or through the link.
    const std::vector<std::pair<QString, BackupResult::Outcome>> cases{
        {QString(), BackupResult::Outcome::NoFolder},
        {QStringLiteral("   "), BackupResult::Outcome::NoFolder},
        {live, BackupResult::Outcome::SameAsLive},
        {live + QStringLiteral("/"), BackupResult::Outcome::SameAsLive},
        {live + QStringLiteral("/./"), BackupResult::Outcome::SameAsLive},
        {link, BackupResult::Outcome::SameAsLive},
    };
    for (const auto& [folder, outcome] : cases)
        EXPECT_EQ(shell::backupDatabase(c.db(), folder).outcome, outcome) << folder.toStdString();
    // The subfolder is created first, so that "Modelli/.." names an existing directory that leads
    // back to the data folder.
    QDir().mkpath(QDir(live).filePath(QStringLiteral("Modelli")));
    EXPECT_EQ(shell::backupDatabase(c.db(), live + QStringLiteral("/Modelli/..")).outcome, BackupResult::Outcome::SameAsLive);
    // None of the refused runs touched the live rows.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt(), 1);
}

TEST(Backup, AFailedCopyLeavesWhatWasThereAndNoPartialFile)
{
    TestContext c;
    c.connected();
    QTemporaryDir destination;
    // Something that cannot be replaced stands where the backup would go.
    const QString blocked = QDir(destination.path()).filePath(QStringLiteral("Tarsello.db"));
    // A directory that has a child, sitting at the target name, cannot be replaced by a file,
    // which forces the Failed outcome.
    ASSERT_TRUE(QDir().mkpath(QDir(blocked).filePath(QStringLiteral("dentro"))));
    const BackupResult result = shell::backupDatabase(c.db(), destination.path());
    EXPECT_EQ(result.outcome, BackupResult::Outcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    // After the failure the blocking directory is still there, and no partial or temporary file
    // stands beside it.
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("Tarsello.db")});
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // A folder that does not exist is not blank text, so it yields Failed rather than NoFolder.
    EXPECT_EQ(shell::backupDatabase(c.db(), QStringLiteral("/nessuna/cartella")).outcome, BackupResult::Outcome::Failed);
}

// Another program (the other edition) keeps writing while the backup runs: the copy still ends, in a
// few steps, with the data as they stood when it began; and it is readable by its owner only.
TEST(Backup, FinishesWhileAnotherConnectionKeepsWriting)
{
    TestContext c;
    c.connected();
    // 3000 clients with 200-character notes make a database of many pages, so the backup reports
    // several progress steps.
    addClients(c.db(), 3000, 200);
    // A second connection to the same file plays the other program writing at the same time.
    auto other = db::Database::open(c.db().path());
    QTemporaryDir destination;
    int steps = 0;
    const BackupResult result = shell::backupDatabase(c.db(), destination.path(), [&](int) {
        // Each progress step writes one more row through the other connection, up to 1999 writes.
        // The copy must still finish in fewer than 200 steps, so these writes must not keep it
        // from ending.
        if (++steps < 2000)
            other->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES (?)"), {QStringLiteral("Colore %1").arg(steps)});
    });
    ASSERT_EQ(result.outcome, BackupResult::Outcome::Done) << result.error.toStdString();
    EXPECT_LT(steps, 200);
    // The copy holds the 3000 clients present when the backup began.
    EXPECT_EQ(clientsIn(result.target), 3000);
    // These are all the group and other permission bits; masked with the copy's permissions they
    // must give nothing, so only the owner can access the file.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(result.target).permissions() & others, QFile::Permissions());
}

// A copy that fails because the disk is full leaves nothing behind in the destination.
TEST(Backup, AFullDiskLeavesNoFileBehind)
{
    TestContext c;
    c.connected();
    // 500 notes of 500 characters come to about 250 KB, well past the 64 KiB cap, so the copy is
    // sure to hit the limit.
    addClients(c.db(), 500, 500);
    QTemporaryDir destination;
    BackupResult result;
    {
        // A file may grow to 64 KiB only: writing past it fails as on a full disk.
        const FileSizeLimit full(64 * 1024);
        // The limit lives only inside this block, so it is lifted before the checks and queries
        // below.
        result = shell::backupDatabase(c.db(), destination.path());
    }
    EXPECT_EQ(result.outcome, BackupResult::Outcome::Failed);
    // The error must carry the "dimensione massima" wording of the size failure.
    EXPECT_TRUE(result.error.contains(QStringLiteral("dimensione massima"))) << result.error.toStdString();
    // On failure the assertion prints whatever was left in the folder.
    EXPECT_TRUE(entries(destination.path()).isEmpty()) << entries(destination.path()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt(), 500);
}

TEST(BackupWindow, MessagesAndProgress)
{
    TestContext c;
    c.connected();
    shell::TBackDB w(c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Backup DataBase"));
    // Clicking Esegui with an empty folder field gives the "no folder" message.
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Indicare una cartella di destinazione."));

    // The fake folder dialog will return the data folder, so Sfoglia fills the field with it and
    // Esegui gives the "different from the original" message.
    c.fakes.folderDialog.results.push_back(c.dataDir());
    QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(c.fakes.folderDialog.captions.back(), QStringLiteral("Seleziona la cartella di destinazione ...."));
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Indicare una cartella di destinazione\r\ndiversa dall'originale."));

    QTemporaryDir destination;
    // A non-empty directory at the target name blocks the copy, as in the failed-copy test, so the
    // window shows its copy-error text.
    QDir().mkpath(QDir(destination.path()).filePath(QStringLiteral("Tarsello.db/x")));
    w.Btn_Destinazione->setText(destination.path());
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_TRUE(c.fakes.messages.texts().back().startsWith(
        QStringLiteral("Si è verificato un errore durante la copia. \r\nContattare il servizio di assistenza.")));
    // The copy-error message is shown with the Question icon.
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Question);

    // The folder may be typed (or pasted) as well as chosen; blanks around it do not count.
    QTemporaryDir good;
    w.Btn_Destinazione->clear();
    // The path is typed with a trailing blank, which the window must ignore.
    QTest::keyClicks(w.Btn_Destinazione, good.path() + QStringLiteral(" "));
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Copia di sicurezza eseguita con successo."));
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    // On success the progress bar ends at 100 and the dialog closes as accepted.
    EXPECT_EQ(w.result(), int(QDialog::Accepted));

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    // The help button asks for help context 4100 only.
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{4100});
}

// A destination that fills up: the message names the backup file and why, never the database that is
// copied (whose disk may have room).
TEST(BackupWindow, AFullDestinationIsSaidOfTheBackupFile)
{
    TestContext c;
    c.connected();
    addClients(c.db(), 500, 500);
    shell::TBackDB w(c.dm());
    QTemporaryDir destination;
    w.Btn_Destinazione->setText(destination.path());
    {
        const FileSizeLimit full(64 * 1024);
        QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    }
    // A failed copy produces exactly one message.
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    const QString said = c.fakes.messages.shown[0].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Si è verificato un errore durante la copia. \r\nContattare il servizio di assistenza.\r\n\r\n")))
        << said.toStdString();
    // The message names the backup file with native separators, right after the word "file ".
    EXPECT_TRUE(said.contains(QStringLiteral("file ") + QDir::toNativeSeparators(QDir(destination.path()).filePath(QStringLiteral("Tarsello.db")))))
        << said.toStdString();
    // The cause given is the system text for EFBIG, the error for a file grown past its allowed
    // size.
    EXPECT_TRUE(said.contains(core::systemErrorCause(EFBIG))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("database"))) << said.toStdString();
    // Even when reported through the window, the failed copy leaves the folder empty.
    EXPECT_TRUE(entries(destination.path()).isEmpty());
}
