/*
 * Maps each shell window's class name to a factory that builds that window on the data module and
 * an owner widget, so other code can create these windows by name alone.
 */
#include "shell/ShellWindows.h"

#include "app/DM_TarselloU.h"
#include "shell/AboutU.h"
#include "shell/BackDBU.h"
#include "shell/Config_VexU.h"
#include "shell/Gest_LoginNWU.h"
#include "shell/Gest_LoginU.h"
#include "shell/VideoGuidaU.h"

namespace shell {

void registerShellWindows(app::WindowRegistry& registry)
{
    // The name strings are the registry keys: a window is found only under the exact string
    // written here. The video guide has two entries, TVideoGuida and TVideoGuida_Org, so each
    // edition's guide has its own name.
    registry.add(QStringLiteral("TAboutBox"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TAboutBox(dm, owner); });
    registry.add(QStringLiteral("TBackDB"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TBackDB(dm, owner); });
    registry.add(QStringLiteral("TConfig_Vex"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TConfig_Vex(dm, owner); });
    registry.add(QStringLiteral("TGest_Login"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGest_Login(dm, owner); });
    registry.add(QStringLiteral("TGest_LoginNW"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TGest_LoginNW(dm, owner); });
    registry.add(QStringLiteral("TVideoGuida"), [](QWidget* owner, app::TDM_Tarsello& dm) { return new TVideoGuida(dm, owner); });
    registry.add(QStringLiteral("TVideoGuida_Org"),
                 [](QWidget* owner, app::TDM_Tarsello& dm) { return new TVideoGuida_Org(dm, owner); });
}

} // namespace shell
