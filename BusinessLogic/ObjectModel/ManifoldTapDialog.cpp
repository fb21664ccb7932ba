// The tap-water manifold's dialog exchange.
#include "ObjectModel/ManifoldTap.h"

#include "BusinessLogic2.h"
#include "Logging.h"
#include "NumberCast.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "PackedPointer.h"
#include "TextField.h"
#include "TextFieldNumber.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTap";
const char* const OPERATION = "Manifold_Tap::DialogVarUpdate";

constexpr int UNIT_MM = 8017;
constexpr double SAME_NUMBER = 0.0001;
constexpr int STATE_ON = 1;
constexpr int STATE_OFF = -1;
constexpr int STATE_DISABLED = -2;
// The reference levels in the order of the block's choices and states.
constexpr int LEVEL_CHOICES[] = {Manifold::LEVEL_HOT, Manifold::LEVEL_COLD, Manifold::LEVEL_CABINET_BOTTOM,
                                 Manifold::LEVEL_CABINET_TOP};

// Each Take stores the block's value and tells whether it differed.
template <size_t N>
bool TakeText(char (&field)[N], const char* blockField, size_t blockWidth)
{
    const std::string text = ReadTextField(blockField, blockWidth - 1);
    const bool differs = text != ReadTextField(field);
    CopyTextField(field, text);
    return differs;
}

bool TakeChoice(int& field, float value)
{
    const int taken = TruncateToInt(value);
    const bool differs = taken != field;
    field = taken;
    return differs;
}

bool TakeNumber(double& field, double value)
{
    const bool differs = std::fabs(value - field) > SAME_NUMBER;
    field = value;
    return differs;
}

// A diameter of 0 is no value: the stored one stays.
bool TakeDiameter(double& field, float value, const BL_Converter& converter)
{
    return value != 0 && TakeNumber(field, FiniteOrUnset(converter.ConvertValue(value, UNIT_MM, UNIT_MM, -1)));
}

void WriteFloat(void* field, double value)
{
    const float number = static_cast<float>(value);
    std::memcpy(field, &number, sizeof(number));
}

} // namespace

int Manifold_Tap::DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                  bool calculate)
{
    if (!dlg) {
        BL_ERROR_ASSERT(SOURCE_FILE, OPERATION, "dlg", "Wrong parameter");
        return -1;
    }
    int result = 0;
    if (fromDialog)
        ReadDialog(*dlg);
    if (check) {
        CheckAndUpdate(1, 7, true);
        if (HasErrors(1, false)) {
            std::memcpy(dlg->ErrorPartID, dlg->PartID, sizeof(dlg->ErrorPartID));
            result = 1;
        } else {
            ClearErrorList(false);
            CheckAndUpdate(5, 7, true);
        }
    }
    if (calculate && result == 0)
        Calculate();
    if (toDialog && WriteDialog(*dlg, check, calculate) != 0)
        return -1;
    return result;
}

void Manifold_Tap::ReadDialog(ManifoldTapDialogVars& dlg)
{
    bool modified = TakeText(IName, dlg.IName, sizeof(dlg.IName));
    modified |= TakeText(INote, dlg.INote, sizeof(dlg.INote));
    modified |= TakeChoice(IManifoldType_ID, dlg.IManifoldType_ID);
    modified |= TakeChoice(ICabinetType_ID, dlg.ICabinetType_ID);
    modified |= TakeChoice(ISystem_ID, dlg.ISystem_ID);
    modified |= TakeChoice(IHeighLevel_ID, dlg.IHeighLevel_ID);
    const BL_Converter& converter = Owner->Converter;
    modified |= TakeNumber(ICabinetBottomLevel_mm, ReadTextFieldNumber(converter, dlg.ICabinetBottomLevel_mm, UNIT_MM));
    modified |= TakeNumber(ICabinetTopLevel_mm, ReadTextFieldNumber(converter, dlg.ICabinetTopLevel_mm, UNIT_MM));
    modified |= TakeNumber(IColdManifoldLevel_mm, ReadTextFieldNumber(converter, dlg.IColdManifoldLevel_mm, UNIT_MM));
    modified |= TakeNumber(IHotManifoldLevel_mm, ReadTextFieldNumber(converter, dlg.IHotManifoldLevel_mm, UNIT_MM));
    modified |= TakeChoice(IPipeSeries_Cold_ID, dlg.IPipeSeries_Cold_ID);
    modified |= TakeChoice(IPipeSeries_Hot_ID, dlg.IPipeSeries_Hot_ID);
    modified |= TakeDiameter(IPipeOuterDiameter_Cold_mm, dlg.IPipeOuterDiameter_Cold_mm, converter);
    modified |= TakeDiameter(IPipeOuterDiameter_Hot_mm, dlg.IPipeOuterDiameter_Hot_mm, converter);
    modified |= TakeChoice(INumberOfPipes_Cold_Down, dlg.INumberOfPipes_Cold_Down);
    modified |= TakeChoice(INumberOfPipes_Cold_Up, dlg.INumberOfPipes_Cold_Up);
    modified |= TakeChoice(INumberOfPipes_Hot_Down, dlg.INumberOfPipes_Hot_Down);
    modified |= TakeChoice(INumberOfPipes_Hot_Up, dlg.INumberOfPipes_Hot_Up);
    modified |= TakeChoice(IValveType_Cold_ID, dlg.IValveType_Cold_ID);
    modified |= TakeChoice(IValveType_Hot_ID, dlg.IValveType_Hot_ID);
    modified |= TakeChoice(IMainPipePosition_Cold_ID, dlg.IMainPipePosition_Cold_ID);
    modified |= TakeChoice(IMainPipePosition_Hot_ID, dlg.IMainPipePosition_Hot_ID);
    if (dlg.IManifoldsInstalled_Flag != IManifoldsInstalled_Flag) {
        modified = true;
        IManifoldsInstalled_Flag = dlg.IManifoldsInstalled_Flag;
    }
    // The accessories change the tree below the manifold, not its inputs.
    AccItem* accessories = ReadPackedPointer<AccItem>(&dlg.Accessories);
    DialogVarUpdateAccessories(&accessories, false, true, false, false);
    WritePackedPointer(&dlg.Accessories, accessories);
    if (modified)
        SetModified(true, true);
}

int Manifold_Tap::WriteDialog(ManifoldTapDialogVars& dlg, bool checked, bool calculate)
{
    // The eight words from InstalledState to the last of LevelStates; the
    // cabinet's follow with the other states.
    dlg.InstalledState = STATE_ON;
    dlg.AlwaysOnState = STATE_ON;
    dlg.HotSideState = STATE_ON;
    dlg.ColdSideState = STATE_ON;
    for (size_t i = 0; i < std::size(dlg.LevelStates); ++i)
        dlg.LevelStates[i] = STATE_ON;
    if (!checked)
        CheckAndUpdate(5, 7, false);
    CopyTextField(dlg.IName, ReadTextField(IName));
    CopyTextField(dlg.INote, ReadTextField(INote));
    if (WriteDialogLists(dlg) != 0)
        return -1;
    const BL_Converter& converter = Owner->Converter;
    converter.NumberToText(IHotManifoldLevel_mm, dlg.IHotManifoldLevel_mm, sizeof(dlg.IHotManifoldLevel_mm), UNIT_MM,
                           UNIT_MM, 0);
    converter.NumberToText(IColdManifoldLevel_mm, dlg.IColdManifoldLevel_mm, sizeof(dlg.IColdManifoldLevel_mm),
                           UNIT_MM, UNIT_MM, 0);
    converter.NumberToText(ICabinetBottomLevel_mm, dlg.ICabinetBottomLevel_mm, sizeof(dlg.ICabinetBottomLevel_mm),
                           UNIT_MM, UNIT_MM, 0);
    converter.NumberToText(ICabinetTopLevel_mm, dlg.ICabinetTopLevel_mm, sizeof(dlg.ICabinetTopLevel_mm), UNIT_MM,
                           UNIT_MM, 0);
    WriteDialogStates(dlg);
    AccItem* accessories = ReadPackedPointer<AccItem>(&dlg.Accessories);
    DialogVarUpdateAccessories(&accessories, false, false, true, false);
    WritePackedPointer(&dlg.Accessories, accessories);
    CalculationResultItem* results = ReadPackedPointer<CalculationResultItem>(&dlg.Results);
    GetDialogCalculationResults(&results, calculate);
    WritePackedPointer(&dlg.Results, results);
    return 0;
}

int Manifold_Tap::WriteDialogLists(ManifoldTapDialogVars& dlg)
{
    struct DialogList {
        ChoiceList list;
        int side;
        void* listField;
        void* valueField;
        double value;
        const char* condition;
        const char* text;
    };
    const DialogList lists[] = {
        {ChoiceList::WaterSystem, 0, &dlg.ISystemCombo, &dlg.ISystem_ID, static_cast<double>(ISystem_ID),
         "dlg->ISystemCombo", "Can't get Plandor system combo data"},
        {ChoiceList::ManifoldType, 0, &dlg.IManifoldTypeCombo, &dlg.IManifoldType_ID,
         static_cast<double>(IManifoldType_ID), "dlg->IManifoldTypeCombo", "Can't get Manifold type combo data"},
        {ChoiceList::CabinetType, 0, &dlg.ICabinetTypeCombo, &dlg.ICabinetType_ID, static_cast<double>(ICabinetType_ID),
         "dlg->ICabinetTypeCombo", "Can't get Cabinet type combo data"},
        {ChoiceList::PipeSeries, SIDE_HOT, &dlg.IPipeSeries_Hot_Combo, &dlg.IPipeSeries_Hot_ID,
         static_cast<double>(IPipeSeries_Hot_ID), "dlg->IPipeSeries_Hot_Combo", "Can't get Pipe series combo data"},
        {ChoiceList::PipeOuterDiameter, SIDE_HOT, &dlg.IPipeOuterDiameter_Hot_Combo, &dlg.IPipeOuterDiameter_Hot_mm,
         IPipeOuterDiameter_Hot_mm, "dlg->IPipeOuterDiameter_Hot_Combo", "Can't get Pipe outer dimension combo data"},
        {ChoiceList::PipesDown, SIDE_HOT, &dlg.INumberOfPipes_Hot_Down_Combo, &dlg.INumberOfPipes_Hot_Down,
         static_cast<double>(INumberOfPipes_Hot_Down), "dlg->INumberOfPipes_Hot_Down_Combo",
         "Can't get hotpipesdown_combo"},
        {ChoiceList::PipesUp, SIDE_HOT, &dlg.INumberOfPipes_Hot_Up_Combo, &dlg.INumberOfPipes_Hot_Up,
         static_cast<double>(INumberOfPipes_Hot_Up), "dlg->INumberOfPipes_Hot_Up_Combo", "Can't get hotpipesup_combo"},
        {ChoiceList::ValveType, SIDE_HOT, &dlg.IValveType_Hot_Combo, &dlg.IValveType_Hot_ID,
         static_cast<double>(IValveType_Hot_ID), "dlg->IValveType_Hot_Combo", "Can't get Valve type combo data"},
        {ChoiceList::MainPipePosition, SIDE_HOT, &dlg.IMainPipePositionCombo_Hot_Combo, &dlg.IMainPipePosition_Hot_ID,
         static_cast<double>(IMainPipePosition_Hot_ID), "dlg->IMainPipePositionCombo_Hot_Combo",
         "Can't get Pipe position combo data"},
        {ChoiceList::PipeSeries, SIDE_COLD, &dlg.IPipeSeries_Cold_Combo, &dlg.IPipeSeries_Cold_ID,
         static_cast<double>(IPipeSeries_Cold_ID), "dlg->IPipeSeries_Cold_Combo", "Can't get Pipe series combo data"},
        {ChoiceList::PipeOuterDiameter, SIDE_COLD, &dlg.IPipeOuterDiameter_Cold_Combo, &dlg.IPipeOuterDiameter_Cold_mm,
         IPipeOuterDiameter_Cold_mm, "dlg->IPipeOuterDiameter_Cold_Combo", "Can't get Pipe outer dimension combo data"},
        {ChoiceList::PipesDown, SIDE_COLD, &dlg.INumberOfPipes_Cold_Down_Combo, &dlg.INumberOfPipes_Cold_Down,
         static_cast<double>(INumberOfPipes_Cold_Down), "dlg->INumberOfPipes_Cold_Down_Combo",
         "Can't get coldpipesdown_combo"},
        {ChoiceList::PipesUp, SIDE_COLD, &dlg.INumberOfPipes_Cold_Up_Combo, &dlg.INumberOfPipes_Cold_Up,
         static_cast<double>(INumberOfPipes_Cold_Up), "dlg->INumberOfPipes_Cold_Up_Combo",
         "Can't get coldpipesup_combo"},
        {ChoiceList::ValveType, SIDE_COLD, &dlg.IValveType_Cold_Combo, &dlg.IValveType_Cold_ID,
         static_cast<double>(IValveType_Cold_ID), "dlg->IValveType_Cold_Combo", "Can't get Valve type combo data"},
        {ChoiceList::MainPipePosition, SIDE_COLD, &dlg.IMainPipePositionCombo_Cold_Combo,
         &dlg.IMainPipePosition_Cold_ID, static_cast<double>(IMainPipePosition_Cold_ID),
         "dlg->IMainPipePositionCombo_Cold_Combo", "Can't get Pipe position combo data"},
    };
    for (const DialogList& row : lists) {
        // The list belongs to the user interface from here on.
        ComboListItem* list = BuildChoiceList(row.list, row.side);
        WritePackedPointer(row.listField, list);
        if (!list) {
            BL_ERROR_ASSERT(SOURCE_FILE, OPERATION, row.condition, row.text);
            return -1;
        }
        WriteFloat(row.valueField, row.value);
    }
    return 0;
}

void Manifold_Tap::WriteDialogStates(ManifoldTapDialogVars& dlg)
{
    dlg.IHeighLevel_ID = static_cast<float>(IHeighLevel_ID);
    for (size_t i = 0; i < std::size(LEVEL_CHOICES); ++i) {
        dlg.IHeighLevelChoices[i] = static_cast<float>(LEVEL_CHOICES[i]);
        dlg.LevelStates[i] = LEVEL_CHOICES[i] == IHeighLevel_ID ? STATE_ON : STATE_OFF;
    }
    const int cabinetState = ICabinetType_ID != NO_CABINET ? STATE_ON : STATE_DISABLED;
    dlg.CabinetStates[0] = cabinetState;
    dlg.CabinetStates[1] = cabinetState;
    const bool hot = IManifoldType_ID == TYPE_HOT || IManifoldType_ID == TYPE_COLD_AND_HOT;
    const bool cold = IManifoldType_ID == TYPE_COLD || IManifoldType_ID == TYPE_COLD_AND_HOT;
    dlg.HotSideState = hot ? STATE_ON : STATE_DISABLED;
    dlg.ColdSideState = cold ? STATE_ON : STATE_DISABLED;
    dlg.IManifoldsInstalled_Flag = IManifoldsInstalled_Flag;
    if (IManifoldsInstalled_Flag != 0)
        dlg.InstalledState = STATE_DISABLED;
}
