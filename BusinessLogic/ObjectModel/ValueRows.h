#pragma once
// The value rows a calculating part adds to a result array.
#include "ObjectModel/Part.h"

#include <initializer_list>

struct ValueRow {
    int textId; // the label
    double value;
    int unitId; // also the text id of the unit's label
};

// One row of type 5 for each, the number printed with the unit's default
// decimals.
inline void AddValueRows(Part& part, CalculationResultItem** results, std::initializer_list<ValueRow> rows)
{
    for (const ValueRow& row : rows)
        part.AddCalculationResultItem(results, row.textId, row.value, row.unitId, 5, -1, 0);
}
