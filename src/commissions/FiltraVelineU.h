#pragma once
// The veline filter "Filtra veline per ....": one principal and/or one client; the velina window reads
// the choice from Filtro_Ditta and Filtro_Cliente (ids as text, empty for no choice).

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace widgets {
class ChoiceBox;
}

namespace commissions {

class TFiltraVeline : public QDialog {
    Q_OBJECT
public:
    explicit TFiltraVeline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    QPushButton* Btn_Filtra;
    QPushButton* Btn_Esci;

    QString Filtro_Ditta;
    QString Filtro_Cliente;

    // "Filtra": false when refused.
    bool filtra();

private:
    app::TDM_Tarsello& dm_;
};

} // namespace commissions
