#pragma once
// The reading of rows that may each be one of several rows of another list:
// each row of one list paired with at most one of the other, among candidate
// pairs, at the least cost of the whole reading.
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// What a reading costs, compared tier by tier: its edits; then the rows read
// away from their place; then the rows renamed; then the renamed rows whose
// new name does not carry the old; then how far the rows stand from the rows
// they were (the sum of the squares).
struct RowReadingCost {
    int64_t edits = 0;
    int64_t outOfPlace = 0;
    int64_t renamed = 0;
    int64_t notCarried = 0;
    int64_t distance = 0;

    RowReadingCost& operator+=(const RowReadingCost& other)
    {
        edits += other.edits;
        outOfPlace += other.outOfPlace;
        renamed += other.renamed;
        notCarried += other.notCarried;
        distance += other.distance;
        return *this;
    }
    RowReadingCost& operator-=(const RowReadingCost& other)
    {
        edits -= other.edits;
        outOfPlace -= other.outOfPlace;
        renamed -= other.renamed;
        notCarried -= other.notCarried;
        distance -= other.distance;
        return *this;
    }
    friend RowReadingCost operator+(RowReadingCost a, const RowReadingCost& b) { return a += b; }
    friend RowReadingCost operator-(RowReadingCost a, const RowReadingCost& b) { return a -= b; }
    friend bool operator<(const RowReadingCost& a, const RowReadingCost& b) { return a.Tiers() < b.Tiers(); }
    friend bool operator==(const RowReadingCost& a, const RowReadingCost& b) { return a.Tiers() == b.Tiers(); }

private:
    std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t> Tiers() const
    {
        return std::make_tuple(edits, outOfPlace, renamed, notCarried, distance);
    }
};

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
// rows link few cycles.
[[nodiscard]] std::vector<std::pair<size_t, size_t>> MatchRows(const std::vector<RowCandidate>& candidates,
                                                               const std::vector<RowReadingCost>& unpairedBefore,
                                                               const std::vector<RowReadingCost>& unpairedAfter);
