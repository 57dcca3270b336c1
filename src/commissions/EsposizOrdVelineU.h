#pragma once
// "Quadro esposizione": how much one client owes or is about to owe across all principals in a period,
// its veline not yet settled and its orders and quotations not yet accounted in veline, each with a
// total, and their sum. Opened by the client window for its current client; a click on a number opens
// that velina or order.

#include "core/Money.h"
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

class TEsposizOrdVeline : public QDialog {
    Q_OBJECT
public:
    explicit TEsposizOrdVeline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryCercaVeline;
    db::Dataset QryCercaOrdini;

    QLabel* Lbl_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QPushButton* Btn_Seleziona;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    widgets::DbGrid* Grid_Veline;
    widgets::DbGrid* Grid_Ordini;
    QLineEdit* Ed_Totale;

    // The client shown (0 when the window was opened without a client window).
    qint64 idCliente() const { return idCli_; }
    void setClient(qint64 idCli, const QString& name);

    // "Seleziona Ordini": both lists and the total; false when the period is refused.
    bool seleziona();
    core::Money totaleVeline() const { return totVeline_; }
    core::Money totaleOrdini() const { return totOrdini_; }

    // A click on a link cell of a list: the velina or the order of that row, after the question.
    void vaiAllaVelina(int row);
    void vaiAllOrdine(widgets::DbGrid* grid, int row);

private:
    void readClient(QWidget* owner);

    app::TDM_Tarsello& dm_;
    qint64 idCli_ = 0;
    core::Money totVeline_;
    core::Money totOrdini_;
};

} // namespace commissions
