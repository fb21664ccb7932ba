#pragma once
// The limits of one edit field in the technical database (class "clB",
// attribute 1603, one record per field key).
#include "TechAPI.h"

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

// The record of the field key; nullopt when the database has none.
inline std::optional<TEDITFIELD> ReadEditField(int hTechDb, const char* TechEditFieldID)
{
    constexpr int attEditField = 1603;
    TEDITFIELD field{};
    int count = 0;
    Tech_GetAtt(hTechDb, "clB", TechEditFieldID, attEditField, &count, &field, sizeof(field));
    if (count < 1)
        return std::nullopt;
    return field;
}
