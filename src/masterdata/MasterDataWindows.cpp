#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/LookupWindows.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registerLookupWindows(registry);
}

} // namespace masterdata
