// The floor-covering dialogs of the open project: the material list with the
// display settings, editing or adding one material, deleting one.
#include "Dialogs/FloorCoveringMaterial.h"

#include "BusinessLogic2.h"
#include "Bl/OperationGuard.h"
#include "Support/PackedPointer.h"
#include "PDebug.h"
#include "ObjectModel/Project.h"
#include "TextAPI.h"
#include "Support/TextField.h"

namespace {

// The file name given to the guard and the log.
const char* const SOURCE_FILE = ".\\Dialogs\\FloorCoveringMaterial";

// An unset number counts as not given, as 0 does.
bool IsGiven(double value) { return value > 0; }

bool HasActiveMaterial(const FloorCoveringMaterialItem* items)
{
    // Stops at a null list or at the item with an empty name. A null or empty list therefore has
    // no active material.
    for (const FloorCoveringMaterialItem* item = items; item && item->Name[0]; ++item) {
        if (item->Active)
            return true;
    }
    return false;
}

// The edit dialog's checks, into the project's error list: whether they found
// input errors. The range checks leave the numbers as they are.
bool FindMaterialInputErrors(Project& project, const FloorCoveringMaterialItem& item,
                             FloorCoveringMaterialNumbers& typed)
{
    // Clearing first means only this check's findings are counted.
    project.ClearErrorList(true);
    if (IsUnnamed(item))
        project.AddErrorListItem(INPUT_ERROR, UnnamedMaterialError(project.GetOwner()->GetTextDbHandle()).c_str(), "",
                                 "");
    // A material is given either by its R-value or by thickness and conductivity.
    if (!IsGiven(typed.RValue)) {
        // With no R-value given, thickness and conductivity are checked as required fields.
        project.CheckInputField(&typed.Thickness_mm, "FloorCoveringMaterial_EditThickness_mm", true,
                                FLOOR_COVERING_THICKNESS_TEXT, FLOOR_COVERING_THICKNESS_UNIT, false);
        project.CheckInputField(&typed.Lambda, "FloorCoveringMaterial_EditLambda", true, FLOOR_COVERING_LAMBDA_TEXT,
                                FLOOR_COVERING_LAMBDA_UNIT, false);
    }
    // If all three numbers are unset, all three are checked, because the R-value check runs too.
    if (!IsGiven(typed.Thickness_mm) && !IsGiven(typed.Lambda))
        project.CheckInputField(&typed.RValue, "FloorCoveringMaterial_EditRValue", true, FLOOR_COVERING_R_VALUE_TEXT,
                                FLOOR_COVERING_R_VALUE_UNIT, false);
    // Only input errors fail the check. Anything else the checks added is cleared before returning
    // false.
    if (project.HasErrors(INPUT_ERROR, false))
        return true;
    project.ClearErrorList(true);
    return false;
}

void StoreEditedMaterial(Project& project, const EditFloorCoveringMaterialDialogVars& dlg,
                         const FloorCoveringMaterialNumbers& typed, FloorCoveringMaterial& material)
{
    const std::string name = ReadTextField(dlg.Material.Name);
    bool changed = false;
    // An edit is applied only when Set accepts the numbers (returns 0). It counts as a change only
    // when the project reports the stored material as different (returns 1).
    if (dlg.EditExisting &&
        material.Set(name.c_str(), typed.Thickness_mm, typed.Lambda, typed.RValue, dlg.Material.Active != 0) == 0)
        changed = project.SetFloorCoveringMaterial(dlg.Index, material) == 1;
    // A new material is always active.
    if (dlg.AddNew && material.Set(name.c_str(), typed.Thickness_mm, typed.Lambda, typed.RValue, true) == 0) {
        project.AddFloorCoveringMaterial(material);
        changed = true;
    }
    // The two calls pass different second arguments to SetModified: an edit or add passes true,
    // while the list and drawing dialogs pass false.
    if (changed)
        project.SetModified(true, true);
}

// An index outside the list shows the material as it stands.
void ShowEditedMaterial(Project& project, EditFloorCoveringMaterialDialogVars& dlg, FloorCoveringMaterial& material)
{
    // On an index the project does not resolve, material keeps what StoreEditedMaterial put into
    // it, or its default value if nothing was stored.
    if (dlg.EditExisting) {
        project.GetFloorCoveringMaterial(dlg.Index, &material);
        WriteFloorCoveringMaterialItem(project.GetOwner()->Converter, material, dlg.Material);
    }
    // After an add, the block is reset to a blank item, ready for the next entry.
    if (dlg.AddNew)
        dlg.Material = FloorCoveringMaterialItem();
}

} // namespace

int C_BLDll2::FloorCoveringMaterialDialogVarUpdate(FloorCoveringMaterialDialogVars* dlg, bool check, bool fromDialog,
                                                   bool toDialog, bool)
{
    const char* const operation = "C_BLDll2::FloorCoveringMaterialDialogVarUpdate";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!HasBlockAndProject(dlg, SOURCE_FILE, __LINE__, operation))
            return -1;
        // The two arrays are matched by position. Both loops below depend on the same order in
        // each.
        uint8_t* const shown[] = {&dlg->DataCircle_ManifoldAndCircuitNumber, &dlg->DataCircle_CircuitLength,
                                  &dlg->DataCircle_HeatingEffect};
        bool* const settings[] = {&Project->DataCircle_ManifoldAndCircuitNumber, &Project->DataCircle_CircuitLength,
                                  &Project->DataCircle_HeatingEffect};
        // Materials lies unaligned in the packed block, so it is read and written through the
        // packed-pointer helpers.
        FloorCoveringMaterialItem* materials = ReadPackedPointer<FloorCoveringMaterialItem>(&dlg->Materials);
        // A list the check refuses is not taken: nothing changes.
        const bool refusedByCheck = check && !HasActiveMaterial(materials);
        bool refused = false;
        if (fromDialog && !refusedByCheck) {
            bool changed = false;
            for (size_t i = 0; i < 3; ++i) {
                // The byte is compared as a flag, so any nonzero value equals true.
                changed |= (*shown[i] != 0) != *settings[i];
                *settings[i] = *shown[i] != 0;
            }
            // A refused item fails the list whatever the check asked.
            refused = Project->DialogVarUpdateFloorCoveringMaterials(&materials, 0, true, false, false) == 1;
            // A changed list alone does not mark the project.
            if (changed)
                Project->SetModified(true, false);
        }
        // A refused list still reaches the toDialog branch, so the dialog is refilled from the
        // project while the call returns -1.
        const int result = refused || refusedByCheck ? -1 : 0;
        if (toDialog) {
            for (size_t i = 0; i < 3; ++i)
                *shown[i] = *settings[i] ? 1 : 0;
            // The project replaces the list. The new pointer goes back into the block, and the
            // user interface must release it.
            Project->DialogVarUpdateFloorCoveringMaterials(&materials, 0, false, true, false);
            WritePackedPointer(&dlg->Materials, materials);
        }
        return result;
    });
}

int C_BLDll2::EditFloorCoveringMaterialDialogVarUpdate(EditFloorCoveringMaterialDialogVars* dlg, bool check,
                                                       bool fromDialog, bool toDialog, bool)
{
    const char* const operation = "C_BLDll2::EditFloorCoveringMaterialDialogVarUpdate";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!HasBlockAndProject(dlg, SOURCE_FILE, __LINE__, operation))
            return -1;
        // The edited material's texts were shown from it.
        FloorCoveringMaterial shown;
        // When adding, the numbers are read against a default-constructed material.
        if (dlg->EditExisting)
            Project->GetFloorCoveringMaterial(dlg->Index, &shown);
        FloorCoveringMaterialNumbers typed = ReadFloorCoveringMaterialNumbers(Converter, dlg->Material, &shown);
        // A failed check returns 1, not -1, and skips both storing and showing. The typed numbers
        // are written back, and the error rows are appended to the block.
        if (check && FindMaterialInputErrors(*Project, dlg->Material, typed)) {
            WriteFloorCoveringMaterialNumbers(Converter, typed, dlg->Material);
            CalculationResultItem* errors = ReadPackedPointer<CalculationResultItem>(&dlg->Errors);
            Project->GetDialogCalculationResults(&errors, false);
            WritePackedPointer(&dlg->Errors, errors);
            return 1;
        }
        FloorCoveringMaterial material;
        // The same material object carries what was stored into ShowEditedMaterial.
        if (fromDialog)
            StoreEditedMaterial(*Project, *dlg, typed, material);
        if (toDialog)
            ShowEditedMaterial(*Project, *dlg, material);
        return 0;
    });
}

int C_BLDll2::DeleteFloorCoveringMaterial(int index)
{
    const char* const operation = "C_BLDll2::DeleteFloorCoveringMaterial";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        // A negative index is rejected before the project check and is not logged.
        if (index < 0)
            return -1;
        if (!HasOpenProject(SOURCE_FILE, __LINE__, operation))
            return -1;
        const int result = Project->DeleteFloorCoveringMaterial(index);
        // The project is marked modified whatever result the delete returned.
        Project->SetModified(true, false);
        return result;
    });
}
