#pragma once
// "Statistiche su ordini" / "Statistiche Provvigioni": month by month the net ordered value of a period
// beside the commission earned on it, for the agent, one sub-agent or both, optionally for one principal
// and one client, as a paged two-series bar chart; the chart's print preview and the commission list
// ("Distinta provvigioni"). Reads orders only.

#include "db/Dataset.h"
#include "statistics/StatProvv.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QDateEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class ChartDocument;
class ReportPreview;
}
namespace widgets {
class ChoiceBox;
class ChoiceGroup;
class DbLookupCombo;
}

namespace statistics {

class DistintaReport;

class TGes_Stat_Provv : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Stat_Provv(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Stat_Provv() override;

    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;
    db::Dataset tb_SubAge;

    QPushButton* Btn_Esegui;
    QPushButton* BTNStampe;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* Menu_Stampe;
    QAction* StampaGrafico;
    QAction* StampaDistinta;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    widgets::ChoiceGroup* RG_SubAge;   // "Agente", "SubAgente", "Agen. e SubAge"
    widgets::DbLookupCombo* RagSoc_SubAge;
    widgets::ChoiceGroup* RG_Visualizzazione;   // "2D", "3D"
    widgets::ChoiceGroup* RG_Etichette;         // "Si", "No"
    reports::BarChartView* DBChart1;
    QProgressBar* ProgressBar;   // shown while "Esegui" reads the months, a step a year

    StatProvvOptions options() const;

    // "Esegui": false when refused (after its warning) or failed.
    bool esegui();
    bool stampaGrafico();
    // "Stampa Distinta &Provvigioni": false when refused, empty or failed.
    bool stampaDistinta();

    const ProvvMonths& lastMonths() const { return current_; }
    DistintaReport* lastReport() const;

private:
    void buildToolbar();
    QLayout* buildPanel();
    ProvvMonths readMonths(const StatProvv& stat);

    app::TDM_Tarsello& dm_;
    ProvvMonths current_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<DistintaReport> report_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace statistics
