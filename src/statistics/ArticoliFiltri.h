#pragma once
// The filters shared by the article statistics windows: the period, the principal, the season, the
// agent/sub-agent choice, the zone and the principal's clients ("Tutti"/"Singoli" with "Sel."), with
// their behaviour: a principal chosen reloads its clients; a zone ticks the principal's clients of
// that zone ("Singoli"), "Tutte" lists them all unticked ("Tutti"); "Singoli" needs a principal with
// a name; back on "Tutti" the zone returns to "Tutte".

#include "statistics/FiltroStatOrdini.h"

#include <QtCore/QObject>

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QWidget;

namespace app {
class TDM_Tarsello;
}

namespace statistics {

class StatPickGrid;

class ArticoliFiltri : public QObject {
    Q_OBJECT
public:
    ArticoliFiltri(app::TDM_Tarsello& dm, QWidget* window);

    QGroupBox* periodBox;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QGroupBox* filtersBox;   // principal, season, agent/sub-agent, zone
    QComboBox* RagioneSociale;
    QComboBox* CBStagione;
    QComboBox* CBAgeSubAge;
    QComboBox* CBZone;
    StatPickGrid* Clienti;   // RG_Clienti, Grid_Clienti

    // Runs after the principal changed (the clients are reloaded already).
    std::function<void()> onPrincipalChanged;

    void principalChosen();
    void zoneChosen();
    // The choices: period, one principal, season, sub-agents, ticked clients.
    StatOrdiniOptions options() const;
    // The zone chosen, or nullopt for "Tutte".
    std::optional<QString> zone() const;

private:
    void clientsChoiceChanged();

    app::TDM_Tarsello& dm_;
    QWidget* window_;
};

} // namespace statistics
