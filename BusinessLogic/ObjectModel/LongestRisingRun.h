#pragma once
// The rows of a list that kept their order, as a line diff finds them.
#include <cstddef>
#include <vector>

// The positions, in order, of a longest run of the values that rises all
// along; of equally long runs, always the same one.
[[nodiscard]] std::vector<size_t> LongestRisingRun(const std::vector<size_t>& values);
