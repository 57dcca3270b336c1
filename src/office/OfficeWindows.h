#pragma once
// Registers the office windows (expense notes with their look-up lists and print dialogs, the
// document register, the labels and their settings) in the window registry, so that the frames open
// them by class name.

namespace app {
class WindowRegistry;
}

namespace office {

void registerOfficeWindows(app::WindowRegistry& registry);

} // namespace office
