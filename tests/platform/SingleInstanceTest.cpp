#include "platform/SingleInstance.h"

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

    // Another process holds it while it runs, and no longer once it has been killed.
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("-o"), lockPath, QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    SingleInstance second(dir.path());
    bool blocked = false;
    for (int i = 0; i < 100 && !blocked; ++i) {
        blocked = !second.acquire(QStringLiteral("Corvalto"));
        if (!blocked) {
            second.release();
            QThread::msleep(20);
        }
    }
    EXPECT_TRUE(blocked);
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(second.acquire(QStringLiteral("Corvalto")));
}
