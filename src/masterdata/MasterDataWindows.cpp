#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/AgentWindows.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registerAgentWindows(registry);
}

} // namespace masterdata
