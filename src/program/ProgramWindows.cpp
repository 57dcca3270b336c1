#include "program/ProgramWindows.h"

#include "masterdata/MasterDataWindows.h"
#include "office/OfficeWindows.h"
#include "orders/OrdersWindows.h"
#include "principals/PrincipalsWindows.h"
#include "shell/ShellWindows.h"

namespace program {

void registerProgramWindows(app::WindowRegistry& registry)
{
    shell::registerShellWindows(registry);
    masterdata::registerMasterDataWindows(registry);
    principals::registerPrincipalsWindows(registry);
    orders::registerOrdersWindows(registry);
    office::registerOfficeWindows(registry);
}

} // namespace program
