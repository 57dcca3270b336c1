#pragma once
// "Gestione / informativa situazione ENASARCO": the yearly ceiling, the contribution of the current
// row and what remains subject to the contribution for the principal this year.

#include "core/Money.h"

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

namespace invoicing {

// "### ### ##0.00 €": blanks between thousands, the euro sign after; "0 €" for zero.
QString ceilingAmountText(core::Money value);

class TInfo_Enasarco : public QDialog {
    Q_OBJECT
public:
    TInfo_Enasarco(core::Money massimale, core::Money calcolato, core::Money residuo, QWidget* owner = nullptr);

    QLabel* Massimale;
    QLabel* Calcolato;
    QLabel* Residuo;
    QPushButton* Btn_Chiudi;
};

} // namespace invoicing
