#pragma once
// "Visualizzazione completa ": every client of the month last clicked in the sub-agents' statistics
// (TStat_SubRivova) as a bar, seven a page, named by the first 12 characters of the client's name; the
// print button previews the chart. Opened by the statistics window, which it reads as its owner: with
// another owner it shows no bars.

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
    // `monthName` names the month in the title ("Marzo 2019"); `clients` are the bars.
    TTortaCompletaRivova(app::TDM_Tarsello& dm, const QString& monthName, const std::vector<ClientTotal>& clients, QWidget* owner = nullptr);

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
