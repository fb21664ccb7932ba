#include "DialogSteps.h"

#include "Bl/ComboListData.h"
#include "BusinessLogic.h"
#include "Dialogs/DrawingConfiguration.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "NullValues.h"
#include "ObjectModel/AccItem.h"
#include "ObjectModel/ErrorListItem.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "PackedPointer.h"
#include "ResultRows.h"
#include "TextField.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

void PrintNotAvailable(const char* dialog, std::ostream& out)
{
    out << dialog << ": not available in this version\n";
}

void PrintFailed(const char* dialog, int status, std::ostream& out)
{
    out << dialog << ": failed (" << status << ", details in the log)\n";
}

const char* Shown(uint8_t setting) { return setting ? "shown" : "not shown"; }

// A number text of the dialog with its unit, "-" when it is empty.
template <size_t N>
std::string NumberText(const char (&field)[N], const char* unit)
{
    const std::string text = ReadTextField(field);
    return text.empty() ? "-" : text + " " + unit;
}

void PrintMaterial(const FloorCoveringMaterialItem& item, std::ostream& out)
{
    out << "    " << ReadTextField(item.Name) << ": thickness " << NumberText(item.Thickness_mm, "mm")
        << ", conductivity " << NumberText(item.Lambda, "W/mK") << ", R-value " << NumberText(item.RValue, "m2K/W")
        << ", computed R-value " << NumberText(item.ComputedRValue, "m2K/W") << (item.Active ? ", active" : "")
        << "\n";
}

// The lines that print wrote, each moved in by two more blanks.
template <class Print>
void PrintIndented(std::ostream& out, Print print)
{
    std::ostringstream lines;
    print(lines);
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);)
        out << "  " << line << "\n";
}

void PrintAccessoryLines(const AccItem* items, std::ostream& out)
{
    if (!items || !items->PartID[0]) {
        out << "    (none)\n";
        return;
    }
    for (const AccItem* item = items; item->PartID[0]; ++item)
        out << "    " << ReadTextField(item->Code) << ": " << ReadTextField(item->Text) << ", "
            << ReadTextField(item->Quantity) << " " << ReadTextField(item->Unit)
            << (item->Exists ? ", exists" : ", missing") << "\n";
}

// One choice of a dialog block: its list field and the value chosen in it.
struct BlockChoice {
    const char* label;
    void* list;
    float value;
};

// The value with the text its list gives it, when that says more.
std::string ChoiceText(const BlockChoice& choice)
{
    std::ostringstream value;
    value << choice.value;
    for (const auto* item = ReadPackedPointer<ComboListItem>(choice.list); item && item->Value != NULLFLOAT; ++item) {
        if (std::fabs(item->Value - choice.value) < 0.0001f) {
            const std::string name = ReadTextField(item->Text);
            return name.empty() || name == value.str() ? value.str() : value.str() + " (" + name + ")";
        }
    }
    return value.str();
}

// The block's choices in its order: the manifold's three, then six of each
// side, the hot side first.
constexpr size_t TAP_SIDE_CHOICES = 6;

std::vector<BlockChoice> TapChoices(ManifoldTapDialogVars& dlg)
{
    return {
        {"Water system", &dlg.ISystemCombo, dlg.ISystem_ID},
        {"Manifold type", &dlg.IManifoldTypeCombo, dlg.IManifoldType_ID},
        {"Cabinet type", &dlg.ICabinetTypeCombo, dlg.ICabinetType_ID},
        {"pipe series", &dlg.IPipeSeries_Hot_Combo, dlg.IPipeSeries_Hot_ID},
        {"outer diameter", &dlg.IPipeOuterDiameter_Hot_Combo, dlg.IPipeOuterDiameter_Hot_mm},
        {"pipes down", &dlg.INumberOfPipes_Hot_Down_Combo, dlg.INumberOfPipes_Hot_Down},
        {"pipes up", &dlg.INumberOfPipes_Hot_Up_Combo, dlg.INumberOfPipes_Hot_Up},
        {"valve type", &dlg.IValveType_Hot_Combo, dlg.IValveType_Hot_ID},
        {"main pipe position", &dlg.IMainPipePositionCombo_Hot_Combo, dlg.IMainPipePosition_Hot_ID},
        {"pipe series", &dlg.IPipeSeries_Cold_Combo, dlg.IPipeSeries_Cold_ID},
        {"outer diameter", &dlg.IPipeOuterDiameter_Cold_Combo, dlg.IPipeOuterDiameter_Cold_mm},
        {"pipes down", &dlg.INumberOfPipes_Cold_Down_Combo, dlg.INumberOfPipes_Cold_Down},
        {"pipes up", &dlg.INumberOfPipes_Cold_Up_Combo, dlg.INumberOfPipes_Cold_Up},
        {"valve type", &dlg.IValveType_Cold_Combo, dlg.IValveType_Cold_ID},
        {"main pipe position", &dlg.IMainPipePositionCombo_Cold_Combo, dlg.IMainPipePosition_Cold_ID},
    };
}

void PrintSide(const char* side, int state, const BlockChoice* choices, std::ostream& out)
{
    out << "  " << side << " (state " << state << "):";
    for (size_t i = 0; i < TAP_SIDE_CHOICES; ++i)
        out << (i ? ", " : " ") << choices[i].label << " " << ChoiceText(choices[i]);
    out << "\n";
}

// Control states of the packed block, copied out and printed blank-separated.
std::string StatesText(const void* states, size_t count)
{
    std::vector<int32_t> copied(count);
    std::memcpy(copied.data(), states, count * sizeof(int32_t));
    std::string text;
    for (const int32_t state : copied)
        text += (text.empty() ? "" : " ") + std::to_string(state);
    return text;
}

void PrintTapDialog(ManifoldTapDialogVars& dlg, std::ostream& out)
{
    const std::vector<BlockChoice> choices = TapChoices(dlg);
    out << "Tap-water manifold dialog:\n"
        << "  Name: " << ReadTextField(dlg.IName) << "\n"
        << "  Note: " << ReadTextField(dlg.INote) << "\n";
    for (size_t i = 0; i < 3; ++i)
        out << "  " << choices[i].label << ": " << ChoiceText(choices[i]) << "\n";
    PrintSide("Hot side", dlg.HotSideState, &choices[3], out);
    PrintSide("Cold side", dlg.ColdSideState, &choices[3 + TAP_SIDE_CHOICES], out);
    out << "  Levels (reference " << dlg.IHeighLevel_ID << "): hot " << NumberText(dlg.IHotManifoldLevel_mm, "mm")
        << ", cold " << NumberText(dlg.IColdManifoldLevel_mm, "mm") << ", cabinet bottom "
        << NumberText(dlg.ICabinetBottomLevel_mm, "mm") << ", cabinet top "
        << NumberText(dlg.ICabinetTopLevel_mm, "mm") << "\n"
        << "  Manifolds installed: " << (dlg.IManifoldsInstalled_Flag ? "yes" : "no") << "\n"
        << "  States: installed " << dlg.InstalledState << ", always on " << dlg.AlwaysOnState << ", levels "
        << StatesText(&dlg.LevelStates, 4) << ", cabinet " << StatesText(&dlg.CabinetStates, 2) << "\n"
        << "  Results:\n";
    PrintIndented(out, [&](std::ostream& lines) {
        PrintResultRows(ReadPackedPointer<CalculationResultItem>(&dlg.Results), lines);
    });
    out << "  Accessory lines:\n";
    PrintAccessoryLines(ReadPackedPointer<AccItem>(&dlg.Accessories), out);
}

// Hands every list, the results and the accessory lines back to the engine.
void ReleaseTapDialog(C_BLDll& engine, ManifoldTapDialogVars& dlg)
{
    for (const BlockChoice& choice : TapChoices(dlg)) {
        ComboListItem* list = ReadPackedPointer<ComboListItem>(choice.list);
        engine.FreeComboListData(&list);
        WritePackedPointer(choice.list, list);
    }
    CalculationResultItem* results = ReadPackedPointer<CalculationResultItem>(&dlg.Results);
    engine.FreeResults(&results);
    WritePackedPointer(&dlg.Results, results);
    void* accessories = ReadPackedPointer<void>(&dlg.Accessories);
    engine.FreeArray(&accessories);
    WritePackedPointer(&dlg.Accessories, accessories);
}

} // namespace

void ShowManifoldFloorDialog(C_BLDll&, const std::string&, std::ostream& out)
{
    PrintNotAvailable("Floor-heating manifold dialog", out);
}

void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out)
{
    ManifoldTapDialogVars dlg = {};
    CopyTextField(dlg.PartID, id);
    const int status = engine.DialogVarUpdate(&dlg, false, false, true, true);
    if (status < 0)
        PrintFailed("Tap-water manifold dialog", status, out);
    else
        PrintTapDialog(dlg, out);
    ReleaseTapDialog(engine, dlg);
}

void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out)
{
    const char* const dialog = "Floor-covering materials dialog";
    FloorCoveringMaterialDialogVars dlg = {};
    const int status = engine.FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false);
    void* materials = ReadPackedPointer<void>(&dlg.Materials);
    if (status != 0) {
        PrintFailed(dialog, status, out);
    } else {
        out << dialog << ":\n"
            << "  Manifold and circuit numbers: " << Shown(dlg.DataCircle_ManifoldAndCircuitNumber) << "\n"
            << "  Circuit lengths: " << Shown(dlg.DataCircle_CircuitLength) << "\n"
            << "  Heating effect: " << Shown(dlg.DataCircle_HeatingEffect) << "\n"
            << "  Materials:" << (materials ? "" : " (none)") << "\n";
        for (const auto* item = static_cast<const FloorCoveringMaterialItem*>(materials); item && item->Name[0];
             ++item)
            PrintMaterial(*item, out);
    }
    engine.FreeArray(&materials);
}

void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out)
{
    const char* const dialog = "Drawing-configuration dialog";
    DrawingConfigurationDialogVars dlg = {};
    const int status = engine.DrawingConfigurationDialogVarUpdate(&dlg, false, false, true, false);
    if (status != 0) {
        PrintFailed(dialog, status, out);
        return;
    }
    out << dialog << ":\n"
        << "  Drawing configuration: " << dlg.IDrawingConfiguration_ID << "\n"
        << "  Choices: " << dlg.Choices[0] << ", " << dlg.Choices[1] << ", " << dlg.Choices[2] << "\n";
}
