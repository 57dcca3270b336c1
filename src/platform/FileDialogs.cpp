#include "platform/FileDialogs.h"

#include <QtWidgets/QFileDialog>

namespace platform {

QString QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList QtFileDialogs::openFiles(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

QString QtFolderDialog::chooseFolder(QWidget* parent, const QString& caption, const QString& startDir)
{
    return QFileDialog::getExistingDirectory(parent, caption, startDir, QFileDialog::ShowDirsOnly);
}

} // namespace platform
