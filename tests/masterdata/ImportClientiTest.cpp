#include "common/TestContext.h"
#include "masterdata/ImportClientiU.h"
#include "masterdata/MasterDataWindows.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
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
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Cli.xml")), "<Qry_Exp><Records><F0>Rossi</F0>");
    write(QDir(folder).filePath(QStringLiteral("Qry_Exp_Dest.xml")),
          "<Qry_Exp><Records><A>1</A><A>Magazzino</A><A>Via Po 1</A><A>26900</A><A>Lodi</A><A>LO</A><A>C1</A></Records></Qry_Exp>");
    c.fakes.folderDialog.results.push_back(folder);
    QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(c.fakes.folderDialog.captions, QStringList{QStringLiteral("Seleziona una cartella ....")});
    EXPECT_EQ(w.Btn_Destinazione->text(), folder);

    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il file Qry_Exp_Cli.xml non è stato importato:")));
    const QString log = w.Memo2->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Impossibile leggere il file: il file non è un documento XML valido")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("Importazione Completata con Successo.\nRecord importati: 1.")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(), 0);
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT IdCliente FROM DestCliente WHERE CodCli = 'C1'")).toInt(), 0);

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{6100});
}
