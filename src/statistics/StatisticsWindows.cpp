#include "statistics/StatisticsWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/Ges_StatisticheU.h"

namespace statistics {

void registerStatisticsWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TGes_Statistiche"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Statistiche(dm, owner); });
    registry.add(QStringLiteral("TGes_Stat_Provv"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGes_Stat_Provv(dm, owner); });
}

} // namespace statistics
