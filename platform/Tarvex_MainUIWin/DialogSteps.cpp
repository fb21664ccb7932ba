#include "DialogSteps.h"

#include "BusinessLogic.h"
#include "Dialogs/DrawingConfiguration.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "PackedPointer.h"
#include "TextField.h"

#include <ostream>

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

} // namespace

void ShowManifoldFloorDialog(C_BLDll&, const std::string&, std::ostream& out)
{
    PrintNotAvailable("Floor-heating manifold dialog", out);
}

void ShowManifoldTapDialog(C_BLDll&, const std::string&, std::ostream& out)
{
    PrintNotAvailable("Tap-water manifold dialog", out);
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
