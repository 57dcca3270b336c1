#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/Cambio_SubRivovaU.h"
#include "masterdata/Cliente_RicercaU.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TCliente_Ricerca"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCliente_Ricerca(dm, owner); });
    registry.add(QStringLiteral("TCambio_SubRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCambio_SubRivova(dm, owner); });
}

} // namespace masterdata
