#include "ResultRows/ResultRowCollection.h"

#include "MemoryTracker.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ResultRowCollection";
constexpr size_t ROW_BYTES = sizeof(CalculationResultItem);
// The fewest rows a collection grows its block by.
constexpr size_t MIN_GROWTH_ROWS = 8;

// Errors and warnings, not value rows.
bool IsMessageRow(const CalculationResultItem& row) { return row.Type <= WARNING; }

bool Before(const CalculationResultItem& a, const CalculationResultItem& b) { return CompareResultRows(a, b) < 0; }

// The rows before the first with an empty text.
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

// The block of the array resized to the rows, or made when there is none;
// NULL when the tracker has no memory for it.
CalculationResultItem* Resized(CalculationResultItem* block, size_t rows)
{
    void* resized = block ? MT_Realloc(block, rows * ROW_BYTES, SOURCE_FILE, __LINE__)
                          : MT_Alloc(rows * ROW_BYTES, SOURCE_FILE, __LINE__);
    return static_cast<CalculationResultItem*>(resized);
}

// Row n of a block of at least n + 2 rows, and the end row after it.
void WriteRow(CalculationResultItem* block, int n, const char* text, const char* value, const char* unit,
              const char* extra, int type, int flag)
{
    CalculationResultItem& row = block[n];
    std::memset(&row, 0, 2 * ROW_BYTES);
    CopyTextField(row.Text, text);
    CopyTextField(row.Value, value);
    CopyTextField(row.Unit, unit);
    CopyTextField(row.Extra, extra);
    row.Type = type;
    row.Sequence = n + 1;
    row.Flag = flag >= 0 ? flag : (type == VALUE_ROW ? VALUE_ROW_FLAG : MESSAGE_ROW_FLAG);
}

} // namespace

int CompareResultRows(const CalculationResultItem& a, const CalculationResultItem& b)
{
    if (IsMessageRow(a) && IsMessageRow(b) && a.Type != b.Type)
        return a.Type > b.Type ? -1 : 1;
    return a.Sequence < b.Sequence ? -1 : (a.Sequence > b.Sequence ? 1 : 0);
}

ResultRowCollection::ResultRowCollection(CalculationResultItem** results) : Results(results) { Recount(); }

ResultRowCollection::~ResultRowCollection()
{
    // An array released and made anew since the last row is left as it is.
    if (*Results != Block || !Block)
        return;
    if (Sort) {
        try {
            SortResultRows(Block, RowCount);
        } catch (...) {
            // Without memory for the sort the rows stay in the order they came.
        }
    }
    const size_t rows = static_cast<size_t>(RowCount) + 2;
    if (Capacity > rows) {
        if (CalculationResultItem* cut = Resized(Block, rows))
            *Results = cut;
    }
}

void ResultRowCollection::Recount()
{
    Block = *Results;
    RowCount = CountResultRows(Block);
    Capacity = Block ? static_cast<size_t>(RowCount) + 1 : 0;
}

int ResultRowCollection::Add(const char* text, const char* value, const char* unit, const char* extra, int type,
                             int flag)
{
    if (*Results != Block)
        Recount();
    const size_t needed = static_cast<size_t>(RowCount) + 2;
    if (needed > Capacity) {
        const size_t rows = std::max(needed, Capacity + Capacity / 2 + MIN_GROWTH_ROWS);
        CalculationResultItem* grown = Resized(Block, rows);
        if (!grown)
            return -1;
        *Results = Block = grown;
        Capacity = rows;
    }
    WriteRow(Block, RowCount, text, value, unit, extra, type, flag);
    if (text[0])
        ++RowCount;
    return 0;
}

int ResultRowCollection::AddAlone(CalculationResultItem** results, const char* text, const char* value,
                                  const char* unit, const char* extra, int type, int flag)
{
    const int n = CountResultRows(*results);
    CalculationResultItem* grown = Resized(*results, static_cast<size_t>(n) + 2);
    if (!grown)
        return -1;
    *results = grown;
    WriteRow(grown, n, text, value, unit, extra, type, flag);
    return 0;
}
