#include "core/SystemError.h"

#include <QtCore/QDir>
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
