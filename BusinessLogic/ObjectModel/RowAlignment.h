#pragma once
// The reading of a list of rows edited into another as a line diff reads it:
// each row kept (paired with the row it became, at the cost of its change),
// left out or added, in the order of both lists, by the fewest edits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct RowEditCosts {
    // The cost of reading row `before` as edited into row `after`; negative
    // when it cannot be.
    std::function<int64_t(size_t before, size_t after)> pair;
    std::function<int64_t(size_t before)> leftOut;
    std::function<int64_t(size_t after)> added;
};

// The kept rows as pairs (before, after) of the caller's row indices, which
// `before` and `after` list in order. Of readings of equal cost, the one
// that leaves a before row out earlier, else pairs rows earlier. Lists so
// long that the table of readings would pass a few megabytes are paired in
// order instead, as far as each pair can be read.
[[nodiscard]] std::vector<std::pair<size_t, size_t>> AlignRows(const std::vector<size_t>& before,
                                                               const std::vector<size_t>& after,
                                                               const RowEditCosts& costs);
