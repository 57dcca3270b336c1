/*
 * Registers one window factory per look-up table, each building the generic TGes_Lookup window
 * from that table's description, the data module and the owner.
 */
#include "masterdata/LookupWindows.h"

#include "app/WindowRegistry.h"
#include "masterdata/Ges_LookupU.h"

namespace masterdata {

void registerLookupWindows(app::WindowRegistry& registry)
{
    for (const LookupTable& table : lookupTables()) {
        registry.add(table.className, [&table](QWidget* owner, app::TDM_Tarsello& dm) {
            return new TGes_Lookup(table, dm, owner);
        });
    }
}

} // namespace masterdata
