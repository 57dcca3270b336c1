#pragma once
// The visit analysis: the visits of a period with their clients and topics, filtered and ordered as
// chosen, with the visits per client, on the page "Visite effettuate"; the topics per client on the
// page "Storico Argomenti trattati". Both print; the visit rows export to a workbook.

#include "db/Dataset.h"
#include "visits/ReportSlot.h"
#include "visits/VisitAnalysis.h"

#include <QtWidgets/QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace visits {

class TAnalisiVisite : public QDialog {
    Q_OBJECT
public:
    explicit TAnalisiVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TAnalisiVisite() override;

    db::Dataset Qry_Analisi;
    db::Dataset Qry_Frequenza;
    db::Dataset Qry_StoArg;

    QDateEdit* DataDa;
    QDateEdit* DataA;
    QComboBox* cb_Zona;
    QComboBox* cb_TipoCliente;
    QComboBox* cb_Cap;
    QComboBox* cb_Cliente;
    QListWidget* chk_Argomenti;
    QComboBox* cb_Ordinamento;
    QTabWidget* PageControl1;
    widgets::DbGrid* Grid_Visite;
    widgets::DbGrid* Grid_Frequenza;
    widgets::DbGrid* Grid_Argomenti;
    QLabel* lbl_TotaleVisite;
    QPushButton* btn_Analisi;
    QPushButton* btn_Stampa;
    QPushButton* btn_Export;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

    // The criteria as the controls show them.
    AnalysisFilter currentFilter() const;
    // Runs the analysis of the page shown; false when the period was refused.
    bool runAnalysis();
    void stampa();
    void exportExcel();

private:
    void buildFilters(QGridLayout* grid);
    void fillLists();
    void presetClient();
    bool runVisits();
    bool runTopics();
    // Checks the period, then runs `run` on the criteria; false when refused or failed.
    bool runChecked(const std::function<void(const AnalysisFilter&)>& run);
    void pageChanged(int index);

    app::TDM_Tarsello& dm_;
    ReportSlot rep_AnalisiVisite;
    ReportSlot rep_StoArgomenti;
};

} // namespace visits
