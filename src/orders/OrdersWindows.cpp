#include "orders/OrdersWindows.h"

#include "app/WindowRegistry.h"
#include "orders/CercaOrdiniU.h"
#include "orders/Export_Ord_CorrenteU.h"
#include "orders/FiltraOrdiniU.h"
#include "orders/OrdiniU.h"
#include "orders/Rapp_EvasoU.h"
#include "orders/ScadenzarioU.h"

namespace orders {

namespace {

template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    registry.add(QString::fromLatin1(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

void registerOrdersWindows(app::WindowRegistry& registry)
{
    add<TOrdini>(registry, "TOrdini");
    add<TFiltraOrdini>(registry, "TFiltraOrdini");
    add<TCercaOrdini>(registry, "TCercaOrdini");
    add<TRapp_Evaso>(registry, "TRapp_Evaso");
    add<TExport_Ord_Corrente>(registry, "TExport_Ord_Corrente");
    add<TScadenzario>(registry, "TScadenzario");
}

} // namespace orders
