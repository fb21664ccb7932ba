#pragma once
// The circuit's dialog block, owned by the user interface; its choices,
// numbers, state words and pointers travel as the floor-heating manifold's
// do (ManifoldFloorDialogVars.h).
#include "Support/PackedPointer.h"

#include <cstddef>
#include <cstdint>

struct AccItem;
struct CalculationResultItem;
struct ComboListItem;
struct TreeItem;

#pragma pack(push, 1)
struct CircuitDialogVars {
    char PartID[32];
    char ErrorPartID[32]; // a copy of PartID when the check finds an input error
    TreeItem* TreeItems;  // released and written by the library
    char IName[128];
    char INote[1024];
    char ILength_m[8];
    uint8_t PositionDefined; // 1 when the circuit has a position
    char IArea_m2[8];        // read in tenths, shown in whole square metres
    char IDistanceFromWall_mm[8];
    char IRoomTemperature_C[8];
    char IHeatingDemandPerArea_W_m2[8]; // read with method 1
    char IHeatingDemand_W[8];           // read with method 2
    float ICalcMethodHeating_ID;        // 1 per area, 2 in total
    float CalcMethodChoices[2];
    // The lists are written without releasing what the fields held: the
    // user interface releases every list it gets.
    ComboListItem* IPipeSeriesCombo;
    float IPipeSeries_ID;
    ComboListItem* IPipeOuterDimensionCombo;
    float IPipeOuterDiameter_mm; // 0 leaves the circuit's diameter
    ComboListItem* IPipeSpacingCombo;
    char IPipeSpacing_mm[8];
    ComboListItem* IInstallationCombo;
    float IInstallation_ID;
    ComboListItem* IFloorMaterialCombo; // the project's active floor coverings
    float IFloorMaterial_ID;
    ComboListItem* IControlEquipmentCombo;
    float IControlEquipment_ID;
    char IPipesHeightLevel_mm[8];
    int32_t AlwaysOffStates[2];
    int32_t DrawnPipesStates[4]; // -2 when the pipes are drawn
    int32_t CalcMethodStates[2]; // of the demand per area and in total
    int32_t DrawnPipesExtraState;
    CalculationResultItem* Results; // appended to; released by the user interface
    AccItem* AccItems;              // rebuilt by the library; released through FreeArray
};
#pragma pack(pop)

// The offsets of the layout with 4-byte pointers, each moved by the pointers before it.
static_assert(offsetof(CircuitDialogVars, IName) == 68 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, ILength_m) == 1220 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, PositionDefined) == 1228 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IArea_m2) == 1229 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IHeatingDemand_W) == 1261 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, CalcMethodChoices) == 1273 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IPipeSeriesCombo) == 1281 + POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IPipeOuterDiameter_mm) == 1293 + 3 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IPipeSpacing_mm) == 1301 + 4 * POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IInstallation_ID) == 1313 + 5 * POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IFloorMaterial_ID) == 1321 + 6 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, IPipesHeightLevel_mm) == 1333 + 7 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, AlwaysOffStates) == 1341 + 7 * POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, DrawnPipesStates) == 1349 + 7 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, CalcMethodStates) == 1365 + 7 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, DrawnPipesExtraState) == 1373 + 7 * POINTER_GROWTH,
              "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, Results) == 1377 + 7 * POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(offsetof(CircuitDialogVars, AccItems) == 1381 + 8 * POINTER_GROWTH, "CircuitDialogVars layout");
static_assert(sizeof(CircuitDialogVars) == 1385 + 9 * POINTER_GROWTH, "CircuitDialogVars layout");
