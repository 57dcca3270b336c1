#pragma once
// "Stampa Ordini Multipli": the orders of a period, of every principal or of one, chosen one by one in
// a list and printed in one go, to a printer (the print dialog once) or to one PDF file per order in a
// folder. Three twins, one per document: the order sheet (TStampaOrdMultiStnd) and the size/colour
// matrix with VAT-inclusive (TStampaOrdMultiTGCol) or VAT-excluded costs (TStampaOrdMultiTGCol2), the
// last two offering only the principals that sell by size and colour.

#include "db/Dataset.h"
#include "orders/OrderMultiPrint.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace orders {

class OrderBatchBar;

class TStampaOrdMulti : public QDialog {
    Q_OBJECT
public:
    TStampaOrdMulti(app::TDM_Tarsello& dm, QWidget* owner, MultiLayout layout);
    ~TStampaOrdMulti() override;

    db::Dataset tb_Mandanti;
    db::Dataset QryCercaOrdini;

    QLabel* Pan_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    QRadioButton* RG_Destinazione_Stampante;
    QRadioButton* RG_Destinazione_PDF;
    widgets::DbGrid* Grid_Ordini;
    QPushButton* Btn_Esegui;
    QPushButton* btn_Stampa;
    QPushButton* sButton1;
    QPushButton* btn_Guida;
    OrderBatchBar* batchBar;

    void Btn_EseguiClick();
    void btn_StampaClick();
    // While a batch runs the window stays open: closing it asks the batch to stop.
    void reject() override;

private:
    std::vector<BatchOrder> chosenOrders();

    app::TDM_Tarsello& dm_;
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
