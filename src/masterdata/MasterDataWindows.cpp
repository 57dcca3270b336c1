#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/Cambio_SubRivovaU.h"
#include "masterdata/ClientListDialogs.h"
#include "masterdata/Cliente_RicercaU.h"
#include "masterdata/LookupWindows.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TFiltra_Categorie"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFiltra_Categorie(dm, owner); });
    registry.add(QStringLiteral("TFiltra_Provincia"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFiltra_Provincia(dm, owner); });
    registry.add(QStringLiteral("TFiltra_Zone"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFiltra_Zone(dm, owner); });
    registry.add(QStringLiteral("TFiltra_Fatturato"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFiltra_Fatturato(dm, owner); });
    registry.add(QStringLiteral("TFiltra_SubAgente"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TFiltra_SubAgente(dm, owner); });
    registry.add(QStringLiteral("TCliente_Ricerca"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCliente_Ricerca(dm, owner); });
    registry.add(QStringLiteral("TCambio_SubRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TCambio_SubRivova(dm, owner); });
    registerLookupWindows(registry);
}

} // namespace masterdata
