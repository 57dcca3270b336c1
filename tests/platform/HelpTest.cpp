#include "common/FakePlatform.h"
#include "platform/Help.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::FolderHelp;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

} // namespace

TEST(FolderHelp, PageOfContextOrIndex)
{
    QTemporaryDir withIndex;
    QTemporaryDir withoutIndex;
    ASSERT_TRUE(withIndex.isValid() && withoutIndex.isValid());
    touch(withIndex.filePath(QStringLiteral("4100.html")));
    touch(withIndex.filePath(QStringLiteral("index.html")));
    touch(withoutIndex.filePath(QStringLiteral("4100.html")));
    ASSERT_TRUE(QDir(withoutIndex.path()).mkdir(QStringLiteral("200.html")));

    FakeShellOpener shell;
    const struct {
        QString dir;
        int context;
        QString page;   // file name, or empty for none
    } cases[] = {
        {withIndex.path(), 4100, QStringLiteral("4100.html")},
        {withIndex.path(), 999, QStringLiteral("index.html")},
        {withoutIndex.path(), 4100, QStringLiteral("4100.html")},
        {withoutIndex.path(), 999, {}},
        {withoutIndex.path(), 200, {}},   // a folder, not a page
        {withIndex.path() + QStringLiteral("/manca"), 4100, {}},
        {QString(), 4100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        SCOPED_TRACE(c.dir.toStdString());
        FolderHelp help(c.dir, shell);
        const QString expected = c.page.isEmpty() ? QString() : QDir(c.dir).filePath(c.page);
        EXPECT_EQ(help.pageFor(c.context), expected);

        shell.files.clear();
        EXPECT_EQ(help.showContext(nullptr, c.context), !expected.isEmpty());
        EXPECT_EQ(shell.files, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}
