#pragma once
// The limits of one edit field in the technical database (class "clB",
// attribute 1603, one record per field key).
#include "Bl/TechAttribute.h"

#include <cstddef>
#include <optional>

#pragma pack(push, 1)
struct TEDITFIELD {
    double Min;
    double Max;
    double Default; // -9999: no default
};
#pragma pack(pop)

static_assert(sizeof(TEDITFIELD) == 24, "TEDITFIELD layout");
static_assert(offsetof(TEDITFIELD, Max) == 8, "TEDITFIELD layout");
static_assert(offsetof(TEDITFIELD, Default) == 16, "TEDITFIELD layout");

// The text id of what an edit field's rows call an empty value.
constexpr int TEXT_EMPTY_VALUE = 10100;

// The record of the field key; nullopt when the database has none (or one
// of another size, which is logged).
inline std::optional<TEDITFIELD> ReadEditField(int hTechDb, const char* TechEditFieldID)
{
    constexpr int ATT_EDIT_FIELD = 1603;
    TEDITFIELD field{};
    if (!TechAttribute<TEDITFIELD>::ReadFirst(hTechDb, "clB", TechEditFieldID, ATT_EDIT_FIELD, &field))
        return std::nullopt;
    return field;
}
