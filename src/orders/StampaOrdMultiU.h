#pragma once
// "Stampa Ordini Multipli": the orders of a period, of every principal or of one, chosen one by one in
// a list and printed in one go, to a printer (the print dialog once) or to one PDF file per order in a
// folder. Three twins, one per document: the order sheet (TStampaOrdMultiStnd) and the size/colour
// matrix with VAT-inclusive (TStampaOrdMultiTGCol) or VAT-excluded costs (TStampaOrdMultiTGCol2), the
// last two offering only the principals that sell by size and colour.

#include "db/Dataset.h"
#include "orders/OrderBatchDialog.h"
#include "orders/OrderMultiPrint.h"

class QRadioButton;

namespace widgets {
class ChoiceBox;
}

namespace orders {

class TStampaOrdMulti : public OrderBatchDialog {
    Q_OBJECT
public:
    TStampaOrdMulti(app::TDM_Tarsello& dm, QWidget* owner, MultiLayout layout);
    ~TStampaOrdMulti() override;

    db::Dataset tb_Mandanti;
    db::Dataset QryCercaOrdini;

    widgets::ChoiceBox* RG_Ditta;
    QRadioButton* RG_Destinazione_Stampante;
    QRadioButton* RG_Destinazione_PDF;
    QPushButton* Btn_Esegui;
    QPushButton* btn_Stampa;
    QPushButton* sButton1;

    void Btn_EseguiClick();
    void btn_StampaClick();

private:
    std::vector<BatchOrder> chosenOrders();

    MultiLayout layout_;
};

class TStampaOrdMultiStnd final : public TStampaOrdMulti {
    Q_OBJECT
public:
    TStampaOrdMultiStnd(app::TDM_Tarsello& dm, QWidget* owner) : TStampaOrdMulti(dm, owner, MultiLayout::Standard) {}
};

class TStampaOrdMultiTGCol final : public TStampaOrdMulti {
    Q_OBJECT
public:
    TStampaOrdMultiTGCol(app::TDM_Tarsello& dm, QWidget* owner) : TStampaOrdMulti(dm, owner, MultiLayout::SizesWithVat) {}
};

class TStampaOrdMultiTGCol2 final : public TStampaOrdMulti {
    Q_OBJECT
public:
    TStampaOrdMultiTGCol2(app::TDM_Tarsello& dm, QWidget* owner) : TStampaOrdMulti(dm, owner, MultiLayout::SizesWithoutVat) {}
};

} // namespace orders
