#include "common/FileSizeLimit.h"
#include "core/SystemError.h"
#include "core/WholeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// The system's fsync, watched: a folder synced is noted with what the watched file held at that moment,
// and a folder's sync may be made to fail with a chosen error number.
namespace {

struct FolderSyncs {
    QString watched;          // the file whose content is noted
    int failWith = 0;         // the error a folder's sync returns; 0 syncs it
    QStringList folders;      // the folders synced (or tried), in order
    QList<QByteArray> seen;   // the watched file's content at each
};

FolderSyncs g_syncs;

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

} // namespace

extern "C" int fsync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        const QString folder = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        g_syncs.folders << folder;
        g_syncs.seen << contentOf(g_syncs.watched);
        if (g_syncs.failWith != 0) {
            errno = g_syncs.failWith;
            return -1;
        }
    }
    return real(fd);
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// After a file takes its name, its folder is synced, so that a power cut cannot bring the old file back.
// A file system that cannot sync a folder does not turn a good write into a failure; a disk that fails
// the sync does, with its cause (a pair then gets its old files back).
TEST(WholeFile, TheFolderIsSyncedAfterTheFileTakesItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Qry_Testa.xml"));
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    g_syncs = {path, 0, {}, {}};
    struct Case {
        const char* what;
        int failWith;
        bool written;
    };
    const Case cases[] = {
        {"synced", 0, true},
        {"the file system cannot sync folders", EINVAL, true},
        {"the file system does not offer it", EOPNOTSUPP, true},
        {"the disk fails", EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, "vecchio");
        const QByteArray bytes = QByteArray("nuovo: ") + c.what;
        g_syncs.folders.clear();
        g_syncs.seen.clear();
        g_syncs.failWith = c.failWith;
        const core::WriteResult result = core::writeWholeFile(path, bytes);
        g_syncs.failWith = 0;
        EXPECT_EQ(result.ok, c.written);
        ASSERT_EQ(g_syncs.folders, QStringList{folder});
        EXPECT_EQ(g_syncs.seen, QList<QByteArray>{bytes});   // synced once the file had its name
        if (!c.written) {
            EXPECT_EQ(result.cause, core::systemErrorCause(EIO));
        }
    }

    // A pair whose folder fails to sync: both files keep their old content.
    const QString lines = dir.filePath(QStringLiteral("Qry_Righe.xml"));
    writeFile(path, "testa vecchia");
    writeFile(lines, "righe vecchie");
    core::WholeFile head(path);
    core::WholeFile rows(lines);
    ASSERT_TRUE(head.open() && head.write("testa nuova") && head.finish());
    ASSERT_TRUE(rows.open() && rows.write("righe nuove") && rows.finish());
    g_syncs.failWith = EIO;
    QString why;
    EXPECT_FALSE(core::replaceTogether({&head, &rows}, &why));
    g_syncs.failWith = 0;
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(contentOf(path), QByteArray("testa vecchia"));
    EXPECT_EQ(contentOf(lines), QByteArray("righe vecchie"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("Qry_Righe.xml"), QStringLiteral("Qry_Testa.xml")}));
    g_syncs.watched.clear();
}

// A write that fails says why, whether the bytes were handed over at once or streamed in small pieces
// through the buffer (where the system's refusal comes at a later write than the one that filled the
// disk): the cause for the user, the system's text for error.log, and the old file stays.
TEST(WholeFile, AFailedWriteSaysItsCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ConfExpColonne.ini"));
    const QByteArray line(100, 'x');
    const auto atOnce = [&]() -> core::WriteResult { return core::writeWholeFile(path, line.repeated(100)); };
    const auto streamed = [&]() -> core::WriteResult {
        core::WholeFile file(path);
        if (file.open()) {
            for (int i = 0; i < 1000; ++i)   // past the device's buffer: the disk fills up between two writes
                file.device().write(line);
            if (file.finish())
                file.commit();
        }
        return file.result();
    };
    for (const auto& write : {std::function<core::WriteResult()>(atOnce), std::function<core::WriteResult()>(streamed)}) {
        writeFile(path, "vecchio");
        core::WriteResult result;
        {
            const testing_support::FileSizeLimit disk(4096);
            result = write();
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.cause, core::systemErrorCause(EFBIG));
        EXPECT_TRUE(result.technical.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << result.technical.toStdString();
        EXPECT_EQ(result.message(),
                  QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(QDir::toNativeSeparators(path), core::systemErrorCause(EFBIG)));
        EXPECT_EQ(contentOf(path), QByteArray("vecchio"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ConfExpColonne.ini")});
        EXPECT_TRUE(write().ok);   // room again
    }

    // Nothing to blame on the system (a folder that does not exist): what the folder shows.
    const core::WriteResult missing = core::writeWholeFile(dir.filePath(QStringLiteral("manca/a.ini")), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.cause, QStringLiteral("il file o la cartella non esiste"));
    EXPECT_EQ(missing.message(QStringLiteral("Excel")),
              QStringLiteral("Impossibile scrivere il file Excel \"%1\": il file o la cartella non esiste.")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("manca/a.ini")))));
}
