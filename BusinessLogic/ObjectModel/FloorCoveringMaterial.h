#pragma once
// A floor covering above the pipes; the circuit calculation takes its
// thermal resistance.
#include "NullValues.h"

#include <cstddef>

struct FloorCoveringMaterial {
    FloorCoveringMaterial();

    // 0, or -1 (logged, nothing changed) for an empty name or a negative
    // number that is not NULLDOUBLE.
    int Set(const char* name, double thickness_mm, double lambda, double rValue, bool active);
    double GetRValue() const;

    char Name[128];
    double Thickness_mm;
    double Lambda;
    double RValue;
    double ComputedRValue;
    bool Active;
};

// The text form of a material exchanged with the dialogs.
#pragma pack(push, 1)
struct FloorCoveringMaterialItem {
    char Name[128];
    char Thickness_mm[8];
    char Lambda[8];
    char ComputedRValue[8];
    char RValue[8];
    char Active;
};
#pragma pack(pop)

static_assert(sizeof(FloorCoveringMaterialItem) == 161, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Thickness_mm) == 128, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Lambda) == 136, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, ComputedRValue) == 144, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, RValue) == 152, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Active) == 160, "FloorCoveringMaterialItem layout");
