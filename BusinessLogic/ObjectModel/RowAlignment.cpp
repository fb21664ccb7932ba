#include "ObjectModel/RowAlignment.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
constexpr uint8_t REACHED = 0x80;

// The table of readings: cell (x, y) reads before[x..] as after[y..].
class Alignment {
public:
    Alignment(const std::vector<RowKey>& before, const std::vector<RowKey>& after, const CarriesName& carries)
        : Before(before), After(after), Carries(carries), Columns(after.size() + 1),
          Cells((before.size() + 1) * Columns)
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
            return beforeLeft ? EDITS_TO_LEAVE_OUT * EDIT : NONE;
        case Step::Paired:
            return beforeLeft && afterLeft ? EditsBetween(Before[x], After[y]) * EDIT +
                                                 (Before[x].name != After[y].name ? 1 : 0)
                                           : NONE;
        case Step::Added:
            return afterLeft ? EditsToAdd(After[y]) * EDIT + ADDED : NONE;
        }
        return NONE;
    }
    size_t Next(Step step, size_t x, size_t y) const
    {
        return step == Step::LeftOut ? Cell(x + 1, y) : step == Step::Paired ? Cell(x + 1, y + 1) : Cell(x, y + 1);
    }
    bool Tight(Step step, size_t x, size_t y) const
    {
        const int64_t cost = StepCost(step, x, y);
        return cost != NONE && cost + Cost[Next(step, x, y)] == Cost[Cell(x, y)];
    }

    // Cost[cell]: the fewest edits, then rows added, then renames, from the
    // cell to the end.
    void WeighEdits()
    {
        Cost.assign(Cells, 0);
        for (size_t x = Before.size() + 1; x-- > 0;) {
            for (size_t y = Columns; y-- > 0;) {
                int64_t best = x == Before.size() && y == After.size() ? 0 : NONE;
                for (Step step : STEPS) {
                    const int64_t cost = StepCost(step, x, y);
                    if (cost != NONE)
                        best = std::min(best, cost + Cost[Next(step, x, y)]);
                }
                Cost[Cell(x, y)] = best;
            }
        }
    }

    // The cells that a reading of fewest edits passes through.
    void MarkFewestEditReadings()
    {
        Mark.assign(Cells, 0);
        Mark[0] = REACHED;
        for (size_t x = 0; x <= Before.size(); ++x) {
            for (size_t y = 0; y < Columns; ++y) {
                if (!(Mark[Cell(x, y)] & REACHED))
                    continue;
                for (Step step : STEPS) {
                    if (Tight(step, x, y))
                        Mark[Next(step, x, y)] |= REACHED;
                }
            }
        }
    }

    // Of the readings of fewest edits, the one whose renamed rows carry their
    // old names most often; the name is looked at on those readings only.
    void WeighCarriedNames()
    {
        std::vector<int32_t> notCarried(Cells, 0);
        for (size_t x = Before.size() + 1; x-- > 0;) {
            for (size_t y = Columns; y-- > 0;) {
                const size_t cell = Cell(x, y);
                if (!(Mark[cell] & REACHED) || (x == Before.size() && y == After.size()))
                    continue;
                int32_t best = std::numeric_limits<int32_t>::max();
                for (Step step : STEPS) {
                    if (!Tight(step, x, y))
                        continue;
                    const bool lost = step == Step::Paired && Before[x].name != After[y].name && !Carries(x, y);
                    const int32_t count = (lost ? 1 : 0) + notCarried[Next(step, x, y)];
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
            switch (static_cast<Step>(Mark[Cell(x, y)] & ~REACHED)) {
            case Step::Paired:
                pairs.emplace_back(x++, y++);
                break;
            case Step::LeftOut:
                ++x;
                break;
            case Step::Added:
                ++y;
                break;
            }
        }
        return pairs;
    }

    const std::vector<RowKey>& Before;
    const std::vector<RowKey>& After;
    const CarriesName& Carries;
    const size_t Columns;
    const size_t Cells;
    std::vector<int64_t> Cost;
    std::vector<uint8_t> Mark; // REACHED, and the step a reading of fewest edits takes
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
