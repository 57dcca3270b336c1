#include "core/WholeFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace core {

WholeFile::WholeFile(const QString& path) : file_(path), path_(path) {}

bool WholeFile::open()
{
    return file_.open(QIODevice::WriteOnly);
}

bool WholeFile::write(const QByteArray& bytes)
{
    return file_.write(bytes) == bytes.size();
}

bool WholeFile::finish()
{
    if (!file_.isOpen())
        return false;
    // A small file is still in the buffer: its write happens here, and so may its failure.
    bool ok = file_.error() == QFileDevice::NoError && file_.flush();
    if (ok && ::fsync(file_.handle()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        if (error_.isEmpty())
            error_ = file_.errorString();
        file_.cancelWriting();
        return false;
    }
    finished_ = true;
    return true;
}

bool WholeFile::commit()
{
    if (!finished_ && !finish())
        return false;
    if (!file_.commit()) {
        error_ = file_.errorString();
        return false;
    }
    return true;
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
    };
    for (WholeFile* file : files) {
        if (!file->finished_) {
            undo();
            if (error)
                *error = file->errorString();
            return false;
        }
        Kept kept{file->path_, {}};
        if (QFileInfo::exists(kept.path)) {
            kept.old = kept.path + QStringLiteral(".precedente");
            QFile::remove(kept.old);
            if (!QFile::rename(kept.path, kept.old)) {
                undo();
                if (error)
                    *error = QStringLiteral("rename %1 failed").arg(kept.path);
                return false;
            }
        }
        replaced.push_back(kept);
        if (!file->commit()) {
            undo();
            if (error)
                *error = file->errorString();
            return false;
        }
    }
    for (const Kept& kept : replaced)
        if (!kept.old.isEmpty())
            QFile::remove(kept.old);
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.finish() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace core
