#pragma once
// The reading of a list of rows edited into another as a line diff reads it:
// each row kept (paired with the row it became), left out or added, in the
// order of both lists, by the fewest edits.
#include "ObjectModel/RowEdits.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Whether the new name of row `after` carries the name of row `before`
// ("Laminate 8mm" for "Laminate").
using CarriesName = std::function<bool(size_t before, size_t after)>;

// The kept rows as pairs (before, after) of indices into the two lists. Of
// the readings of fewest edits, the one that adds fewest rows (an added row
// stands in no row's place), then the one that renames fewest, then the
// one whose new names carry the old most often, then the one that leaves a
// before row out earlier, else pairs rows earlier. Lists so long that the
// table of readings would pass a few megabytes are paired row by row instead,
// as far as the shorter list reaches.
[[nodiscard]] std::vector<std::pair<size_t, size_t>> AlignRows(const std::vector<RowKey>& before,
                                                               const std::vector<RowKey>& after,
                                                               const CarriesName& carries);
