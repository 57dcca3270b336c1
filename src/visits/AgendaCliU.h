#pragma once
// The client agenda: the reports of visits and contacts of one client with the persons met and the
// topics discussed, its appointments, and the history of its visits. One pair of navigators serves the
// group that holds the focus (visits, appointments, persons, topics). A saved visit moves the client's
// last and next visit forward.
//
// TAgendaCli is opened by the client window for its current client. TAgendaCli1, the reduced agenda,
// is opened for a client of the visit check screen (setClient): appointments and history only.

#include "db/Dataset.h"
#include "visits/ReportSlot.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbCheck;
class DbDate;
class DbGrid;
class DbMemo;
class DbNavigator;
class DbRadioGroup;
class FieldLink;
}

namespace visits {

class DbTime;

class TAgendaCli : public QDialog {
    Q_OBJECT
public:
    explicit TAgendaCli(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TAgendaCli() override;

    // The client of the agenda: its rows are read again and the window shows its name.
    void setClient(qint64 idCli, const QString& name);
    qint64 clientId() const { return idCli_; }

    db::Dataset tb_AgendaCli;
    db::Dataset tb_AppuntamCli;
    db::Dataset tb_Interlocutori;
    db::Dataset tb_CliEleArgomenti;
    db::Dataset tb_TabArgomenti;
    db::Dataset qry_Rubrica;
    db::Dataset qry_Storico;

    QLineEdit* ed_Cliente;
    QLabel* Pan_Titolo;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QTabWidget* PageControl1;
    QWidget* Tab_Visite;
    QWidget* Tab_Appuntamenti;
    QWidget* Tab_Storico;
    QWidget* Grp_Visita;
    widgets::DbDate* DataVisita;
    DbTime* OraVisita;
    widgets::DbMemo* RapportoVisita;
    widgets::DbRadioGroup* TipoVisita;
    QComboBox* OggettoVisita;
    widgets::DbRadioGroup* StatoVisita;
    QTabWidget* PageControl2;
    widgets::DbGrid* Grid_Interlocutori;
    widgets::DbGrid* Grid_Argomenti;
    QPushButton* btn_SchedaInterlocutore;
    widgets::DbDate* DataApp;
    DbTime* OraApp;
    widgets::DbMemo* NoteApp;
    widgets::DbCheck* Esito;
    QPlainTextEdit* Memo_Promemoria;
    widgets::DbGrid* Grid_Storico;
    QPushButton* btn_StampaReport;
    QPushButton* btn_StoricoProgetto;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

    // The group the navigators act on.
    enum class Part { Visits, Appointments, Persons, Topics };
    void bindNavigators(Part part);
    Part navigatorPart() const { return part_; }

    // On activation: open appointments, contacts, history, projects, reminder.
    void FormActivate();
    // The drop-down of the project box: the client's open projects.
    QStringList projectChoices() const;

    // "Stampa e invio report corrente tramite Email" and "Visualizza storico oggetto/progetto corrente".
    void stampaReport();
    void storicoProgetto();
    reports::Report* lastReport() const;

    void done(int result) override;

protected:
    enum class Mode { Full, Reduced };
    TAgendaCli(app::TDM_Tarsello& dm, QWidget* owner, Mode mode);
    void changeEvent(QEvent* event) override;

private:
    void build();
    QWidget* buildVisitPage();
    QWidget* buildAppointmentPage();
    QWidget* buildHistoryPage();
    void wireEvents();
    void openTables();
    void followStates();
    void pageChanging(int index);
    void innerPageChanging(int index);
    void afterVisitPosted();
    void refreshProjects();
    void refreshReminder();
    void showPersonCard();
    bool editingVisitOrAppointment() const;
    void showCheck(const QString& text);
    bool confirmOrCancel(const QString& question);
    QString title() const;

    app::TDM_Tarsello& dm_;
    Mode mode_;
    qint64 idCli_ = 0;
    QString clientName_;
    Part part_ = Part::Visits;
    int shownPage_ = 0;
    int shownInnerPage_ = 0;
    bool changingPage_ = false;
    widgets::FieldLink* projectLink_ = nullptr;
    bool showingProject_ = false;
    ReportSlot rep_SchedaVisita;
    ReportSlot rep_Sto_Progetto;
    reports::Report* lastReport_ = nullptr;
};

// The reduced agenda of the visit check screen.
class TAgendaCli1 : public TAgendaCli {
    Q_OBJECT
public:
    explicit TAgendaCli1(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
};

} // namespace visits
