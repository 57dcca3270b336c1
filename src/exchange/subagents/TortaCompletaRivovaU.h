#pragma once
// "Visualizzazione completa ": the clients of the month last clicked with one sub-agent in the
// sub-agents' statistics (TStat_SubRivova) as bars, seven a page, named by the first 12 characters of
// the client's name, under a title that names that month and that sub-agent; the print button previews
// the chart. Opened by the statistics window, which it reads as its owner: with another owner it shows
// no bars.

#include "exchange/subagents/SubAgentStats.h"
#include "reports/ChartPrint.h"

#include <QtWidgets/QDialog>

#include <vector>

class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
}

namespace exchange::subagents {

class TTortaCompletaRivova : public QDialog {
    Q_OBJECT
public:
    // `monthName` ("Marzo 2019") and `agentName` name the clients' month and sub-agent in the title;
    // `clients` are the bars.
    TTortaCompletaRivova(app::TDM_Tarsello& dm, const QString& monthName, const QString& agentName, const std::vector<ClientTotal>& clients,
                         QWidget* owner = nullptr);

    QPushButton* Btn_Stampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    reports::BarChartView* DBChart1;

    bool stampa();

private:
    app::TDM_Tarsello& dm_;
    reports::ChartPrint print_;
};

} // namespace exchange::subagents
