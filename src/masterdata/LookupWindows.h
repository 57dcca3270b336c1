#pragma once
// Registers the look-up windows (one per table of LookupTables.h) in the window registry under their
// class names.

namespace app {
class WindowRegistry;
}

namespace masterdata {

void registerLookupWindows(app::WindowRegistry& registry);

} // namespace masterdata
