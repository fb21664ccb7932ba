/*
 * Prints to a stream what the engine shows in four dialogs: the floor-heating and tap-water
 * manifolds, the floor-covering materials and the drawing configuration. Each Show function fills
 * a zeroed dialog block through one exchange with the engine, with a LoggedCause alive across the
 * call so that PrintFailure can report a failing status. Otherwise it writes labelled lines built
 * by the Print helpers. Choices print as whole numbers with their list text, number fields with
 * their unit or "-", and engine lists are walked to their end marker. Where a block holds engine
 * allocations, they are released whether printing succeeded or not.
 */
#include "DialogSteps.h"

#include "Bl/ComboListData.h"
#include "BusinessLogic.h"
#include "DialogBlocks.h"
#include "Dialogs/DrawingConfiguration.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "NullValues.h"
#include "ObjectModel/AccItem.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/TreeItem.h"
#include "Support/PackedPointer.h"
#include "ResultRows.h"
#include "Support/TextField.h"

#include <cmath>
#include <iterator>
#include <ostream>
#include <utility>

namespace {

// Any nonzero setting counts as shown, not only 1.
const char* Shown(uint8_t setting) { return setting ? "shown" : "not shown"; }

// A number text of the dialog with its unit, "-" when it is empty.
template <size_t N>
std::string NumberText(const char (&field)[N], const char* unit)
{
    // The text is printed as typed, without parsing: "45,5" with "mm" stays "45,5 mm".
    const std::string text = ReadTextField(field);
    return text.empty() ? "-" : text + " " + unit;
}

void PrintMaterial(const FloorCoveringMaterialItem& item, std::ostream& out)
{
    // One line per material. An R-value-only material shows thickness and conductivity as "-", and
    // ", active" appears only when Active is nonzero.
    out << "    " << ReadTextField(item.Name) << ": thickness " << NumberText(item.Thickness_mm, "mm")
        << ", conductivity " << NumberText(item.Lambda, "W/mK") << ", R-value " << NumberText(item.RValue, "m2K/W")
        << ", computed R-value " << NumberText(item.ComputedRValue, "m2K/W") << (item.Active ? ", active" : "")
        << "\n";
}

// std::lround rounds halves away from zero: 2.5 gives "3", -2.5 gives "-3".
std::string WholeNumber(float value) { return std::to_string(std::lround(value)); }

// The choice's value and, when its list offers it under a text that says
// more, the list's text.
std::string Choice(const void* listField, float value)
{
    const std::string text = WholeNumber(value);
    // The list ends at a NULLFLOAT value, or is skipped when the field holds no pointer. The first
    // entry equal to the chosen value decides: value 4 with entry text "Compact" gives "4
    // (Compact)"; entry text "4" or "", or no matching entry, gives "4".
    for (const ComboListItem* item = ReadPackedPointer<ComboListItem>(listField); item && item->Value != NULLFLOAT;
         ++item) {
        const float offered = item->Value;
        // The match is exact float equality while the printed number is rounded, so a value of 3.6
        // prints as "4" yet matches only an entry of 3.6.
        if (offered == value) {
            const std::string name = ReadTextField(item->Text);
            return name.empty() || name == text ? text : text + " (" + name + ")";
        }
    }
    return text;
}

template <size_t N>
void PrintStates(const char* label, const int32_t (&states)[N], std::ostream& out)
{
    out << "  " << label << ":";
    // Prints every element of the fixed-size array, N taken from its declared length: {0, 2, 1}
    // gives "  Level states: 0 2 1".
    for (size_t i = 0; i < N; ++i) {
        const int32_t state = states[i];
        out << " " << state;
    }
    out << "\n";
}

void PrintTree(const void* treeField, std::ostream& out)
{
    out << "  Manifolds and circuits:\n";
    // The tree ends at the first item whose id is empty, or at once when the field holds no
    // pointer.
    for (const TreeItem* item = ReadPackedPointer<TreeItem>(treeField); item && item->id[0]; ++item)
        out << "    " << ReadTextField(item->Name) << " (" << ReadTextField(item->ClassName) << " "
            << ReadTextField(item->id) << ")\n";
}

void PrintAccessoryLines(const void* linesField, std::ostream& out)
{
    const AccItem* line = ReadPackedPointer<AccItem>(linesField);
    // "(none)" appears when there is no list or when its first line already has an empty part ID,
    // which marks the list's end.
    out << "  Optional accessories:" << (line && line->PartID[0] ? "" : " (none)") << "\n";
    for (; line && line->PartID[0]; ++line) {
        // "[x]" marks a line whose Exists is nonzero, "[ ]" any other.
        out << "    [" << (line->Exists ? "x" : " ") << "] " << ReadTextField(line->AccessoryCode) << ": "
            << ReadTextField(line->Description);
        const std::string quantity = ReadTextField(line->Quantity);
        // Quantity and unit are added only when a quantity is given, so a line without one ends
        // after its description.
        if (!quantity.empty())
            out << ", " << quantity << " " << ReadTextField(line->Unit);
        out << "\n";
    }
}

void PrintManifoldFloorDialog(const ManifoldFloorDialogVars& dlg, std::ostream& out)
{
    // Values picked from lists go through Choice with their own list field so that each shows its
    // list's text. Level fields go through NumberText, and the given level is printed as a rounded
    // whole number.
    out << "  Name: " << ReadTextField(dlg.IName) << "\n"
        << "  Note: " << ReadTextField(dlg.INote) << "\n"
        << "  Manifold type: " << Choice(&dlg.IManifoldTypeCombo, dlg.IManifoldType_ID) << "\n"
        << "  Cabinet type: " << Choice(&dlg.ICabinetTypeCombo, dlg.ICabinetType_ID) << "\n"
        << "  Valve type: " << Choice(&dlg.IValveTypeCombo, dlg.IValveType_ID) << "\n"
        << "  Pipe position: " << Choice(&dlg.IPipePositionCombo, dlg.ISupplyAndReturnPipePosition_ID) << "\n"
        << "  Control equipment: " << Choice(&dlg.IControlEquipmentCombo, dlg.IControlEquipment_ID) << "\n"
        << "  Heating system: " << Choice(&dlg.ISystemCombo, dlg.ISystem_ID) << "\n"
        << "  Supply manifold level: " << NumberText(dlg.ISupplyManifoldLevel_mm, "mm") << "\n"
        << "  Return manifold level: " << NumberText(dlg.IReturnManifoldLevel_mm, "mm") << "\n"
        << "  Cabinet bottom level: " << NumberText(dlg.ICabinetBottomLevel_mm, "mm") << "\n"
        << "  Cabinet top level: " << NumberText(dlg.ICabinetTopLevel_mm, "mm") << "\n"
        << "  Given level: " << WholeNumber(dlg.IHeighLevel_ID) << "\n"
        << "  Water temperature difference: " << NumberText(dlg.IWaterTemperatureDifference_C, "C") << "\n";
    PrintStates("Level states", dlg.LevelStates, out);
    PrintStates("Drawn circuit states", dlg.DrawnCircuitStates, out);
    PrintStates("Cabinet states", dlg.CabinetStates, out);
    // Tree, accessory lines and result rows are read from pointers the exchange left in the block;
    // the caller releases them afterwards.
    PrintTree(&dlg.TreeItems, out);
    PrintAccessoryLines(&dlg.AccItems, out);
    out << "  Results:\n";
    PrintResultRows(ReadPackedPointer<CalculationResultItem>(&dlg.Results), out);
}

// A choice of the block: its list field and the value chosen.
using BlockChoice = std::pair<const void*, float>;

void PrintTapSide(const char* side, int32_t state, const BlockChoice (&choices)[6], std::ostream& out)
{
    // labels and choices are parallel: choices[i] is printed under labels[i], so callers must pass
    // the six choices in this order.
    static const char* const labels[] = {"pipe series", "outer diameter", "pipes down",
                                         "pipes up",    "valve type",     "main pipe position"};
    out << "  " << side << " (state " << state << "):";
    // The first label follows the colon after a blank, every later one after ", ", giving "  Hot
    // side (state 1): pipe series 2, outer diameter 16, ...".
    for (size_t i = 0; i < std::size(labels); ++i)
        out << (i ? ", " : " ") << labels[i] << " " << Choice(choices[i].first, choices[i].second);
    out << "\n";
}

void PrintManifoldTapDialog(const ManifoldTapDialogVars& dlg, std::ostream& out)
{
    out << "  Name: " << ReadTextField(dlg.IName) << "\n"
        << "  Note: " << ReadTextField(dlg.INote) << "\n"
        << "  Water system: " << Choice(&dlg.ISystemCombo, dlg.ISystem_ID) << "\n"
        << "  Manifold type: " << Choice(&dlg.IManifoldTypeCombo, dlg.IManifoldType_ID) << "\n"
        << "  Cabinet type: " << Choice(&dlg.ICabinetTypeCombo, dlg.ICabinetType_ID) << "\n";
    // Both sides use the same six labels, each side with its own list fields and values.
    PrintTapSide("Hot side", dlg.HotSideState,
                 {{&dlg.IPipeSeries_Hot_Combo, dlg.IPipeSeries_Hot_ID},
                  {&dlg.IPipeOuterDiameter_Hot_Combo, dlg.IPipeOuterDiameter_Hot_mm},
                  {&dlg.INumberOfPipes_Hot_Down_Combo, dlg.INumberOfPipes_Hot_Down},
                  {&dlg.INumberOfPipes_Hot_Up_Combo, dlg.INumberOfPipes_Hot_Up},
                  {&dlg.IValveType_Hot_Combo, dlg.IValveType_Hot_ID},
                  {&dlg.IMainPipePositionCombo_Hot_Combo, dlg.IMainPipePosition_Hot_ID}},
                 out);
    PrintTapSide("Cold side", dlg.ColdSideState,
                 {{&dlg.IPipeSeries_Cold_Combo, dlg.IPipeSeries_Cold_ID},
                  {&dlg.IPipeOuterDiameter_Cold_Combo, dlg.IPipeOuterDiameter_Cold_mm},
                  {&dlg.INumberOfPipes_Cold_Down_Combo, dlg.INumberOfPipes_Cold_Down},
                  {&dlg.INumberOfPipes_Cold_Up_Combo, dlg.INumberOfPipes_Cold_Up},
                  {&dlg.IValveType_Cold_Combo, dlg.IValveType_Cold_ID},
                  {&dlg.IMainPipePositionCombo_Cold_Combo, dlg.IMainPipePosition_Cold_ID}},
                 out);
    out << "  Hot manifold level: " << NumberText(dlg.IHotManifoldLevel_mm, "mm") << "\n"
        << "  Cold manifold level: " << NumberText(dlg.IColdManifoldLevel_mm, "mm") << "\n"
        << "  Cabinet bottom level: " << NumberText(dlg.ICabinetBottomLevel_mm, "mm") << "\n"
        << "  Cabinet top level: " << NumberText(dlg.ICabinetTopLevel_mm, "mm") << "\n"
        << "  Given level: " << WholeNumber(dlg.IHeighLevel_ID) << "\n"
        << "  Manifolds installed: " << (dlg.IManifoldsInstalled_Flag ? "yes" : "no") << " (state "
        << dlg.InstalledState << ")\n";
    PrintStates("Level states", dlg.LevelStates, out);
    PrintStates("Cabinet states", dlg.CabinetStates, out);
    PrintAccessoryLines(&dlg.Accessories, out);
    out << "  Results:\n";
    PrintResultRows(ReadPackedPointer<CalculationResultItem>(&dlg.Results), out);
}

// Shown and calculated, never read back: that would take the shown texts,
// cut and rounded, for the manifold's values.
template <class Block>
void ShowManifoldDialog(C_BLDll& engine, const char* dialog, const std::string& id,
                        void (*print)(const Block&, std::ostream&), std::ostream& out, std::ostream& err)
{
    Block dlg = {};
    CopyTextField(dlg.PartID, id);
    // Kept alive across the exchange and handed to PrintFailure together with the status.
    const LoggedCause cause;
    const int status = engine.DialogVarUpdate(&dlg, false, false, true, true);
    // Only negative statuses count as failures here; zero and positive ones are printed.
    if (status < 0) {
        PrintFailure(dialog, status, cause, err);
    } else {
        out << dialog << ":\n";
        print(dlg, out);
    }
    // Runs after both branches, so the block is released whether it was printed or not.
    ReleaseDialogBlock(engine, dlg);
}

} // namespace

void ShowManifoldFloorDialog(C_BLDll& engine, const std::string& id, std::ostream& out, std::ostream& err)
{
    // Instantiates the shared steps for the floor-heating block; the dialog name heads both the
    // output and the failure message.
    ShowManifoldDialog<ManifoldFloorDialogVars>(engine, "Floor-heating manifold dialog", id, PrintManifoldFloorDialog,
                                                out, err);
}

void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out, std::ostream& err)
{
    // The same steps for the tap-water block, with its own printer and dialog name.
    ShowManifoldDialog<ManifoldTapDialogVars>(engine, "Tap-water manifold dialog", id, PrintManifoldTapDialog, out,
                                              err);
}

void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    const char* const dialog = "Floor-covering materials dialog";
    FloorCoveringMaterialDialogVars dlg = {};
    const LoggedCause cause;
    const int status = engine.FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false);
    // Read before the status check so that the FreeArray below runs on the success path and the
    // failure path alike.
    void* materials = ReadPackedPointer<void>(&dlg.Materials);
    // Unlike the manifold dialogs, any nonzero status counts as a failure here.
    if (status != 0) {
        PrintFailure(dialog, status, cause, err);
    } else {
        out << dialog << ":\n"
            << "  Manifold and circuit numbers: " << Shown(dlg.DataCircle_ManifoldAndCircuitNumber) << "\n"
            << "  Circuit lengths: " << Shown(dlg.DataCircle_CircuitLength) << "\n"
            << "  Heating effect: " << Shown(dlg.DataCircle_HeatingEffect) << "\n"
            << "  Materials:" << (materials ? "" : " (none)") << "\n";
        // The list ends at the first item with an empty name; a null list prints "(none)" and no
        // rows.
        for (const auto* item = static_cast<const FloorCoveringMaterialItem*>(materials); item && item->Name[0];
             ++item)
            PrintMaterial(*item, out);
    }
    // Released through the local copy; dlg itself is not used again.
    engine.FreeArray(&materials);
}

void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    const char* const dialog = "Drawing-configuration dialog";
    DrawingConfigurationDialogVars dlg = {};
    const LoggedCause cause;
    const int status = engine.DrawingConfigurationDialogVarUpdate(&dlg, false, false, true, false);
    if (status != 0) {
        PrintFailure(dialog, status, cause, err);
        // This block is given to no release operation, so a failure can return at once.
        return;
    }
    // The first three entries of Choices are printed, separated by commas.
    out << dialog << ":\n"
        << "  Drawing configuration: " << dlg.IDrawingConfiguration_ID << "\n"
        << "  Choices: " << dlg.Choices[0] << ", " << dlg.Choices[1] << ", " << dlg.Choices[2] << "\n";
}
