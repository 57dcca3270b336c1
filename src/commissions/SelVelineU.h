#pragma once
// "Stampa Dettaglio Veline": the print panel of the veline. It chooses velina rows by a period on the
// document, due or payment date, a principal, a client, the paid state, the sub-agent and the zone,
// and prints from them the schedules without and with commissions and the annual turnover per client.
// Opened by the velina window and by the order window; from an order it takes the order's principal
// and client and shows their schedule without commissions at once.

#include "commissions/VelinaRowQuery.h"
#include "commissions/VelinaSchedules.h"
#include "db/Dataset.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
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
}

namespace commissions {

class TSelVeline : public QDialog {
    Q_OBJECT
public:
    explicit TSelVeline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;

    QPushButton* Btn_Stampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* MenuStampe;
    QAction* act_SenzaProvvigioni;
    QAction* act_ConProvvigioni;
    QAction* act_Fatturato;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceGroup* RG_TipoData;     // "Data Documento", "Data Scadenza pag.", "Data Pagamento"
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    widgets::ChoiceGroup* RG_StatoVel;     // "Tutte", "Saldate", "Non Saldate"
    widgets::ChoiceGroup* RG_SubAge;       // "Tutti", "Selezione"
    QComboBox* SubAgente;
    QComboBox* CBZone;
    widgets::ChoiceGroup* RG_StampaNote;   // "No", "Si"
    widgets::ChoiceGroup* RG_Raggruppa;    // "Ditte", "Clienti"

    // The panel's choices as the row query takes them.
    VelinaRowOptions options();

    // The menu's commands: false when refused or nothing was printed. Each closes the panel after
    // its report.
    bool stampaScadenzario(ScheduleKind kind);
    bool stampaFatturato();

    // Whether the panel took a principal or a client from the order window.
    bool fromOrder() const { return fromOrder_; }
    // The report of the last preview opened (for tests and the screenshots).
    reports::Report* lastReport() const { return lastJob_ ? lastReport_ : nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar(QVBoxLayout* layout);
    void applySubAgentState();
    void takeOrder(QWidget* owner);
    // The checks of the options; false after showing the refusal.
    bool checked(const VelinaRowOptions& options);
    bool showSchedule(ScheduleKind kind, QWidget* previewOwner);
    // Shows the report's preview; `job`, which keeps the report, goes with the preview.
    bool preview(QObject* job, reports::Report& report, QWidget* previewOwner);

    app::TDM_Tarsello& dm_;
    bool fromOrder_ = false;
    bool orderScheduleShown_ = false;
    QPointer<QObject> lastJob_;   // what keeps the last report alive
    reports::Report* lastReport_ = nullptr;
};

} // namespace commissions
