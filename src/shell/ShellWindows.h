#pragma once
// Registers the windows of the shell in the window registry: the about box, the first-steps guides,
// the backup and the password windows.

namespace app {
class WindowRegistry;
}

namespace shell {

void registerShellWindows(app::WindowRegistry& registry);

} // namespace shell
