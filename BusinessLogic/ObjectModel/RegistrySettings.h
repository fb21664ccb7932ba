#pragma once
// The registry key of the user's defaults and the project settings.
#include "PRegistryApp.h"

#include <cstdio>
#include <memory>
#include <string>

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

