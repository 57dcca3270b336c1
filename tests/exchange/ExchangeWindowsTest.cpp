/*
 * Drives the order export and import windows through real widget clicks, with the TestContext
 * fakes answering message boxes, modal dialogs, the folder dialog and help requests. The export
 * tests open TExportOrdini on the fixture orders and step through selection and export: none
 * chosen, every row chosen, one row chosen, a folder that does not exist, and a reversed period. A
 * per-process file-size cap and an immutable flag make writes fail, to check that the previous
 * Qry_Testa.xml/Qry_Righe.xml pair survives byte for byte. The import test exports from one
 * context and imports that folder into a second, empty one through TImportOrdini.
 */
#include "common/FileSizeLimit.h"
#include "common/TestContext.h"
#include "core/SystemError.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/ExportOrdiniU.h"
#include "exchange/OrderExport.h"
#include "exchange/ImportOrdiniU.h"
#include "masterdata/RecordsReader.h"
#include "shell/DestExportU.h"
#include "widgets/DbGrid.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using testing_support::TestContext;

namespace {

// Counts records with the same reader the import uses, so each check sees the files as an import
// would read them.
int recordsIn(const QString& path)
{
    return int(masterdata::readRecordsFile(path).records.size());
}

// The folder dialog of the export answers with `folder`.
void chooseFolder(TestContext& c, const QString& folder)
{
    // Assigning replaces any earlier handler, so each call decides the folder the next export
    // click gets.
    c.fakes.windows.onModal = [folder](QDialog& d) {
        // A reference dynamic_cast throws std::bad_cast if some other dialog is shown modally,
        // which fails the test instead of silently going on.
        auto& dest = dynamic_cast<shell::TDestExport&>(d);
        dest.Btn_Destinazione->setText(folder);
        // Returns the dialog's result after Esegui was clicked as the answer of the modal call.
        QTest::mouseClick(dest.btn_Esegui, Qt::LeftButton);
        return d.result();
    };
}

} // namespace

TEST(ExportOrdiniWindow, ExportsThePeriodOrTheChosenOrders)
{
    TestContext c;
    c.connected();
    // Registration makes the window reachable by its class name, which the next line checks.
    exchange::registerExchangeWindows(c.dm().windows());
    EXPECT_TRUE(c.dm().windows().contains(QStringLiteral("TExportOrdini")));
    exchange_test::fillOrders(c.db());
    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));

    exchange::TExportOrdini w(c.dm(), nullptr);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selezione Ordini da exportare"));
    // The window opens on a whole calendar year, and both fixture orders (5 and 7 March 2019) fall
    // inside it.
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
    QTest::mouseClick(w.Btn_Seleziona, Qt::LeftButton);
    ASSERT_EQ(w.QryOrdini.recordCount(), 2);

    // Nothing chosen: the question; Yes stays.
    c.fakes.messages.answers.push_back(platform::MessageAnswer::Yes);
    // The queued Yes answers the "none selected" question; Yes means "select now", so the window
    // stays open.
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Ordine selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_TRUE(w.isVisible());

    // Every row chosen: the whole period (lines with a zero UniRiga left out).
    QTest::mouseClick(w.Grid_Ordini->cornerButton(), Qt::LeftButton);
    // Clicking the corner button selects every row, here orders 101 and 102.
    ASSERT_EQ(w.Grid_Ordini->selectedBookmarks().size(), 2);
    // An empty folder means no destination, so the export asks for one and writes nothing.
    chooseFolder(c, QString());
    // Cleared so that texts() below holds only this click's messages.
    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Selezionare una destinazione dove \r\nsalvare il file da esportare."));
    chooseFolder(c, folder);
    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Esportazione files avvenuta con successo.")});
    EXPECT_EQ(recordsIn(QDir(folder).filePath(QStringLiteral("Qry_Testa.xml"))), 2);
    // Three of the four fixture lines (UniRiga 1045 and 77 of order 101, 5 of order 102); the zero
    // UniRiga line is dropped when the whole selection is exported.
    EXPECT_EQ(recordsIn(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml"))), 3);

    // One order chosen: that order with every line.
    QTest::mouseClick(w.Grid_Ordini->cornerButton(), Qt::LeftButton);
    // A second corner click toggles the selection back to empty.
    ASSERT_TRUE(w.Grid_Ordini->selectedBookmarks().isEmpty());
    // Clicking the centre of the first row's first cell selects that row alone, order 101.
    const QRect first = w.Grid_Ordini->visualRect(w.Grid_Ordini->model()->index(0, 0));
    QTest::mouseClick(w.Grid_Ordini->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(w.Grid_Ordini->selectedBookmarks().size(), 1);
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    EXPECT_EQ(recordsIn(QDir(folder).filePath(QStringLiteral("Qry_Testa.xml"))), 1);
    // Still three lines, but now all from order 101, including its zero UniRiga line.
    EXPECT_EQ(recordsIn(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml"))), 3);

    // A folder that cannot be written: the error with the file and why, and the reason in error.log.
    chooseFolder(c, QDir(folder).filePath(QStringLiteral("manca")));
    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    // The text carries the native path of the first file and the system's cause of the failure.
    EXPECT_EQ(c.fakes.messages.shown[0].text,
              QStringLiteral("Errore durante esportazione file.\r\n\r\nImpossibile scrivere il file \"%1\": il file o la cartella non esiste.")
                  .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("manca/Qry_Testa.xml")))));
    EXPECT_TRUE(QFile::exists(c.dm().errorLog().path()));

    // A reversed period.
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.Btn_Seleziona, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Periodo selezionato non valido.")});

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    // Both exchange windows use help context 4200.
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{4200});

    // No answered No: the window closes.
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    QTest::mouseClick(w.Grid_Ordini->cornerButton(), Qt::LeftButton);   // one was chosen: none now
    ASSERT_TRUE(w.Grid_Ordini->selectedBookmarks().isEmpty());
    // With nothing selected, a No to the question closes the window instead of keeping it.
    c.fakes.messages.answers.push_back(platform::MessageAnswer::No);
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// A disk that fills up while the pair is written: the error, never success, and the old pair as it was,
// whether the header file (small enough to sit in the write buffer until the end) or the line file fails.
TEST(ExportOrdiniWindow, AFullDiskKeepsTheOldPair)
{
    TestContext c;
    c.connected();
    exchange_test::fillOrders(c.db());
    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString headerPath = QDir(folder).filePath(QStringLiteral("Qry_Testa.xml"));
    const QString linePath = QDir(folder).filePath(QStringLiteral("Qry_Righe.xml"));
    // Gives an empty array when the file cannot be opened, so a vanished file never equals the
    // old, non-empty contents.
    auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    exchange::TExportOrdini w(c.dm(), nullptr);
    w.show();
    QTest::mouseClick(w.Btn_Seleziona, Qt::LeftButton);
    QTest::mouseClick(w.Grid_Ordini->cornerButton(), Qt::LeftButton);
    chooseFolder(c, folder);
    // This first, unlimited export writes the pair that every later failure must leave untouched.
    QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
    ASSERT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Esportazione files avvenuta con successo.")});
    const QByteArray oldHeaders = bytes(headerPath);
    const QByteArray oldLines = bytes(linePath);
    // Both old files must exceed 2048 bytes so that each limit tried below is smaller than the old
    // line file, and a truncated new file can never equal an old one.
    ASSERT_GT(oldHeaders.size(), 2048);
    ASSERT_GT(oldLines.size(), 2048);

    // One order chosen: a header file smaller than the line file.
    c.db().exec(QStringLiteral("UPDATE TestaOrdine SET Annotazioni = 'nuova' WHERE CodOrd = 101"));
    // After the change to Annotazioni, order 101's new header differs from the old one, so a new
    // file left in place would fail the byte comparison.
    QTest::mouseClick(w.Btn_Seleziona, Qt::LeftButton);
    const QRect first = w.Grid_Ordini->visualRect(w.Grid_Ordini->model()->index(0, 0));
    QTest::mouseClick(w.Grid_Ordini->viewport(), Qt::LeftButton, {}, first.center());
    // Each failure's entry in error.log names the file and the system's cause (here the file-size limit
    // that stands for a full disk), not a general input/output error; the message names the file that
    // could not be written and why.
    const QString log = c.dm().errorLog().path();
    // Builds the expected error text from the native path and core::systemErrorCause of the errno.
    const auto cannotWrite = [](const QString& path, int error) -> QString {
        return QStringLiteral("Errore durante esportazione file.\r\n\r\nImpossibile scrivere il file \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), core::systemErrorCause(error));
    };
    // Removing the log first means the entry read afterwards comes only from this export. Exactly
    // two files must remain in the folder, so no temporary or set-aside copy may be left behind.
    const auto expectRefused = [&](const std::function<void()>& exportNow, const QStringList& said, int error) {
        c.fakes.messages.shown.clear();
        QFile::remove(log);
        exportNow();
        ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
        EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
        EXPECT_TRUE(said.contains(c.fakes.messages.shown[0].text)) << c.fakes.messages.shown[0].text.toStdString();
        EXPECT_EQ(bytes(headerPath), oldHeaders);
        EXPECT_EQ(bytes(linePath), oldLines);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
        const QByteArray entry = bytes(log);
        // The entry must name a Qry_ file and the strerror text of the expected errno, not a
        // general EIO.
        EXPECT_TRUE(entry.contains("Qry_") && entry.contains(std::strerror(error))) << entry.toStdString();
        EXPECT_FALSE(entry.contains(std::strerror(EIO))) << entry.toStdString();
    };
    // Each limit applies to one export of order 101. Whether the header or the line file hits the
    // limit first depends on its size and on when it is flushed, so both messages are accepted.
    for (const rlim_t room : {rlim_t(1024), rlim_t(2048)}) {
        SCOPED_TRACE(room);
        expectRefused(
            [&] {
                // The cap lasts only for the click: it is lifted when `disk` goes out of scope at
                // the end of the lambda.
                const testing_support::FileSizeLimit disk(room);
                QTest::mouseClick(w.btn_Esporta, Qt::LeftButton);
            },
            {cannotWrite(headerPath, EFBIG), cannotWrite(linePath, EFBIG)}, EFBIG);
    }

    // An old header file that cannot be put aside (made immutable, where the process may).
    SCOPED_TRACE("an old header file that cannot be replaced");
    // A read-only descriptor is enough for the flag ioctls below.
    const int fd = ::open(QFile::encodeName(headerPath).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // Where the filesystem has no such flags or the process may not set them, this case is skipped
    // without failing.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        // An immutable file cannot be renamed or replaced, so setting the old header aside fails
        // with EPERM.
        int immutable = flags | FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0) {
            // The old flags are set back afterwards, so the folder can still be removed.
            expectRefused([&] { QTest::mouseClick(w.btn_Esporta, Qt::LeftButton); }, {cannotWrite(headerPath, EPERM)}, EPERM);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
    }
    ::close(fd);
}

TEST(ImportOrdiniWindow, ImportsTheFolderAndShowsTheLog)
{
    // A separate source database produces the exchange files, so the imported database starts
    // without the fixture orders.
    TestContext source;
    source.connected();
    exchange_test::fillOrders(source.db());
    const QString folder = QDir(source.dataDir()).filePath(QStringLiteral("scambio"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // ExportChoice is the period's first and last day, whether the whole period is exported, and
    // the chosen order codes.
    ASSERT_TRUE(exchange::exportOrders(source.db(), folder, {QDate(2019, 1, 1), QDate(2019, 12, 31), true, {}}).ok);

    TestContext c;
    c.connected();
    exchange::registerExchangeWindows(c.dm().windows());
    EXPECT_TRUE(c.dm().windows().contains(QStringLiteral("TImportOrdini")));
    exchange::TImportOrdini w(c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importazione Ordini"));
    EXPECT_EQ(w.btn_Esegui->text(), QStringLiteral("Accetta"));
    EXPECT_EQ(w.btn_Esci->text(), QStringLiteral("Esci"));
    // Without a folder, Accetta only asks for one.
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Indicare una cartella :")});

    // The fake folder dialog hands the queued path to the Sfoglia click.
    c.fakes.folderDialog.results.push_back(folder);
    QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
    EXPECT_EQ(w.Btn_Destinazione->text(), folder);
    c.fakes.messages.shown.clear();
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('\n')).toStdString();
    const QString log = w.Memo1->toPlainText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Tabella : ") + QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("Qry_Testa.xml")))));
    EXPECT_TRUE(log.contains(QStringLiteral("Dati inseriti con successo.............!\n=======(Qry_Testa.xml, Record no. :1)")));
    // Two orders and three lines: the zero UniRiga line never reached the exported files.
    EXPECT_TRUE(log.endsWith(QStringLiteral("Importazione Completata con Successo.\nOrdini importati: 2, righe importate: 3 (aggiunte: 3, aggiornate: 0, invariate: 0)."))) << log.toStdString();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine")).toInt(), 3);
    // The progress bar ends full after a complete import.
    EXPECT_EQ(w.ProgressBar1->value(), w.ProgressBar1->maximum());

    // A line file that does not read: the error names it, nothing is written.
    QFile lines(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml")));
    // The line file is overwritten with XML whose elements are never closed, so the reader fails
    // on it.
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lines.write("<Qry_Righe><Records>");
    lines.close();
    QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il file Qry_Righe.xml non si può leggere")));
    // The failed second run must not append a success line to the log.
    EXPECT_FALSE(w.Memo1->toPlainText().contains(QStringLiteral("Importazione Completata con Successo.")));

    QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{4200});
}
