#include "ObjectModel/RowAlignment.h"

#include <algorithm>
#include <cstdint>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

enum class Step : uint8_t { Paired, LeftOut, Added };

// The rows paired one by one from the top, as far as each pair can be read.
Pairs PairedInOrder(const std::vector<size_t>& before, const std::vector<size_t>& after, const RowEditCosts& costs)
{
    Pairs pairs;
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (costs.pair(before[i], after[i]) >= 0)
            pairs.emplace_back(before[i], after[i]);
    }
    return pairs;
}

constexpr size_t MAX_CELLS = size_t(1) << 20;

} // namespace

Pairs AlignRows(const std::vector<size_t>& before, const std::vector<size_t>& after, const RowEditCosts& costs)
{
    const size_t rows = before.size() + 1;
    const size_t columns = after.size() + 1;
    if (rows > MAX_CELLS / columns)
        return PairedInOrder(before, after, costs);
    // cost[x][y]: the fewest edits that read before[x..] as after[y..].
    std::vector<int64_t> cost(rows * columns, 0);
    std::vector<Step> step(rows * columns, Step::Paired);
    const auto cell = [columns](size_t x, size_t y) { return x * columns + y; };
    for (size_t x = rows; x-- > 0;) {
        for (size_t y = columns; y-- > 0;) {
            int64_t best = INT64_MAX;
            const auto consider = [&](Step taken, int64_t edits) {
                if (edits < best) {
                    best = edits;
                    step[cell(x, y)] = taken;
                }
            };
            const bool beforeLeft = x + 1 < rows;
            const bool afterLeft = y + 1 < columns;
            if (!beforeLeft && !afterLeft)
                continue;
            // A row left out shifts the rows after it up: of equal readings,
            // the one that renames none of them.
            if (beforeLeft)
                consider(Step::LeftOut, costs.leftOut(before[x]) + cost[cell(x + 1, y)]);
            const int64_t paired = beforeLeft && afterLeft ? costs.pair(before[x], after[y]) : -1;
            if (paired >= 0)
                consider(Step::Paired, paired + cost[cell(x + 1, y + 1)]);
            if (afterLeft)
                consider(Step::Added, costs.added(after[y]) + cost[cell(x, y + 1)]);
            cost[cell(x, y)] = best;
        }
    }
    Pairs pairs;
    for (size_t x = 0, y = 0; x + 1 < rows || y + 1 < columns;) {
        switch (step[cell(x, y)]) {
        case Step::Paired:
            pairs.emplace_back(before[x++], after[y++]);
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
