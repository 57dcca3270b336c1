#include "masterdata/MasterDataWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/ImportClientiU.h"

namespace masterdata {

namespace {

void registerImportWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TImportClienti"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TImportClienti(dm, owner); });
}

} // namespace

void registerMasterDataWindows(app::WindowRegistry& registry)
{
    registerImportWindows(registry);
}

} // namespace masterdata
