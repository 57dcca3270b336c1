#pragma once
// Registers the exchange windows (the order export and import between installations) in the window
// registry, so that the utility frame opens them by class name.

namespace app {
class WindowRegistry;
}

namespace exchange {

void registerExchangeWindows(app::WindowRegistry& registry);

} // namespace exchange
