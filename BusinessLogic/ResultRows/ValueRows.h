#pragma once
// The value rows a calculating part adds to its collection of result rows:
// labels and units from the text database, numbers printed by the converter.
#include "Bl/Converter.h"
#include "ResultRows/ResultRowCollection.h"
#include "Support/CLocaleNumber.h"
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

class ValueRows {
public:
    ValueRows(ResultRowCollection& rows, int hTextDb, const BL_Converter& converter)
        : Rows(rows), TextDb(hTextDb), Converter(converter)
    {
    }

    // One row for each, the number converted and printed for its unit.
    void Add(std::initializer_list<ValueRow> values)
    {
        for (const ValueRow& row : values) {
            char text[sizeof(CalculationResultItem::Value)];
            Converter.NumberToText(row.Value, text, sizeof(text), row.UnitId, -1, UNIT_DECIMALS);
            AddText(row.TextId, text, row.UnitId);
        }
    }

    // A row of a number that may not be known: an unknown one shows empty,
    // and a known one shows also where it equals a value that the converter
    // takes for "not set" (-1e9, -9999). REQUIRES: a unit that the converter
    // does not convert (no flow unit).
    void AddKnown(int textId, std::optional<double> value, int unitId)
    {
        char text[sizeof(CalculationResultItem::Value)] = {};
        if (value) {
            Converter.NumberToText(*value, text, sizeof(text), unitId, -1, UNIT_DECIMALS);
            if (!text[0]) {
                const std::string fixed = FixedText(*value, Converter.GetNumberOfDecimals(unitId));
                const std::string fitting = FitNumberText(fixed.c_str(), *value, sizeof(text) - 1);
                fitting.copy(text, sizeof(text) - 1);
            }
        }
        AddText(textId, text, unitId);
    }

private:
    // A row of the value's text, labelled with the texts of the ids.
    void AddText(int textId, const char* value, int unitId)
    {
        const std::string label = TextAPI_Str(TextDb, textId);
        const std::string unit = unitId >= 1 ? TextAPI_Str(TextDb, unitId) : "";
        Rows.Add(label.c_str(), value, unit.c_str(), "", VALUE_ROW, DEFAULT_ROW_FLAG);
    }

    ResultRowCollection& Rows;
    int TextDb;
    const BL_Converter& Converter;
};
