/*
 * Finds a longest strictly rising subsequence with one binary search per value: ends keeps, for
 * each run length, the position with the least last value, and previous links each position to the
 * one before it in its run, so the run is rebuilt backwards.
 */
#include "ObjectModel/LongestRisingRun.h"

#include <algorithm>

std::vector<size_t> LongestRisingRun(const std::vector<size_t>& values)
{
    constexpr size_t NONE = static_cast<size_t>(-1);
    // ends[n]: the position that ends the run of n + 1 values with the least last value.
    std::vector<size_t> ends, previous(values.size(), NONE);
    for (size_t position = 0; position < values.size(); ++position) {
        // lower_bound finds the first tail not below the value, so an equal value replaces a tail
        // instead of lengthening a run; values 2, 2 give a run of one.
        const auto longer = std::lower_bound(ends.begin(), ends.end(), values[position],
                                             [&](size_t end, size_t value) { return values[end] < value; });
        if (longer != ends.begin())
            previous[position] = *(longer - 1);
        if (longer == ends.end())
            ends.push_back(position);
        else
            *longer = position;
    }
    std::vector<size_t> run;
    // Values 3, 1, 2 make ends [0], then [1], then [1, 2]; walking back from position 2 gives 2,
    // 1, reversed to 1, 2.
    for (size_t position = ends.empty() ? NONE : ends.back(); position != NONE; position = previous[position])
        run.push_back(position);
    std::reverse(run.begin(), run.end());
    return run;
}
