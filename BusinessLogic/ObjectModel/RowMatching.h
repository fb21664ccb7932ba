#pragma once
// The reading of rows that may each be one of several rows of another list:
// each row of one list paired with at most one of the other, among candidate
// pairs, at the least cost of the whole reading.
#include "ObjectModel/RowEdits.h"

#include <cstddef>
#include <utility>
#include <vector>

struct RowCandidate {
    size_t before;
    size_t after;
    RowReadingCost cost; // of reading row `before` as edited into row `after`
};

// The pairs (before, after) taken, each row in one pair at most, that cost
// least where a row left without a pair costs unpairedBefore[before] or
// unpairedAfter[after]. REQUIRES: no pair of rows is a candidate twice, and
// every row a candidate names lies within its list. Always the same reading
// of the same candidates, in time that grows with the candidates where their
// rows link few cycles, and with the candidates times the rows a pairing
// displaces where they link many.
[[nodiscard]] std::vector<std::pair<size_t, size_t>> MatchRows(const std::vector<RowCandidate>& candidates,
                                                               const std::vector<RowReadingCost>& unpairedBefore,
                                                               const std::vector<RowReadingCost>& unpairedAfter);
