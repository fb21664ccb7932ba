#pragma once
// The reading of a list of rows edited into another as a line diff reads it:
// each row kept (paired with the row it became), left out or added, in the
// order of both lists, at the least cost of the reading.
#include "ObjectModel/RowEdits.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Rows of a list in their order: what each shows, and where it stands in the
// whole list (which the nearness of two rows is counted by).
struct LineupRows {
    std::vector<RowKey> keys;
    std::vector<size_t> at;
};

// Whether the new name of row `after` carries the name of row `before`
// ("Laminate 8mm" for "Laminate").
using CarriesName = std::function<bool(size_t before, size_t after)>;

enum class Lineups {
    First, // of the lineups of least cost, the one that leaves a before row out earlier, else pairs rows earlier
    Every, // the pairs of every lineup of least cost
};

// Lineups whose table would have more cells than this, (before rows + 1)
// times (after rows + 1), pair the rows row by row instead, as far as the
// shorter list reaches: the table takes a byte a cell.
constexpr size_t MAX_LINEUP_CELLS = size_t(1) << 18;

// The kept rows as pairs (before, after) of indices into the two lists, of
// the lineups in order that cost least (RowReadingCost: every pair stands in
// its place, an added row in none).
[[nodiscard]] std::vector<std::pair<size_t, size_t>> AlignRows(const LineupRows& before, const LineupRows& after,
                                                               const CarriesName& carries, Lineups lineups);
