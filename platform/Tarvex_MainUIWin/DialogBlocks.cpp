/*
 * Hands each pointer the engine left in a dialog block back to the matching C_BLDll release
 * operation. Every field goes through Release, which moves the packed pointer into a typed local,
 * lets the engine release it and writes the local back. For each block type, ReleaseListsAndRows
 * gathers the addresses of its choice-list fields into an array for a shared template, which then
 * adds the result rows. ReleaseDialogBlock calls that first and then releases the tree and
 * accessory fields the block has.
 */
#include "DialogBlocks.h"

#include "BusinessLogic.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Thermostat.h"
#include "Support/PackedPointer.h"

namespace {

// Takes the pointer out of the field, releases it and writes back the NULL.
template <class T>
void Release(void* field, int (C_BLDll::*release)(T**), C_BLDll& engine)
{
    // The field holds the pointer packed, so it is unpacked into a typed local whose address the
    // release operation can take. Without the write-back the field would keep the old address.
    T* pointer = ReadPackedPointer<T>(field);
    (engine.*release)(&pointer);
    WritePackedPointer(field, pointer);
}

// N comes from the caller's array, so each block lists its own number of choice-list fields: six
// for the floor manifold and the circuit, fifteen for the tap-water manifold.
template <class Block, size_t N>
void ReleaseListsAndRows(C_BLDll& engine, Block& dlg, void* const (&lists)[N])
{
    for (void* list : lists)
        Release(list, &C_BLDll::FreeComboListData, engine);
    // Each block passed to this template has a Results field. The thermostat's block does not use
    // the template.
    Release(&dlg.Results, &C_BLDll::FreeResults, engine);
}

template <class Block>
void ReleaseEverything(C_BLDll& engine, Block& dlg)
{
    // Calls the non-template overload for the block's type, which names that block's list fields;
    // the tree and accessory lines follow it.
    ReleaseListsAndRows(engine, dlg);
    Release(&dlg.TreeItems, &C_BLDll::FreeTreeItems, engine);
    // The accessory lines are released as an untyped array through FreeArray, so T is void here.
    Release<void>(&dlg.AccItems, &C_BLDll::FreeArray, engine);
}

} // namespace

void ReleaseListsAndRows(C_BLDll& engine, ManifoldFloorDialogVars& dlg)
{
    void* const lists[] = {&dlg.IManifoldTypeCombo, &dlg.ICabinetTypeCombo,      &dlg.IValveTypeCombo,
                           &dlg.IPipePositionCombo, &dlg.IControlEquipmentCombo, &dlg.ISystemCombo};
    ReleaseListsAndRows(engine, dlg, lists);
}

void ReleaseListsAndRows(C_BLDll& engine, CircuitDialogVars& dlg)
{
    void* const lists[] = {&dlg.IPipeSeriesCombo,    &dlg.IPipeOuterDimensionCombo, &dlg.IPipeSpacingCombo,
                           &dlg.IInstallationCombo, &dlg.IFloorMaterialCombo,      &dlg.IControlEquipmentCombo};
    ReleaseListsAndRows(engine, dlg, lists);
}

void ReleaseListsAndRows(C_BLDll& engine, ManifoldTapDialogVars& dlg)
{
    void* const lists[] = {&dlg.ISystemCombo,
                           &dlg.IManifoldTypeCombo,
                           &dlg.ICabinetTypeCombo,
                           &dlg.IPipeSeries_Hot_Combo,
                           &dlg.IPipeOuterDiameter_Hot_Combo,
                           &dlg.INumberOfPipes_Hot_Down_Combo,
                           &dlg.INumberOfPipes_Hot_Up_Combo,
                           &dlg.IValveType_Hot_Combo,
                           &dlg.IMainPipePositionCombo_Hot_Combo,
                           &dlg.IPipeSeries_Cold_Combo,
                           &dlg.IPipeOuterDiameter_Cold_Combo,
                           &dlg.INumberOfPipes_Cold_Down_Combo,
                           &dlg.INumberOfPipes_Cold_Up_Combo,
                           &dlg.IValveType_Cold_Combo,
                           &dlg.IMainPipePositionCombo_Cold_Combo};
    ReleaseListsAndRows(engine, dlg, lists);
}

void ReleaseListsAndRows(C_BLDll& engine, ThermostatDialogVars& dlg)
{
    // Released directly rather than through the shared template, which would also release a
    // Results field.
    Release(&dlg.IThermostatTypeCombo, &C_BLDll::FreeComboListData, engine);
}

void ReleaseDialogBlock(C_BLDll& engine, ManifoldFloorDialogVars& dlg) { ReleaseEverything(engine, dlg); }

void ReleaseDialogBlock(C_BLDll& engine, CircuitDialogVars& dlg) { ReleaseEverything(engine, dlg); }

// The tap-water manifold's block shows no tree.
void ReleaseDialogBlock(C_BLDll& engine, ManifoldTapDialogVars& dlg)
{
    ReleaseListsAndRows(engine, dlg);
    // In this block the accessory lines sit in Accessories, released as an untyped array like
    // AccItems elsewhere.
    Release<void>(&dlg.Accessories, &C_BLDll::FreeArray, engine);
}

// The thermostat's block holds nothing beyond its list of types, so closing releases the same
// field as between exchanges.
void ReleaseDialogBlock(C_BLDll& engine, ThermostatDialogVars& dlg) { ReleaseListsAndRows(engine, dlg); }
