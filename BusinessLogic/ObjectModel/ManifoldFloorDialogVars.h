#pragma once
// The floor-heating manifold's dialog block, owned by the user interface.
// Choices travel as the floats of their list items, numbers with units as
// texts; the state words are 1 (enabled or the current choice), -1 (not the
// current choice) and -2 (disabled). Its pointers are native and lie
// unaligned (PackedPointer.h).
#include "Support/PackedPointer.h"

#include <cstddef>
#include <cstdint>

struct AccItem;
struct CalculationResultItem;
struct ComboListItem;
struct TreeItem;

#pragma pack(push, 1)
struct ManifoldFloorDialogVars {
    char PartID[32];
    char ErrorPartID[32]; // a copy of PartID when the check finds an input error
    TreeItem* TreeItems;  // released and written by the library
    char IName[128];
    char INote[1024];
    // The lists are written without releasing what the fields held: the
    // user interface releases every list it gets.
    ComboListItem* IManifoldTypeCombo;
    float IManifoldType_ID;
    ComboListItem* ICabinetTypeCombo;
    float ICabinetType_ID;
    ComboListItem* IValveTypeCombo;
    float IValveType_ID;
    ComboListItem* IPipePositionCombo;
    float ISupplyAndReturnPipePosition_ID;
    uint8_t Reserved[16];
    ComboListItem* IControlEquipmentCombo;
    float IControlEquipment_ID;
    ComboListItem* ISystemCombo;
    float ISystem_ID;
    char ISupplyManifoldLevel_mm[8];
    char IReturnManifoldLevel_mm[8];
    char ICabinetBottomLevel_mm[8];
    char ICabinetTopLevel_mm[8];
    float IHeighLevel_ID; // 1 supply, 2 return, 3 cabinet bottom, 4 cabinet top level given
    float IHeighLevelChoices[4];
    int32_t DrawnCircuitStates[4]; // -2 when locked or a circuit's pipes are drawn
    int32_t LevelStates[4];        // of the level choices 1 to 4
    int32_t CabinetStates[2];      // -2 without a cabinet
    char IWaterTemperatureDifference_C[8];
    CalculationResultItem* Results; // appended to; released by the user interface
    AccItem* AccItems;              // rebuilt by the library; released through FreeArray
};
#pragma pack(pop)

// The offsets of the layout with 4-byte pointers, each moved by the pointers before it.
static_assert(offsetof(ManifoldFloorDialogVars, ErrorPartID) == 32, "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IName) == 68 + POINTER_GROWTH, "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IManifoldTypeCombo) == 1220 + POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IManifoldType_ID) == 1224 + 2 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, ISupplyAndReturnPipePosition_ID) == 1248 + 5 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IControlEquipmentCombo) == 1268 + 5 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, ISystem_ID) == 1280 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, ISupplyManifoldLevel_mm) == 1284 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IHeighLevel_ID) == 1316 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, DrawnCircuitStates) == 1336 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, LevelStates) == 1352 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, CabinetStates) == 1368 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, IWaterTemperatureDifference_C) == 1376 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, Results) == 1384 + 7 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(offsetof(ManifoldFloorDialogVars, AccItems) == 1388 + 8 * POINTER_GROWTH,
              "ManifoldFloorDialogVars layout");
static_assert(sizeof(ManifoldFloorDialogVars) == 1392 + 9 * POINTER_GROWTH, "ManifoldFloorDialogVars layout");
