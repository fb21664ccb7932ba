// The lineup of two lists in order: each tier of its cost decides where the
// tiers above it tie, against what the tiers below it would choose.
#include "ObjectModel/RowAlignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

// A row: its name and its three numbers (0 for an empty text), and where it
// stands in its whole list.
struct Row {
    // Rows with equal names get equal ids across both lists, so the alignment can tell a kept name
    // by comparing ids.
    std::string name;
    std::array<int32_t, 3> numbers;
    // The row's place in its whole list, used for the distance tier.
    size_t at;
};

LineupRows RowsOf(const std::vector<Row>& rows, std::vector<std::string>& names)
{
    LineupRows lineup;
    for (const Row& row : rows) {
        // The index is taken before the push_back. For a new name, known - begin equals the old
        // size, which is the index the name gets.
        const auto known = std::find(names.begin(), names.end(), row.name);
        const auto name = static_cast<int32_t>(known - names.begin());
        if (known == names.end())
            names.push_back(row.name);
        int32_t shown = 0;
        // Counts the non-zero numbers, so {0, 0, 1} has one shown number.
        for (int32_t number : row.numbers)
            shown += number != 0 ? 1 : 0;
        lineup.keys.push_back({name, row.numbers, shown});
        lineup.at.push_back(row.at);
    }
    return lineup;
}

Pairs Aligned(const std::vector<Row>& before, const std::vector<Row>& after, Lineups lineups)
{
    std::vector<std::string> names;
    // `names` is shared by both calls, so an "a" before and an "a" after get the same id.
    const LineupRows b = RowsOf(before, names), a = RowsOf(after, names);
    // An after row carries a before row when its name contains the old name, for example "Oak 8mm"
    // carries "Oak".
    const auto carries = [&](size_t x, size_t y) { return after[y].name.find(before[x].name) != std::string::npos; };
    return AlignRows(b, a, carries, lineups);
}

TEST(RowAlignmentTest, EachTierDecidesWhereTheTiersAboveItTie)
{
    const struct {
        const char* name;
        std::vector<Row> before;
        std::vector<Row> after;
        Pairs first;
    } cases[] = {
        {"the fewest edits: a row left out between two kept",
         {{"a", {1, 2, 3}, 0}, {"b", {4, 5, 6}, 1}, {"c", {7, 8, 9}, 2}},
         {{"a", {1, 2, 3}, 0}, {"c", {7, 8, 9}, 1}},
         {{0, 0}, {2, 1}}},
        {"the most rows in place: renamed and retyped, as many edits as left out and added, and far apart",
         {{"x", {0, 0, 1}, 0}},
         {{"y", {0, 0, 0}, 9}},
         {{0, 0}}},
        {"the most names kept: retyped rather than renamed, though the renamed stands nearer",
         {{"a", {1, 0, 0}, 0}, {"b", {2, 0, 0}, 1}},
         {{"a", {2, 0, 0}, 1}},
         {{0, 0}}},
        {"the most names carried: the new name carries the old, though another stands nearer",
         {{"Tile", {1, 0, 0}, 0}, {"Oak", {2, 0, 0}, 1}},
         {{"Oak 8mm", {3, 0, 0}, 0}},
         {{1, 0}}},
        {"the rows nearest their rows, though another row would be left out earlier",
         {{"a", {1, 0, 0}, 0}, {"b", {2, 0, 0}, 1}},
         {{"c", {3, 0, 0}, 0}},
         {{0, 0}}},
        {"as near either way: a row left out earlier",
         {{"a", {1, 0, 0}, 0}, {"b", {2, 0, 0}, 2}},
         {{"c", {3, 0, 0}, 1}},
         {{1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case holds the higher tiers equal, so the expected pairs come from the tier it
        // names.
        EXPECT_EQ(Aligned(c.before, c.after, Lineups::First), c.first);
    }
}

TEST(RowAlignmentTest, EveryLineupOfLeastCostGivesItsPairs)
{
    const std::vector<Row> before = {{"a", {1, 0, 0}, 0}, {"b", {2, 0, 0}, 2}, {"d", {4, 0, 0}, 3}};
    const std::vector<Row> after = {{"c", {3, 0, 0}, 1}, {"d", {4, 0, 0}, 3}};
    // Pairing c with a or with b costs the same. First gives one of those least-cost lineups, and
    // Every gives the pairs of all of them, so both (0,0) and (1,0) appear.
    EXPECT_EQ(Aligned(before, after, Lineups::First), (Pairs{{1, 0}, {2, 1}}));
    EXPECT_EQ(Aligned(before, after, Lineups::Every), (Pairs{{0, 0}, {1, 0}, {2, 1}}));
}

// The last rows kept, the others left out: lined up while the table holds
// no more cells than the limit, paired row by row past it.
TEST(RowAlignmentTest, ALineupPastItsCellsIsPairedRowByRow)
{
    // The after list keeps the last 255 rows, so the table has (rows + 1) × 256 cells.
    const size_t kept = 255;
    // With MAX_LINEUP_CELLS / 256 - 1 rows, the table is at most the limit and the rows are
    // aligned to their own rows. One row more makes it larger, so after row i is paired with
    // before row i.
    for (const size_t rows : {MAX_LINEUP_CELLS / (kept + 1) - 1, MAX_LINEUP_CELLS / (kept + 1)}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        std::vector<Row> before, after;
        for (size_t row = 0; row < rows; ++row)
            before.push_back({"Row " + std::to_string(row), {1, 0, 0}, row});
        after.assign(before.end() - kept, before.end());
        const bool lined = (rows + 1) * (kept + 1) <= MAX_LINEUP_CELLS;
        Pairs expected;
        for (size_t row = 0; row < kept; ++row)
            expected.emplace_back(lined ? rows - kept + row : row, row);
        EXPECT_EQ(Aligned(before, after, Lineups::First), expected);
    }
}

} // namespace
