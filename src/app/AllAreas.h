#pragma once
// Every area of the program in one place: the windows each registers by class name and what each
// gives a new database. Header only: the program's main(), and the tests and tools that need the whole
// program, include it; the app library itself links no area. A new area adds its two lines here.

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "masterdata/FirstStartData.h"
#include "masterdata/MasterDataWindows.h"
#include "office/OfficeWindows.h"
#include "principals/ExamplePrincipal.h"
#include "principals/PrincipalsWindows.h"
#include "shell/ShellWindows.h"

namespace app {

inline void registerAllWindows(WindowRegistry& registry)
{
    shell::registerShellWindows(registry);
    masterdata::registerMasterDataWindows(registry);
    principals::registerPrincipalsWindows(registry);
    office::registerOfficeWindows(registry);
}

// What a new database receives on its first start, in this order.
inline void registerFirstStartData(TDM_Tarsello& dm)
{
    dm.firstStart().add(&masterdata::createFirstStartData);
    dm.firstStart().add(&principals::createExamplePrincipal);
}

} // namespace app
