#pragma once
// "Backup DataBase": copies the database into a folder chosen by the user.

#include <QtWidgets/QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace app {
class TDM_Tarsello;
}

namespace shell {

class TBackDB : public QDialog {
    Q_OBJECT
public:
    TBackDB(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;
    QProgressBar* ProgressBar1;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

    static constexpr int kHelpContext = 4100;

private:
    void btn_EseguiClick();

    app::TDM_Tarsello& dm_;
};

} // namespace shell
