#pragma once
// One running program per edition and user: a lock file, named after the edition, in the user's own
// runtime folder, locked by the running program for the whole of its life. The lock is the system's
// lock on the open file, which ends with the process however it ends: whatever a crashed program left
// in the file never blocks the next start, and another user's program never meets this one.

#include <QtCore/QString>

namespace platform {

class SingleInstance {
public:
    // lockDir: where the lock files live (the user's runtime folder by default).
    explicit SingleInstance(QString lockDir = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another running process holds the lock of the name. True when this process now holds
    // it, and also when the lock file cannot be made at all (the program is not stopped for that;
    // held() tells).
    bool acquire(const QString& name);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    QString lockDir_;
    int fd_ = -1;
};

} // namespace platform
