#pragma once
// "Filtra ordini per ....": the choice of one principal, one client or both whose orders the order
// window shows. The window reads the two results after the dialog closes (empty: all).

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QRadioButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbLookupCombo;
}

namespace orders {

class TFiltraOrdini : public QDialog {
    Q_OBJECT
public:
    explicit TFiltraOrdini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset Mandante;
    db::Dataset Cliente;
    QRadioButton* RG_Ditta_Tutte = nullptr;
    QRadioButton* RG_Ditta_Singola = nullptr;
    QRadioButton* RG_Clienti_Tutte = nullptr;
    QRadioButton* RG_Clienti_Singola = nullptr;
    widgets::DbLookupCombo* RagioneSociale = nullptr;
    widgets::DbLookupCombo* Cli_RagioneSociale = nullptr;
    QPushButton* Btn_Filtra = nullptr;
    QPushButton* Btn_Esci = nullptr;

    QString Filtro_Ditta;     // the chosen principal's Idmand, empty = all
    QString Filtro_Cliente;   // the chosen client's IdCliente, empty = all

    void FiltraClick();
    void EsciClick();

private:
    app::TDM_Tarsello& dm_;
};

} // namespace orders
