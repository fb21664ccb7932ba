/*
 * Keeps a room thermostat's type, floor-sensor flag and note, and moves them between the project
 * XML, the check step and the thermostat's dialog block. Load and Save run the base part's step
 * first, then read or write the three fields that OwnFields lists. CheckAndUpdate replaces a type
 * missing from the product key's combo list with that list's first entry, records the replacement
 * and asks for another pass. DialogVarUpdate takes the block's values in, optionally checks and
 * recalculates, then fills the block with the type list, type, shown note and flag. The
 * constructor sets the guard words on either side of the public fields, and the destructor checks
 * them.
 */
#include "ObjectModel/Thermostat.h"

#include "BusinessLogic2.h"
#include "Bl/ComboListHolder.h"
#include "Support/Logging.h"
#include "Support/NumberCast.h"
#include "Support/PackedPointer.h"
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/PartDialogSteps.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "Support/TextField.h"
#include "ObjectModel/XmlFields.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Thermostat";

// The dialog field's 7 bytes less one, so the note is shown and compared as its first 6
// characters.
constexpr size_t SHOWN_NOTE_LENGTH = sizeof(ThermostatDialogVars::IRoomThermostatNote) - 1;
// The type of a thermostat that has none yet.
constexpr int UNSET_TYPE = 0;

} // namespace

Thermostat::Thermostat(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IFloorSensor_Flag(false), IRoomThermostatType_ID(UNSET_TYPE),
      IRoomThermostatNote(), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Thermostat::~Thermostat() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Thermostat::~Thermostat"); }

int Thermostat::Load(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Thermostat::Load", xmlel, [&] { return Part::Load(xmlel); },
                       [&] { ReadXmlFields(xmlel, OwnFields()); });
}

std::vector<XmlField> Thermostat::OwnFields()
{
    // A file that lacks IRoomThermostatNote leaves the note as it was before Load.
    return {
        {"IRoomThermostatType_ID", IRoomThermostatType_ID},
        {"IFloorSensor_Flag", IFloorSensor_Flag},
        {"IRoomThermostatNote", IRoomThermostatNote, XmlField::Missing::Keep},
    };
}

int Thermostat::Save(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Thermostat::Save", xmlel, [&] { return Part::Save(xmlel); },
                       [&] { WriteXmlFields(xmlel, OwnFields()); });
}

bool Thermostat::CheckAndUpdate(int flags, int options, bool addMessages)
{
    if (addMessages)
        ClearErrorList(true);
    bool changed = false;
    const bool passed = RunCheckPasses(SOURCE_FILE, __LINE__, "Thermostat::CheckAndUpdate", [&] {
        // The base part's change also counts toward the result.
        changed |= Part::CheckAndUpdate(flags, options, addMessages);
        ComboListHolder types(Owner->GetRoomThermostatComboItems(RProductKey));
        // Without a type list the pass fails and the type is left as it is.
        if (!types.p) {
            BL_ERROR_ASSERT(SOURCE_FILE, "Thermostat::CheckAndUpdate", "thermostattype_combo.p",
                            "GetRoomThermostatComboItems() returned NULL");
            return CheckPass::Failed;
        }
        if (C_BLDll2::FindComboListDataItem(&types.p, IRoomThermostatType_ID))
            return CheckPass::Done;
        // The next pass checks the first type under the key that carries it.
        const int replaced = IRoomThermostatType_ID;
        IRoomThermostatType_ID = TruncateToInt(types.p[0].Value);
        NoteReplacedChoice(*this, "IRoomThermostatType_ID",
                           {replaced_text::THERMOSTAT_TYPE, replaced_text::THERMOSTAT_TAKES, UNSET_TYPE}, replaced,
                           &IRoomThermostatType_ID, TrimmedField(types.p[0].Text));
        changed = true;
        return CheckPass::Repeat;
    });
    // True only when the passes succeeded and either the base part or a replaced type changed
    // something.
    return passed && changed;
}

int Thermostat::UpdateProductKeyAndCode()
{
    return SetThermostatProductKey(RProductKey, RProductCode, IRoomThermostatType_ID, IFloorSensor_Flag ? 1 : 0);
}

int Thermostat::DialogVarUpdate(ThermostatDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool recalc)
{
    const char* const operation = "Thermostat::DialogVarUpdate";
    // A missing block returns -1 before anything is read or written.
    if (!HasDialogBlock(dlg, SOURCE_FILE, __LINE__, operation))
        return -1;
    if (fromDialog)
        ReadDialog(*dlg);
    const int result = check ? CheckDialogInputs(*this, true) : 0;
    // Calculates only when the check is skipped or found no input error.
    if (recalc && result == 0)
        Calculate();
    if (!toDialog)
        return result;
    if (!StoreDialogList(&dlg->IThermostatTypeCombo, Owner->GetRoomThermostatComboItems(RProductKey),
                         {SOURCE_FILE, __LINE__, operation, "dlg->IThermostatTypeCombo",
                          "Can't get Room thermostat combo data"}))
        return -1;
    dlg->IRoomThermostatType_ID = static_cast<float>(IRoomThermostatType_ID);
    CopyTextField(dlg->IRoomThermostatNote, ShownNote());
    dlg->IFloorSensor_Flag = IFloorSensor_Flag ? 1 : 0;
    return result;
}

void Thermostat::ReadDialog(const ThermostatDialogVars& dlg)
{
    const bool floorSensor = dlg.IFloorSensor_Flag != 0;
    bool changed = floorSensor != IFloorSensor_Flag;
    changed |= ReadDialogChoice(&IRoomThermostatType_ID, dlg.IRoomThermostatType_ID);
    // A note longer than the field is shown cut; only a text the user edited
    // replaces it.
    const std::string note = ReadTextField(dlg.IRoomThermostatNote, SHOWN_NOTE_LENGTH);
    // For example, a stored note of 10 characters shows as its first 6. Sent back unedited, those
    // 6 equal ShownNote, so all 10 are kept.
    if (note != ShownNote()) {
        changed = true;
        CopyTextField(IRoomThermostatNote, note);
    }
    IFloorSensor_Flag = floorSensor;
    if (changed)
        SetModified(true, true);
}

std::string Thermostat::ShownNote() const { return ReadTextField(IRoomThermostatNote, SHOWN_NOTE_LENGTH); }
