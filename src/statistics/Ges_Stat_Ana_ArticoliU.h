#pragma once
// "Statistiche su articoli" (analytic): the order lines of chosen articles and clients of one
// principal in a period, optionally against the same dates of a compare year: a chart of the value and
// quantity of both periods on a logarithmic axis, the list of the lines ("Analisi Articoli"), the
// orders per client and article ("Freq. Articoli") and the period comparison with its deviations
// ("Confronto e scostamenti", only with the compare active). Writes only Appo_Scost_Art.

#include "statistics/ArticoliFiltri.h"
#include "statistics/ScostArticoli.h"
#include "statistics/StatArticoli.h"
#include "statistics/StatArticoliReports.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;

namespace reports {
class BarChartView;
class ChartDocument;
class ReportPreview;
}

namespace statistics {

class StatPickGrid;

class TGes_Stat_Ana_Articoli : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Stat_Ana_Articoli(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Stat_Ana_Articoli() override;

    QPushButton* Btn_Esegui;
    QPushButton* BTNStampa;
    QPushButton* BtnGuida;
    QPushButton* Btn_Esci;
    QMenu* Menu_Stampe;
    QAction* AnalisiArticoli;
    QAction* FreqArticoli;
    QAction* Grafico;
    QAction* Confronto;

    ArticoliFiltri* Filtri;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QComboBox* RagioneSociale;
    QComboBox* CBStagione;
    QComboBox* CBAgeSubAge;
    QComboBox* CBZone;
    QComboBox* CBTipoCliente;
    QCheckBox* CKAnno;
    QComboBox* CB_Anno;
    StatPickGrid* Clienti;    // RG_Clienti, Grid_Clienti
    StatPickGrid* Articoli;   // RG_Art, Grid_Art
    reports::BarChartView* DBChart1;

    // "Esegui": false when refused or when the period has no line (after its message).
    bool esegui();
    bool analisi();
    bool frequenze();
    bool stampaGrafico();
    bool confronto();
    // The last report shown (the analysis or the frequencies) and the comparison's.
    StoricoArticoliReport* lastReport() const;
    ScostArticoliReport* lastComparison() const;

private:
    void buildToolbar();
    QLayout* buildPanel();
    void applyCompareState();
    std::optional<FiltroStatOrdini> filtro(bool withCompare);
    QString typePart() const;
    void showChart(const FiltroStatOrdini& f, const LineTotals& current, const std::optional<LineTotals>& compare);
    bool showReport(Storico kind);

    app::TDM_Tarsello& dm_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<StoricoArticoliReport> report_;
    std::unique_ptr<ScostArticoliReport> comparison_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace statistics
