#pragma once
// Registers the windows of the orders area by class name.

namespace app {
class WindowRegistry;
}

namespace orders {

void registerOrdersWindows(app::WindowRegistry& registry);

} // namespace orders
