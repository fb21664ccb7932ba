#pragma once
// A part's own message (never leaves the library) and one row of the result
// array handed to the user interface.
#include <cstddef>
#include <cstdint>

// The levels of error items, which are also the types of the rows copied
// from them. An input out of range, which keeps the calculation from
// starting.
constexpr int32_t INPUT_ERROR = 1;
// An error that a check or the calculation finds in the design (ERROR
// alone is a macro of the Windows headers).
constexpr int32_t DESIGN_ERROR = 2;
// A warning, which keeps no calculation from running.
constexpr int32_t WARNING = 3;
// The type of a calculation's value row. Asked for as a level, the value
// rows come with the messages of every level.
constexpr int32_t VALUE_ROW = 5;

// The flag of a row: one given as DEFAULT_ROW_FLAG, or any negative one,
// takes VALUE_ROW_FLAG in a value row and MESSAGE_ROW_FLAG in any other.
constexpr int32_t DEFAULT_ROW_FLAG = -1;
constexpr int32_t VALUE_ROW_FLAG = 1;
constexpr int32_t MESSAGE_ROW_FLAG = 0;

// The text id of an input error's "Value missing or out of range".
constexpr int TEXT_OUT_OF_RANGE = 10099;

struct ErrorListItem {
    ErrorListItem(int level, const char* text, const char* value, const char* unit);

    int32_t Level; // INPUT_ERROR, DESIGN_ERROR or WARNING
    char Text[1024];
    char Value[128];
    char Unit[16];
};

#pragma pack(push, 1)
struct CalculationResultItem {
    int32_t Type; // the level of the error item copied, or VALUE_ROW
    char Text[1024]; // empty: end of the array
    char Value[128];
    char Unit[16];
    char Extra[128];
    int32_t Sequence; // 1-based position when added
    int32_t Flag; // as given, or the type's for DEFAULT_ROW_FLAG
};
#pragma pack(pop)

static_assert(sizeof(CalculationResultItem) == 1308, "result row layout");
static_assert(offsetof(CalculationResultItem, Text) == 4, "result row layout");
static_assert(offsetof(CalculationResultItem, Value) == 1028, "result row layout");
static_assert(offsetof(CalculationResultItem, Unit) == 1156, "result row layout");
static_assert(offsetof(CalculationResultItem, Extra) == 1172, "result row layout");
static_assert(offsetof(CalculationResultItem, Sequence) == 1300, "result row layout");
static_assert(offsetof(CalculationResultItem, Flag) == 1304, "result row layout");
