#include "ObjectModel/RowAlignment.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

enum class Step : uint8_t { LeftOut, Paired, Added };
constexpr Step STEPS[] = {Step::LeftOut, Step::Paired, Step::Added};

constexpr size_t MAX_CELLS = size_t(1) << 20;
// Edits first, then the rows added, which stand in no material's place, then
// the rows renamed: a table of at most MAX_CELLS holds fewer than 2^20 rows.
constexpr int64_t EDIT = int64_t(1) << 40;
constexpr int64_t ADDED = int64_t(1) << 20;
constexpr int64_t NONE = std::numeric_limits<int64_t>::max();
constexpr int64_t LEFT_OUT = EDITS_TO_LEAVE_OUT * EDIT;
constexpr uint8_t REACHED = 0x80;

// What reading one row as the other costs: its edits, then whether it was renamed.
int64_t PairedCost(const RowKey& before, const RowKey& after)
{
    return EditsBetween(before, after) * EDIT + (before.name != after.name ? 1 : 0);
}

// The table of readings: cell (x, y) reads before[x..] as after[y..].
class Alignment {
public:
    Alignment(const std::vector<RowKey>& before, const std::vector<RowKey>& after, const CarriesName& carries)
        : Before(before), After(after), Carries(carries), Columns(after.size() + 1),
          Cells((before.size() + 1) * Columns), Cost(new int64_t[Cells]), Mark(Cells, 0),
          Reached(before.size() + 1, {Columns, 0})
    {
    }

    Pairs Read()
    {
        WeighEdits();
        MarkFewestEditReadings();
        WeighCarriedNames();
        return Steps();
    }

private:
    size_t Cell(size_t x, size_t y) const { return x * Columns + y; }

    // What the step from (x, y) costs alone; NONE where it leaves the table.
    int64_t StepCost(Step step, size_t x, size_t y) const
    {
        const bool beforeLeft = x < Before.size(), afterLeft = y < After.size();
        switch (step) {
        case Step::LeftOut:
            return beforeLeft ? LEFT_OUT : NONE;
        case Step::Paired:
            return beforeLeft && afterLeft ? PairedCost(Before[x], After[y]) : NONE;
        case Step::Added:
            return afterLeft ? EditsToAdd(After[y]) * EDIT + ADDED : NONE;
        }
        return NONE;
    }
    static size_t NextX(Step step, size_t x) { return step == Step::Added ? x : x + 1; }
    static size_t NextY(Step step, size_t y) { return step == Step::LeftOut ? y : y + 1; }
    bool Tight(Step step, size_t x, size_t y) const
    {
        const int64_t cost = StepCost(step, x, y);
        return cost != NONE && cost + Cost[Cell(NextX(step, x), NextY(step, y))] == Cost[Cell(x, y)];
    }

    // Cost[cell]: the fewest edits, then rows added, then renames, from the
    // cell to the end. The inner loop is the reading's hot spot: it weighs
    // the steps without StepCost's checks of the table's edges.
    void WeighEdits()
    {
        const size_t rows = Before.size(), columns = After.size();
        std::vector<int64_t> added(columns);
        for (size_t y = 0; y < columns; ++y)
            added[y] = StepCost(Step::Added, rows, y);
        int64_t* const last = &Cost[Cell(rows, 0)];
        last[columns] = 0;
        for (size_t y = columns; y-- > 0;)
            last[y] = added[y] + last[y + 1];
        for (size_t x = rows; x-- > 0;) {
            int64_t* const here = &Cost[Cell(x, 0)];
            const int64_t* const below = here + Columns;
            const RowKey& before = Before[x];
            here[columns] = LEFT_OUT + below[columns];
            for (size_t y = columns; y-- > 0;)
                here[y] = std::min({LEFT_OUT + below[y], PairedCost(before, After[y]) + below[y + 1],
                                    added[y] + here[y + 1]});
        }
    }

    void Reach(size_t x, size_t y)
    {
        Mark[Cell(x, y)] |= REACHED;
        Reached[x].first = std::min(Reached[x].first, y);
        Reached[x].second = std::max(Reached[x].second, y);
    }

    // The cells that a reading of fewest edits passes through, and per row
    // of the table the columns they span.
    void MarkFewestEditReadings()
    {
        Reach(0, 0);
        for (size_t x = 0; x <= Before.size(); ++x) {
            for (size_t y = Reached[x].first; y <= Reached[x].second; ++y) {
                if (!(Mark[Cell(x, y)] & REACHED))
                    continue;
                for (Step step : STEPS) {
                    if (Tight(step, x, y))
                        Reach(NextX(step, x), NextY(step, y));
                }
            }
        }
    }

    // Of the readings of fewest edits, the one whose renamed rows carry their
    // old names most often; the names are compared on those readings only.
    void WeighCarriedNames()
    {
        std::unique_ptr<int32_t[]> notCarried(new int32_t[Cells]); // read only where written
        for (size_t x = Before.size() + 1; x-- > 0;) {
            for (size_t y = Reached[x].second + 1; y-- > Reached[x].first;) {
                const size_t cell = Cell(x, y);
                if (!(Mark[cell] & REACHED))
                    continue;
                int32_t best = x == Before.size() && y == After.size() ? 0 : std::numeric_limits<int32_t>::max();
                for (Step step : STEPS) {
                    if (!Tight(step, x, y))
                        continue;
                    const bool lost = step == Step::Paired && Before[x].name != After[y].name && !Carries(x, y);
                    const int32_t count = (lost ? 1 : 0) + notCarried[Cell(NextX(step, x), NextY(step, y))];
                    if (count < best) {
                        best = count;
                        Mark[cell] = static_cast<uint8_t>(REACHED | static_cast<uint8_t>(step));
                    }
                }
                notCarried[cell] = best;
            }
        }
    }

    Pairs Steps() const
    {
        Pairs pairs;
        for (size_t x = 0, y = 0; x < Before.size() || y < After.size();) {
            const Step step = static_cast<Step>(Mark[Cell(x, y)] & ~REACHED);
            if (step == Step::Paired)
                pairs.emplace_back(x, y);
            x = NextX(step, x);
            y = NextY(step, y);
        }
        return pairs;
    }

    const std::vector<RowKey>& Before;
    const std::vector<RowKey>& After;
    const CarriesName& Carries;
    const size_t Columns;
    const size_t Cells;
    std::unique_ptr<int64_t[]> Cost; // every cell written before it is read
    std::vector<uint8_t> Mark;       // REACHED, and the step a reading of fewest edits takes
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

Pairs AlignRows(const std::vector<RowKey>& before, const std::vector<RowKey>& after, const CarriesName& carries)
{
    if (before.empty() || after.empty())
        return {};
    if (before.size() + 1 > MAX_CELLS / (after.size() + 1))
        return PairedRowByRow(before.size(), after.size());
    return Alignment(before, after, carries).Read();
}
