#pragma once
// Registers the print menu of the order window ("MenuStampe") in the window registry, so that the order
// window opens it by name (see MenuStampeU.h).

namespace app {
class WindowRegistry;
}

namespace orders {

void registerOrderDocumentWindows(app::WindowRegistry& registry);

} // namespace orders
