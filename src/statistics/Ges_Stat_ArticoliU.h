#pragma once
// "Statistiche su articoli": for one principal and one period, the principal's articles that were
// ordered, ranked by net value, with their quantity and variable weight, as a grid with footers and as
// two paged horizontal bar charts; the print menu gives the charts' previews and the article history
// reports. Filters: clients (ticked, or those of a zone), categories, season, agent/sub-agent. Reads
// orders; writes nothing.

#include "db/Dataset.h"
#include "statistics/FiltroStatOrdini.h"
#include "statistics/StatArticoliReports.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class ChartDocument;
class ReportPreview;
}
namespace widgets {
class ChoiceGroup;
class DbGrid;
}

namespace statistics {

class ArticoliFiltri;
class StatPickGrid;

class TGes_Stat_Articoli : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Stat_Articoli(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Stat_Articoli() override;

    db::Dataset QryFattOrd;

    QPushButton* Btn_Esegui;
    QPushButton* BTNStampa;
    QPushButton* BtnGuida;
    QPushButton* Btn_Esci;
    QMenu* Menu_Stampe;
    QAction* GraficoOrdinati;
    QAction* GraficoQuantita;
    QAction* StoricoPrezziSconti;
    QAction* ClientiDettagli;
    QAction* ClientiRiepiloghi;
    QAction* CategoriaDettagli;
    QAction* CategoriaRiepiloghi;
    QAction* ArticoloDettagli;
    QAction* ArticoloRiepiloghi;

    ArticoliFiltri* Filtri;
    QComboBox* RagioneSociale;   // the principal
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QComboBox* CBStagione;
    QComboBox* CBAgeSubAge;
    QComboBox* CBZone;
    StatPickGrid* Clienti;       // RG_Clienti, Grid_Clienti
    StatPickGrid* Categorie;     // RG_Cat, Grid_Cat
    widgets::DbGrid* Grid_Risultato;
    QTabWidget* PG_Grafici;
    reports::BarChartView* DBChart1;   // value
    reports::BarChartView* DBChart2;   // weight

    // "Esegui": false when refused (after its warning) or failed; the previous result stays then.
    bool esegui();
    // The chart previews: 1 the value chart, 2 the weight chart.
    bool stampaGrafico(int chart);
    // A history report of the print menu: false when refused or empty (after its message).
    bool storico(Storico kind);
    StoricoArticoliReport* lastReport() const;

private:
    void buildToolbar();
    QLayout* buildPanel();
    // The filter of the window's choices, or nullopt after the warning of a refused choice.
    std::optional<FiltroStatOrdini> filtro(SelectionChecks checks);
    void showResult();

    app::TDM_Tarsello& dm_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<StoricoArticoliReport> report_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace statistics
