#pragma once
// Registers the master-data windows in the window registry, so that the frames and other areas open
// them by class name.

namespace app {
class WindowRegistry;
}

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry);

} // namespace masterdata
