#pragma once
// The value rows a calculating part adds to its collection of result rows.
#include "BusinessLogic2.h"
#include "CLocaleNumber.h"
#include "ObjectModel/Part.h"
#include "ResultRows/ResultRowCollection.h"
#include "TextAPI.h"

#include <initializer_list>
#include <optional>
#include <string>

// The decimals of a value row's number: its unit's default.
constexpr int UNIT_DECIMALS = 0;

struct ValueRow {
    int TextId; // the label
    double Value;
    int UnitId; // also the text id of the unit's label
};

// A value row of the value's text, labelled with the texts of the ids.
inline void AddValueRow(C_BLDll2& owner, ResultRowCollection& rows, int textId, const char* value, int unitId)
{
    const int hTextDb = owner.GetTextDbHandle();
    const std::string label = TextAPI_Str(hTextDb, textId);
    const std::string unit = unitId >= 1 ? TextAPI_Str(hTextDb, unitId) : "";
    rows.Add(label.c_str(), value, unit.c_str(), "", VALUE_ROW, DEFAULT_ROW_FLAG);
}

// One row for each, the number converted and printed for its unit.
inline void AddValueRows(Part& part, ResultRowCollection& rows, std::initializer_list<ValueRow> values)
{
    C_BLDll2& owner = *part.GetOwner();
    for (const ValueRow& row : values) {
        char text[sizeof(CalculationResultItem::Value)];
        owner.Converter.NumberToText(row.Value, text, sizeof(text), row.UnitId, -1, UNIT_DECIMALS);
        AddValueRow(owner, rows, row.TextId, text, row.UnitId);
    }
}

// A value row of a number that may not be known: an unknown one shows
// empty, and a known one shows also where it equals a value that the
// converter takes for "not set" (-1e9, -9999). REQUIRES: a unit that the
// converter does not convert (no flow unit).
inline void AddKnownValueRow(Part& part, ResultRowCollection& rows, int textId, std::optional<double> value,
                             int unitId)
{
    C_BLDll2& owner = *part.GetOwner();
    char text[sizeof(CalculationResultItem::Value)] = {};
    if (value) {
        owner.Converter.NumberToText(*value, text, sizeof(text), unitId, -1, UNIT_DECIMALS);
        if (!text[0]) {
            const std::string fixed = FixedText(*value, owner.Converter.GetNumberOfDecimals(unitId));
            const std::string fitting = FitNumberText(fixed.c_str(), *value, sizeof(text) - 1);
            fitting.copy(text, sizeof(text) - 1);
        }
    }
    AddValueRow(owner, rows, textId, text, unitId);
}
