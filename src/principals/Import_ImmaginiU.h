#pragma once
// "Importa Immagini Articoli": links the pictures of a folder to the current principal's articles by
// file name (each picture named as its article's code) and logs what it linked.

#include <QtWidgets/QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace shell {
class FolderField;
}

namespace principals {

class TImport_Immagini : public QDialog {
    Q_OBJECT
public:
    TImport_Immagini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // The principal whose articles get the pictures (the opener's current one).
    void setPrincipal(qint64 idMand, const QString& name);

    shell::FolderField* Ed_Cartella;
    QPlainTextEdit* Lst_Log;
    QPushButton* btn_ImportaImmagini;
    QPushButton* btn_Esci;

    void btn_ImportaImmaginiClick();

private:
    app::TDM_Tarsello& dm_;
    qint64 idMand_ = 0;
};

} // namespace principals
