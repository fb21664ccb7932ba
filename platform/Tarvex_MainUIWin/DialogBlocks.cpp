#include "DialogBlocks.h"

#include "BusinessLogic.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "PackedPointer.h"

namespace {

// Takes the pointer out of the field, releases it and writes back the NULL.
template <class T>
void Release(void* field, int (C_BLDll::*release)(T**), C_BLDll& engine)
{
    T* pointer = ReadPackedPointer<T>(field);
    (engine.*release)(&pointer);
    WritePackedPointer(field, pointer);
}

template <class Block, size_t N>
void ReleaseListsAndRows(C_BLDll& engine, Block& dlg, void* const (&lists)[N])
{
    for (void* list : lists)
        Release(list, &C_BLDll::FreeComboListData, engine);
    Release(&dlg.Results, &C_BLDll::FreeResults, engine);
}

template <class Block>
void ReleaseEverything(C_BLDll& engine, Block& dlg)
{
    ReleaseListsAndRows(engine, dlg);
    Release(&dlg.TreeItems, &C_BLDll::FreeTreeItems, engine);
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

void ReleaseDialogBlock(C_BLDll& engine, ManifoldFloorDialogVars& dlg) { ReleaseEverything(engine, dlg); }

void ReleaseDialogBlock(C_BLDll& engine, CircuitDialogVars& dlg) { ReleaseEverything(engine, dlg); }
