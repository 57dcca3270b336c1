/*
 * Binds each statistics window's class name to a factory in the registry. Each factory builds its
 * window over the given data module, with the given owner as its parent.
 */
#include "statistics/StatisticsWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/Ges_Stat_Ana_ArticoliU.h"
#include "statistics/Ges_Stat_ArticoliU.h"
#include "statistics/RiepAcqU.h"

namespace statistics {

void registerStatisticsWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TGes_Statistiche"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Statistiche(dm, owner); });
    registry.add(QStringLiteral("TGes_Stat_Articoli"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Stat_Articoli(dm, owner); });
    registry.add(QStringLiteral("TGes_Stat_Ana_Articoli"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Stat_Ana_Articoli(dm, owner); });
    registry.add(QStringLiteral("TGes_Stat_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Stat_Provv(dm, owner); });
    // The summaries per client and per principal are two separate window classes, each registered
    // under its own name.
    registry.add(QStringLiteral("TRiepAcqCli"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TRiepAcqCli(dm, owner); });
    registry.add(QStringLiteral("TRiepAcqDitta"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TRiepAcqDitta(dm, owner); });
}

} // namespace statistics
