#pragma once
// One running program per edition: a lock file, named after the edition, held for the process's life.
// A lock left behind by a crashed process is taken over.

#include <QtCore/QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    // lockDir: where the lock files live (the system's temporary folder by default).
    explicit SingleInstance(QString lockDir = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock of the name; false when another process holds it.
    bool acquire(const QString& name);
    void release();
    bool held() const;

private:
    QString lockDir_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
