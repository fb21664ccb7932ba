#include "ObjectModel/RowAlignment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;
using Cost = RowReadingCost;

enum class Step : uint8_t { LeftOut, Paired, Added };
constexpr Step STEPS[] = {Step::LeftOut, Step::Paired, Step::Added};

// Per cell: the steps a reading of least cost takes from it, as the edits
// alone weigh them and as all tiers do, and whether such a reading passes it.
constexpr uint8_t EDITS_TIGHT = 0;
constexpr uint8_t EDITS_REACHED = 0x08;
constexpr uint8_t ALL_TIGHT = 4;
constexpr uint8_t ALL_REACHED = 0x80;

uint8_t Bit(Step step, uint8_t tiers)
{
    return static_cast<uint8_t>(1u << (static_cast<unsigned>(step) + tiers));
}

// The table of readings: cell (x, y) reads before[x..] as after[y..]. The
// first tier, the edits, is weighed over every cell; the others only over
// the cells that a reading of fewest edits passes, as only those can hold a
// reading of least cost.
class Alignment {
public:
    Alignment(const LineupRows& before, const LineupRows& after, const CarriesName& carries)
        : Before(before.keys), After(after.keys), BeforeAt(before.at), AfterAt(after.at), Carries(carries),
          Columns(after.keys.size() + 1), Mark((Before.size() + 1) * Columns, 0), Reached(Before.size() + 1)
    {
        for (const RowKey& key : After)
            Add.push_back(AddedCost(key));
    }

    Pairs Read(Lineups lineups)
    {
        WeighEdits();
        Reach(EDITS_TIGHT, EDITS_REACHED);
        WeighAllTiers();
        return lineups == Lineups::First ? FirstLineup() : EveryPair();
    }

private:
    size_t Cell(size_t x, size_t y) const { return x * Columns + y; }
    static size_t NextX(Step step, size_t x) { return step == Step::Added ? x : x + 1; }
    static size_t NextY(Step step, size_t y) { return step == Step::LeftOut ? y : y + 1; }

    Cost Paired(size_t x, size_t y) const
    {
        const bool carried = Before[x].name != After[y].name && Carries(x, y);
        const int64_t apart = static_cast<int64_t>(BeforeAt[x]) - static_cast<int64_t>(AfterAt[y]);
        return PairedCost(Before[x], After[y], true, carried, apart);
    }

    // The fewest edits from each cell to the end, two rows of the table at a
    // time from the end back, and the steps that take them. The inner loop is
    // the reading's hot spot: it weighs the edits alone.
    void WeighEdits()
    {
        const size_t rows = Before.size(), columns = After.size();
        const int64_t leftOut = LeftOutCost().edits;
        std::vector<int64_t> added(columns), below(Columns), here(Columns);
        for (size_t y = 0; y < columns; ++y)
            added[y] = Add[y].edits;
        for (size_t y = columns; y-- > 0;) {
            below[y] = added[y] + below[y + 1];
            Mark[Cell(rows, y)] = Bit(Step::Added, EDITS_TIGHT);
        }
        for (size_t x = rows; x-- > 0;) {
            const RowKey& before = Before[x];
            uint8_t* const mark = &Mark[Cell(x, 0)];
            here[columns] = leftOut + below[columns];
            mark[columns] = Bit(Step::LeftOut, EDITS_TIGHT);
            for (size_t y = columns; y-- > 0;) {
                const int64_t left = leftOut + below[y];
                const int64_t paired = PairedCost(before, After[y], true, false, 0).edits + below[y + 1];
                const int64_t add = added[y] + here[y + 1];
                const int64_t least = std::min({left, paired, add});
                here[y] = least;
                mark[y] = static_cast<uint8_t>((left == least ? Bit(Step::LeftOut, EDITS_TIGHT) : 0) |
                                               (paired == least ? Bit(Step::Paired, EDITS_TIGHT) : 0) |
                                               (add == least ? Bit(Step::Added, EDITS_TIGHT) : 0));
            }
            std::swap(below, here);
        }
    }

    // Of the steps weighed, the least; marks those that take it.
    static Cost MarkLeast(const std::array<std::optional<Cost>, 3>& steps, uint8_t& mark)
    {
        std::optional<Cost> least;
        for (const std::optional<Cost>& cost : steps) {
            if (cost && (!least || *cost < *least))
                least = cost;
        }
        for (Step step : STEPS) {
            if (steps[static_cast<size_t>(step)] == least)
                mark |= Bit(step, ALL_TIGHT);
        }
        return *least;
    }

    // Marks the cells that the readings of the tight steps pass through, and
    // per row of the table the columns they span.
    void Reach(uint8_t tiers, uint8_t reached)
    {
        std::fill(Reached.begin(), Reached.end(), std::make_pair(Columns, size_t(0)));
        Reached[0] = {0, 0};
        Mark[0] |= reached;
        for (size_t x = 0; x <= Before.size(); ++x) {
            for (size_t y = Reached[x].first; y <= Reached[x].second; ++y) {
                if (!(Mark[Cell(x, y)] & reached))
                    continue;
                for (Step step : STEPS) {
                    if (!(Mark[Cell(x, y)] & Bit(step, tiers)))
                        continue;
                    const size_t nextX = NextX(step, x), nextY = NextY(step, y);
                    Mark[Cell(nextX, nextY)] |= reached;
                    Reached[nextX].first = std::min(Reached[nextX].first, nextY);
                    Reached[nextX].second = std::max(Reached[nextX].second, nextY);
                }
            }
        }
    }

    // Every tier, over the cells reached, along the steps of fewest edits.
    void WeighAllTiers()
    {
        std::vector<Cost> below(Columns), here(Columns);
        for (size_t x = Before.size() + 1; x-- > 0;) {
            const std::pair<size_t, size_t> span = Reached[x];
            for (size_t y = std::min(span.second, Columns - 1) + 1; y-- > span.first;) {
                const uint8_t mark = Mark[Cell(x, y)];
                if (!(mark & EDITS_REACHED))
                    continue;
                if (x == Before.size() && y == After.size()) {
                    here[y] = Cost();
                    continue;
                }
                std::array<std::optional<Cost>, 3> steps;
                if (mark & Bit(Step::LeftOut, EDITS_TIGHT))
                    steps[0] = LeftOutCost() + below[y];
                if (mark & Bit(Step::Paired, EDITS_TIGHT))
                    steps[1] = Paired(x, y) + below[y + 1];
                if (mark & Bit(Step::Added, EDITS_TIGHT))
                    steps[2] = Add[y] + here[y + 1];
                here[y] = MarkLeast(steps, Mark[Cell(x, y)]);
            }
            std::swap(below, here);
        }
    }

    Pairs FirstLineup() const
    {
        Pairs pairs;
        for (size_t x = 0, y = 0; x < Before.size() || y < After.size();) {
            const uint8_t mark = Mark[Cell(x, y)];
            const Step step = *std::find_if(std::begin(STEPS), std::end(STEPS),
                                            [&](Step s) { return (mark & Bit(s, ALL_TIGHT)) != 0; });
            if (step == Step::Paired)
                pairs.emplace_back(x, y);
            x = NextX(step, x);
            y = NextY(step, y);
        }
        return pairs;
    }

    Pairs EveryPair()
    {
        Reach(ALL_TIGHT, ALL_REACHED);
        Pairs pairs;
        for (size_t x = 0; x < Before.size(); ++x) {
            for (size_t y = Reached[x].first; y <= std::min(Reached[x].second, After.size() - 1); ++y) {
                const uint8_t mark = Mark[Cell(x, y)];
                if ((mark & ALL_REACHED) && (mark & Bit(Step::Paired, ALL_TIGHT)))
                    pairs.emplace_back(x, y);
            }
        }
        return pairs;
    }

    const std::vector<RowKey>& Before;
    const std::vector<RowKey>& After;
    const std::vector<size_t>& BeforeAt;
    const std::vector<size_t>& AfterAt;
    const CarriesName& Carries;
    const size_t Columns;
    std::vector<Cost> Add;
    std::vector<uint8_t> Mark;
    std::vector<std::pair<size_t, size_t>> Reached; // per row, the first and last column reached
};

Pairs PairedRowByRow(size_t before, size_t after)
{
    Pairs pairs;
    for (size_t i = 0; i < std::min(before, after); ++i)
        pairs.emplace_back(i, i);
    return pairs;
}

} // namespace

Pairs AlignRows(const LineupRows& before, const LineupRows& after, const CarriesName& carries, Lineups lineups)
{
    if (before.keys.empty() || after.keys.empty())
        return {};
    if (before.keys.size() + 1 > MAX_LINEUP_CELLS / (after.keys.size() + 1))
        return PairedRowByRow(before.keys.size(), after.keys.size());
    return Alignment(before, after, carries).Read(lineups);
}
