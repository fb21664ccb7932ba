#pragma once
// Printing a result array that the engine handed out.
#include <iosfwd>

struct CalculationResultItem;

// One line per row up to the array's end mark: its kind, text, value and unit
// (and its extra text when there is one); "(none)" for an empty or NULL array.
void PrintResultRows(const CalculationResultItem* rows, std::ostream& out);
