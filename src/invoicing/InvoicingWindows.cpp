/*
 * Registers each invoicing window under its class name, each with a factory that takes the owner
 * widget and the data module. Every call to a factory builds a new window, and nothing here keeps
 * or reuses the windows it builds.
 */
#include "invoicing/InvoicingWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/client/Fatture_ClientiU.h"
#include "invoicing/einvoice/CausalePagU.h"
#include "invoicing/einvoice/EInvoiceAttach.h"
#include "invoicing/einvoiceview/Visualizza_FE_XMLU.h"
#include "invoicing/picker/ListinoFattureU.h"
#include "invoicing/search/CercaDocumentoU.h"
#include "invoicing/search/CercaFattureU.h"
#include "invoicing/stats/Ges_Stat_FattU.h"

namespace invoicing {

void registerInvoicingWindows(app::WindowRegistry& registry)
{
    // Both invoice windows get the electronic-invoice attachment right after construction, before
    // the factory returns them; the other windows are returned just as they were built.
    registry.add(QStringLiteral("TFatture_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) {
        auto* window = new TFatture_Provv(dm, owner);
        attachEInvoice(*window, dm);
        return window;
    });
    registry.add(QStringLiteral("TFatture_Clienti"), [](QWidget* owner, app::TDM_Tarsello& dm) {
        auto* window = new TFatture_Clienti(dm, owner);
        attachEInvoice(*window, dm);
        return window;
    });
    registry.add(QStringLiteral("TListinoFatture"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TListinoFatture(dm, owner); });
    registry.add(QStringLiteral("TCercaDocumento"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCercaDocumento(dm, owner); });
    registry.add(QStringLiteral("TCercaFatture"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCercaFatture(dm, owner); });
    registry.add(QStringLiteral("TGes_Stat_Fatt"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Stat_Fatt(dm, owner); });
    registry.add(QStringLiteral("TCausalePag"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCausalePag(dm, owner); });
    // Opened with its file by showInvoiceFile; registered so that it is fitted and checked like every window.
    registry.add(QStringLiteral("TVisualizza_FE_XML"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TVisualizza_FE_XML(dm, owner); });
}

} // namespace invoicing
