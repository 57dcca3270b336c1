#pragma once
// "Statistiche su ordini" of the sub-agents: the value of their imported orders of one calendar year,
// month by month, for every sub-agent or one ("Tutti" / "Singolo"). With one sub-agent, a click on a
// month's bar shows the clients of that month: a pie of the five biggest ("Grafico") and the whole
// list ("Tabella"); "Vista completa" shows every client of the month as bars (TTortaCompletaRivova).
// The print menu previews the bar chart or the pie. Reads only.

#include "db/Dataset.h"
#include "exchange/subagents/SubAgentStats.h"
#include "reports/ChartPrint.h"

#include <QtWidgets/QDialog>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class PieChartView;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace exchange::subagents {

class SubAgentChartCommander;

class TStat_SubRivova : public QDialog {
    Q_OBJECT
public:
    explicit TStat_SubRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QrySubAgenti;   // the distinct CodAgente, Agente pairs of the imported orders
    db::Dataset QryClienti;     // the client series of the last click (NomeCliente, OrdinatoCli)

    QPushButton* Btn_Esegui;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* Stampe;
    QAction* StampaBarre;
    QAction* StampaTorta;

    QComboBox* CB_Anno;
    widgets::ChoiceBox* RG_Rivova;   // "Tutti" / "Singolo" with the sub-agent
    QTabWidget* PC_Ordinato;         // "Ordinato complessivo"
    reports::BarChartView* DBChart1;
    SubAgentChartCommander* ChartCommander;
    QTabWidget* PC_Clienti;          // "Grafico" / "Tabella"
    reports::PieChartView* DBChart2;
    widgets::DbGrid* Grid_Clienti;
    QLabel* lbl_Nota;                // the note over a slice of the pie

    // The month of the last clicked bar ("Marzo 2019"), which the full view names.
    QString strMesePub;

    // The bars of the last "Esegui" and the client series of the last click with one sub-agent.
    const SubAgentMonths& months() const { return months_; }
    const std::vector<ClientTotal>& clients() const { return clients_; }
    // The month ("Marzo 2019") and the sub-agent's name of those clients; empty before the first.
    const QString& clientsMonth() const { return clientsMonth_; }
    const QString& clientsAgent() const { return clientsAgent_; }
    int slicesAdded() const { return slicesAdded_; }

    // "Esegui": false when refused (after its warning) or failed.
    bool esegui();
    // A click on the bar of category `index` (an index into the months shown).
    bool barClicked(int index);
    bool stampaBarre();
    bool stampaTorta();

private:
    void buildToolbar();
    QWidget* buildPanel();
    QWidget* buildCharts();
    void applyChoice();
    void clearClients();
    void showClients();
    void vistaCompleta();
    bool chosen();

    app::TDM_Tarsello& dm_;
    SubAgentMonths months_;
    int monthsYear_ = 0;   // the year of the bars shown
    std::vector<ClientTotal> clients_;
    QString clientsMonth_;
    QString clientsAgent_;
    int slicesAdded_ = 0;
    reports::ChartPrint print_;   // its preview closes before the charts go
};

} // namespace exchange::subagents
