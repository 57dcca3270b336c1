#pragma once
// The folder dialog of the exports: the caller shows it and then reads the folder field, whatever
// button closed the window; an empty field means that no folder was chosen.

#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FolderDialog;
class Messages;
}

namespace shell {

class TDestExport : public QDialog {
    Q_OBJECT
public:
    TDestExport(platform::FolderDialog& folders, platform::Messages& messages, QWidget* owner = nullptr);

    QString folder() const;

    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;

private:
    void acceptFolder();

    platform::Messages& messages_;
};

} // namespace shell
