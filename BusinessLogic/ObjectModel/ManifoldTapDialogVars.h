#pragma once
// The tap-water manifold's dialog block. Choices travel as floats, levels as
// millimetre texts; the lists it receives belong to the user interface.
#include <cstddef>
#include <cstdint>

struct AccItem;
struct CalculationResultItem;
struct ComboListItem;

#pragma pack(push, 1)
struct ManifoldTapDialogVars {
    char PartID[32];
    char ErrorPartID[32]; // out: a copy of PartID when the check finds input errors
    char Reserved1[4]; // not used by the library
    char IName[128];
    ComboListItem* ISystemCombo;
    float ISystem_ID;
    char INote[1024];
    ComboListItem* IManifoldTypeCombo;
    float IManifoldType_ID;
    ComboListItem* ICabinetTypeCombo;
    float ICabinetType_ID;
    ComboListItem* IPipeSeries_Hot_Combo;
    float IPipeSeries_Hot_ID;
    ComboListItem* IPipeOuterDiameter_Hot_Combo;
    float IPipeOuterDiameter_Hot_mm; // 0: no value, the stored one stays
    ComboListItem* INumberOfPipes_Hot_Down_Combo;
    float INumberOfPipes_Hot_Down;
    ComboListItem* INumberOfPipes_Hot_Up_Combo;
    float INumberOfPipes_Hot_Up;
    ComboListItem* IValveType_Hot_Combo;
    float IValveType_Hot_ID;
    ComboListItem* IMainPipePositionCombo_Hot_Combo;
    float IMainPipePosition_Hot_ID;
    ComboListItem* IPipeSeries_Cold_Combo;
    float IPipeSeries_Cold_ID;
    ComboListItem* IPipeOuterDiameter_Cold_Combo;
    float IPipeOuterDiameter_Cold_mm; // 0: no value, the stored one stays
    ComboListItem* INumberOfPipes_Cold_Down_Combo;
    float INumberOfPipes_Cold_Down;
    ComboListItem* INumberOfPipes_Cold_Up_Combo;
    float INumberOfPipes_Cold_Up;
    ComboListItem* IValveType_Cold_Combo;
    float IValveType_Cold_ID;
    ComboListItem* IMainPipePositionCombo_Cold_Combo;
    float IMainPipePosition_Cold_ID;
    char IColdManifoldLevel_mm[8];
    char IHotManifoldLevel_mm[8];
    char ICabinetBottomLevel_mm[8];
    char ICabinetTopLevel_mm[8];
    float IHeighLevel_ID;
    float IHeighLevelChoices[4]; // out: hot, cold, cabinet bottom, cabinet top
    // Control states, out: 1 enabled or the current choice, -1 not the
    // current choice, -2 disabled.
    int32_t InstalledState;
    int32_t AlwaysOnState;
    int32_t HotSideState;
    int32_t ColdSideState;
    int32_t LevelStates[4]; // in the order of IHeighLevelChoices
    int32_t CabinetStates[2];
    CalculationResultItem* Results;
    AccItem* Accessories;
    char Reserved2[8]; // not used by the library
    int32_t IManifoldsInstalled_Flag;
};
#pragma pack(pop)

// The offset a field has in the block's 32-bit layout, moved by the pointers
// that stand before it.
constexpr size_t ManifoldTapDialogOffset(size_t offset32, size_t pointersBefore)
{
    return offset32 + pointersBefore * (sizeof(void*) - 4);
}

static_assert(offsetof(ManifoldTapDialogVars, ErrorPartID) == 32, "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IName) == 68, "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, ISystemCombo) == 196, "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, INote) == ManifoldTapDialogOffset(204, 1),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IPipeSeries_Hot_Combo) == ManifoldTapDialogOffset(1244, 3),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IPipeSeries_Cold_Combo) == ManifoldTapDialogOffset(1292, 9),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IColdManifoldLevel_mm) == ManifoldTapDialogOffset(1340, 15),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IHeighLevel_ID) == ManifoldTapDialogOffset(1372, 15),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, InstalledState) == ManifoldTapDialogOffset(1392, 15),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, CabinetStates) == ManifoldTapDialogOffset(1424, 15),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, Results) == ManifoldTapDialogOffset(1432, 15),
              "ManifoldTapDialogVars layout");
static_assert(offsetof(ManifoldTapDialogVars, IManifoldsInstalled_Flag) == ManifoldTapDialogOffset(1448, 17),
              "ManifoldTapDialogVars layout");
static_assert(sizeof(ManifoldTapDialogVars) == ManifoldTapDialogOffset(1452, 17), "ManifoldTapDialogVars layout");
