/*
 * Makes each window of the principals area constructible by its class name. Each window is created
 * with the data module and its owner widget.
 */
#include "principals/PrincipalsWindows.h"

#include "app/WindowRegistry.h"
#include "principals/AnalisiBudgetU.h"
#include "principals/CambioIVAListiniU.h"
#include "principals/CambioProvvSubU.h"
#include "principals/CambioProvvigioneU.h"
#include "principals/CambioPrzListiniU.h"
#include "principals/Duplica_ListiniU.h"
#include "principals/Filtra_StagioneU.h"
#include "principals/Import_ImmaginiU.h"
#include "principals/Mandanti2U.h"
#include "principals/SetColoriU.h"

namespace principals {

namespace {

// The lambda captures nothing, so every Window needs a (TDM_Tarsello&, QWidget*) constructor. The
// name is passed separately and is what callers look the window up by, so it must be spelled as
// the class.
template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

void registerPrincipalsWindows(app::WindowRegistry& registry)
{
    add<TMandanti2>(registry, "TMandanti2");
    add<TSetColori>(registry, "TSetColori");
    add<TImport_Immagini>(registry, "TImport_Immagini");
    add<TCambioPrzListini>(registry, "TCambioPrzListini");
    add<TCambioIVAListini>(registry, "TCambioIVAListini");
    add<TCambioProvvigione>(registry, "TCambioProvvigione");
    add<TCambioProvvSub>(registry, "TCambioProvvSub");
    add<TDuplica_listini>(registry, "TDuplica_listini");
    add<TFiltra_Stagione>(registry, "TFiltra_Stagione");
    add<TAnalisiBudget>(registry, "TAnalisiBudget");
}

} // namespace principals
