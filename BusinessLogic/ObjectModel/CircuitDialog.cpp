// The circuit's exchange with its dialog block.
#include "ObjectModel/Circuit.h"

#include "BusinessLogic2.h"
#include "Support/NumberCast.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/PartDialogSteps.h"
#include "ObjectModel/UnitTexts.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Passed with __LINE__ to RunDialogExchange for its reports.
const char* const SOURCE_FILE = ".\\ObjectModel\\Circuit";
const char* const OPERATION = "Circuit::DialogVarUpdate";

// Given in place of a unit in the room temperature's read and write calls.
constexpr int WHOLE_NUMBER = -3;

// The user's values into the circuit; whether one changed. Of the two
// demands only the one the method takes as input is read.
bool ReadBlock(Circuit& circuit, CircuitDialogVars& dlg, const BL_Converter& converter)
{
    // Each read reports whether it changed its field. Using |= means every later read still runs
    // once one field has changed, so no user value is skipped.
    bool changed = ReadDialogText(circuit.IName, dlg.IName);
    changed |= ReadDialogText(circuit.INote, dlg.INote);
    changed |= ReadDialogChoice(&circuit.IPipeSeries_ID, dlg.IPipeSeries_ID);
    changed |= ReadDialogDiameter(converter, &circuit.IPipeOuterDiameter_mm, dlg.IPipeOuterDiameter_mm);
    changed |= ReadDialogNumber(converter, &circuit.IDistanceFromWall_mm, dlg.IDistanceFromWall_mm, UNIT_MM);
    changed |= ReadDialogNumber(converter, &circuit.IRoomTemperature_C, dlg.IRoomTemperature_C, WHOLE_NUMBER,
                                WHOLE_NUMBER, UNIT_C);
    changed |= ReadDialogNumber(converter, &circuit.IPipeSpacing_mm, dlg.IPipeSpacing_mm, UNIT_MM, UNIT_W, UNIT_W);
    changed |= ReadDialogChoice(&circuit.IFloorMaterial_ID, dlg.IFloorMaterial_ID);
    // Runs on every exchange, whether or not the material changed, right after the material ID is
    // read and before the installation. Any change it makes is not counted in the result.
    circuit.FloorCoveringChosen();
    changed |= ReadDialogChoice(&circuit.IInstallation_ID, dlg.IInstallation_ID);
    changed |= ReadDialogChoice(&circuit.IControlEquipment_ID, dlg.IControlEquipment_ID);
    changed |= ReadDialogNumber(converter, &circuit.IPipesHeightLevel_mm, dlg.IPipesHeightLevel_mm, UNIT_MM);
    changed |= ReadDialogNumber(converter, &circuit.ILength_m, dlg.ILength_m, UNIT_M);
    changed |= ReadDialogNumber(converter, &circuit.IArea_m2, dlg.IArea_m2, UNIT_M2_TENTHS, UNIT_M, UNIT_M);
    // The method is read before the branch below, so a method switched in this same exchange
    // already decides which demand is read.
    changed |= ReadDialogChoice(&circuit.ICalcMethodHeating_ID, dlg.ICalcMethodHeating_ID);
    // A method other than per area or total reads neither demand.
    if (circuit.ICalcMethodHeating_ID == Circuit::METHOD_PER_AREA)
        changed |= ReadDialogNumber(converter, &circuit.IHeatingDemandPerArea_W_m2, dlg.IHeatingDemandPerArea_W_m2,
                                    UNIT_W_M2);
    else if (circuit.ICalcMethodHeating_ID == Circuit::METHOD_TOTAL)
        changed |= ReadDialogNumber(converter, &circuit.IHeatingDemand_W, dlg.IHeatingDemand_W, UNIT_W);
    return changed;
}

void WriteNumbers(const Circuit& circuit, CircuitDialogVars& dlg, const BL_Converter& converter)
{
    WriteDialogNumber(converter, circuit.ILength_m, dlg.ILength_m, UNIT_M, UNIT_M);
    // Written on every exchange from IsPositionDefined; ReadBlock never reads it back.
    dlg.PositionDefined = circuit.IsPositionDefined() ? 1 : 0;
    WriteDialogNumber(converter, circuit.IArea_m2, dlg.IArea_m2, UNIT_M, UNIT_M);
    WriteDialogNumber(converter, circuit.IDistanceFromWall_mm, dlg.IDistanceFromWall_mm, UNIT_MM, UNIT_MM);
    WriteDialogNumber(converter, circuit.IRoomTemperature_C, dlg.IRoomTemperature_C, WHOLE_NUMBER, UNIT_C);
    WriteDialogNumber(converter, circuit.IHeatingDemandPerArea_W_m2, dlg.IHeatingDemandPerArea_W_m2, UNIT_W_M2,
                      UNIT_W_M2);
    WriteDialogNumber(converter, circuit.IHeatingDemand_W, dlg.IHeatingDemand_W, UNIT_W, UNIT_W);
    WriteDialogNumber(converter, circuit.IPipesHeightLevel_mm, dlg.IPipesHeightLevel_mm, UNIT_MM, UNIT_MM);
    // The method and its two fixed choices go out as floats, the form the dialog block holds them
    // in.
    dlg.ICalcMethodHeating_ID = static_cast<float>(circuit.ICalcMethodHeating_ID);
    dlg.CalcMethodChoices[0] = static_cast<float>(Circuit::METHOD_PER_AREA);
    dlg.CalcMethodChoices[1] = static_cast<float>(Circuit::METHOD_TOTAL);
}

void WriteStates(Circuit& circuit, CircuitDialogVars& dlg)
{
    // Only the per-area and total methods set the two method state words; any other method leaves
    // them as they stood.
    const int method = circuit.ICalcMethodHeating_ID;
    if (method == Circuit::METHOD_PER_AREA || method == Circuit::METHOD_TOTAL) {
        dlg.CalcMethodStates[0] = method == Circuit::METHOD_PER_AREA ? STATE_ON : STATE_OFF;
        dlg.CalcMethodStates[1] = method == Circuit::METHOD_TOTAL ? STATE_ON : STATE_OFF;
    }
    // The drawing gives drawn pipes their length.
    if (circuit.IPipesDrawn_Flag != 0) {
        // All four drawn-pipe words and the extra word are disabled. When no pipes are drawn, the
        // states are left as they stood.
        for (int i = 0; i < 4; ++i)
            dlg.DrawnPipesStates[i] = STATE_DISABLED;
        dlg.DrawnPipesExtraState = STATE_DISABLED;
    }
}

void PresetStates(CircuitDialogVars& dlg)
{
    // Both always-off words start off and both method words start on; WriteStates may narrow the
    // method words to the chosen one.
    for (int i = 0; i < 2; ++i) {
        dlg.AlwaysOffStates[i] = STATE_OFF;
        dlg.CalcMethodStates[i] = STATE_ON;
    }
    for (int i = 0; i < 4; ++i)
        dlg.DrawnPipesStates[i] = STATE_ON;
    dlg.DrawnPipesExtraState = STATE_ON;
}

} // namespace

// The exchange description is built once, on the first call, in a function-local static, and later
// calls reuse it. It holds capture-free callables for reading, writing values and states, and the
// six combo lists. RunDialogExchange drives them according to check, fromDialog, toDialog and
// recalc.
int Circuit::DialogVarUpdate(CircuitDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool recalc)
{
    static const auto exchange = [] {
        DialogExchange<Circuit, CircuitDialogVars, 6> e;
        // Every callable reaches the unit converter through the circuit's Owner, so Owner must be
        // set before any exchange.
        e.read = [](Circuit& c, CircuitDialogVars& d) { return ReadBlock(c, d, c.Owner->Converter); };
        e.clearBelow = true;
        e.presetStates = PresetStates;
        e.writeValues = [](Circuit& c, CircuitDialogVars& d) {
            // The demand that follows from the method's input; one that cannot
            // follow, as without an area, stays as stored.
            c.CompleteHeatingDemand();
            // Runs after the demand is completed, so the numbers written include the demand just
            // derived.
            WriteNumbers(c, d, c.Owner->Converter);
        };
        // Each list entry gives the dialog field for the list, the call that builds its items, the
        // write of the current selection, and the field name and message used in reports.
        e.lists = {{
            {[](CircuitDialogVars& d) -> void* { return &d.IPipeSeriesCombo; },
             [](Circuit& c) {
                 // Series the owner sets aside are collected here and dropped; only the list
                 // reaches the dialog.
                 std::vector<TPIPESERIES> rejected;
                 return c.Owner->GetPipeSeriesComboItems(c.RProductKey, &rejected);
             },
             [](const Circuit& c, CircuitDialogVars& d) { d.IPipeSeries_ID = static_cast<float>(c.IPipeSeries_ID); },
             "dlg->IPipeSeriesCombo", "Can't get Pipe series combo data"},
            {[](CircuitDialogVars& d) -> void* { return &d.IPipeOuterDimensionCombo; },
             [](Circuit& c) {
                 std::vector<std::pair<double, double>> rejected;
                 // The list is built for the circuit's current series, so the sizes offered follow
                 // the series choice.
                 return c.Owner->GetPipeOuterDimensionComboItems(c.RProductKey, c.IPipeSeries_ID, &rejected);
             },
             [](const Circuit& c, CircuitDialogVars& d) {
                 d.IPipeOuterDiameter_mm = static_cast<float>(c.IPipeOuterDiameter_mm);
             },
             "dlg->IPipeOuterDimensionCombo", "Can't get Pipe outer dimension combo data"},
            {[](CircuitDialogVars& d) -> void* { return &d.IInstallationCombo; },
             [](Circuit& c) { return c.Owner->GetInstallationComboItems(c.RProductKey); },
             [](const Circuit& c, CircuitDialogVars& d) {
                 d.IInstallation_ID = static_cast<float>(c.IInstallation_ID);
             },
             "dlg->IInstallationCombo", "Can't get installation combo data"},
            {[](CircuitDialogVars& d) -> void* { return &d.IPipeSpacingCombo; },
             [](Circuit& c) { return c.Owner->GetPipeSpacingComboItems(c.RProductKey); },
             [](const Circuit& c, CircuitDialogVars& d) {
                 // The spacing goes out as converted text, not as a float selection like the other
                 // lists.
                 WriteDialogNumber(c.Owner->Converter, c.IPipeSpacing_mm, d.IPipeSpacing_mm, UNIT_W, UNIT_W);
             },
             "dlg->IPipeSpacingCombo", "Can't get Pipe spacing combo data"},
            {[](CircuitDialogVars& d) -> void* { return &d.IFloorMaterialCombo; },
             [](Circuit& c) { return c.Owner->GetFloorCoveringMaterialComboItems(); },
             [](const Circuit& c, CircuitDialogVars& d) {
                 d.IFloorMaterial_ID = static_cast<float>(c.IFloorMaterial_ID);
             },
             "dlg->IFloorMaterialCombo", "Can't get floor material combo data"},
            {[](CircuitDialogVars& d) -> void* { return &d.IControlEquipmentCombo; },
             [](Circuit& c) { return c.Owner->GetControlEquipmentComboItems(c.RProductKey); },
             [](const Circuit& c, CircuitDialogVars& d) {
                 d.IControlEquipment_ID = static_cast<float>(c.IControlEquipment_ID);
             },
             "dlg->IControlEquipmentCombo", "Can't get control equipment combo data"},
        }};
        e.writeStates = WriteStates;
        // Accessory lines and tree items use the generic field selectors for this block type.
        e.linesField = AccItemsField<CircuitDialogVars>;
        e.treeField = TreeItemsField<CircuitDialogVars>;
        return e;
    }();
    // __LINE__ is this call's own line, reported with SOURCE_FILE and OPERATION.
    return RunDialogExchange(*this, dlg, check, fromDialog, toDialog, recalc, exchange, SOURCE_FILE, __LINE__,
                             OPERATION);
}
