#pragma once
// The rows that parts give into one result array, collected by one object
// that is handed from part to part: it counts the rows as they come, grows
// the block by half its size and more, so that n rows cost time linear in
// n, and knows whose host records a part above has named. When it ends,
// the array is sorted, if a part's collection asked for it, and its block
// cut to (rows + 2) rows. Outside a collection the array is as the result
// rows always are: the rows, then a row of zero bytes, in a block of at
// least (rows + 1) rows.
#include "ObjectModel/CheckFlags.h"
#include "ResultRows/ErrorListItem.h"

#include <cstddef>

// The flags of a part's result rows, the bits of the check's flags: the
// part's own rows, and those of every part below it. The options are the
// check's, passed on and read by no class (CHECK_OPTIONS).
constexpr int ROWS_OF_PART = CHECK_SELF;
constexpr int ROWS_OF_CHILDREN = CHECK_ACCESSORIES_AND_CHILDREN;
constexpr int ROWS_OF_ALL = ROWS_OF_PART | ROWS_OF_CHILDREN;

class ResultRowCollection {
public:
    // REQUIRES: results is not NULL; while the collection lives, rows reach
    // the array through it alone (an array released and made anew meanwhile
    // is counted again).
    explicit ResultRowCollection(CalculationResultItem** results);
    ~ResultRowCollection();
    ResultRowCollection(const ResultRowCollection&) = delete;
    ResultRowCollection& operator=(const ResultRowCollection&) = delete;

    // Appends a row (type a level or VALUE_ROW), or with an empty text ends
    // the array at the row the next takes. -1 when the block cannot grow:
    // the caller's array is still the old, intact block. REQUIRES: text is
    // not NULL.
    int Add(const char* text, const char* value, const char* unit, const char* extra, int type, int flag);
    // The whole array is sorted when the collection ends.
    void SortAtEnd() { Sort = true; }

    // Whether the host records that the parts now collected use are named
    // by a part above them, in its own rows.
    [[nodiscard]] bool HostRecordsNamedAbove() const { return NamedAbove; }
    // The children of a part collected by collect(); namesHostRecords: the
    // part's rows name the host records its children use, and so those
    // below it.
    template <class Collect>
    void CollectChildren(bool namesHostRecords, Collect collect)
    {
        const NamedAboveScope scope(NamedAbove, NamedAbove || namesHostRecords);
        collect();
    }

    // Appends a row to an array that no collection holds: the block grows
    // to the rows it had, the row and the end row. -1 as Add.
    static int AddAlone(CalculationResultItem** results, const char* text, const char* value, const char* unit,
                        const char* extra, int type, int flag);

private:
    // NamedAbove set for as long as the children of one part are collected.
    class NamedAboveScope {
    public:
        NamedAboveScope(bool& flag, bool value) : Flag(flag), Before(flag) { flag = value; }
        ~NamedAboveScope() { Flag = Before; }
        NamedAboveScope(const NamedAboveScope&) = delete;
        NamedAboveScope& operator=(const NamedAboveScope&) = delete;

    private:
        bool& Flag;
        bool Before;
    };

    // Takes the array as it stands: its rows, and a block known to hold them
    // and the end row.
    void Recount();

    CalculationResultItem** Results;
    CalculationResultItem* Block = nullptr; // the block the counts are of
    int RowCount = 0;
    size_t Capacity = 0; // the rows the block is known to hold
    bool Sort = false;
    bool NamedAbove = false;
};

// The order of the rows: messages by level, warnings before errors before
// input errors; rows of one level, and any pair with a value row, in the
// order they were added. Negative when a comes first, positive when b does.
[[nodiscard]] int CompareResultRows(const CalculationResultItem& a, const CalculationResultItem& b);
