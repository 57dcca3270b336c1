#include "invoicing/InvoicingWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/client/Fatture_ClientiU.h"

namespace invoicing {

void registerInvoicingWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TFatture_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFatture_Provv(dm, owner); });
    registry.add(QStringLiteral("TFatture_Clienti"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFatture_Clienti(dm, owner); });
}

} // namespace invoicing
