#pragma once
// "Selezione Ordini da inviare via e-mail": the orders of a period with their principal's address,
// whether they were already sent and their value; the orders chosen are mailed to their principals,
// one message per order with the PDF of its order sheet, and marked as sent today.

#include "db/Dataset.h"
#include "orders/OrderCumulativeMail.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace orders {

class OrderBatchBar;

class TInvioCumulatOrdini final : public QDialog {
    Q_OBJECT
public:
    TInvioCumulatOrdini(app::TDM_Tarsello& dm, QWidget* owner);
    ~TInvioCumulatOrdini() override;

    db::Dataset QryCercaOrdini;   // in memory: the orders listed (NOrd is the order's key)

    QLabel* Pan_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::DbGrid* Grid_Ordini;
    QPushButton* Btn_Seleziona;
    QPushButton* B_Invio;
    QPushButton* B_Esci;
    QPushButton* btn_Guida;
    OrderBatchBar* batchBar;

    void Btn_SelezionaClick();
    void B_InvioClick();
    // While a batch runs the window stays open: closing it asks the batch to stop.
    void reject() override;

private:
    app::TDM_Tarsello& dm_;
    std::vector<MailableOrder> listed_;
};

} // namespace orders
