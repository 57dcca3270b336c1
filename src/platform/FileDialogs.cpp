#include "platform/FileDialogs.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QFileIconProvider>

namespace platform {

namespace {

// Pictures and types of the listed entries by their names alone. The usual provider opens a file to
// guess its type from its content; opening and closing the database file (or its "-wal" and "-shm")
// would drop every lock the program's connection holds on it, so no entry is ever opened here.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QFileIconProvider::icon(Drive);
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unità");
        if (info.isDir())
            return QStringLiteral("Cartella");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : QStringLiteral("File ") + suffix.toUpper();
    }
};

QFileIconProvider& nameOnlyIcons()
{
    static NameOnlyIconProvider provider;
    return provider;
}

QString firstSelected(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                            FileDialogKind kind)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, QString(), filter);
    // The program's own dialog, never the desktop's, which reads the files it lists.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(&nameOnlyIcons());
    const QFileInfo start(dir);
    if (dir.isEmpty() || start.isDir()) {
        dialog->setDirectory(dir);
    } else {
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
    }
    switch (kind) {
    case FileDialogKind::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::OpenMany:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogKind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Room for the places on the left and for every column of the list, each title whole.
    dialog->resize(900, 540);
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({190, 710});
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    return dialog;
}

QString QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return firstSelected(*makeFileDialog(parent, caption, dir, filter, FileDialogKind::Open));
}

QStringList QtFileDialogs::openFiles(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, caption, dir, filter, FileDialogKind::OpenMany);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                const QString& filter)
{
    return firstSelected(*makeFileDialog(parent, caption, suggestedPath, filter, FileDialogKind::Save));
}

QString QtFolderDialog::chooseFolder(QWidget* parent, const QString& caption, const QString& startDir)
{
    return firstSelected(*makeFileDialog(parent, caption, startDir, {}, FileDialogKind::Folder));
}

} // namespace platform
