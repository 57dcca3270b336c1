#pragma once
// "Analisi Budget": for the principal shown in the principals window, the targets of the current year
// (the year, its halves and quarters) in an editable grid beside the amounts actually ordered, both as
// bars. The targets come from "Budget.ini" or from the principal's yearly budget, and are written back
// when the window closes (rules in Budget.h).

#include "principals/Budget.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QRadioButton;
class QTableWidget;
class QPushButton;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class ChartDocument;
}

namespace principals {

class TAnalisiBudget : public QDialog {
    Q_OBJECT
public:
    // The principal is the current one of the open principals window (`owner`, or the open instance).
    TAnalisiBudget(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TAnalisiBudget() override;

    QLabel* Ed_Ditta = nullptr;
    QTableWidget* StrGrid_Targets = nullptr;
    QPushButton* btn_budget = nullptr;
    QRadioButton* RG_Etichette_Si = nullptr;
    QRadioButton* RG_Etichette_No = nullptr;
    QRadioButton* RG_Visualizzazione_2D = nullptr;   // " Visualizzazione ": flat (the default) or 3D
    QRadioButton* RG_Visualizzazione_3D = nullptr;
    QToolButton* BTNStampa = nullptr;
    QToolButton* bnt_help = nullptr;
    reports::BarChartView* Chart1 = nullptr;

    qint64 idMand() const { return idMand_; }
    const budget::Amounts& achieved() const { return achieved_; }
    // The text of a target cell (column 0 = the year).
    QString targetText(int column) const;
    void setTargetText(int column, const QString& text);

    void btn_budgetClick();
    void BTNStampaClick();
    void bnt_helpClick();
    // Writes the targets when the window closes; false (after a message) when a cell holds no number.
    bool FormClose();
    void done(int result) override;

private:
    void fillFromYearlyBudget();
    void drawChart();

    app::TDM_Tarsello& dm_;
    qint64 idMand_ = 0;
    std::optional<core::Money> yearlyBudget_;
    budget::Amounts achieved_{};
    std::unique_ptr<reports::ChartDocument> chartDocument_;
};

} // namespace principals
