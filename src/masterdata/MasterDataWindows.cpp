#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace masterdata
