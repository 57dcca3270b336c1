/*
 * Builds the route map and situation map windows on VisitMapWindow. Each constructor looks for the
 * TCheckVisite screen among its owners and passes that screen's dataset to setRows with a
 * read-only column set. The route map uses QryVisite and the situation map uses Qry_SituazVisite.
 * Without such a screen, the rows are null. places() turns the rows into map places through
 * routeMapPlaces or situationMapPlaces.
 */
#include "visits/MappeVisiteU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "visits/CheckVisiteU.h"
#include "widgets/DbGrid.h"

namespace visits {

namespace {

// The visit check screen that opened the map, through its owner chain.
TCheckVisite* checkScreen(QWidget* owner)
{
    // The walk starts at the owner itself, so the owner may be the screen or any widget inside it.
    // A null owner returns nullptr.
    for (QWidget* w = owner; w; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<TCheckVisite*>(w))
            return screen;
    }
    return nullptr;
}

widgets::GridColumn column(const char* field, const char* title, int width)
{
    // Every column is read-only. Widths are passed in pixels, which the callers give as multiples
    // of the average character width.
    return {.field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .width = width, .readOnly = true};
}

} // namespace

TMappa_GiroVisite::TMappa_GiroVisite(app::TDM_Tarsello& dm, QWidget* owner)
    : VisitMapWindow(dm, owner, QStringLiteral("Mappa_GiroVisite"), QStringLiteral("Mappa Giro visite"))
{
    const int ch = fontMetrics().averageCharWidth();
    TCheckVisite* screen = checkScreen(owner);
    setRows(screen ? &screen->QryVisite : nullptr,
            {column("RagioneSociale", "Cliente", 26 * ch), column("Indirizzo", "Indirizzo", 22 * ch), column("Località", "Località", 16 * ch),
             column("Prov", "Prov", 5 * ch), column("Cap", "Cap", 6 * ch), column("Zona", "Zona", 10 * ch)});
}

std::vector<MapPlace> TMappa_GiroVisite::places(const db::Dataset& rows) const
{
    return routeMapPlaces(rows);
}

TMappa_SituazVisite::TMappa_SituazVisite(app::TDM_Tarsello& dm, QWidget* owner)
    : VisitMapWindow(dm, owner, QStringLiteral("Mappa_SituazVisite"), QStringLiteral("Mappa Situazione visite"))
{
    const int ch = fontMetrics().averageCharWidth();
    TCheckVisite* screen = checkScreen(owner);
    setRows(screen ? &screen->Qry_SituazVisite : nullptr,
            {column("RagioneSociale", "Cliente", 26 * ch), column("Freq_visite", "Freq. (gg)", 8 * ch),
             column("Indirizzo", "Indirizzo", 22 * ch), column("Località", "Località", 16 * ch), column("Prov", "Prov", 5 * ch),
             column("UltimaVisita", "Ultima Visita", 11 * ch), column("Tel", "Tel", 12 * ch), column("Cell", "Cell", 12 * ch),
             column("EMail", "EMail", 20 * ch), column("ProxVisita", "Visita Sched.", 11 * ch),
             column("ggPassati", "gg Ritardo", 8 * ch)});
}

std::vector<MapPlace> TMappa_SituazVisite::places(const db::Dataset& rows) const
{
    // The marker day thresholds are read from the settings on each call, so changed settings apply
    // the next time places are built.
    const app::ParametriVex settings = app::ParametriVex::load(dm_.cnTarsello());
    return situationMapPlaces(rows, settings.markerYellowDays(), settings.markerRedDays(), settings.markerBlackDays());
}

} // namespace visits
