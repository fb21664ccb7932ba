#pragma once
// The collection of a result array's rows: while a scope lives, the rows
// appended to the array it was made for are counted as they come and the
// block grows by half its size and more, so that n rows cost time linear
// in n. When the outermost scope for the array ends, the array is sorted,
// if a collection within asked for it, and its block cut to its rows and
// the end row. Scopes for one array nest. Between scopes the array is as
// the result rows always are: the rows, then a row of zero bytes, in a
// block of (rows + 2) rows.
#include "ObjectModel/ErrorListItem.h"

#include <cstddef>

class ResultRowsScope {
public:
    explicit ResultRowsScope(CalculationResultItem** results);
    ~ResultRowsScope();
    ResultRowsScope(const ResultRowsScope&) = delete;
    ResultRowsScope& operator=(const ResultRowsScope&) = delete;

    // The whole array is sorted when the outermost scope for it ends.
    void SortAtEnd();

    // The outermost scope open for the array; NULL when none is, or the
    // array is not the block the scope knows.
    [[nodiscard]] static ResultRowsScope* Collecting(CalculationResultItem** results);
    [[nodiscard]] int Count() const { return count; }
    // The rows the block is known to hold.
    [[nodiscard]] size_t Capacity() const { return capacity; }
    // REQUIRES: *results is now block, of capacity rows.
    void Grown(CalculationResultItem* block, size_t capacity);
    // A row with a text was appended.
    void Appended() { ++count; }

private:
    CalculationResultItem** results;
    ResultRowsScope* outer;     // the scope that was open before this one
    ResultRowsScope* outermost; // the first scope of the array; this one when it is
    CalculationResultItem* block = nullptr;
    int count = 0;
    size_t capacity = 0;
    bool sort = false;
};

// Errors and warnings, not value rows.
[[nodiscard]] inline bool IsMessageRow(const CalculationResultItem& row) { return row.Type <= 3; }
// The rows before the first with an empty text.
[[nodiscard]] int CountResultRows(const CalculationResultItem* rows);
// Sorts the first n rows as Part::CompareCalculationResultItems orders them.
void SortResultRows(CalculationResultItem* rows, int n);
