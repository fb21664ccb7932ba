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

using Costs = std::vector<RowReadingCost>;
using Pairs = std::vector<std::pair<size_t, size_t>>;

RowReadingCost Cost(int64_t edits, int64_t rowsInPlace = 0, int64_t namesKept = 0, int64_t distance = 0)
{
    RowReadingCost cost;
    cost.edits = edits;
    cost.rowsInPlace = rowsInPlace;
    cost.namesKept = namesKept;
    cost.distance = distance;
    return cost;
}

// What a reading costs: its pairs, and every row of either list without one.
RowReadingCost CostOf(const Pairs& pairs, const std::vector<RowCandidate>& candidates, const Costs& unpairedBefore,
                      const Costs& unpairedAfter)
{
    std::set<size_t> befores, afters;
    RowReadingCost cost;
    for (const auto& pair : pairs) {
        EXPECT_TRUE(befores.insert(pair.first).second) << "before row " << pair.first << " paired twice";
        EXPECT_TRUE(afters.insert(pair.second).second) << "after row " << pair.second << " paired twice";
        bool candidate = false;
        for (const RowCandidate& c : candidates) {
            if (c.before == pair.first && c.after == pair.second) {
                cost += c.cost;
                candidate = true;
            }
        }
        EXPECT_TRUE(candidate) << "no candidate " << pair.first << "," << pair.second;
    }
    for (size_t b = 0; b < unpairedBefore.size(); ++b)
        cost += befores.count(b) ? RowReadingCost() : unpairedBefore[b];
    for (size_t a = 0; a < unpairedAfter.size(); ++a)
        cost += afters.count(a) ? RowReadingCost() : unpairedAfter[a];
    return cost;
}

// The least cost of every reading of the candidates from c on.
RowReadingCost LeastCost(const std::vector<RowCandidate>& candidates, size_t c, Pairs& reading,
                         const Costs& unpairedBefore, const Costs& unpairedAfter)
{
    if (c == candidates.size())
        return CostOf(reading, candidates, unpairedBefore, unpairedAfter);
    RowReadingCost least = LeastCost(candidates, c + 1, reading, unpairedBefore, unpairedAfter);
    const RowCandidate& candidate = candidates[c];
    for (const auto& pair : reading) {
        if (pair.first == candidate.before || pair.second == candidate.after)
            return least;
    }
    reading.emplace_back(candidate.before, candidate.after);
    const RowReadingCost taken = LeastCost(candidates, c + 1, reading, unpairedBefore, unpairedAfter);
    reading.pop_back();
    return taken < least ? taken : least;
}

// Groups of every shape, trees, single cycles and groups dense enough to be
// read by augmenting paths, with costs that tie on edits and part on the
// lower tiers.
TEST(RowMatchingTest, TheReadingCostsTheLeastOfAllReadingsOfTheCandidates)
{
    for (unsigned seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const size_t befores = 1 + random() % 6, afters = 1 + random() % 6;
        Costs unpairedBefore, unpairedAfter;
        for (size_t b = 0; b < befores; ++b)
            unpairedBefore.push_back(Cost(1));
        for (size_t a = 0; a < afters; ++a)
            unpairedAfter.push_back(Cost(1 + static_cast<int64_t>(random() % 4)));
        std::vector<RowCandidate> candidates;
        std::set<std::pair<size_t, size_t>> drawn;
        for (size_t n = random() % (befores * afters + 1); n > 0; --n) {
            const size_t before = random() % befores, after = random() % afters;
            if (drawn.insert({before, after}).second)
                candidates.push_back({before, after,
                                      Cost(static_cast<int64_t>(random() % 5), random() % 2, random() % 2,
                                           static_cast<int64_t>(random() % 50))});
        }
        Pairs reading;
        EXPECT_EQ(CostOf(MatchRows(candidates, unpairedBefore, unpairedAfter), candidates, unpairedBefore,
                         unpairedAfter),
                  LeastCost(candidates, 0, reading, unpairedBefore, unpairedAfter));
    }
}

// Rows each of which may be the row beside it, at an edit no dearer and
// nearer their places: a long chain, which reads as it stands, since a shift
// leaves rows at both ends without a pair; the same closed into a cycle,
// which shifts; and a band of rows linking far more cycles than a reading
// branches on.
TEST(RowMatchingTest, ALargeGroupIsReadAtItsLeastCostWhateverItsShape)
{
    const struct {
        const char* name;
        size_t rows;
        size_t reach; // how many rows on one side each row may be
        bool closed;
        size_t shift; // of the reading
    } shapes[] = {{"a chain", 3000, 1, false, 0}, {"a cycle", 3000, 1, true, 1}, {"a band", 300, 3, false, 0}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<RowCandidate> candidates;
        for (size_t row = 0; row < shape.rows; ++row) {
            candidates.push_back({row, row, Cost(1)});
            for (size_t step = 1; step <= shape.reach; ++step) {
                if (row + step < shape.rows || shape.closed)
                    candidates.push_back({(row + step) % shape.rows, row, Cost(1, 0, 0, -1)});
            }
        }
        const Costs unpaired(shape.rows, Cost(1));
        const Pairs pairs = MatchRows(candidates, unpaired, unpaired);
        ASSERT_EQ(pairs.size(), shape.rows);
        for (const auto& pair : pairs)
            EXPECT_EQ(pair.first, (pair.second + shape.shift) % shape.rows);
    }
}

} // namespace
