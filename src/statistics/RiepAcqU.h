#pragma once
// The order summaries: every document of a period (quotations included), for every client or one
// (TRiepAcqCli, "Riepilogo ordini per cliente") or every principal or one (TRiepAcqDitta, "Riepilogo
// ordini per Ditta"), with their count; an order number opens that order in the order window. They lead
// to the pies of the best twenty clients or principals, the full ranking of clients ("Top Down") and the
// Excel export of the order lines (principal summary). Read only.

#include "db/Dataset.h"
#include "statistics/StatRiepilogo.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class ReportPreview;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace statistics {

class TopDownReport;

class TRiepAcq : public QDialog {
    Q_OBJECT
public:
    TRiepAcq(app::TDM_Tarsello& dm, RiepilogoPer per, QWidget* owner);
    ~TRiepAcq() override;

    db::Dataset tb_Lista;        // Cliente or Mandante for the look-up
    db::Dataset QryCercaOrdini;

    QPushButton* Btn_Esegui;
    QPushButton* btn_Top20;
    QPushButton* btn_TopDown = nullptr;   // client summary only
    QPushButton* btn_Excel = nullptr;     // principal summary only
    QPushButton* Btn_Esci;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Scelta;   // RG_Clienti or RG_Ditta
    widgets::DbGrid* Grid_Ordini;
    QLabel* lbl_NumOrdini;

    StatPeriod period() const;

    // "Esegui": false when refused (after its warning) or failed.
    bool esegui();
    // "TOP 20": the pie of the best clients or principals of the period.
    bool top20();
    // "Top Down": the full ranking of clients printed; false when refused or empty.
    bool topDown();
    // "Esporto in excel".
    bool esportaExcel();
    // A click on the order number of a row.
    bool vaiAllOrdine(int row);

    TopDownReport* lastReport() const;

private:
    void applyChoice();

    app::TDM_Tarsello& dm_;
    RiepilogoPer per_;
    std::unique_ptr<TopDownReport> report_;
    QPointer<reports::ReportPreview> reportPreview_;
};

class TRiepAcqCli final : public TRiepAcq {
    Q_OBJECT
public:
    explicit TRiepAcqCli(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
};

class TRiepAcqDitta final : public TRiepAcq {
    Q_OBJECT
public:
    explicit TRiepAcqDitta(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
};

} // namespace statistics
