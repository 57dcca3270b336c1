#include "platform/SingleInstance.h"

#include <QtCore/QDir>
#include <QtCore/QLockFile>

namespace platform {

namespace {

// The name becomes part of a file name: anything but letters, digits, "-", "_" and "." is replaced.
QString lockFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                           || u == u'-' || u == u'_' || u == u'.';
        safe += plain ? c : QLatin1Char('_');
    }
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    return safe + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance(QString lockDir)
    : lockDir_(lockDir.isEmpty() ? QDir::tempPath() : std::move(lockDir))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::acquire(const QString& name)
{
    release();
    QDir().mkpath(lockDir_);
    auto lock = std::make_unique<QLockFile>(QDir(lockDir_).filePath(lockFileName(name)));
    // No age limit: a running program holds its lock for days. A lock whose process is gone is still
    // recognised as stale and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

bool SingleInstance::held() const
{
    return lock_ && lock_->isLocked();
}

} // namespace platform
