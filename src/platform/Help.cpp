#include "platform/Help.h"

#include "platform/ShellOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace platform {

FolderHelp::FolderHelp(QString helpDir, ShellOpener& shell)
    : helpDir_(std::move(helpDir))
    , shell_(shell)
{
}

QString FolderHelp::pageFor(int context) const
{
    if (helpDir_.isEmpty())
        return {};
    const QDir dir(helpDir_);
    const QStringList candidates = {QString::number(context) + QStringLiteral(".html"), QStringLiteral("index.html")};
    for (const QString& name : candidates) {
        const QFileInfo page(dir.filePath(name));
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return {};
}

bool FolderHelp::showContext(QWidget* /*parent*/, int context)
{
    const QString page = pageFor(context);
    if (page.isEmpty())
        return false;
    return shell_.openFile(page).ok;
}

} // namespace platform
