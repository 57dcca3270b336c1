/*
 * Registers each visits window under the text of its class name, so the registry can build it from
 * that name. Each entry's factory takes the owner widget and the data module and creates the
 * window with them.
 */
#include "visits/VisitsWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "visits/AgendaCliU.h"
#include "visits/AnalisiVisiteU.h"
#include "visits/CheckVisiteU.h"
#include "visits/Config_PercorsoU.h"
#include "visits/MappeVisiteU.h"
#include "visits/ResetDataVisiteU.h"
#include "visits/RicCliPotU.h"
#include "visits/Riep_VisiteU.h"

namespace visits {

namespace {

// The lambda captures nothing: the window type comes only from the template argument, and the
// window is built with the data module first and the owner second.
template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

// Each name string is spelled as the class it builds, so a lookup by class name finds that class.
void registerVisitsWindows(app::WindowRegistry& registry)
{
    add<TAgendaCli>(registry, "TAgendaCli");
    add<TAgendaCli1>(registry, "TAgendaCli1");
    add<TRiep_Visite>(registry, "TRiep_Visite");
    add<TAnalisiVisite>(registry, "TAnalisiVisite");
    add<TCheckVisite>(registry, "TCheckVisite");
    add<TGuida_checkVisite>(registry, "TGuida_checkVisite");
    add<TConfig_Percorso>(registry, "TConfig_Percorso");
    add<TResetDataVisite>(registry, "TResetDataVisite");
    add<TRicCliPot>(registry, "TRicCliPot");
    add<TMappa_GiroVisite>(registry, "TMappa_GiroVisite");
    add<TMappa_SituazVisite>(registry, "TMappa_SituazVisite");
}

} // namespace visits
