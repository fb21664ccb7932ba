// Rows paired by what they keep: the pairs taken cost least of every
// reading of the candidates, which a search through all of them finds.
#include "ObjectModel/RowMatching.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int64_t UNPAIRED = 20;

// What a reading costs: its pairs, and every row of either list without one.
int64_t CostOf(const std::vector<std::pair<size_t, size_t>>& pairs, const std::vector<RowCandidate>& candidates,
               size_t rows)
{
    std::set<size_t> befores, afters;
    int64_t cost = 0;
    for (const auto& pair : pairs) {
        EXPECT_TRUE(befores.insert(pair.first).second) << "before row " << pair.first << " paired twice";
        EXPECT_TRUE(afters.insert(pair.second).second) << "after row " << pair.second << " paired twice";
        int64_t paired = -1;
        for (const RowCandidate& c : candidates) {
            if (c.before == pair.first && c.after == pair.second)
                paired = c.cost;
        }
        EXPECT_GE(paired, 0) << "no candidate " << pair.first << "," << pair.second;
        cost += paired;
    }
    return cost + UNPAIRED * static_cast<int64_t>(2 * rows - befores.size() - afters.size());
}

// The least cost of every reading of the candidates from c on.
int64_t LeastCost(const std::vector<RowCandidate>& candidates, size_t c, std::set<size_t>& befores,
                  std::set<size_t>& afters, size_t rows)
{
    if (c == candidates.size())
        return UNPAIRED * static_cast<int64_t>(2 * rows - befores.size() - afters.size());
    int64_t least = LeastCost(candidates, c + 1, befores, afters, rows);
    const RowCandidate& candidate = candidates[c];
    if (!befores.count(candidate.before) && !afters.count(candidate.after)) {
        befores.insert(candidate.before);
        afters.insert(candidate.after);
        least = std::min(least, candidate.cost + LeastCost(candidates, c + 1, befores, afters, rows));
        befores.erase(candidate.before);
        afters.erase(candidate.after);
    }
    return least;
}

TEST(RowMatchingTest, TheReadingCostsTheLeastOfAllReadingsOfTheCandidates)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const size_t rows = 2 + random() % 7;
        std::vector<RowCandidate> candidates;
        std::set<std::pair<size_t, size_t>> drawn;
        for (size_t n = random() % (2 * rows + 1); n > 0; --n) {
            const size_t before = random() % rows, after = random() % rows;
            if (drawn.insert({before, after}).second)
                candidates.push_back({before, after, 20 + static_cast<int64_t>(random() % 19)});
        }
        std::set<size_t> befores, afters;
        EXPECT_EQ(CostOf(MatchRows(candidates, UNPAIRED), candidates, rows),
                  LeastCost(candidates, 0, befores, afters, rows));
    }
}

// A chain of renames longer than a reading weighs every pair of: each row
// is read, cheapest pair first, as the material whose numbers it keeps.
TEST(RowMatchingTest, AGroupTooLargeToWeighIsReadCheapestPairFirst)
{
    std::vector<RowCandidate> candidates;
    const size_t rows = 1000;
    for (size_t row = 0; row < rows; ++row) {
        candidates.push_back({row, row, 20});
        if (row + 1 < rows)
            candidates.push_back({row + 1, row, 21});
    }
    const auto pairs = MatchRows(candidates, UNPAIRED);
    ASSERT_EQ(pairs.size(), rows);
    for (const auto& pair : pairs)
        EXPECT_EQ(pair.first, pair.second);
}

} // namespace
