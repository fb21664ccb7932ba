#pragma once
// The registry key of the user's defaults and the project settings.
#include "PDebug.h"
#include "PRegistryApp.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

inline std::string RegistrySettingsKey()
{
    char key[256];
    std::snprintf(key, sizeof(key), "Software\\%s\\%s\\%s", "Tarvex", "Tarvex", "General\\Settings");
    return key;
}

// A registry object with the settings key open; NULL when it cannot be opened.
inline std::unique_ptr<PRegistryApp> OpenRegistrySettings()
{
    std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
    if (registry->OpenKey(RegistrySettingsKey().c_str()) < 0)
        registry.reset();
    return registry;
}

// A number is kept as its "%f" text.
inline int WriteRegistryNumber(PRegistryApp& registry, const char* name, double value)
{
    return registry.WriteString(name, PDebug::FormatOutputString("%f", value).c_str());
}

// A part's defaults under the settings key: the integers, then the numbers,
// then "LastManifold_GUID" when a GUID is given. 0, or -1 when the key
// cannot be opened (nothing written).
inline int WriteRegistryDefaults(std::initializer_list<std::pair<const char*, int>> integers,
                                 std::initializer_list<std::pair<const char*, double>> numbers,
                                 const char* lastManifoldGuid = nullptr)
{
    const std::unique_ptr<PRegistryApp> registry = OpenRegistrySettings();
    if (!registry)
        return -1;
    for (const auto& integer : integers)
        registry->WriteInt(integer.first, integer.second);
    for (const auto& number : numbers)
        WriteRegistryNumber(*registry, number.first, number.second);
    if (lastManifoldGuid)
        registry->WriteString("LastManifold_GUID", lastManifoldGuid);
    return 0;
}
