#include "shell/ShellWindows.h"

#include "app/DM_TarselloU.h"
#include "shell/AboutU.h"
#include "shell/VideoGuidaU.h"

namespace shell {

void registerShellWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("TAboutBox"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TAboutBox(dm, owner); });
    registry.add(QStringLiteral("TVideoGuida"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TVideoGuida(dm, owner); });
    registry.add(QStringLiteral("TVideoGuida_Org"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TVideoGuida_Org(dm, owner); });
}

} // namespace shell
