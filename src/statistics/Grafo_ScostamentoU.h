#pragma once
// "Scostamento ": the deviation of each month of the period from the same month of the compare year, as
// a line of percentages ("Grafico") and as a table with the amounts, the difference and the percent
// ("Dati Tabellari"), with the deviation of the whole period in the chart's title; the chart's print
// preview and the report "Confronto dati". Opened by the monthly statistics on its last run with the
// compare; writes only its work table Appo_Scostamento.

#include "db/Dataset.h"
#include "statistics/Deviation.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class ChartDocument;
class LineChartView;
class ReportPreview;
}
namespace widgets {
class DbGrid;
}

namespace statistics {

class ScostamentoReport;

class TGrafo_Scostamento : public QDialog {
    Q_OBJECT
public:
    // Computes the deviation of `run` and stores it in Appo_Scostamento; throws db::Error when it cannot.
    TGrafo_Scostamento(app::TDM_Tarsello& dm, CompareRun run, QWidget* owner = nullptr);
    ~TGrafo_Scostamento() override;

    db::Dataset tb_Scostamento;

    QPushButton* BTNStampa;
    QPushButton* Btn_Esci;
    QMenu* Stampe;
    QAction* Grafico;
    QAction* Tabulato;
    QTabWidget* Pagine;
    reports::LineChartView* DBChart1;
    widgets::DbGrid* Grid_Scostamento;

    const Deviation& deviation() const { return deviation_; }
    bool stampaGrafico();
    bool tabulato();
    ScostamentoReport* lastReport() const;

private:
    app::TDM_Tarsello& dm_;
    CompareRun run_;
    Deviation deviation_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<ScostamentoReport> report_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace statistics
