#pragma once
// The limits of one edit field in the technical database (class "clB",
// attribute 1603, one record per field key).
#include <cstddef>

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
