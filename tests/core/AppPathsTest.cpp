/*
 * Tests core::AppPaths: a data folder given directly is created with its parents and names the
 * files kept in it, and a writable executable folder becomes the data folder with nothing left
 * inside. A missing or unwritable executable folder falls back to the application data location,
 * and markers are written as one-line files. Each test works in a temporary folder.
 */
#include "core/AppPaths.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using core::AppPaths;

namespace {

QString appDataFolder()
{
    // Test mode keeps QStandardPaths away from the user's real folders; it must be on before the
    // location is read, or the fallback compared would be the real one.
    QStandardPaths::setTestModeEnabled(true);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

TEST(AppPaths, FolderIsCreatedAndNamesFilesInside)
{
    QTemporaryDir temp;
    const QString data = temp.filePath(QStringLiteral("a/b/Dati"));
    // Given with a trailing slash and two missing parents, the folder is still created and
    // reported without the slash.
    const AppPaths paths(data + u'/');
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(paths.dataDir(), data);
    EXPECT_EQ(paths.databaseFile(), data + QStringLiteral("/Tarsello.db"));
    EXPECT_EQ(paths.errorLogFile(), data + QStringLiteral("/error.log"));
    EXPECT_EQ(paths.modelliFile(QStringLiteral("Ordine.fr3")), data + QStringLiteral("/Modelli/Ordine.fr3"));
    EXPECT_EQ(paths.xmlTempDir(), data + QStringLiteral("/XML_Temp"));
}

TEST(AppPaths, WritableExecutableFolderIsUsedAndLeftClean)
{
    QTemporaryDir temp;
    const AppPaths paths = AppPaths::forExecutable(temp.path());
    EXPECT_EQ(paths.dataDir(), QDir::cleanPath(temp.path()));
    // Choosing the executable folder must write no probe or other file into it.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(AppPaths, UnwritableExecutableFolderFallsBackToApplicationData)
{
    const QString fallback = appDataFolder();
    QTemporaryDir temp;

    const AppPaths missing = AppPaths::forExecutable(temp.filePath(QStringLiteral("no-such-folder")));
    EXPECT_EQ(missing.dataDir(), QDir::cleanPath(fallback));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    // The missing executable folder is not created; the fallback is used instead.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("no-such-folder"))));

    const QString readOnly = temp.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    QFile attempt(readOnly + QStringLiteral("/x"));
    // A process that ignores permissions can write anyway, and the fallback check is then skipped.
    const bool writableAnyway = attempt.open(QIODevice::WriteOnly);   // e.g. running as root
    attempt.remove();
    if (!writableAnyway) {
        EXPECT_EQ(AppPaths::forExecutable(readOnly).dataDir(), QDir::cleanPath(fallback));
    }
    // Write permission is restored so that QTemporaryDir can remove the folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(AppPaths, Markers)
{
    QTemporaryDir temp;
    const AppPaths paths(temp.path());
    const QString marker = QStringLiteral("VGuida.txt");
    EXPECT_FALSE(paths.markerExists(marker));
    ASSERT_TRUE(paths.createMarker(marker));
    EXPECT_TRUE(paths.markerExists(marker));

    QFile file(paths.file(marker));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_EQ(content.count('\n'), 1);
    EXPECT_TRUE(content.endsWith('\n'));

    const AppPaths missing(temp.filePath(QStringLiteral("gone")));
    // With its data folder removed after construction, creating a marker must report failure.
    QDir(missing.dataDir()).removeRecursively();
    EXPECT_FALSE(missing.createMarker(marker));
}
