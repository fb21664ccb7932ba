#pragma once
// What the registry's settings key holds under a name, for the tests of the
// defaults the parts save.
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stored_defaults {

inline std::unique_ptr<PRegistryApp> Registry()
{
    std::unique_ptr<PRegistryApp> registry = OpenRegistrySettings();
    EXPECT_TRUE(registry);
    return registry;
}

// PRegistryApp::TypeString, TypeInteger, or NoValue.
inline int StoredType(const char* name) { return Registry()->GetValueType(name); }

inline std::string StoredText(const char* name)
{
    char text[256] = {};
    Registry()->ReadString(name, text, sizeof(text), 0);
    return text;
}

inline int StoredInt(const char* name)
{
    unsigned value = 0;
    Registry()->ReadInt(name, &value, 0);
    return static_cast<int>(value);
}

} // namespace stored_defaults
