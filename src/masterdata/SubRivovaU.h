#pragma once
// The sub-agents window: the sub-agents (SubRivova) and, in the agent edition, each one's commission
// rate per principal (SubRivova_Ditte). The navigators act on the part clicked or in focus, named beside
// them ("Tabella: SubAgente", "Tabella: Ditte gestite"; widgets::HeaderAndRows). While a sub-agent is
// edited the grid is disabled.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "widgets/HeaderAndRows.h"

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbEdit;
class DbGrid;
class DbNavigator;
}

namespace masterdata {

class TSubRivova : public QDialog {
    Q_OBJECT
public:
    explicit TSubRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset SubRivova;
    db::Dataset SubRivova_Ditte;
    db::Dataset Mandante;
    reports::Report Rep_Agente{QStringLiteral("Schede SubRivova")};
    // The sub-agent and its principals: which one the navigators act on.
    widgets::HeaderAndRows parts;

    QLabel* Pan_Titolo;
    QGroupBox* GB_SubAgente;
    QGroupBox* GB_Ditte;
    widgets::DbEdit* CodSubAgente;
    widgets::DbGrid* Grid_DitteProv;
    widgets::DbNavigator* Nav_Modifica;
    widgets::DbNavigator* Nav_Sposta;
    QPushButton* Btn_Carica_Imm;
    QPushButton* Btn_Vis_Imm;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;

    void done(int result) override;

private:
    void buildSubAgentGroup();
    void buildDitteGroup();
    void wireSubRivova();
    void wireDitte();
    void stateChanged();
    bool saveSubAgent();

    app::TDM_Tarsello& dm_;
};

} // namespace masterdata
