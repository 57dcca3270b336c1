#pragma once
// "Genero Velina da Ordine corrente ...": the order open in the order window turned into a new velina,
// one row per VAT rate of the order, under the number and date the user gives; the order is then marked
// as accounted. Transport costs are added by hand in the velina window afterwards.

#include "commissions/OrderToVelina.h"
#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace commissions {

class TOrdineVelina : public QDialog {
    Q_OBJECT
public:
    explicit TOrdineVelina(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryOrdVel;   // the order's lines per VAT rate, in memory
    QLabel* Lbl_Titolo;
    QLineEdit* ProxNumVelina;
    QDateEdit* DataVelina;
    QPushButton* Btn_Trasformo;
    QPushButton* btn_Esci;
    widgets::DbGrid* Grid_Righe;

    // The order to turn into a velina (the order window's current order when it is the owner).
    void setOrder(qint64 codOrd, const QString& principalName);
    // "Procedi ...": false when nothing was written.
    bool Btn_TrasformoClick();

private:
    app::TDM_Tarsello& dm_;
    qint64 codOrd_ = 0;
};

} // namespace commissions
