#pragma once
// The order window's row tools: quick entry, sizes and colours, price change, article information.

namespace app {
class WindowRegistry;
}

namespace orders {

void registerOrderRowWindows(app::WindowRegistry& registry);

} // namespace orders
