#pragma once
// "Selezione Ordini da exportare": the orders of a period that have exchange lines, with a check box
// per row; "Esporto Ordini" writes the chosen ones (all of them: the whole period) as the exchange pair
// into a folder asked with TDestExport.

#include "db/Dataset.h"
#include "exchange/OrderExport.h"
#include "orders/OrderBatchDialog.h"

namespace exchange {

class TExportOrdini final : public orders::OrderBatchDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 4200;

    TExportOrdini(app::TDM_Tarsello& dm, QWidget* owner);
    ~TExportOrdini() override;

    db::Dataset QryOrdini;   // in memory: the orders listed (NOrd is the order's key)

    QPushButton* Btn_Seleziona;
    QPushButton* btn_Esporta;
    QPushButton* btn_Esci;

    void Btn_SelezionaClick();
    void btn_EsportaClick();
};

} // namespace exchange
