/*
 * Registers the two agent windows by name. Each factory builds a new window over the data module
 * with the owner it is given, each time the registry calls it.
 */
#include "masterdata/AgentWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/RivovaU.h"
#include "masterdata/SubRivovaU.h"

namespace masterdata {

void registerAgentWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TRivova(dm, owner); });
    registry.add(QStringLiteral("TSubRivova"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TSubRivova(dm, owner); });
}

} // namespace masterdata
