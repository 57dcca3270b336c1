#pragma once
// "Consegne": the delivery places of the client window's current client.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbEdit;
class DbNavigator;
}

namespace masterdata {

class TClienti_LuoghiCons : public QDialog {
    Q_OBJECT
public:
    // `client` is the client window's table; the places follow its current client.
    TClienti_LuoghiCons(app::TDM_Tarsello& dm, db::Dataset& client, QWidget* owner = nullptr);

    db::Dataset DestCliente;

    QLabel* PanTitolo;
    QLineEdit* RagioneSociale;
    widgets::DbEdit* Destinaz;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QPushButton* Btn_Esci;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool refuseWhileEditing();

    app::TDM_Tarsello& dm_;
    db::Dataset& client_;
};

} // namespace masterdata
