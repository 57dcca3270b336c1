#pragma once
// "Gestione Distinte Incasso": the velina rows of one principal chosen by a query, ticked in a grid
// ("Sel."), marked as sent with a sending date (the "Sped" tick and date may be changed in the grid
// first) and printed as the remittance list for the principal, which the preview can e-mail to it.

#include "commissions/RemittanceLists.h"
#include "db/Dataset.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class Report;
}
namespace widgets {
class ChoiceBox;
class ChoiceGroup;
class DbGrid;
class DbLookupCombo;
}

namespace commissions {

class TGes_Incassi : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Incassi(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;
    db::Dataset kbmMemTable1;   // the rows of the last query, with the grid's edits

    widgets::DbLookupCombo* RagioneSociale;
    widgets::ChoiceBox* RG_Clienti;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceGroup* RG_TipoData;
    widgets::ChoiceGroup* RG_StatoVel;
    widgets::ChoiceGroup* RG_SubAge;
    QComboBox* SubAgente;
    QComboBox* CBZone;
    QPushButton* Btn_Interroga;
    QPushButton* Btn_Spediti;
    QPushButton* Btn_Stampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QTextBrowser* Pan_Guida;
    widgets::DbGrid* Grid_incassi;

    VelinaRowOptions options();
    // "1 - Interroga": false when refused.
    bool interroga();
    // "2 - Imposta selez. come spediti" and "3 - Stampa": false when nothing was done.
    bool impostaSpediti();
    bool stampa();
    // The ticked rows, with their position and the grid's values.
    std::vector<SelectedRow> selectedRows();

    reports::Report* lastReport() const { return lastJob_ ? lastReport_ : nullptr; }

private:
    void buildPanel(QVBoxLayout* layout);
    void applySubAgentState();
    // No row ticked: asks whether to tick them now; No closes the window. True when rows are ticked.
    bool haveSelection(const std::vector<SelectedRow>& rows);

    app::TDM_Tarsello& dm_;
    QPointer<QObject> lastJob_;
    reports::Report* lastReport_ = nullptr;
};

} // namespace commissions
