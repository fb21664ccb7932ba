#include "ObjectModel/ResultRowsScope.h"

#include "MemoryTracker.h"
#include "ObjectModel/Part.h"

#include <algorithm>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ResultRowsScope";
constexpr size_t ROW_BYTES = sizeof(CalculationResultItem);

// The scopes open on this thread, the last opened first.
thread_local ResultRowsScope* openScopes = nullptr;

bool Before(const CalculationResultItem& a, const CalculationResultItem& b)
{
    return Part::CompareCalculationResultItems(&a, &b) < 0;
}

} // namespace

int CountResultRows(const CalculationResultItem* rows)
{
    int n = 0;
    while (rows && rows[n].Text[0])
        ++n;
    return n;
}

// The comparison orders the messages among themselves and the value rows
// among themselves; across the two it orders by Sequence, which with messages
// of several levels is no order at all (an error, then a value row, then a
// warning). So each run is sorted alone and the two are merged by Sequence:
// with messages of one level that is the comparison's own order, and rows
// appended part after part stay together. The order depends only on the
// rows' types and sequences, not on the order they stand in, so one sort at
// the end gives what a sort after each part's rows would.
void SortResultRows(CalculationResultItem* rows, int n)
{
    std::vector<CalculationResultItem> messages, values;
    for (int i = 0; i < n; ++i)
        (IsMessageRow(rows[i]) ? messages : values).push_back(rows[i]);
    std::sort(messages.begin(), messages.end(), Before);
    std::sort(values.begin(), values.end(), Before);
    size_t m = 0, v = 0;
    for (int i = 0; i < n; ++i) {
        const bool takeValue = m == messages.size() ||
                               (v < values.size() && values[v].Sequence < messages[m].Sequence);
        rows[i] = takeValue ? values[v++] : messages[m++];
    }
}

ResultRowsScope::ResultRowsScope(CalculationResultItem** results)
    : results(results), outer(openScopes), outermost(this)
{
    ResultRowsScope* open = results ? Collecting(results) : nullptr;
    openScopes = this;
    if (open)
        outermost = open;
    if (open || !results)
        return;
    block = *results;
    count = CountResultRows(block);
    capacity = block ? static_cast<size_t>(count) + 1 : 0; // the rows and the end row
}

ResultRowsScope::~ResultRowsScope()
{
    openScopes = outer;
    // Only the outermost scope of an array whose block is still its own ends
    // the collection; an array changed behind its back is left as it is.
    if (outermost != this || !results || *results != block || !block)
        return;
    if (sort) {
        try {
            SortResultRows(block, count);
        } catch (...) {
            // Without memory for the sort the rows stay in the order they came.
        }
    }
    const size_t rows = static_cast<size_t>(count) + 2;
    if (capacity > rows) {
        if (void* cut = MT_Realloc(block, rows * ROW_BYTES, SOURCE_FILE, __LINE__))
            *results = static_cast<CalculationResultItem*>(cut);
    }
}

void ResultRowsScope::SortAtEnd() { outermost->sort = true; }

ResultRowsScope* ResultRowsScope::Collecting(CalculationResultItem** results)
{
    for (ResultRowsScope* open = openScopes; open; open = open->outer) {
        if (open->outermost->results == results && open->outermost->block == *results)
            return open->outermost;
    }
    return nullptr;
}

void ResultRowsScope::Grown(CalculationResultItem* grown, size_t rows)
{
    block = grown;
    capacity = rows;
}
