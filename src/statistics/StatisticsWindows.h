#pragma once
// Registers the sales statistics' windows in the window registry, so that the orders frame opens them by
// class name.

namespace app {
class WindowRegistry;
}

namespace statistics {

void registerStatisticsWindows(app::WindowRegistry& registry);

} // namespace statistics
