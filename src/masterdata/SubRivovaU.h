#pragma once
// The sub-agents window: the sub-agents (SubRivova) and, in the agent edition, each one's commission
// rate per principal (SubRivova_Ditte). The navigators follow the part in focus: the sub-agent's edits
// or the principals grid. While a sub-agent is edited the grid is disabled.

#include "db/Dataset.h"
#include "reports/Report.h"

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

    // Points both navigators at the table of the part in focus.
    void pointNavigatorsAt(db::Dataset& table);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
