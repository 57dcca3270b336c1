/*
 * Builds and drives the article statistics filters. The constructor creates the period and filter
 * widgets, fills the principal, season, zone and sub-agent lists from the database, wires the
 * user's choices to principalChosen, zoneChosen and clientsChoiceChanged, and then loads the first
 * principal's clients. Those handlers keep the Clienti grid consistent with the principal and the
 * zone. options() reads the current state of every widget into a StatOrdiniOptions.
 */
#include "statistics/ArticoliFiltri.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "platform/Messages.h"
#include "statistics/StatArticoli.h"
#include "statistics/StatPickGrid.h"
#include "statistics/StatPickLists.h"
#include "statistics/StatWidgets.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>

namespace statistics {

// Parented to the window, so the filter object lives as long as the window does.
ArticoliFiltri::ArticoliFiltri(app::TDM_Tarsello& dm, QWidget* window) : QObject(window), dm_(dm), window_(window)
{
    const widgets::PeriodBox period = widgets::makePeriodBox(window);
    periodBox = period.box;
    DT_Ini = period.start;
    DT_Fin = period.end;
    // The period defaults to the whole calendar year of the application clock's today: 1 January
    // to 31 December of that year.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));

    db::Database& db = dm_.cnTarsello();
    // Fallback lists hold only the "all" entry, or the agent entry for sub-agents. They stay in
    // place for any list whose query has not completed when an error is thrown, so those combos
    // are never empty.
    QStringList seasons{kTutte}, zones{kTutte}, subAgents = {commissions::kComboAgente};
    filtersBox = new QGroupBox(QStringLiteral("  Filtri  "), window);
    auto* form = new QFormLayout(filtersBox);
    RagioneSociale = makeStatCombo("RagioneSociale", {}, 24, filtersBox);
    try {
        // Item text is the principal's name and item data is its Idmand; ordering by id puts the
        // lowest id first.
        for (const QVariantList& row : db.query(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY Idmand")).rows)
            RagioneSociale->addItem(row.at(1).toString(), row.at(0));
        seasons = seasonItems(db);
        zones = zoneItems(db);
        subAgents = subAgentItems(db);
    } catch (const db::Error& e) {
        dm_.messages().standardError(window_, e);
    }
    RagioneSociale->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // the principal's whole name
    CBStagione = makeStatCombo("CBStagione", seasons, 14, filtersBox);
    CBAgeSubAge = makeStatCombo("CBAgeSubAge", subAgents, 20, filtersBox);
    CBZone = makeStatCombo("CBZone", zones, 14, filtersBox);
    form->addRow(QStringLiteral("Ditta"), RagioneSociale);
    form->addRow(QStringLiteral("Stagione"), CBStagione);
    form->addRow(QStringLiteral("Agente / SubRivova"), CBAgeSubAge);
    form->addRow(QStringLiteral("Zona"), CBZone);

    Clienti = new StatPickGrid(QStringLiteral("RG_Clienti"), QStringLiteral(" Clienti "), {QStringLiteral("Tutti"), QStringLiteral("Singoli")},
                               QStringLiteral("Grid_Clienti"),
                               {{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Cliente"), .width = 240}}, window);

    // activated fires only on the user's choice, not on setCurrentIndex. The clients are reloaded
    // before the optional callback runs.
    connect(RagioneSociale, &QComboBox::activated, this, [this] {
        principalChosen();
        if (onPrincipalChanged)
            onPrincipalChanged();
    });
    connect(CBZone, &QComboBox::activated, this, [this] { zoneChosen(); });
    connect(Clienti->choice, &widgets::ChoiceGroup::indexChanged, this, [this] { clientsChoiceChanged(); });
    // Loads the clients of the principal that is current after filling.
    principalChosen();
}

void ArticoliFiltri::principalChosen()
{
    try {
        // nullopt zone: all of the principal's clients.
        Clienti->load(dm_.cnTarsello(), principalClientsQuery(RagioneSociale->currentData(), std::nullopt));
    } catch (const db::Error& e) {
        dm_.messages().standardError(window_, e);
    }
}

void ArticoliFiltri::clientsChoiceChanged()
{
    if (Clienti->single()) {
        // Choosing "Singoli" with a blank principal name disables the grid and warns; the choice
        // itself is left on "Singoli".
        if (RagioneSociale->currentText().trimmed().isEmpty()) {
            Clienti->grid->setEnabled(false);
            dm_.messages().warning(window_, QStringLiteral("Nessuna ditta selezionata."));
        }
        return;
    }
    // Back on "Tutti", the zone resets to index 0 ("Tutte"). zoneChosen is called by hand because
    // setCurrentIndex does not raise activated.
    if (CBZone->currentIndex() != 0) {
        CBZone->setCurrentIndex(0);
        zoneChosen();
    }
}

void ArticoliFiltri::zoneChosen()
{
    // With a zone chosen, the grid goes to "Singoli" before loading and every loaded client is
    // ticked afterwards; "Tutte" reloads all clients and returns to "Tutti".
    const std::optional<QString> chosen = zone();
    if (chosen)
        Clienti->setSingle(true);
    try {
        Clienti->load(dm_.cnTarsello(), principalClientsQuery(RagioneSociale->currentData(), chosen));
    } catch (const db::Error& e) {
        dm_.messages().standardError(window_, e);
        return;
    }
    if (chosen)
        Clienti->tickAll();
    else
        Clienti->setSingle(false);
}

std::optional<QString> ArticoliFiltri::zone() const
{
    // Index 0 is "Tutte"; index -1, an empty combo, also gives nullopt.
    return CBZone->currentIndex() > 0 ? std::optional<QString>(CBZone->currentText()) : std::nullopt;
}

StatOrdiniOptions ArticoliFiltri::options() const
{
    StatOrdiniOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    o.singlePrincipal = true;
    o.idMand = RagioneSociale->currentData();
    o.principalName = RagioneSociale->currentText().trimmed();
    // At index 0 the season stays unset, meaning every season.
    if (CBStagione->currentIndex() > 0)
        o.season = CBStagione->currentText();
    // The sub-agent filter is worked out from the combo's text against the database.
    o.subAgent = commissions::FiltroSubAgente::fromStatCombo(dm_.cnTarsello(), CBAgeSubAge->currentText());
    // Client ids are collected only in "Singoli"; in "Tutti" clientIds stays empty.
    if (Clienti->single()) {
        for (const QVariant& id : Clienti->ticked(QStringLiteral("IdCli")))
            o.clientIds << id.toLongLong();
    }
    return o;
}

} // namespace statistics
