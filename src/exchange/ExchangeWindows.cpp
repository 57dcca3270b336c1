/*
 * Maps each exchange window's class name to a factory that builds it from the owner widget and the
 * data module, so the registry can create it on demand. Only the full chart view reads state from
 * its owner; the other windows get just the module and the owner.
 */
#include "exchange/ExchangeWindows.h"

#include "app/WindowRegistry.h"
#include "exchange/ExportDropBoxU.h"
#include "exchange/ExportOrdiniU.h"
#include "exchange/ImportOrdiniU.h"
#include "exchange/subagents/Gest_SubRivovaU.h"
#include "exchange/subagents/ImportSubRivovaU.h"
#include "exchange/subagents/Stat_SubRivovaU.h"
#include "exchange/subagents/TortaCompletaRivovaU.h"

namespace exchange {

void registerExchangeWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TExportOrdini"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TExportOrdini(dm, owner); });
    registry.add(QStringLiteral("TImportOrdini"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TImportOrdini(dm, owner); });
    registry.add(QStringLiteral("TExportDropBox"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TExportDropBox(dm, owner); });
    registry.add(QStringLiteral("TImportSubRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new subagents::TImportSubRivova(dm, owner); });
    registry.add(QStringLiteral("TGest_SubRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new subagents::TGest_SubRivova(dm, owner); });
    registry.add(QStringLiteral("TStat_SubRivova"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new subagents::TStat_SubRivova(dm, owner); });
    // The full view shows the clients of the statistics window that opens it, under their month and
    // sub-agent (the month last clicked while it has none).
    registry.add(QStringLiteral("TTortaCompletaRivova"), [](QWidget* owner, app::TDM_Tarsello& dm) {
        // The cast fails when the owner is null or any other widget. The view then opens with an
        // empty month, agent and client list.
        const auto* stats = qobject_cast<subagents::TStat_SubRivova*>(owner);
        if (!stats)
            return new subagents::TTortaCompletaRivova(dm, {}, {}, {}, owner);
        // The agent and the clients are taken from the statistics window in both cases; only the
        // month falls back to strMesePub.
        const bool series = !stats->clientsMonth().isEmpty();
        return new subagents::TTortaCompletaRivova(dm, series ? stats->clientsMonth() : stats->strMesePub, stats->clientsAgent(),
                                                   stats->clients(), owner);
    });
}

} // namespace exchange
