#pragma once
// "Variazione cumulativa prezzi listini ....": raises, lowers or sets the list price of the chosen
// articles, list by list, by one kind of change and one value for every confirmed list.

#include "principals/BulkChangeDialog.h"
#include "principals/PriceChange.h"

#include <array>

class QButtonGroup;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;

namespace principals {

class TCambioPrzListini : public BulkChangeDialog {
    Q_OBJECT
public:
    TCambioPrzListini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QGroupBox* RG_TipoVariaz = nullptr;
    std::array<QRadioButton*, 5> kinds{};   // in the order of PriceChangeKind
    QDoubleSpinBox* AumPerc = nullptr;
    QDoubleSpinBox* DimPerc = nullptr;
    QDoubleSpinBox* AumFix = nullptr;
    QDoubleSpinBox* DimFix = nullptr;
    QDoubleSpinBox* PrzCompleto = nullptr;

    // The kind chosen and the value of its edit.
    PriceChange change() const;
    void RG_TipoVariazClick(int kind);

protected:
    ValueRule valueRule(int index) override;

private:
    std::array<QDoubleSpinBox*, 5> edits_{};
    QButtonGroup* group_ = nullptr;
};

} // namespace principals
