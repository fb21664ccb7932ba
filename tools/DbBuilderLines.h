#pragma once
// The lines of a builder source that carry data, split at tabs.
#include "DbBuilder.h"

#include <functional>
#include <string>
#include <vector>

// Receives the columns of one line; false with the fault in *error refuses it.
using SourceLineHandler =
    std::function<bool(const std::string& location, const std::vector<std::string>& columns, std::string* error)>;

// Calls the handler for every data line; false, with "file:line: fault" in
// *error, at the first line refused.
bool ForEachSourceLine(const SourceFile& source, const SourceLineHandler& handler, std::string* error);
