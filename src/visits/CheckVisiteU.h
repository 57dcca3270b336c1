#pragma once
// The visit check and planning screen: the clients due for a visit in a period under five optional
// filters, the correction of their last visit, the situation of every planned client, the web map of
// the current client, its appointments and reduced agenda, the maps of the tour and of the situation;
// and the guide shown beside it until the user asks not to see it again.

#include "db/Dataset.h"
#include "shell/VideoGuidaU.h"
#include "visits/ReportSlot.h"
#include "visits/VisitPlanning.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
class DbNavigator;
}

namespace visits {

class TGuida_checkVisite : public shell::GuideWindow {
    Q_OBJECT
public:
    explicit TGuida_checkVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    static const shell::Marker& marker();
};

class TCheckVisite : public QDialog {
    Q_OBJECT
public:
    explicit TCheckVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TCheckVisite() override;

    db::Dataset QryVisite;
    db::Dataset Qry_SituazVisite;
    db::Dataset AppuntamCli;

    QLabel* Pan_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QComboBox* CB_Zona;
    QComboBox* CB_QualCli;
    QComboBox* CB_Tipologia;
    QComboBox* CB_SubAgente;
    QComboBox* CBProvincia;
    QComboBox* CB_OrdStampa;
    QLineEdit* Edt_Posiziona;
    widgets::DbGrid* Grid_Visite;
    widgets::DbGrid* Grid_Appuntamenti;
    widgets::DbNavigator* Nav_Visite;
    QPushButton* Button4;            // "Genera elenco clienti"
    QPushButton* btn_Mappa_Giro;
    QPushButton* Button3;            // "Mappa situazione visite"
    QPushButton* Button1;            // "Stampa giro visite"
    QPushButton* Btn_Mappa;
    QPushButton* btn_gestVisite;
    QPushButton* btn_Esci;
    QLabel* Pan_Caricamento;         // "Dati mappa in caricamento ...." while a map window is open
    QPointer<TGuida_checkVisite> guida;

    // The filters as the lists show them.
    VisitFilters currentFilters();
    VisitOrder currentOrder() const;
    // The due-client list (the list button); false when refused or empty.
    bool generaElenco();
    void mappaGiro();
    void mappaSituazione();
    void mappaCliente();
    void gestioneAppuntamenti();
    // " Stampa a schede" (cards) or "Stampa tabulare"; false when refused or empty.
    bool stampa(bool cards);
    // Which rows the grid shows: the due-client list or the situation.
    bool showsSituation() const { return showsSituation_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildFilters(QWidget* box);
    void fillLists();
    bool openDueClients(bool checkConnection, VisitQueryUse use = VisitQueryUse::List);
    bool openSituation();
    // Checks the period, opens `rows` on the query and shows them; false when refused, failed or empty.
    bool openRows(db::Dataset& rows, bool situation, const QString& emptyMessage, const std::function<BoundQuery()>& query);
    void showRows(db::Dataset& rows, bool situation);
    // Opens a map window, asking first when it would map more than 30 clients.
    void openMap(const QString& className, int rows);

    app::TDM_Tarsello& dm_;
    ReportSlot rep_Visite;
    bool showsSituation_ = false;
    bool opened_ = false;
    bool guideOffered_ = false;
};

} // namespace visits
