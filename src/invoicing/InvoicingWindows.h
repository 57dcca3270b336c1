#pragma once
// Registers the invoicing windows (the commission-invoice window) in the window registry, so that the
// invoices frame opens them by class name.

namespace app {
class WindowRegistry;
}

namespace invoicing {

void registerInvoicingWindows(app::WindowRegistry& registry);

} // namespace invoicing
