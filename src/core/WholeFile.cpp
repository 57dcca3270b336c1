#include "core/WholeFile.h"

#include "core/SystemError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace core {

// The temporary file, noting the system's error number of the write that fails: the device's own text
// may not tell it (a write cut short by a full disk leaves "unknown error"), and what the disk and the
// folder show later (the unfinished file removed) no longer does.
class WholeFile::Device final : public QSaveFile {
public:
    using QSaveFile::QSaveFile;
    int errorNumber = 0;

    // Runs `step` and notes the error number it leaves when it fails.
    template <typename Step>
    bool noted(Step step)
    {
        errno = 0;
        const bool ok = step();
        if (!ok && errorNumber == 0)
            errorNumber = errno;
        return ok;
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data, length);
        if ((written < length || error() != QFileDevice::NoError) && errorNumber == 0)
            errorNumber = errno;
        return written;
    }
};

QString WriteResult::message(const QString& kind) const
{
    const QString file = kind.isEmpty() ? QStringLiteral("il file") : QStringLiteral("il file ") + kind;
    return withCause(QStringLiteral("Impossibile scrivere %1 \"%2\"").arg(file, QDir::toNativeSeparators(path)), cause);
}

WholeFile::WholeFile(const QString& path) : file_(std::make_unique<Device>(path)), path_(path) {}

WholeFile::~WholeFile() = default;

QIODevice& WholeFile::device()
{
    return *file_;
}

bool WholeFile::fail(int errorNumber)
{
    failed_ = true;
    if (errorNumber_ == 0)
        errorNumber_ = errorNumber;
    if (cause_.isEmpty())   // while the unfinished file still takes its room on the disk
        cause_ = writeFailureCause(path_, errorNumber_);
    return false;
}

bool WholeFile::open()
{
    if (!file_->noted([this] { return file_->open(QIODevice::WriteOnly); }))
        return fail(file_->errorNumber);
    return true;
}

bool WholeFile::write(const QByteArray& bytes)
{
    if (file_->write(bytes) != bytes.size())
        return fail(file_->errorNumber);
    return true;
}

bool WholeFile::finish()
{
    if (!file_->isOpen())
        return fail(file_->errorNumber);
    // A small file is still in the buffer: its write happens here, and so may its failure.
    bool ok = file_->error() == QFileDevice::NoError && file_->noted([this] { return file_->flush(); });
    if (ok && ::fsync(file_->handle()) != 0) {
        file_->errorNumber = errno;
        ok = false;
    }
    if (!ok) {
        fail(file_->errorNumber);
        file_->cancelWriting();
        return false;
    }
    finished_ = true;
    return true;
}

bool WholeFile::commit()
{
    if (!finished_ && !finish())
        return false;
    if (!file_->noted([this] { return file_->commit(); })) {
        error_ = file_->errorString();
        return fail(file_->errorNumber);
    }
    if (const int error = syncFolderOf(path_); error != 0) {
        file_->errorNumber = error;
        return fail(error);
    }
    return true;
}

QString WholeFile::errorString() const
{
    if (errorNumber_ != 0)
        return QString::fromLocal8Bit(std::strerror(errorNumber_));
    return error_.isEmpty() ? file_->errorString() : error_;
}

WriteResult WholeFile::result() const
{
    if (!failed_)
        return {true, path_, {}, {}};
    return {false, path_, cause_, errorString()};
}

bool replaceTogether(std::initializer_list<WholeFile*> files, QString* error)
{
    struct Kept {
        QString path;
        QString old;   // where its old content waits; "" when it had none
    };
    std::vector<Kept> replaced;
    auto undo = [&replaced] {
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            QFile::remove(it->path);
            if (!it->old.isEmpty())
                QFile::rename(it->old, it->path);
        }
        if (!replaced.empty())
            syncFolderOf(replaced.front().path);
    };
    for (WholeFile* file : files) {
        if (!file->finished_) {
            undo();
            if (error)
                *error = file->path_ + QStringLiteral(": ") + file->errorString();
            return false;
        }
        Kept kept{file->path_, {}};
        if (QFileInfo::exists(kept.path)) {
            kept.old = kept.path + QStringLiteral(".precedente");
            QFile::remove(kept.old);
            errno = 0;
            if (!QFile::rename(kept.path, kept.old)) {
                const int renameError = errno;
                file->fail(renameError);   // the old file cannot be put aside: this file is not written
                undo();
                if (error)
                    *error = QStringLiteral("%1: rename: %2").arg(kept.path, QString::fromLocal8Bit(std::strerror(renameError)));
                return false;
            }
        }
        replaced.push_back(kept);
        if (!file->commit()) {
            undo();
            if (error)
                *error = file->path_ + QStringLiteral(": ") + file->errorString();
            return false;
        }
    }
    for (const Kept& kept : replaced)
        if (!kept.old.isEmpty())
            QFile::remove(kept.old);
    return true;
}

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.finish())
        file.commit();
    return file.result();
}

int syncFolderOf(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;   // nothing to sync through: the file's own sync is all there is
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that has no sync of folders says so in one of these ways.
    if (error == EINVAL || error == EOPNOTSUPP || error == EBADF || error == EROFS)
        return 0;
    return error;
}

} // namespace core
