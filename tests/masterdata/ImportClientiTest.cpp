/*
 * Tests the client import window on a folder of exported XML files. The first test checks the
 * missing-folder message, folder choice, per-file error reporting with the import carrying on, and
 * the help context. The second test holds a write lock from a second connection and releases it
 * from the message hook, so the window's retry question is answered after the lock is gone.
 */
#include "common/TestContext.h"
#include "masterdata/ImportClientiU.h"
#include "masterdata/MasterDataWindows.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed assertion in this void helper only ends the helper, and the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ImportClientiWindow, ReportsEachFileAndWhatCouldNotBeRead)
{
    TestContext c;
    c.connected();
    masterdata::registerMasterDataWindows(c.dm().windows());
    EXPECT_TRUE(c.dm().windows().contains(QStringLiteral("TImportClienti")));

    masterdata::TImportClienti w(c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importazione Anagrafica Clienti"));
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Indicare una cartella :")});

    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("scambio"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The client file is cut off mid-document and cannot be read, while the destination file holds
    // one complete record.
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Cli.xml")), "<Qry_Exp><Records><F0>Rossi</F0>");
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Dest.xml")),
          "<Qry_Exp><Records><A>1</A><A>Magazzino</A><A>Via Po 1</A><A>26900</A><A>Lodi</A><A>LO</A><A>C1</A></Records></Qry_Exp>");
    // The fake folder dialog returns the queued folder and records its caption.
    c.fakes.folderDialog.results.push_back(folder);
    QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(c.fakes.folderDialog.captions, QStringList{QStringLiteral("Seleziona una cartella ....")});
    EXPECT_EQ(w.Btn_Destinazione->text(), folder);

    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    // Only the client file produces an error message, and the log still ends with one imported
    // record, so one unreadable file does not stop the next one.
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il file Qry_Exp_Cli.xml non è stato importato:")));
    const QString log = w.Memo2->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Impossibile leggere il file: il file non è un documento XML valido")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("Importazione Completata con Successo.\nRecord importati: 1.")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(), 0);
    // The imported place keeps code C1, but no Cliente row exists, and the test expects 0 for its
    // client id.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT IdCliente FROM DestCliente WHERE CodCli = 'C1'")).toInt(), 0);

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{6100});
}


// A database held by another program: the window says so in Italian and offers to retry; the retry
// imports the rest, and the progress bar reaches the end.
TEST(ImportClientiWindow, ABusyDatabaseIsToldInItalianAndRetried)
{
    TestContext c;
    c.connected();
    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("scambio"));
    ASSERT_TRUE(QDir().mkpath(folder));
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Cli.xml")), "<Qry_Exp/>");
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Dest.xml")),
          "<Qry_Exp><Records><A>1</A><A>Magazzino</A><A>Via Po 1</A><A>26900</A><A>Lodi</A><A>LO</A><A>C1</A></Records>"
          "<Records><A>1</A><A>Negozio</A><A>Via Po 2</A><A>26900</A><A>Lodi</A><A>LO</A><A>C1</A></Records></Qry_Exp>");
    auto other = db::Database::open(c.db().path());
    // A 50 ms busy timeout makes the window's connection give up quickly instead of waiting out
    // the other lock.
    c.db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    masterdata::TImportClienti w(c.dm());
    w.Btn_Destinazione->setText(folder);
    // BEGIN IMMEDIATE takes the write lock at once, so the import's writes meet a busy database.
    other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    // The lock is released only when the Yes/No retry question appears, so the first attempt fails
    // and the retry succeeds.
    c.fakes.messages.onShow = [&](const platform::Message& m) {
        if (m.buttons == platform::MessageButtons::YesNo)
            other->exec(QStringLiteral("COMMIT"));   // the other program lets go while the user reads
    };
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);

    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il database è occupato da un altro programma")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM DestCliente")).toInt(), 2);
    const QString log = w.Memo2->toPlainText();
    // The log must not contain the raw driver wording, and each of the two tables is reported
    // once.
    EXPECT_FALSE(log.contains(QStringLiteral("locked")));
    EXPECT_EQ(log.count(QStringLiteral("Tabella : ")), 2);
    EXPECT_TRUE(log.endsWith(QStringLiteral("Importazione Completata con Successo.\nRecord importati: 2."))) << log.toStdString();
    EXPECT_EQ(w.ProgressBar1->value(), w.ProgressBar1->maximum());
}
