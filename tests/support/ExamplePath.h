#pragma once
// The example projects in the source tree's examples/.
#include <string>

// The path of the example project of the name.
inline std::string ExamplePath(const std::string& name) { return std::string(TARVEX_SOURCE_DIR) + "/examples/" + name; }
