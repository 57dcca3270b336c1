#include "db/Database.h"
#include "platform/FileDialogs.h"
#include "platform/Translations.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QFileDialog>
#include <fcntl.h>
#include <QtGui/QAction>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether another process sees a lock on the database: the shared lock SQLite keeps on the database
// file, or the one on its "-shm" file, each for as long as the connection is open.
bool lockSeenByAnotherProcess(const QString& database)
{
    const QByteArray files[] = {QFile::encodeName(database), QFile::encodeName(database + QStringLiteral("-shm"))};
    const off_t starts[] = {0x40000002 /* the shared range of the database file */, 128 /* the -shm's own lock */};
    const off_t lengths[] = {510, 1};
    const pid_t child = fork();
    if (child == 0) {
        bool seen = false;
        for (int i = 0; i < 2; ++i) {
            const int fd = ::open(files[i].constData(), O_RDWR);
            if (fd < 0)
                continue;
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            probe.l_start = starts[i];
            probe.l_len = lengths[i];
            if (fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
                seen = true;
        }
        _exit(seen ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// The program's file and folder dialogs list the data folder without opening the database files: the
// lock that tells another program (the other edition, a backup tool) the database is in use holds.
TEST(FileDialogs, ListingTheDataFolderLeavesTheDatabaseLocked)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString path = QDir(data.path()).filePath(QStringLiteral("Tarsello.db"));
    const platform::FileDialogKind kinds[] = {platform::FileDialogKind::Open, platform::FileDialogKind::OpenMany,
                                              platform::FileDialogKind::Save, platform::FileDialogKind::Folder};
    for (const platform::FileDialogKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        auto database = db::Database::open(path);
        database->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Prova (Id INTEGER PRIMARY KEY, Testo TEXT)"));
        database->exec(QStringLiteral("INSERT INTO Prova (Testo) VALUES ('uno')"));
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
        ASSERT_TRUE(lockSeenByAnotherProcess(path));

        std::unique_ptr<QFileDialog> dialog =
            platform::makeFileDialog(nullptr, QStringLiteral("Prova"), data.path(), QStringLiteral("Tutti i file (*)"), kind);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        bool loaded = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString& folder) {
            loaded = loaded || QDir(folder) == QDir(data.path());
        });
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
        // Every entry's picture and type, as the list shows them.
        const QModelIndex folder = model->index(data.path());
        for (int row = 0; row < model->rowCount(folder); ++row) {
            model->data(model->index(row, 0, folder), Qt::DecorationRole);
            model->data(model->index(row, 2, folder), Qt::DisplayRole);
        }
        QTest::qWait(300);
        dialog->close();
        dialog.reset();
        EXPECT_TRUE(lockSeenByAnotherProcess(path));
        EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM Prova")).toInt(), int(kind) + 1);
    }
}

// The dialogs speak Italian, with Qt's own Italian texts.
TEST(FileDialogs, TheirTextsAreItalian)
{
    const std::unique_ptr<QTranslator> italian = platform::installQtItalian();
    ASSERT_NE(italian, nullptr);
    std::unique_ptr<QFileDialog> dialog = platform::makeFileDialog(nullptr, QStringLiteral("Prova"), QDir::tempPath(), {},
                                                                   platform::FileDialogKind::Open);
    EXPECT_EQ(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Cerca in:"));
    EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QStringLiteral("Annulla"));
}

// Qt's other texts too, and the Italian locale whatever the machine's: the context menu of an edit,
// standard buttons, the calendar's month and day names, numbers.
TEST(FileDialogs, QtsOwnControlsSpeakItalianWhateverTheMachinesLanguage)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::unique_ptr<QTranslator> italian = platform::installQtItalian();
    ASSERT_NE(italian, nullptr);
    EXPECT_EQ(QLocale().language(), QLocale::Italian);

    QLineEdit edit(QStringLiteral("testo"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    EXPECT_TRUE(items.contains(QStringLiteral("Copia"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Incolla")));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sì"));

    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(3), QStringLiteral("marzo"));
    EXPECT_EQ(calendar.locale().dayName(1), QStringLiteral("lunedì"));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}
