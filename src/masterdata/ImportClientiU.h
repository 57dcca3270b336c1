#pragma once
// "Importazione Anagrafica Clienti": imports the clients and delivery places of the exchange files
// found in a chosen folder, and shows the log of the import.

#include <QtWidgets/QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace app {
class TDM_Tarsello;
}

namespace masterdata {

class TImportClienti : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6100;

    explicit TImportClienti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;
    QPlainTextEdit* Memo2;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

private:
    void btn_EseguiClick();

    app::TDM_Tarsello& dm_;
};

} // namespace masterdata
