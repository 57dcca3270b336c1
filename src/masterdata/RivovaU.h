#pragma once
// The agent window: the one row of Rivova, the agent whose data head the documents and who issues the
// electronic invoices. Editing starts only with "Modifica" or "Crea Nuovo"; a second agent cannot be
// created and the agent cannot be deleted.

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbEdit;
class DbNavigator;
class DbPicture;
}

namespace masterdata {

class TRivova : public QDialog {
    Q_OBJECT
public:
    explicit TRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_Rivova;
    reports::Report Rep_Agente{QStringLiteral("Scheda Agente")};

    QLabel* Pan_Titolo;
    QTabWidget* PG_Agente;
    widgets::DbEdit* CodAgente;
    widgets::DbEdit* FA_Age_FisGiur;
    widgets::DbPicture* Img_Logo;
    QToolButton* Btn_Logo;
    QAction* CaricaLogo1;
    QAction* EliminaLogo1;
    QAction* VisualizzaLogo1;
    widgets::DbNavigator* Nav_Modifica;
    widgets::DbNavigator* Nav_Sposta;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;

    // The reminder of how to fill in the agent, unless dismissed for good; runs at every activation.
    bool FormActivate();

    void done(int result) override;

private:
    void buildPages();
    void wireTable();
    void updateLogoMenu();
    void eliminaLogo();

    app::TDM_Tarsello& dm_;
};

} // namespace masterdata
