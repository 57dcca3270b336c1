/*
 * Registers each office window under its class name, with a factory that builds the window for an
 * owner and the data module.
 */
#include "office/OfficeWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/Ges_LookupU.h"
#include "office/Config_EtichetteU.h"
#include "office/EtichetteU.h"
#include "office/Gest_DocumentaleU.h"
#include "office/OfficeLookups.h"
#include "office/SelSpeseAgenteU.h"
#include "office/SpeseAgenteU.h"

namespace office {

namespace {

template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

void registerOfficeWindows(app::WindowRegistry& registry)
{
    for (const masterdata::LookupTable& table : expenseLookupTables()) {
        // Capturing the table by reference relies on expenseLookupTables returning a static vector
        // that lives as long as the program.
        registry.add(table.className, [&table](QWidget* owner, app::TDM_Tarsello& dm) {
            return new masterdata::TGes_Lookup(table, dm, owner);
        });
    }
    // A window is created only when its registered factory is called, each time with the owner and
    // data module passed in.
    add<TSpeseAgente>(registry, "TSpeseAgente");
    add<TSelSpeseAgente>(registry, "TSelSpeseAgente");
    add<TSelSpeseAgenteRim>(registry, "TSelSpeseAgenteRim");
    add<TGest_Documentale>(registry, "TGest_Documentale");
    add<TEtichette>(registry, "TEtichette");
    add<TConfig_Etichette>(registry, "TConfig_Etichette");
}

} // namespace office
