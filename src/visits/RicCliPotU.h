#pragma once
// The search of potential clients near an address: businesses of a chosen client type around the
// address of one of the agent's clients or around an address typed by the user, on the web map.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace visits {

class TRicCliPot : public QDialog {
    Q_OBJECT
public:
    explicit TRicCliPot(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TRicCliPot() override;

    db::Dataset Qry_Clienti;
    QComboBox* CB_TipoCliente;
    QTabWidget* PageControl1;
    widgets::DbGrid* Grid_Clienti;
    QLineEdit* Edt_Indirizzo;
    QLineEdit* Edt_Localita;
    QPushButton* btn_Ricerca;
    QPushButton* btn_Esci;

    // The words searched, or none after a refusal the user was told about.
    QStringList searchWords();
    void ricerca();

private:
    app::TDM_Tarsello& dm_;
};

} // namespace visits
