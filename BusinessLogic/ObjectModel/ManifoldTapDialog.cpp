// The tap-water manifold's exchange with its dialog block.
#include "ObjectModel/ManifoldTap.h"

#include "BusinessLogic2.h"
#include "Support/NumberCast.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/PartDialogSteps.h"
#include "ObjectModel/UnitTexts.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Handed to RunDialogExchange together with OPERATION and the call's __LINE__, so a failure logged
// there (no block, or a list that cannot be built) names this file and operation.
const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTap";
const char* const OPERATION = "Manifold_Tap::DialogVarUpdate";

// The reference levels in the order of the block's choices and states.
constexpr int LEVEL_CHOICES[] = {Manifold::LEVEL_HOT, Manifold::LEVEL_COLD, Manifold::LEVEL_CABINET_BOTTOM,
                                 Manifold::LEVEL_CABINET_TOP};

// The user's values into the manifold; whether one changed.
bool ReadBlock(Manifold_Tap& manifold, ManifoldTapDialogVars& dlg, const BL_Converter& converter)
{
    // Each read is joined with |= and not ||, so every field is still read after an earlier one
    // reports a change; a short-circuit would leave the later fields unread.
    bool changed = ReadDialogText(manifold.IName, dlg.IName);
    changed |= ReadDialogText(manifold.INote, dlg.INote);
    // The grouped choices arrive as floats in the block and are stored in the manifold's int
    // fields; the result is true if any of the four differs.
    changed |= ReadDialogChoices({
        {&manifold.IManifoldType_ID, dlg.IManifoldType_ID},
        {&manifold.ICabinetType_ID, dlg.ICabinetType_ID},
        {&manifold.ISystem_ID, dlg.ISystem_ID},
        {&manifold.IHeighLevel_ID, dlg.IHeighLevel_ID},
    });
    // Levels travel as millimetre texts of eight chars, so each one goes through the owner's
    // converter with UNIT_MM before it reaches the double field.
    changed |= ReadDialogNumber(converter, &manifold.ICabinetBottomLevel_mm, dlg.ICabinetBottomLevel_mm, UNIT_MM);
    changed |= ReadDialogNumber(converter, &manifold.ICabinetTopLevel_mm, dlg.ICabinetTopLevel_mm, UNIT_MM);
    changed |= ReadDialogNumber(converter, &manifold.IColdManifoldLevel_mm, dlg.IColdManifoldLevel_mm, UNIT_MM);
    changed |= ReadDialogNumber(converter, &manifold.IHotManifoldLevel_mm, dlg.IHotManifoldLevel_mm, UNIT_MM);
    changed |= ReadDialogChoice(&manifold.IPipeSeries_Cold_ID, dlg.IPipeSeries_Cold_ID);
    changed |= ReadDialogChoice(&manifold.IPipeSeries_Hot_ID, dlg.IPipeSeries_Hot_ID);
    // Per the block's own note, a diameter of 0 means no value and the stored diameter stays,
    // which is why diameters use their own reader instead of ReadDialogNumber.
    changed |= ReadDialogDiameter(converter, &manifold.IPipeOuterDiameter_Cold_mm, dlg.IPipeOuterDiameter_Cold_mm);
    changed |= ReadDialogDiameter(converter, &manifold.IPipeOuterDiameter_Hot_mm, dlg.IPipeOuterDiameter_Hot_mm);
    changed |= ReadDialogChoices({
        {&manifold.INumberOfPipes_Cold_Down, dlg.INumberOfPipes_Cold_Down},
        {&manifold.INumberOfPipes_Cold_Up, dlg.INumberOfPipes_Cold_Up},
        {&manifold.INumberOfPipes_Hot_Down, dlg.INumberOfPipes_Hot_Down},
        {&manifold.INumberOfPipes_Hot_Up, dlg.INumberOfPipes_Hot_Up},
        {&manifold.IValveType_Cold_ID, dlg.IValveType_Cold_ID},
        {&manifold.IValveType_Hot_ID, dlg.IValveType_Hot_ID},
        {&manifold.IMainPipePosition_Cold_ID, dlg.IMainPipePosition_Cold_ID},
        {&manifold.IMainPipePosition_Hot_ID, dlg.IMainPipePosition_Hot_ID},
    });
    // The installed flag is a plain int32 in the block, so it is compared with the stored value
    // before it is copied in, to count as a change.
    const int installed = dlg.IManifoldsInstalled_Flag;
    changed |= installed != manifold.IManifoldsInstalled_Flag;
    manifold.IManifoldsInstalled_Flag = installed;
    return changed;
}

// The eight words from InstalledState to the last of LevelStates; the
// cabinet's are written with the other states only.
void PresetStates(ManifoldTapDialogVars& dlg)
{
    // The cabinet's two states are not set here; WriteLevelsAndStates sets both of them on every
    // call, so they never keep a stale value.
    dlg.InstalledState = STATE_ON;
    dlg.AlwaysOnState = STATE_ON;
    dlg.HotSideState = STATE_ON;
    dlg.ColdSideState = STATE_ON;
    // LEVEL_CHOICES has four entries, matching the four LevelStates words.
    for (size_t i = 0; i < std::size(LEVEL_CHOICES); ++i)
        dlg.LevelStates[i] = STATE_ON;
}

// Writes the manifold's levels back as millimetre texts, along with the reference-level choices
// and the states of the level, cabinet, side and installed controls.
void WriteLevelsAndStates(Manifold_Tap& manifold, ManifoldTapDialogVars& dlg)
{
    const BL_Converter& converter = manifold.GetOwner()->Converter;
    WriteDialogNumber(converter, manifold.IHotManifoldLevel_mm, dlg.IHotManifoldLevel_mm, UNIT_MM, UNIT_MM);
    WriteDialogNumber(converter, manifold.IColdManifoldLevel_mm, dlg.IColdManifoldLevel_mm, UNIT_MM, UNIT_MM);
    WriteDialogNumber(converter, manifold.ICabinetBottomLevel_mm, dlg.ICabinetBottomLevel_mm, UNIT_MM, UNIT_MM);
    WriteDialogNumber(converter, manifold.ICabinetTopLevel_mm, dlg.ICabinetTopLevel_mm, UNIT_MM, UNIT_MM);
    // The current reference level, converted to a float like every other choice in the block.
    dlg.IHeighLevel_ID = static_cast<float>(manifold.IHeighLevel_ID);
    // Writes the four choices in LEVEL_CHOICES order and marks only the current one as on. For
    // example, with IHeighLevel_ID equal to LEVEL_COLD, LevelStates becomes off, on, off, off.
    for (size_t i = 0; i < std::size(LEVEL_CHOICES); ++i) {
        dlg.IHeighLevelChoices[i] = static_cast<float>(LEVEL_CHOICES[i]);
        dlg.LevelStates[i] = LEVEL_CHOICES[i] == manifold.IHeighLevel_ID ? STATE_ON : STATE_OFF;
    }
    // Both cabinet states follow the cabinet type alone: on for any type other than NO_CABINET,
    // disabled for NO_CABINET.
    for (int i = 0; i < 2; ++i)
        dlg.CabinetStates[i] = manifold.ICabinetType_ID != Manifold::NO_CABINET ? STATE_ON : STATE_DISABLED;
    // Type 3 enables both sides, type 1 only the cold side and type 2 only the hot side; any other
    // type value disables both.
    const int type = manifold.IManifoldType_ID;
    const bool both = type == Manifold_Tap::TYPE_COLD_AND_HOT;
    dlg.HotSideState = both || type == Manifold_Tap::TYPE_HOT ? STATE_ON : STATE_DISABLED;
    dlg.ColdSideState = both || type == Manifold_Tap::TYPE_COLD ? STATE_ON : STATE_DISABLED;
    dlg.IManifoldsInstalled_Flag = manifold.IManifoldsInstalled_Flag;
    // Once the manifold is installed, the installed control is disabled; otherwise this function
    // leaves InstalledState as it was.
    if (manifold.IManifoldsInstalled_Flag != 0)
        dlg.InstalledState = STATE_DISABLED;
}

// One list of the block and the value written after it: the block's fields of
// both, and the manifold's choice the value shows. The block may lie
// anywhere: the value is copied in byte-wise.
template <auto ListField, auto ValueField, auto Choice>
DialogList<Manifold_Tap, ManifoldTapDialogVars> ListOf(ComboListItem* (*build)(Manifold_Tap&), const char* condition,
                                                      const char* text)
{
    using Block = ManifoldTapDialogVars;
    // The first lambda gives the address of the block's list pointer, build makes the list, and
    // the second lambda writes the choice back; condition and text are the name and message
    // reported when build returns NULL.
    return {[](Block& d) -> void* { return &(d.*ListField); }, build,
            [](const Manifold_Tap& m, Block& d) {
                // Every choice travels as a float, so an int id is converted and a double diameter
                // is narrowed to float before the copy.
                const float value = static_cast<float>(m.*Choice);
                std::memcpy(&(d.*ValueField), &value, sizeof(value));
            },
            condition, text};
}

} // namespace

// The lists, their builders and the read and write steps are fixed, and RunDialogExchange applies
// them in order; the flags choose which of check, read, write and calculate take place.
int Manifold_Tap::DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                  bool calculate)
{
    using Block = ManifoldTapDialogVars;
    // The lists of the manifold, then of the hot side, then of the cold side.
    static const auto exchange = [] {
        // The description is built once, on the first call, and then shared by every manifold. The
        // lambdas capture nothing and receive the manifold as an argument. The count of 15 must
        // match the number of entries in lists.
        DialogExchange<Manifold_Tap, Block, 15> e;
        // The reader uses the converter of the manifold's owner, the same converter
        // WriteLevelsAndStates uses when writing back.
        e.read = [](Manifold_Tap& m, Block& d) { return ReadBlock(m, d, m.Owner->Converter); };
        e.presetStates = PresetStates;
        // Entries follow the block's field order, manifold lists first and then the hot side's
        // before the cold side's. A list that cannot be built stops the fields after it from being
        // written, so this order decides what still reaches the block.
        e.lists = {{
            ListOf<&Block::ISystemCombo, &Block::ISystem_ID, &Manifold_Tap::ISystem_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::WaterSystem, 0); }, "dlg->ISystemCombo",
                "Can't get Plandor system combo data"),
            ListOf<&Block::IManifoldTypeCombo, &Block::IManifoldType_ID, &Manifold_Tap::IManifoldType_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::ManifoldType, 0); },
                "dlg->IManifoldTypeCombo", "Can't get Manifold type combo data"),
            ListOf<&Block::ICabinetTypeCombo, &Block::ICabinetType_ID, &Manifold_Tap::ICabinetType_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::CabinetType, 0); }, "dlg->ICabinetTypeCombo",
                "Can't get Cabinet type combo data"),
            ListOf<&Block::IPipeSeries_Hot_Combo, &Block::IPipeSeries_Hot_ID, &Manifold_Tap::IPipeSeries_Hot_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipeSeries, SIDE_HOT); },
                "dlg->IPipeSeries_Hot_Combo", "Can't get Pipe series combo data"),
            ListOf<&Block::IPipeOuterDiameter_Hot_Combo, &Block::IPipeOuterDiameter_Hot_mm,
                   &Manifold_Tap::IPipeOuterDiameter_Hot_mm>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipeOuterDiameter, SIDE_HOT); },
                "dlg->IPipeOuterDiameter_Hot_Combo", "Can't get Pipe outer dimension combo data"),
            ListOf<&Block::INumberOfPipes_Hot_Down_Combo, &Block::INumberOfPipes_Hot_Down,
                   &Manifold_Tap::INumberOfPipes_Hot_Down>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipesDown, SIDE_HOT); },
                "dlg->INumberOfPipes_Hot_Down_Combo", "Can't get hotpipesdown_combo"),
            ListOf<&Block::INumberOfPipes_Hot_Up_Combo, &Block::INumberOfPipes_Hot_Up,
                   &Manifold_Tap::INumberOfPipes_Hot_Up>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipesUp, SIDE_HOT); },
                "dlg->INumberOfPipes_Hot_Up_Combo", "Can't get hotpipesup_combo"),
            ListOf<&Block::IValveType_Hot_Combo, &Block::IValveType_Hot_ID, &Manifold_Tap::IValveType_Hot_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::ValveType, SIDE_HOT); },
                "dlg->IValveType_Hot_Combo", "Can't get Valve type combo data"),
            ListOf<&Block::IMainPipePositionCombo_Hot_Combo, &Block::IMainPipePosition_Hot_ID,
                   &Manifold_Tap::IMainPipePosition_Hot_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::MainPipePosition, SIDE_HOT); },
                "dlg->IMainPipePositionCombo_Hot_Combo", "Can't get Pipe position combo data"),
            ListOf<&Block::IPipeSeries_Cold_Combo, &Block::IPipeSeries_Cold_ID, &Manifold_Tap::IPipeSeries_Cold_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipeSeries, SIDE_COLD); },
                "dlg->IPipeSeries_Cold_Combo", "Can't get Pipe series combo data"),
            ListOf<&Block::IPipeOuterDiameter_Cold_Combo, &Block::IPipeOuterDiameter_Cold_mm,
                   &Manifold_Tap::IPipeOuterDiameter_Cold_mm>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipeOuterDiameter, SIDE_COLD); },
                "dlg->IPipeOuterDiameter_Cold_Combo", "Can't get Pipe outer dimension combo data"),
            ListOf<&Block::INumberOfPipes_Cold_Down_Combo, &Block::INumberOfPipes_Cold_Down,
                   &Manifold_Tap::INumberOfPipes_Cold_Down>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipesDown, SIDE_COLD); },
                "dlg->INumberOfPipes_Cold_Down_Combo", "Can't get coldpipesdown_combo"),
            ListOf<&Block::INumberOfPipes_Cold_Up_Combo, &Block::INumberOfPipes_Cold_Up,
                   &Manifold_Tap::INumberOfPipes_Cold_Up>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::PipesUp, SIDE_COLD); },
                "dlg->INumberOfPipes_Cold_Up_Combo", "Can't get coldpipesup_combo"),
            ListOf<&Block::IValveType_Cold_Combo, &Block::IValveType_Cold_ID, &Manifold_Tap::IValveType_Cold_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::ValveType, SIDE_COLD); },
                "dlg->IValveType_Cold_Combo", "Can't get Valve type combo data"),
            ListOf<&Block::IMainPipePositionCombo_Cold_Combo, &Block::IMainPipePosition_Cold_ID,
                   &Manifold_Tap::IMainPipePosition_Cold_ID>(
                [](Manifold_Tap& m) { return m.BuildChoiceList(ChoiceList::MainPipePosition, SIDE_COLD); },
                "dlg->IMainPipePositionCombo_Cold_Combo", "Can't get Pipe position combo data"),
        }};
        // Runs after the lists have been written, filling in levels and control states.
        e.writeStates = WriteLevelsAndStates;
        // The accessory lines are written through the block's Accessories pointer.
        e.linesField = [](Block& d) -> void* { return &d.Accessories; };
        return e;
    }();
    return RunDialogExchange(*this, dlg, check, fromDialog, toDialog, calculate, exchange, SOURCE_FILE, __LINE__,
                             OPERATION);
}
