#include "invoicing/InvoicingWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/picker/ListinoFattureU.h"

namespace invoicing {

void registerInvoicingWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TFatture_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFatture_Provv(dm, owner); });
    registry.add(QStringLiteral("TListinoFatture"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TListinoFatture(dm, owner); });
}

} // namespace invoicing
