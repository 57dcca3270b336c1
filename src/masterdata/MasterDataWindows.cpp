#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/ClientiU.h"

namespace masterdata {

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TClienti"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TClienti(dm, owner); });
}

} // namespace masterdata
