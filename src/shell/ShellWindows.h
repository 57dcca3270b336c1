#pragma once
// Registers the windows of the shell in the window registry: the about box and the first-steps guides.

namespace app {
class WindowRegistry;
}

namespace shell {

void registerShellWindows(app::WindowRegistry& registry);

} // namespace shell
