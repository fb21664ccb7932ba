#pragma once
// The value rows a calculating part adds to a result array.
#include "BusinessLogic2.h"
#include "CLocaleNumber.h"
#include "ObjectModel/Part.h"
#include "TextAPI.h"

#include <initializer_list>
#include <optional>
#include <string>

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

// A value row of a number that may not be known: an unknown one shows
// empty, and a known one shows also where it equals a value that the
// converter takes for "not set" (-1e9, -9999). REQUIRES: a unit that the
// converter does not convert (no flow unit).
inline void AddKnownValueRow(Part& part, CalculationResultItem** results, int textId, std::optional<double> value,
                             int unitId)
{
    C_BLDll2& owner = *part.GetOwner();
    char text[sizeof(CalculationResultItem::Value)] = {};
    if (value) {
        owner.Converter.NumberToText(*value, text, sizeof(text), unitId, -1, 0);
        if (!text[0]) {
            const std::string fixed = FixedText(*value, owner.Converter.GetNumberOfDecimals(unitId));
            const std::string fitting = FitNumberText(fixed.c_str(), *value, sizeof(text) - 1);
            fitting.copy(text, sizeof(text) - 1);
        }
    }
    const int hTextDb = owner.GetTextDbHandle();
    const std::string label = TextAPI_Str(hTextDb, textId);
    const std::string unit = unitId >= 1 ? TextAPI_Str(hTextDb, unitId) : "";
    Part::AddCalculationResultItem(results, label.c_str(), text, unit.c_str(), 5, -1);
}
