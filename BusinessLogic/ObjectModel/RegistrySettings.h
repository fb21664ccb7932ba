#pragma once
// The registry key of the user's defaults and the project settings.
#include <cstdio>
#include <string>

inline std::string RegistrySettingsKey()
{
    char key[256];
    std::snprintf(key, sizeof(key), "Software\\%s\\%s\\%s", "Tarvex", "Tarvex", "General\\Settings");
    return key;
}
