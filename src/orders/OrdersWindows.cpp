/*
 * Builds the window registry entries of the orders area, each pairing a class name with a factory.
 * The factory constructs that window with the data module and an owner widget. These names are the
 * ones the order window passes to open, such as "TCercaOrdini".
 */
#include "orders/OrdersWindows.h"

#include "app/WindowRegistry.h"
#include "orders/CambioPrezzoOrdineU.h"
#include "orders/CercaOrdiniU.h"
#include "orders/Export_Ord_CorrenteU.h"
#include "orders/FiltraOrdiniU.h"
#include "orders/InputArtOrdineU.h"
#include "orders/ListinoOrdineU.h"
#include "orders/OrdiniU.h"
#include "orders/Rapp_EvasoU.h"
#include "orders/ScadenzarioU.h"
#include "orders/SetTaglieColoriU.h"
#include "orders/Visualizza_Info_ArtU.h"
#include "orders/Visualizza_Info_Art_ListiniU.h"

namespace orders {

namespace {

// The lambda captures nothing, so every call to the factory builds a fresh Window from only the
// owner and data module it is given.
template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

// Each string must match its class exactly, because the name and not the type is what callers ask
// the registry for.
void registerOrdersWindows(app::WindowRegistry& registry)
{
    add<TOrdini>(registry, "TOrdini");
    add<TFiltraOrdini>(registry, "TFiltraOrdini");
    add<TListinoOrdine>(registry, "TListinoOrdine");
    add<TVisualizza_Info_Art_Listini>(registry, "TVisualizza_Info_Art_Listini");
    add<TCercaOrdini>(registry, "TCercaOrdini");
    add<TRapp_Evaso>(registry, "TRapp_Evaso");
    add<TExport_Ord_Corrente>(registry, "TExport_Ord_Corrente");
    add<TScadenzario>(registry, "TScadenzario");
    add<TInputArtOrdine>(registry, "TInputArtOrdine");
    add<TSetTaglieColori>(registry, "TSetTaglieColori");
    add<TCambioPrezzoOrdine>(registry, "TCambioPrezzoOrdine");
    add<TVisualizza_Info_Art>(registry, "TVisualizza_Info_Art");
}

} // namespace orders
