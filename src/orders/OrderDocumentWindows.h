#pragma once
// Registers the print menu of the order window ("MenuStampe"), the multiple prints
// ("TStampaOrdMultiStnd", "TStampaOrdMultiTGCol", "TStampaOrdMultiTGCol2") and the cumulative e-mail
// ("TInvioCumulatOrdini") in the window registry, so that the order window opens them by name.

namespace app {
class WindowRegistry;
}

namespace orders {

void registerOrderDocumentWindows(app::WindowRegistry& registry);

} // namespace orders
