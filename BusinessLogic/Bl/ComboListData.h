#pragma once
// Choice lists handed to the dialogs, and the technical-database records
// they are built from.
#include <cstddef>
#include <cstdint>

// A value is the choice of an item (a float) within this, and a field holds
// a choice or number as long as it stays within this of it.
constexpr double CHOICE_TOLERANCE = 0.0001;

#pragma pack(push, 1)
// One choice; a list ends with an item whose Value is NULLFLOAT.
struct ComboListItem {
    float Value;
    char Text[99];
};

// One item of a choice attribute.
struct CLCOMBO {
    float Value;
    int32_t TextID; // 0: use Text
    char Text[32];  // blank-padded
};

// One pipe series of attribute 1616.
struct TPIPESERIES {
    static constexpr int ATTRIBUTE = 1616;
    int32_t ID;
    char Name[99]; // blank-padded
};

// One pipe size of attribute 1610.
struct TPIPEDIM {
    static constexpr int ATTRIBUTE = 1610;
    int32_t SerieID;
    double Outer; // mm
    double Inner; // mm
};
#pragma pack(pop)

static_assert(sizeof(ComboListItem) == 103, "ComboListItem layout");
static_assert(offsetof(ComboListItem, Text) == 4, "ComboListItem layout");
static_assert(sizeof(CLCOMBO) == 40, "CLCOMBO layout");
static_assert(offsetof(CLCOMBO, TextID) == 4, "CLCOMBO layout");
static_assert(offsetof(CLCOMBO, Text) == 8, "CLCOMBO layout");
static_assert(sizeof(TPIPESERIES) == 103, "TPIPESERIES layout");
static_assert(sizeof(TPIPEDIM) == 20, "TPIPEDIM layout");
static_assert(offsetof(TPIPEDIM, Outer) == 4, "TPIPEDIM layout");
static_assert(offsetof(TPIPEDIM, Inner) == 12, "TPIPEDIM layout");

// Releases a list and sets the pointer to NULL; always 0.
int FreeComboListDataArray(ComboListItem** list);
