#pragma once
// The reading of rows that tell, by what they keep, which row they were
// wherever they stand: each row of one list paired with at most one of the
// other among candidate pairs, by the fewest edits over both lists.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct RowCandidate {
    size_t before;
    size_t after;
    int64_t cost; // of reading row `before` as edited into row `after`
};

// The pairs (before, after) taken, each row in one pair at most, that cost
// least where a row of either list left without a pair costs `unpaired`.
// REQUIRES: every cost lies below twice `unpaired`. Always the same reading
// of the same candidates; a group of candidates linked through shared rows
// too large to weigh every reading is read cheapest pair first.
[[nodiscard]] std::vector<std::pair<size_t, size_t>> MatchRows(const std::vector<RowCandidate>& candidates,
                                                               int64_t unpaired);
