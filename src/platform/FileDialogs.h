#pragma once
// File and folder choosers. An empty result means the user cancelled.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace platform {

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
