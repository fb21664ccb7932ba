// The floor-heating manifold's exchange with its dialog block.
#include "ObjectModel/ManifoldFloor.h"

#include "BusinessLogic2.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/PartDialogSteps.h"
#include "ObjectModel/UnitTexts.h"

#include <array>
#include <cstdint>

namespace {

// The same logging name as the calculation file.
const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldFloor";
// The operation named in the log entries of the exchange.
const char* const OPERATION = "Manifold_Floor::DialogVarUpdate";

// The four level choices: supply, return, cabinet bottom and cabinet top, matching the four-entry
// arrays of the block.
constexpr int LEVEL_CHOICES = 4;

// A number of the manifold and the block's text that carries it.
struct NumberField {
    // The manifold's number, read and written in place.
    double* value;
    // The block's 8-character text that carries it.
    char (*text)[8];
    int unit;
};

std::array<NumberField, 5> NumberFields(Manifold_Floor& manifold, ManifoldFloorDialogVars& dlg)
{
    // One table serves reading and writing, so both see the same five pairs; it is built for each
    // call because it points into the given manifold and block.
    return {{
        {&manifold.ISupplyManifoldLevel_mm, &dlg.ISupplyManifoldLevel_mm, UNIT_MM},
        {&manifold.IReturnManifoldLevel_mm, &dlg.IReturnManifoldLevel_mm, UNIT_MM},
        {&manifold.ICabinetBottomLevel_mm, &dlg.ICabinetBottomLevel_mm, UNIT_MM},
        {&manifold.ICabinetTopLevel_mm, &dlg.ICabinetTopLevel_mm, UNIT_MM},
        {&manifold.IWaterTemperatureDifference_C, &dlg.IWaterTemperatureDifference_C, UNIT_C},
    }};
}

// The user's values into the manifold; whether one changed.
bool ReadBlock(Manifold_Floor& manifold, ManifoldFloorDialogVars& dlg, const BL_Converter& converter)
{
    // The |= keeps every field read after one has changed, where || would skip the rest.
    bool changed = ReadDialogText(manifold.IName, dlg.IName);
    changed |= ReadDialogText(manifold.INote, dlg.INote);
    // Seven choices, the level choice among them; the block carries each as the float of its list
    // item.
    changed |= ReadDialogChoices({
        {&manifold.IManifoldType_ID, dlg.IManifoldType_ID},
        {&manifold.ICabinetType_ID, dlg.ICabinetType_ID},
        {&manifold.IValveType_ID, dlg.IValveType_ID},
        {&manifold.ISupplyAndReturnPipePosition_ID, dlg.ISupplyAndReturnPipePosition_ID},
        {&manifold.IControlEquipment_ID, dlg.IControlEquipment_ID},
        {&manifold.ISystem_ID, dlg.ISystem_ID},
        {&manifold.IHeighLevel_ID, dlg.IHeighLevel_ID},
    });
    // Each text is converted from the user's unit into the manifold's number.
    for (const NumberField& number : NumberFields(manifold, dlg))
        changed |= ReadDialogNumber(converter, number.value, *number.text, number.unit);
    return changed;
}

void PresetStates(ManifoldFloorDialogVars& dlg)
{
    // Every level choice and drawn-circuit state becomes enabled.
    for (int i = 0; i < LEVEL_CHOICES; ++i) {
        dlg.DrawnCircuitStates[i] = STATE_ON;
        dlg.LevelStates[i] = STATE_ON;
    }
}

void WriteNumbersAndStates(Manifold_Floor& manifold, ManifoldFloorDialogVars& dlg)
{
    // Each number goes back into its 8-character text through the owner's converter.
    for (const NumberField& number : NumberFields(manifold, dlg))
        WriteDialogNumber(manifold.GetOwner()->Converter, *number.value, *number.text, number.unit, number.unit);
    dlg.IHeighLevel_ID = static_cast<float>(manifold.IHeighLevel_ID);
    for (int i = 0; i < LEVEL_CHOICES; ++i) {
        // The choices are always 1 to 4; only the current one is on, so a level choice of 3 gives
        // states -1, -1, 1, -1.
        dlg.IHeighLevelChoices[i] = static_cast<float>(i + 1);
        dlg.LevelStates[i] = manifold.IHeighLevel_ID == i + 1 ? STATE_ON : STATE_OFF;
    }
    // Both cabinet states follow whether there is a cabinet: 1 with one, -2 without.
    for (int i = 0; i < 2; ++i)
        dlg.CabinetStates[i] = manifold.ICabinetType_ID != Manifold::NO_CABINET ? STATE_ON : STATE_DISABLED;
    // The drawing fixes the levels of a manifold whose circuits are drawn.
    if (manifold.Locked != 0 || manifold.HasDrawnCircuits()) {
        // This overrides the states just written: even the chosen level then shows as not current.
        for (int i = 0; i < LEVEL_CHOICES; ++i) {
            dlg.DrawnCircuitStates[i] = STATE_DISABLED;
            dlg.LevelStates[i] = STATE_OFF;
        }
    }
}

} // namespace

int Manifold_Floor::DialogVarUpdate(ManifoldFloorDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                    bool recalc)
{
    // The table is built once on the first call; it holds only functions and log texts, no state
    // of any manifold, so all manifolds share it.
    static const auto exchange = [] {
        DialogExchange<Manifold_Floor, ManifoldFloorDialogVars, 6> e;
        e.read = [](Manifold_Floor& m, ManifoldFloorDialogVars& d) { return ReadBlock(m, d, m.Owner->Converter); };
        e.presetStates = PresetStates;
        // Six lists in the order of the choices: each gives the block field that takes the list,
        // where the items come from, how the current choice is written, and the field name and
        // message logged when the list is missing.
        e.lists = {{
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.IManifoldTypeCombo; },
             [](Manifold_Floor& m) { return m.Owner->GetManifoldTypeComboItems(m.RProductKey); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.IManifoldType_ID = static_cast<float>(m.IManifoldType_ID);
             },
             "dlg->IManifoldTypeCombo", "Can't get Manifold type combo data"},
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.ICabinetTypeCombo; },
             [](Manifold_Floor& m) { return m.Owner->GetCabinetTypeComboItems(m.RProductKey); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.ICabinetType_ID = static_cast<float>(m.ICabinetType_ID);
             },
             "dlg->ICabinetTypeCombo", "Can't get Cabinet type combo data"},
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.IValveTypeCombo; },
             [](Manifold_Floor& m) { return m.Owner->GetValveTypeComboItems(m.RProductKey); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.IValveType_ID = static_cast<float>(m.IValveType_ID);
             },
             "dlg->IValveTypeCombo", "Can't get Valve type combo data"},
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.IPipePositionCombo; },
             [](Manifold_Floor& m) { return m.Owner->GetPipePositionComboItems(m.RProductKey); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.ISupplyAndReturnPipePosition_ID = static_cast<float>(m.ISupplyAndReturnPipePosition_ID);
             },
             "dlg->IPipePositionCombo", "Can't get Pipe position combo data"},
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.IControlEquipmentCombo; },
             [](Manifold_Floor& m) { return m.Owner->GetControlEquipmentComboItems(m.RProductKey); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.IControlEquipment_ID = static_cast<float>(m.IControlEquipment_ID);
             },
             "dlg->IControlEquipmentCombo", "Can't get Control equipment combo data"},
            {[](ManifoldFloorDialogVars& d) -> void* { return &d.ISystemCombo; },
             [](Manifold_Floor& m) { return m.HeatingSystemComboItems(); },
             [](const Manifold_Floor& m, ManifoldFloorDialogVars& d) {
                 d.ISystem_ID = static_cast<float>(m.ISystem_ID);
             },
             "dlg->ISystemCombo", "Can't get Plandor system combo data"},
        }};
        e.writeStates = WriteNumbersAndStates;
        e.linesField = AccItemsField<ManifoldFloorDialogVars>;
        e.treeField = TreeItemsField<ManifoldFloorDialogVars>;
        return e;
    }();
    // The log names this file, this line and the operation.
    return RunDialogExchange(*this, dlg, check, fromDialog, toDialog, recalc, exchange, SOURCE_FILE, __LINE__,
                             OPERATION);
}
