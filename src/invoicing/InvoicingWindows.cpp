#include "invoicing/InvoicingWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/einvoice/CommissionEInvoice.h"

namespace invoicing {

void registerInvoicingWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TFatture_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) {
        auto* window = new TFatture_Provv(dm, owner);
        attachEInvoice(*window, dm);
        return window;
    });
}

} // namespace invoicing
