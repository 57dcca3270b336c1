#pragma once
// "Statistiche Veline - Provvigioni": month by month on the due date, the taxable amount, the paid
// amount and the commission of the veline of a period as a bar chart (twelve months a page), its print,
// and the commissions list per velina and due date. Reads only.

#include "commissions/CommissionStats.h"
#include "db/Dataset.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class ReportPreview;
class ChartDocument;
class Report;
}
namespace widgets {
class ChoiceBox;
class ChoiceGroup;
}

namespace commissions {

class TGest_Stat_Veline : public QDialog {
    Q_OBJECT
public:
    explicit TGest_Stat_Veline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGest_Stat_Veline() override;

    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;

    QPushButton* Btn_Esegui;
    QPushButton* Btn_Stampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* Menu_Stampe;
    QAction* act_StampaGrafico;
    QAction* act_DistintaProvvigioni;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceGroup* RG_TipoData;       // "Data Documento", "Data Scadenza"
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    widgets::ChoiceGroup* RG_SubAge;         // "Tutti", "Selezione"
    QComboBox* SubAgente;
    widgets::ChoiceGroup* RG_Etichette;      // "Si", "No"
    widgets::ChoiceGroup* RG_Visualizzazione;   // "2D", "3D"
    QLabel* PanelGuida;
    QLabel* lbl_Avviso;
    reports::BarChartView* DBChart1;

    // The panel's choices as the query takes them.
    VelinaRowOptions options();

    // "Esegui": false when refused (after its warning) or failed.
    bool esegui();
    // The menu's commands: false when refused or nothing was shown.
    bool stampaGrafico();
    bool distintaProvvigioni();

    // The result of the last run, and the list of the last "Distinta Provvigioni" (for tests).
    const CommissionStats& lastStats() const { return stats_; }
    reports::Report* lastReport() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar(QVBoxLayout* layout);
    void applySubAgentState();
    bool checked(const VelinaRowOptions& options);
    // Shows a preview of the window; the statistics run again when it closes.
    bool showPreview(reports::ReportPreview* preview, QPointer<reports::ReportPreview>& slot);

    app::TDM_Tarsello& dm_;
    CommissionStats stats_;
    bool shownOnce_ = false;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<CommissionsListReport> list_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> listPreview_;
};

} // namespace commissions
