#pragma once
// The display texts of the text database's source, built into the engine
// for a text database that lacks some of them (an older one): the source
// stays the one place each text is written.
#include <utility>
#include <vector>

// The built-in texts of the ids from first to last, in id order.
[[nodiscard]] std::vector<std::pair<int, const char*>> BuiltInTextsBetween(int first, int last);
