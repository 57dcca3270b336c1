#pragma once
// "Statistiche su ordini": the net ordered value of each month of a period as a bar chart (twelve months
// a page), for every principal or one, every client or one, a season, a zone and the agent/sub-agent
// choice, optionally against the same period of a compare year in a second chart; the charts' print
// previews, the list of the orders ("&Tabulato") and the deviation window. Reads orders; writes only
// its work table Appo_Conf.

#include "db/Dataset.h"
#include "statistics/Deviation.h"
#include "statistics/FiltroStatOrdini.h"
#include "statistics/StatMonths.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace masterdata {
class ClientChoice;
}
namespace reports {
class BarChartView;
class ChartDocument;
class ReportPreview;
}
namespace widgets {
class ChoiceBox;
class ChoiceGroup;
}

namespace statistics {

class OrdiniDetReport;

class TGes_Statistiche : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Statistiche(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Statistiche() override;

    db::Dataset tb_Mandanti;

    QPushButton* Btn_Esegui;
    QPushButton* BTNStampa;
    QPushButton* btn_Scostamento;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* Stampe;
    QAction* Grafico;
    QAction* GraficoConfronto;
    QAction* Tabulato;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    masterdata::ClientChoice* RG_Clienti;   // the client found in "Elenco Clienti"
    QComboBox* CBStagione;
    QComboBox* CBZone;
    QComboBox* CBAgeSubAge;
    QCheckBox* CKAnno;
    QComboBox* CB_Anno;
    widgets::ChoiceGroup* RG_Visualizzazione;   // "2D", "3D"
    widgets::ChoiceGroup* RG_Etichette;         // "Si", "No"
    reports::BarChartView* DBChart1;            // the period
    reports::BarChartView* DBChart2;            // the compare period

    // The panel's choices (the sub-agent codes of "Tutti i SubRivova" read now).
    StatOrdiniOptions options() const;

    // "Esegui": false when refused (after its warning) or failed; nothing changes then.
    bool esegui();
    // "Grafico Scostamento": the deviation window on the last run with the compare; false when none.
    bool scostamento();
    // The print menu: false when refused or nothing was shown.
    bool stampaGrafico(bool confronto);
    bool tabulato();

    // The last run that passed its checks with the compare active: what the deviation window reads.
    const std::optional<CompareRun>& lastCompare() const { return lastCompare_; }
    const MonthlyOrders& lastMonths() const { return current_; }
    OrdiniDetReport* lastReport() const;

private:
    void buildToolbar();
    QLayout* buildPanel();
    void applyCompareState();
    void applyView();
    void closePreviews();

    app::TDM_Tarsello& dm_;
    MonthlyOrders current_;
    std::optional<FiltroStatOrdini> lastRun_;
    std::optional<CompareRun> lastCompare_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<OrdiniDetReport> report_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace statistics
