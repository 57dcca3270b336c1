#include "exchange/ExchangeWindows.h"

#include "app/WindowRegistry.h"
#include "exchange/ExportDropBoxU.h"
#include "exchange/ExportOrdiniU.h"
#include "exchange/ImportOrdiniU.h"

namespace exchange {

void registerExchangeWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TExportOrdini"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TExportOrdini(dm, owner); });
    registry.add(QStringLiteral("TImportOrdini"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TImportOrdini(dm, owner); });
    registry.add(QStringLiteral("TExportDropBox"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TExportDropBox(dm, owner); });
}

} // namespace exchange
