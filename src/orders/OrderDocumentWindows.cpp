/*
 * Adds five window factories to the registry, each keyed by a name string. Each factory builds its
 * window from the owner widget and the data module, passing the data module first.
 */
#include "orders/OrderDocumentWindows.h"

#include "app/WindowRegistry.h"
#include "orders/InvioCumulatOrdiniU.h"
#include "orders/MenuStampeU.h"
#include "orders/StampaOrdMultiU.h"

namespace orders {

void registerOrderDocumentWindows(app::WindowRegistry& registry)
{
    // Each lambda captures nothing, so the window it returns depends only on the owner and data
    // module passed in at call time.
    registry.add(QStringLiteral("MenuStampe"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TMenuStampe(dm, owner); });
    registry.add(QStringLiteral("TStampaOrdMultiStnd"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TStampaOrdMultiStnd(dm, owner); });
    registry.add(QStringLiteral("TStampaOrdMultiTGCol"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TStampaOrdMultiTGCol(dm, owner); });
    registry.add(QStringLiteral("TStampaOrdMultiTGCol2"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TStampaOrdMultiTGCol2(dm, owner); });
    registry.add(QStringLiteral("TInvioCumulatOrdini"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TInvioCumulatOrdini(dm, owner); });
}

} // namespace orders
