#pragma once
// "Variazione % provvigione per tutti i subrivova ....": sets one sub-agent commission on the chosen
// articles, list by list. A rate of 0 hands the articles back to each sub-agent's own rate at the
// principal.

#include "principals/BulkChangeDialog.h"

class QDoubleSpinBox;
class QGroupBox;

namespace principals {

class TCambioProvvSub : public BulkChangeDialog {
    Q_OBJECT
public:
    TCambioProvvSub(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QGroupBox* GB_Percentuale = nullptr;
    QDoubleSpinBox* AumPerc = nullptr;   // 0 to 100, one decimal

protected:
    ValueRule valueRule(int index) override;
};

} // namespace principals
