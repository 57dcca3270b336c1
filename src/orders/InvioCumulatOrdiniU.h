#pragma once
// "Selezione Ordini da inviare via e-mail": the orders of a period with their principal's address,
// whether they were already sent and their value; the orders chosen are mailed to their principals,
// one message per order with the PDF of its order sheet, and marked as sent today.

#include "db/Dataset.h"
#include "orders/OrderBatchDialog.h"
#include "orders/OrderCumulativeMail.h"

namespace orders {

class TInvioCumulatOrdini final : public OrderBatchDialog {
    Q_OBJECT
public:
    TInvioCumulatOrdini(app::TDM_Tarsello& dm, QWidget* owner);
    ~TInvioCumulatOrdini() override;

    db::Dataset QryCercaOrdini;   // in memory: the orders listed (NOrd is the order's key)

    QPushButton* Btn_Seleziona;
    QPushButton* B_Invio;
    QPushButton* B_Esci;

    void Btn_SelezionaClick();
    void B_InvioClick();

private:
    std::vector<MailableOrder> listed_;
};

} // namespace orders
