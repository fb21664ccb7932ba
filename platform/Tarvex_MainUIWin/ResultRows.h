#pragma once
// Printing what the engine's steps gave back: result arrays and failures.
#include <iosfwd>

struct CalculationResultItem;

// One line per row up to the array's end mark: its kind, text, value and unit
// (and its extra text when there is one); "(none)" for an empty or NULL array.
void PrintResultRows(const CalculationResultItem* rows, std::ostream& out);

// "<step>: failed (<status>, details in the log)".
void PrintFailure(const char* step, int status, std::ostream& out);
