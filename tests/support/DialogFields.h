#pragma once
// What a dialog block's pointer fields hold, copied out for a test to compare.
#include "Bl/ComboListData.h"
#include "NullValues.h"
#include "ObjectModel/AccItem.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/TreeItem.h"
#include "Support/PackedPointer.h"
#include "Support/TextField.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The values of the choice list in the field.
inline std::vector<float> ListValues(const void* field)
{
    std::vector<float> values;
    for (const ComboListItem* item = ReadPackedPointer<ComboListItem>(field); item && item->Value != NULLFLOAT;
         ++item) {
        const float value = item->Value; // a packed field: copied, never referred to
        values.push_back(value);
    }
    return values;
}

// The ids of the tree in the field.
inline std::vector<std::string> TreeIds(const void* field)
{
    std::vector<std::string> ids;
    for (const TreeItem* item = ReadPackedPointer<TreeItem>(field); item && item->id[0]; ++item)
        ids.push_back(ReadTextField(item->id));
    return ids;
}

// The accessory lines in the field up to the end line.
inline std::vector<AccItem> Lines(const void* field)
{
    std::vector<AccItem> lines;
    for (const AccItem* line = ReadPackedPointer<AccItem>(field); line && line->PartID[0]; ++line)
        lines.push_back(*line);
    return lines;
}

// The count state words of the field, copied out (they lie unaligned).
inline std::vector<int> States(const void* field, size_t count)
{
    std::vector<int32_t> states(count);
    std::memcpy(states.data(), field, count * sizeof(int32_t));
    return std::vector<int>(states.begin(), states.end());
}

// The result rows in the field as "type:text".
inline std::vector<std::string> Rows(const void* field)
{
    std::vector<std::string> rows;
    for (const CalculationResultItem* row = ReadPackedPointer<CalculationResultItem>(field); row && row->Text[0];
         ++row)
        rows.push_back(std::to_string(row->Type) + ":" + ReadTextField(row->Text));
    return rows;
}
