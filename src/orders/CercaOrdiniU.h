#pragma once
// "Cerca Ordini": the orders and quotations of a period, of all principals or one and of all clients or
// one, with their value net of the client discounts; a click on an order's number moves the order
// window onto it. The criteria are kept in "UltimaRicercaOrdini.ini" whenever the dialog closes and
// read back for "Ultima Ricerca" (the order window's vRicercaOrdTag 2), which searches at once.

#include "db/Dataset.h"
#include "orders/OrderCriteria.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace orders {

class TOrdini;

class TCercaOrdini : public QDialog {
    Q_OBJECT
public:
    explicit TCercaOrdini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryCercaOrdini;
    db::Dataset Mandante;
    db::Dataset Cliente;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    QPushButton* Btn_Esegui;
    QPushButton* sButton1;
    widgets::DbGrid* Grid_Ordini;

    OrderCriteria criteria() const;
    // "Esegui": false when the criteria were refused or the search failed.
    bool Btn_EseguiClick();
    // A click on the order number of `row`.
    void Grid_OrdiniURLOpen(int row);

    void done(int result) override;

private:
    void applyCriteria(const OrderCriteria& criteria);

    app::TDM_Tarsello& dm_;
    TOrdini* ordini_;
};

} // namespace orders
