#pragma once
// A folder that cannot be written, for one scope: made immutable where the process may (the
// administrator, whom permissions do not stop), else read-only. active() tells whether the folder
// really refuses a new file; the folder is writable again at the end of the scope.

#include <QtCore/QFile>
#include <QtCore/QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : folder_(folder)
    {
        const QByteArray name = QFile::encodeName(folder_);
        fd_ = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags_ = flags;
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!immutable_)
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~UnwritableFolder()
    {
        if (immutable_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        else
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (fd_ >= 0)
            ::close(fd_);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool active() const { return ::access(QFile::encodeName(folder_).constData(), W_OK) != 0; }

private:
    QString folder_;
    int fd_ = -1;
    int flags_ = 0;
    bool immutable_ = false;
};

} // namespace testing_support
