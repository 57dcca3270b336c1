#pragma once
// "Informazioni e Disclaimer": the program's name, edition and version, the links to the maker's site
// and to support, and the terms of use.

#include <QtWidgets/QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace shell {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLabel* ProgramIcon;
    QLabel* sLabelFX1;
    QLabel* Lbl_Sito;
    QLabel* Lbl_Mail;
    QPlainTextEdit* Disclaimer;
    QPushButton* OKButton;

private:
    void openLinkOf(const QString& which);

    app::TDM_Tarsello& dm_;
};

} // namespace shell
