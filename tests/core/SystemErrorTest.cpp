#include "common/UnwritableFolder.h"
#include "core/SystemError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

// Why a file cannot be written is found by looking at it and its folder.
TEST(SystemError, TheCauseOfAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(core::fileWriteCause(dir.filePath(QStringLiteral("nuovo.pdf"))), QString());
    EXPECT_EQ(core::fileWriteCause(dir.filePath(QStringLiteral("manca/nuovo.pdf"))), QStringLiteral("il file o la cartella non esiste"));
    EXPECT_EQ(core::fileWriteCause(dir.path()), QStringLiteral("il percorso indica una cartella, non un file"));
    EXPECT_EQ(core::withCause(QStringLiteral("Impossibile scrivere il file \"a.pdf\""), QStringLiteral("il disco è pieno")),
              QStringLiteral("Impossibile scrivere il file \"a.pdf\": il disco è pieno."));
    EXPECT_EQ(core::withCause(QStringLiteral("Impossibile scrivere il file \"a.pdf\""), {}),
              QStringLiteral("Impossibile scrivere il file \"a.pdf\"."));
}

// A file is written beside itself and then takes its name, and a database keeps its journal beside it: a
// writable file in a folder that cannot be written cannot be written either.
TEST(SystemError, AWritableFileInAFolderThatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("VexSqlLite.DB"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const testing_support::UnwritableFolder folder(dir.path());
    if (!folder.active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    const QString cause = core::fileWriteCause(path);
    EXPECT_TRUE(cause == core::systemErrorCause(EPERM) || cause == core::systemErrorCause(EACCES)) << cause.toStdString();
}
