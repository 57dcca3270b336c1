#include "platform/SingleInstance.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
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

TEST(SingleInstance, LockOfEndedProcessIsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance probe(dir.path());
    ASSERT_TRUE(probe.acquire(QStringLiteral("Corvalto")));
    const QStringList lockFiles = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(lockFiles.size(), 1);
    QFile lock(dir.filePath(lockFiles.first()));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = lock.readAll().split('\n');
    lock.close();
    probe.release();

    // The same lock file, left behind by a program that crashed: its process has ended.
    QProcess ended;
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(ended.waitForStarted());
    lines[0] = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lines.join('\n'));
    lock.close();

    SingleInstance restarted(dir.path());
    EXPECT_TRUE(restarted.acquire(QStringLiteral("Corvalto")));
}
