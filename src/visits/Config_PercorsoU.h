#pragma once
// The visiting tour: every client with its place in the tour, filtered by zone; a place already held
// moves the following ones on after a question.

#include "db/Database.h"
#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
class DbNavigator;
}

namespace visits {

class TConfig_Percorso : public QDialog {
    Q_OBJECT
public:
    explicit TConfig_Percorso(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TConfig_Percorso() override;

    db::Dataset Tbl_Cliente;
    QComboBox* CB_Zona;
    widgets::DbGrid* Grid_Percorso;
    widgets::DbNavigator* Nav_Scorri;
    widgets::DbNavigator* Nav_Modifica;
    QPushButton* btn_Guida;
    QPushButton* btn_Esci;

    int vNuovoPosizionamento = 0;

    void reject() override;

private:
    void zoneChanged();
    void beforePost(db::Dataset& client);

    app::TDM_Tarsello& dm_;
    db::HeldTransaction tx_;
};

} // namespace visits
