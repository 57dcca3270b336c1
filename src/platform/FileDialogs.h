#pragma once
// File and folder choosers. An empty result means the user cancelled. The Qt choosers are the
// program's own dialogs: they list files by name and never open one (opening and closing the database
// file would drop the locks the program holds on it).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

enum class FileDialogKind { Open, OpenMany, Save, Folder };

// The dialog the Qt choosers show, configured but not yet shown. `dir` is a folder, or a file to propose.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                            FileDialogKind kind);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // filter in Qt form: "Immagini (*.png *.jpg);;Tutti i file (*)"
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter) = 0;
};

class FolderDialog {
public:
    virtual ~FolderDialog() = default;
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter) override;
};

class QtFolderDialog final : public FolderDialog {
public:
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) override;
};

} // namespace platform
