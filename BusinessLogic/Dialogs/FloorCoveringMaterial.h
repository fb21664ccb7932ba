#pragma once
// The blocks of the floor-covering dialogs: the material list with three
// display settings, and the editing or adding of one material. Their
// pointers are native and lie unaligned (PackedPointer.h).
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/FloorCoveringMaterial.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The library uses its first 7 bytes and the pointer.
struct FloorCoveringMaterialDialogVars {
    uint8_t NotUsed[4];
    uint8_t DataCircle_ManifoldAndCircuitNumber;
    uint8_t DataCircle_CircuitLength;
    uint8_t DataCircle_HeatingEffect;
    // Ended by an item with an empty name; the library replaces the array
    // and the user interface releases the last through FreeArray. An item
    // whose numbers no material takes fails the exchange (-1) and stands as
    // an input error in the project's list; its material stays as it was.
    FloorCoveringMaterialItem* Materials;
};

// The library uses its first 167 bytes and the pointer.
struct EditFloorCoveringMaterialDialogVars {
    uint8_t EditExisting; // nonzero: edits the project's material at Index
    uint8_t AddNew;       // nonzero: adds a new material
    int32_t Index;
    FloorCoveringMaterialItem Material;
    // The rows of a failed check, appended; released through FreeResults.
    CalculationResultItem* Errors;
};
#pragma pack(pop)

static_assert(offsetof(FloorCoveringMaterialDialogVars, DataCircle_ManifoldAndCircuitNumber) == 4,
              "FloorCoveringMaterialDialogVars layout");
static_assert(offsetof(FloorCoveringMaterialDialogVars, DataCircle_HeatingEffect) == 6,
              "FloorCoveringMaterialDialogVars layout");
static_assert(offsetof(FloorCoveringMaterialDialogVars, Materials) == 7, "FloorCoveringMaterialDialogVars layout");
static_assert(sizeof(FloorCoveringMaterialDialogVars) == 7 + sizeof(void*), "FloorCoveringMaterialDialogVars layout");

static_assert(offsetof(EditFloorCoveringMaterialDialogVars, Index) == 2, "EditFloorCoveringMaterialDialogVars layout");
static_assert(offsetof(EditFloorCoveringMaterialDialogVars, Material) == 6,
              "EditFloorCoveringMaterialDialogVars layout");
static_assert(offsetof(EditFloorCoveringMaterialDialogVars, Material) + offsetof(FloorCoveringMaterialItem, RValue) ==
                  158,
              "EditFloorCoveringMaterialDialogVars layout");
static_assert(offsetof(EditFloorCoveringMaterialDialogVars, Errors) == 167,
              "EditFloorCoveringMaterialDialogVars layout");
static_assert(sizeof(EditFloorCoveringMaterialDialogVars) == 167 + sizeof(void*),
              "EditFloorCoveringMaterialDialogVars layout");
