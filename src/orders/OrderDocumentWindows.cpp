#include "orders/OrderDocumentWindows.h"

#include "app/WindowRegistry.h"
#include "orders/MenuStampeU.h"

namespace orders {

void registerOrderDocumentWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("MenuStampe"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TMenuStampe(dm, owner); });
}

} // namespace orders
