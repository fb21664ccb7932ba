#pragma once
// A part's own message (never leaves the library) and one row of the result
// array handed to the user interface.
#include <cstddef>
#include <cstdint>

// The level of an error item for an input out of range.
constexpr int32_t INPUT_ERROR = 1;
// The level of a warning, which keeps no calculation from running.
constexpr int32_t WARNING = 3;
// The text id of an input error's "Value missing or out of range".
constexpr int TEXT_OUT_OF_RANGE = 10099;

struct ErrorListItem {
    ErrorListItem(int level, const char* text, const char* value, const char* unit);

    int32_t Level; // 1 input out of range, 2 error, 3 warning
    char Text[1024];
    char Value[128];
    char Unit[16];
};

#pragma pack(push, 1)
struct CalculationResultItem {
    int32_t Type; // error level 1..3, or 5 for a value row
    char Text[1024]; // empty: end of the array
    char Value[128];
    char Unit[16];
    char Extra[128];
    int32_t Sequence; // 1-based position when added
    int32_t Flag;
};
#pragma pack(pop)

static_assert(sizeof(CalculationResultItem) == 1308, "result row layout");
static_assert(offsetof(CalculationResultItem, Text) == 4, "result row layout");
static_assert(offsetof(CalculationResultItem, Value) == 1028, "result row layout");
static_assert(offsetof(CalculationResultItem, Unit) == 1156, "result row layout");
static_assert(offsetof(CalculationResultItem, Extra) == 1172, "result row layout");
static_assert(offsetof(CalculationResultItem, Sequence) == 1300, "result row layout");
static_assert(offsetof(CalculationResultItem, Flag) == 1304, "result row layout");
