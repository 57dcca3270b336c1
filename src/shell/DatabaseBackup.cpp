/*
 * Copies the live database into a chosen folder under the same file name. An empty folder is
 * answered with NoFolder, and a folder or target that is the live file itself with SameAsLive.
 * Otherwise the copy goes through the live connection into a temporary file in the destination,
 * which is renamed over the target and has its folder synced. Any exception from copyInto is
 * caught into the result with an Italian message and the exception itself. Since the outcome
 * starts as Failed, only a complete run sets Done.
 */
#include "shell/DatabaseBackup.h"

#include "core/WholeFile.h"
#include "db/Database.h"
#include "db/ErrorText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

// Converts to native separators, and through std::string, for std::filesystem.
std::filesystem::path native(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdString());
}

// True when both name the same existing file or folder (same device and node), whatever the spelling.
bool sameEntry(const QString& a, const QString& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(native(a), native(b), ec);
    return !ec && same;
}

// An errno of 0 becomes EIO, so a failure with no recorded cause still carries an error code.
[[noreturn]] void throwFileError(int error, const QString& what)
{
    throw std::system_error(error != 0 ? error : EIO, std::generic_category(), what.toStdString());
}

void copyInto(db::Database& live, const QString& folder, BackupResult& result, const std::function<void(int percent)>& progress)
{
    if (!QFileInfo(folder).isDir())
        throwFileError(ENOENT, QStringLiteral("cartella di destinazione ") + folder);
    // Created readable and writable by its owner only, and so the backup stays.
    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(QFileInfo(live.path()).fileName())));
    // Cleared first so that a stale errno is not blamed on this open.
    errno = 0;
    if (!partial.open())
        throwFileError(errno, QStringLiteral("file temporaneo in ") + folder + QStringLiteral(": ") + partial.errorString());
    // Closed again so that copyTo can write the file by name.
    partial.close();
    // If the copy or the rename throws, the temporary file is still set to auto-remove and is
    // deleted when `partial` goes out of scope. Progress is reported as a percentage, e.g. 30 of
    // 120 pages gives 25.
    live.copyTo(partial.fileName(), [&progress](int done, int total) {
        if (progress && total > 0)
            progress(done * 100 / total);
    });
    std::error_code ec;
    // The rename replaces any older backup of the same name in a single step.
    std::filesystem::rename(native(partial.fileName()), native(result.target), ec);
    if (ec)
        throw std::system_error(ec, "rename " + partial.fileName().toStdString() + " -> " + result.target.toStdString());
    partial.setAutoRemove(false);
    // The copy is on the disk (SQLite synced it); its name must be too.
    if (const int error = core::syncFolderOf(result.target); error != 0)
        throwFileError(error, QStringLiteral("cartella di ") + result.target);
}

} // namespace

BackupResult backupDatabase(db::Database& live, const QString& folder, const std::function<void(int percent)>& progress)
{
    BackupResult result;
    if (folder.trimmed().isEmpty()) {
        result.outcome = BackupResult::Outcome::NoFolder;
        return result;
    }
    const QFileInfo source(live.path());
    result.target = QDir(folder).filePath(source.fileName());
    // Checks both that the folder is the live database's folder and that the target is the live
    // file. A target that does not exist yet can never be equivalent.
    if (sameEntry(folder, source.absolutePath()) || sameEntry(result.target, source.absoluteFilePath())) {
        result.outcome = BackupResult::Outcome::SameAsLive;
        return result;
    }
    try {
        copyInto(live, folder, result, progress);
    } catch (const std::exception& e) {
        // The message is phrased about the backup file, whatever step failed.
        result.error = db::describeError(e, result.target).message;
        result.failure = std::current_exception();
        return result;
    }
    result.outcome = BackupResult::Outcome::Done;
    if (progress)
        progress(100);
    return result;
}

} // namespace shell
