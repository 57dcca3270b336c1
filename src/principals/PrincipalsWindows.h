#pragma once
// Registers the windows of the principals area by class name.

namespace app {
class WindowRegistry;
}

namespace principals {

void registerPrincipalsWindows(app::WindowRegistry& registry);

} // namespace principals
