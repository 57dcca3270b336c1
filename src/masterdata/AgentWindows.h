#pragma once
// Registers the agent window (TRivova) and the sub-agents window (TSubRivova).

namespace app {
class WindowRegistry;
}

namespace masterdata {

void registerAgentWindows(app::WindowRegistry& registry);

} // namespace masterdata
