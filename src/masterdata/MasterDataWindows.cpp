/*
 * Registers every master-data window class under its class name. The agent and look-up windows go
 * through their own registration functions, then the client windows and dialogs are added one by
 * one through a shared template.
 */
#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/AgentWindows.h"
#include "masterdata/ClientiU.h"
#include "masterdata/Cambio_SubRivovaU.h"
#include "masterdata/ClientListDialogs.h"
#include "masterdata/Cliente_RicercaU.h"
#include "masterdata/ImportClientiU.h"
#include "masterdata/LookupWindows.h"

namespace masterdata {

namespace {

// A window made with the data module and its owner.
template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    // The factory calls Window(dm, owner), so every class registered here needs a constructor
    // taking the data module and then the owner widget.
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registerAgentWindows(registry);
    registerLookupWindows(registry);
    add<TClienti>(registry, "TClienti");
    add<TFiltra_Categorie>(registry, "TFiltra_Categorie");
    add<TFiltra_Provincia>(registry, "TFiltra_Provincia");
    add<TFiltra_Zone>(registry, "TFiltra_Zone");
    add<TFiltra_Fatturato>(registry, "TFiltra_Fatturato");
    add<TFiltra_SubAgente>(registry, "TFiltra_SubAgente");
    add<TCliente_Ricerca>(registry, "TCliente_Ricerca");
    add<TCambio_SubRivova>(registry, "TCambio_SubRivova");
    add<TImportClienti>(registry, "TImportClienti");
}

} // namespace masterdata
