#include "platform/SingleInstance.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

using platform::SingleInstance;

TEST(SingleInstance, OneHolderPerName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance agent(dir.path());
    SingleInstance second(dir.path());
    SingleInstance organizer(dir.path());

    ASSERT_TRUE(agent.acquire(QStringLiteral("Corvalto Agente")));
    EXPECT_TRUE(agent.held());
    EXPECT_FALSE(second.acquire(QStringLiteral("Corvalto Agente")));
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(organizer.acquire(QStringLiteral("Corvalto Organizzatore")));

    agent.release();
    EXPECT_FALSE(agent.held());
    EXPECT_TRUE(second.acquire(QStringLiteral("Corvalto Agente")));

    {
        SingleInstance scoped(dir.path());
        ASSERT_TRUE(scoped.acquire(QStringLiteral("a tempo")));
    }
    EXPECT_TRUE(agent.acquire(QStringLiteral("a tempo"))) << "the destructor releases the lock";
}

TEST(SingleInstance, NameStaysInsideLockFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lockDir = dir.filePath(QStringLiteral("blocchi"));
    SingleInstance instance(lockDir);
    ASSERT_TRUE(instance.acquire(QStringLiteral("../fuori/edizione")));
    EXPECT_EQ(QDir(lockDir).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("blocchi")});
}

// One lock per user and edition, in the user's own runtime folder: another user's program or lock,
// in a folder that user shares, never meets this one.
TEST(SingleInstance, TheLockLivesInTheUsersRuntimeFolder)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        SingleInstance instance;
        EXPECT_TRUE(instance.acquire(QStringLiteral("CorvaltoRivova")));
        EXPECT_EQ(QDir(runtime.path()).entryList(QDir::Files).size(), 1);
        EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("CorvaltoRivova*")}, QDir::Files).isEmpty());
    }
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

// Only a running process holds the lock: whatever a process that ended left in the lock file (its
// number, nothing at all, or text cut short by a crash), the next start goes on.
TEST(SingleInstance, OnlyARunningProcessHoldsTheLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance probe(dir.path());
    ASSERT_TRUE(probe.acquire(QStringLiteral("Corvalto")));
    const QStringList lockFiles = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(lockFiles.size(), 1);
    const QString lockPath = dir.filePath(lockFiles.first());
    probe.release();

    for (const QByteArray& leftover : {QByteArray(), QByteArray("12"), QByteArray("\x01\x02 rotto\n")}) {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(leftover);
        lock.close();
        SingleInstance restarted(dir.path());
        EXPECT_TRUE(restarted.acquire(QStringLiteral("Corvalto"))) << leftover.toStdString();
    }

    // Another process holds it while it runs, and no longer once it has been killed. The holder is one
    // process: the shell takes the lock on its own descriptor and becomes "sleep" keeping it (flock's
    // command form forks a child that holds the descriptor until it gets to close it, which on a
    // loaded machine can come after the parent was killed).
    QProcess holder;
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$1\" && flock -x 9 && exec sleep 60"),
                                         QStringLiteral("holder"), lockPath});
    ASSERT_TRUE(holder.waitForStarted());
    SingleInstance second(dir.path());
    const auto acquiredWithin = [&second](int ms, bool wanted) {
        QDeadlineTimer deadline(ms);
        do {
            const bool acquired = second.acquire(QStringLiteral("Corvalto"));
            if (acquired)
                second.release();
            if (acquired == wanted)
                return true;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return false;
    };
    EXPECT_TRUE(acquiredWithin(30000, false)) << "the running holder blocks the lock";
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    // The kernel drops the lock with the holder's last descriptor; allow for a machine that is slow to
    // get there, never for a holder that is gone and still blocks.
    EXPECT_TRUE(acquiredWithin(30000, true)) << "the lock outlived its holder";
    EXPECT_TRUE(second.acquire(QStringLiteral("Corvalto")));
}
