#pragma once
// The registry key of the user's defaults and the project settings.
#include "CLocaleNumber.h"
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

// Writes the choices as integers, then the numbers as "%f" texts in the C
// locale, each in its order.
inline void WriteRegistryDefaults(PRegistryApp& registry,
                                  std::initializer_list<std::pair<const char*, int>> choices,
                                  std::initializer_list<std::pair<const char*, double>> numbers)
{
    for (const auto& choice : choices)
        registry.WriteInt(choice.first, choice.second);
    for (const auto& number : numbers)
        registry.WriteString(number.first, PrintDoubleC("%f", number.second).c_str());
}
