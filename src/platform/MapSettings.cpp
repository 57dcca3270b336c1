/*
 * Reads the map settings from the data folder's ini file; if the file does not load, or a key is
 * absent, the field keeps its built-in default.
 */
#include "platform/MapSettings.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"

namespace platform {

MapSettings MapSettings::load(const core::AppPaths& paths)
{
    MapSettings settings;
    core::IniFile ini(paths.file(fileName()));
    if (!ini.load())
        return settings;
    // Each field's current value goes in as the fallback, so only keys present in the file replace
    // the defaults.
    const auto read = [&ini](const char* key, QString& value) { value = ini.readSetting(section(), QString::fromUtf8(key), value); };
    read("ServerMappe", settings.tileUrl);
    read("Attribuzione", settings.attribution);
    read("ServizioIndirizzi", settings.geocoderUrl);
    read("ChiaveServizio", settings.geocoderKey);
    read("NomeProgramma", settings.userAgent);
    return settings;
}

} // namespace platform
