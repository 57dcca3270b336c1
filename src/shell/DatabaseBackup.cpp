#include "shell/DatabaseBackup.h"

#include "db/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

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
    if (sameEntry(folder, source.absolutePath()) || sameEntry(result.target, source.absoluteFilePath())) {
        result.outcome = BackupResult::Outcome::SameAsLive;
        return result;
    }
    if (!QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("La cartella \"%1\" non esiste.").arg(folder);
        return result;
    }

    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(source.fileName())));
    if (!partial.open()) {
        result.error = partial.errorString();
        return result;
    }
    partial.close();
    try {
        live.copyTo(partial.fileName(), [&progress](int done, int total) {
            if (progress && total > 0)
                progress(done * 100 / total);
        });
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
        return result;   // the temporary file goes with `partial`
    }
    std::error_code ec;
    std::filesystem::rename(native(partial.fileName()), native(result.target), ec);
    if (ec) {
        result.error = QString::fromStdString(ec.message());
        return result;
    }
    partial.setAutoRemove(false);
    result.outcome = BackupResult::Outcome::Done;
    if (progress)
        progress(100);
    return result;
}

} // namespace shell
