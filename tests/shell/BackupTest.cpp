#include "common/TestContext.h"
#include "db/Database.h"
#include "shell/BackDBU.h"
#include "shell/DatabaseBackup.h"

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
    auto copy = db::Database::open(file);
    return copy->scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt();
}

QStringList entries(const QString& folder)
{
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
    const BackupResult first = shell::backupDatabase(c.db(), destination.path(), [&](int p) { progress << p; });
    ASSERT_EQ(first.outcome, BackupResult::Outcome::Done) << first.error.toStdString();
    EXPECT_EQ(first.target, QDir(destination.path()).filePath(QStringLiteral("Tarsello.db")));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(clientsIn(first.target), 1);

    // Work goes on in the live database; a second backup replaces the first, and nothing else is left.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C2', 'Bianchi Spa')"));
    ASSERT_EQ(shell::backupDatabase(c.db(), destination.path()).outcome, BackupResult::Outcome::Done);
    EXPECT_EQ(clientsIn(first.target), 2);
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("Tarsello.db")});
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
    ASSERT_TRUE(QFile::link(live, link));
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
    QDir().mkpath(QDir(live).filePath(QStringLiteral("Modelli")));
    EXPECT_EQ(shell::backupDatabase(c.db(), live + QStringLiteral("/Modelli/..")).outcome, BackupResult::Outcome::SameAsLive);
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente")).toInt(), 1);
}

TEST(Backup, AFailedCopyLeavesWhatWasThereAndNoPartialFile)
{
    TestContext c;
    c.connected();
    QTemporaryDir destination;
    // Something that cannot be replaced stands where the backup would go.
    const QString blocked = QDir(destination.path()).filePath(QStringLiteral("Tarsello.db"));
    ASSERT_TRUE(QDir().mkpath(QDir(blocked).filePath(QStringLiteral("dentro"))));
    const BackupResult result = shell::backupDatabase(c.db(), destination.path());
    EXPECT_EQ(result.outcome, BackupResult::Outcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("Tarsello.db")});
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    EXPECT_EQ(shell::backupDatabase(c.db(), QStringLiteral("/nessuna/cartella")).outcome, BackupResult::Outcome::Failed);
}

TEST(BackupWindow, MessagesAndProgress)
{
    TestContext c;
    c.connected();
    shell::TBackDB w(c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Backup DataBase"));
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Indicare una cartella di destinazione."));

    c.fakes.folderDialog.results.push_back(c.dataDir());
    QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(c.fakes.folderDialog.captions.back(), QStringLiteral("Seleziona la cartella di destinazione ...."));
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Indicare una cartella di destinazione\r\ndiversa dall'originale."));

    QTemporaryDir destination;
    QDir().mkpath(QDir(destination.path()).filePath(QStringLiteral("Tarsello.db/x")));
    w.Btn_Destinazione->setText(destination.path());
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_TRUE(c.fakes.messages.texts().back().startsWith(
        QStringLiteral("Si è verificato un errore durante la copia. \r\nContattare il servizio di assistenza.")));
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Question);

    QTemporaryDir good;
    w.Btn_Destinazione->setText(good.path());
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Copia di sicurezza eseguita con successo."));
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{4100});
}
