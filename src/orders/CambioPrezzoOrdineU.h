#pragma once
// "Cambio prezzo in ordine": which price the order row being edited carries (its list price, its offer
// price, the price it has, or the client's price of its last other order of the article), with that
// order's price, discounts and date in view, and whether the client's discounts apply. The row stays
// in edit; the order window saves it. The rules are PriceChoice.h.

#include "orders/PriceChoice.h"

#include <QtWidgets/QDialog>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace orders {

class TOrdini;

class TCambioPrezzoOrdine : public QDialog {
    Q_OBJECT
public:
    explicit TCambioPrezzoOrdine(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* PrzListino = nullptr;
    QLineEdit* PrzOfferta = nullptr;
    QLineEdit* PrzUn = nullptr;
    QLineEdit* Prz_Ult_Ord = nullptr;
    QLineEdit* Ult_Scp = nullptr;
    QLineEdit* Ult_Sc1 = nullptr;
    QLineEdit* Ult_Sc2 = nullptr;
    QLineEdit* Ult_Sc3 = nullptr;
    QLineEdit* Data_Ult_Prz = nullptr;
    QButtonGroup* sRadioGroup1 = nullptr;   // ids: PriceChoice
    QButtonGroup* RG_FlagSC = nullptr;      // 0 "Mantengo Sconto Cliente applicato", 1 "Prezzo Netto ..."
    QPushButton* Btn_Cambio = nullptr;
    QPushButton* Btn_Esci = nullptr;

    void Btn_CambioClick();

private:
    QWidget* buildPrices();
    QWidget* buildLastPrice();
    QWidget* buildChoices();
    void showRow();

    app::TDM_Tarsello& dm_;
    TOrdini* order_ = nullptr;
    std::optional<LastPrice> last_;
};

} // namespace orders
