/*
 * Implements the floor-heating manifold on top of Manifold. It adds valve, pipe-position and
 * control-equipment choices, supply and return levels, a water temperature difference and
 * calculation results; all are read and written through one field table, and the geometry is
 * appended on save. Its check clears the error list when messages are asked for, runs the choice
 * passes over six combo lists in a fixed order, fills and derives the levels, and then reports on
 * the circuits and on the temperature difference. The product key comes from the choices, the
 * circuit count and the first circuit's pipe diameter. The registry defaults it writes use the
 * same names its check reads back.
 */
#include "ObjectModel/ManifoldFloor.h"

#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Circuit.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "Notes/ReplacedValueTexts.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "ObjectModel/UnitTexts.h"
#include "ObjectModel/XmlFields.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <cmath>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldFloor";
// Names the check in every pass and choice log of this file.
const char* const CHECK = "Manifold_Floor::CheckAndUpdate";

constexpr int TEXT_DIFFERENT_DIAMETERS = 10206;
constexpr int TEXT_TOO_MANY_OUTLETS = 10212;
// Diameters in mm that differ by at most this much count as equal; a reference below it counts as
// not yet found.
constexpr double DIAMETER_TOLERANCE = 0.001;

// How many circuits a cabinet takes; fewer is a warning, more an error.
struct CabinetCircuits {
    int cabinetType;
    int min;
    int max;
    int textId;
};
// Cabinet type 1 takes 2 to 6 circuits and type 2 takes 7 to 12. Type 1 with one circuit warns,
// and with seven it is a design error; any other type gets no count message.
const CabinetCircuits CABINET_CIRCUITS[] = {{1, 2, 6, 10148}, {2, 7, 12, 10149}};

} // namespace

// Guard words go first and last. Results start at 0, choices unset, and the levels and temperature
// difference at NULLDOUBLE until the check fills them.
Manifold_Floor::Manifold_Floor(const char* id, C_BLDll2* owner)
    : Manifold(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), RPressureDrop_kPa(0.0), RPressureDropWithValve_kPa(0.0),
      RPressureDropMax_kPa(0.0), RWaterFlow_l_s(0.0), RWaterTempIn_C(0.0), RFloorTemp_C(0.0), RWaterVolyme_m3(0.0),
      RHeatingDemand_W(0.0), IValveType_ID(UNSET_INT), ISupplyAndReturnPipePosition_ID(UNSET_INT),
      IControlEquipment_ID(UNSET_INT), ISupplyManifoldLevel_mm(NULLDOUBLE), IReturnManifoldLevel_mm(NULLDOUBLE),
      RNumberOfCircuitsConnected(0), IWaterTemperatureDifference_C(NULLDOUBLE), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold_Floor::~Manifold_Floor()
{
    CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold_Floor::~Manifold_Floor");
}

int Manifold_Floor::Load(ticpp::Element* xmlel)
{
    // Manifold::Load already reads the Part and manifold attributes, so only the floor fields
    // follow.
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold_Floor::Load", xmlel, [&] { return Manifold::Load(xmlel); },
                       [&] { ReadXmlFields(xmlel, OwnFields()); });
}

std::vector<XmlField> Manifold_Floor::OwnFields()
{
    return {
        {"Supply_ID", Supply_ID},
        {"Return_ID", Return_ID},
        {"RPressureDrop_kPa", RPressureDrop_kPa},
        {"RPressureDropWithValve_kPa", RPressureDropWithValve_kPa},
        {"RPressureDropMax_kPa", RPressureDropMax_kPa},
        {"RWaterFlow_l_s", RWaterFlow_l_s},
        {"RWaterTempIn_C", RWaterTempIn_C},
        {"RFloorTemp_C", RFloorTemp_C},
        {"RWaterVolyme_m3", RWaterVolyme_m3},
        {"RHeatingDemand_W", RHeatingDemand_W},
        {"IValveType_ID", IValveType_ID},
        {"ISupplyAndReturnPipePosition_ID", ISupplyAndReturnPipePosition_ID},
        {"IControlEquipment_ID", IControlEquipment_ID},
        {"ISupplyManifoldLevel_mm", ISupplyManifoldLevel_mm},
        {"IReturnManifoldLevel_mm", IReturnManifoldLevel_mm},
        {"RNumberOfCircuitsConnected", RNumberOfCircuitsConnected},
        {"IWaterTemperatureDifference_C", IWaterTemperatureDifference_C},
    };
}

int Manifold_Floor::Save(ticpp::Element* xmlel)
{
    // The geometry follows the attributes; its own failures leave the result alone.
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold_Floor::Save", xmlel, [&] { return Manifold::Save(xmlel); },
                       [&] {
                           WriteXmlFields(xmlel, OwnFields());
                           SaveGeometry(xmlel);
                       });
}

int Manifold_Floor::UpdateProductKeyAndCode()
{
    // The circuits come in order-number order, so the first one has the lowest number.
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    int diameter = 0;
    if (!circuits.empty()) {
        // An unset diameter leaves its key field open.
        const double outer = circuits.front()->IPipeOuterDiameter_mm;
        // Rounded to the nearest mm: 16.4 gives 16 and 16.5 gives 17; with no circuits the
        // diameter is 0.
        diameter = outer == NULLDOUBLE ? UNSET_INT : TruncateToInt(outer + 0.5);
    }
    return SetManifoldFloorProductKey(RProductKey, RProductCode, IManifoldType_ID, ICabinetType_ID, IValveType_ID,
                                      ISupplyAndReturnPipePosition_ID, static_cast<int>(circuits.size()), diameter);
}

bool Manifold_Floor::CheckAndUpdate(int flags, int options, bool addMessages)
{
    bool changed = false;
    // With messages, the list is emptied first, so this check's reports stand alone.
    if (addMessages)
        ClearErrorList(true);
    // Floor ids are 1 (supply) and 2 (return); an unset or unknown reference takes the stored
    // IHeighLevel_Floor_ID default, or supply.
    const LevelReferences references = {LEVEL_SUPPLY, LEVEL_RETURN, "IHeighLevel_Floor_ID", LEVEL_SUPPLY};
    // A missing list, or passes that do not end, returns false at once and skips the level,
    // circuit and temperature checks.
    if (!RunChoicePasses(SOURCE_FILE, __LINE__, CHECK, flags, options, addMessages, [this] { return CheckChoices(); },
                         references, &changed))
        return false;
    // The levels are filled from the registry before the given one is checked and the others
    // derived from it.
    changed |= CompleteLevelsAndName();
    changed |= CheckAndDeriveLevels(references, &ISupplyManifoldLevel_mm, &IReturnManifoldLevel_mm,
                                    {"Manifold_SupplyManifoldLevel_mm", "Manifold_ReturnManifoldLevel_mm",
                                     "Manifold_CabinetBottomLevel_mm", "Manifold_CabinetTopLevel_mm"},
                                    addMessages);
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    CheckCircuits(circuits);
    // The stored count follows the children; a change marks the manifold modified.
    if (RNumberOfCircuitsConnected != static_cast<int>(circuits.size())) {
        RNumberOfCircuitsConnected = static_cast<int>(circuits.size());
        changed = true;
    }
    // Checked last against its edit field, with the manifold named as what takes a replaced value.
    changed |= CheckNotedInputField(*this, &IWaterTemperatureDifference_C, "Manifold_IWaterTemperatureDifference_C",
                                    addMessages, 10205, UNIT_C, host_text::MANIFOLD_TAKES);
    if (changed)
        SetModified(true, true);
    return changed;
}

ComboListItem* Manifold_Floor::HeatingSystemComboItems()
{
    // Static, so the empty list still exists after this call when there is no project.
    static const std::vector<PlandorHeatingSystem> none;
    const Project* project = GetProject();
    return Owner->GetHeatingSystemComboItems(project ? project->HeatingSystems : none);
}

std::vector<std::string> Manifold_Floor::NotesOnUsedHostRecords()
{
    HostNoteRows rows(Owner->GetTextDbHandle());
    // One row for the heating system the manifold chose, then one row per circuit in order, each
    // with what it takes now.
    rows.Add(SystemNoteUses(HostRecordKind::HeatingSystem), HostNoteRows::Chooser::TheManifold, "",
             TakenSystemText(HostRecordKind::HeatingSystem));
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    for (Circuit* circuit : circuits)
        rows.Add(circuit->PipeNoteUses(), HostNoteRows::Chooser::Circuit, circuit->GetName(), circuit->TakenSizeText());
    return rows.Texts();
}

ChoiceCheck Manifold_Floor::CheckChoices()
{
    using Builder = ComboListItem* (*)(C_BLDll2& owner, const char* key);
    // One entry per combo choice: its field, how its list is built, its registry default name, and
    // the log condition and text used when the list cannot be had.
    struct Choice {
        int* field;
        Builder build; // NULL: the host's heating systems
        const char* registryName;
        const char* condition;
        const char* text;
        int label; // of its note when it is replaced; the system's is SystemChoiceNote
    };
    const Choice choices[] = {
        {&ISystem_ID, nullptr, "ISystem_Floor_ID", "system_combo.p", "Can't get Plandor system combo data", 0},
        {&IManifoldType_ID, [](C_BLDll2& owner, const char* key) { return owner.GetManifoldTypeComboItems(key); },
         "IManifoldType_Floor_ID", "manifoldtype_combo.p", "Can't get manifold type combo data",
         replaced_text::MANIFOLD_TYPE},
        {&ICabinetType_ID, [](C_BLDll2& owner, const char* key) { return owner.GetCabinetTypeComboItems(key); },
         "ICabinetType_Floor_ID", "cabinettype_combo.p", "Can't get cabinet type combo data",
         replaced_text::CABINET_TYPE},
        {&IValveType_ID, [](C_BLDll2& owner, const char* key) { return owner.GetValveTypeComboItems(key); },
         "IValveType_Floor_ID", "valvetype_combo.p", "Can't get valve type combo data", replaced_text::VALVE_TYPE},
        {&ISupplyAndReturnPipePosition_ID,
         [](C_BLDll2& owner, const char* key) { return owner.GetPipePositionComboItems(key); },
         "ISupplyAndReturnPipePosition_Floor_ID", "pipeposition_combo.p", "Can't get pipe position type combo data",
         replaced_text::PIPE_POSITION},
        {&IControlEquipment_ID,
         [](C_BLDll2& owner, const char* key) { return owner.GetControlEquipmentComboItems(key); },
         "IControlEquipment_Floor_ID", "controlequipment_combo.p", "Can't get control equipment combo data",
         replaced_text::CONTROL_EQUIPMENT},
    };
    // The order matters. The first choice not in its list stops the pass, and RunChoicePasses
    // repeats the base check, which rebuilds RProductKey, before the later lists are built from
    // it.
    for (const Choice& choice : choices) {
        // A null builder marks the system choice, whose list comes from the project's heating
        // systems.
        ComboListItem* list = choice.build ? choice.build(*Owner, RProductKey) : HeatingSystemComboItems();
        // The system's note names the heating system; the other choices use their own label with
        // UNSET_INT.
        const ChoiceNote note = choice.build ? ChoiceNote{choice.label, host_text::MANIFOLD_TAKES, UNSET_INT}
                                             : SystemChoiceNote(HostRecordKind::HeatingSystem);
        const ChoiceCheck result =
            CheckChoice(*this, list, choice.registryName, {SOURCE_FILE, __LINE__, CHECK, choice.condition, choice.text},
                        note, choice.field);
        if (result != ChoiceCheck::InList)
            return result;
    }
    return ChoiceCheck::InList;
}

bool Manifold_Floor::CompleteLevelsAndName()
{
    bool changed = FillUnsetLevels(&ISupplyManifoldLevel_mm, &IReturnManifoldLevel_mm,
                                   {"Manifold_SupplyManifoldLevel_Floor_mm", "Manifold_ReturnManifoldLevel_Floor_mm",
                                    "Manifold_CabinetBottomLevel_Floor_mm", "Manifold_CabinetTopLevel_Floor_mm"});
    // Without a cabinet no cabinet level can be the given one.
    if (ICabinetType_ID == NO_CABINET &&
        (IHeighLevel_ID == LEVEL_CABINET_BOTTOM || IHeighLevel_ID == LEVEL_CABINET_TOP)) {
        const int before = IHeighLevel_ID;
        IHeighLevel_ID = LEVEL_SUPPLY;
        NoteReplacedReference(before, true);
        changed = true;
    }
    changed |= CompleteName();
    return changed;
}

// The messages on the circuits, whatever the caller asked for.
void Manifold_Floor::CheckCircuits(const std::vector<Circuit*>& circuits)
{
    const int count = static_cast<int>(circuits.size());
    // The highest order number is the number of outlets in use, so numbers with gaps need more
    // outlets than there are circuits.
    const int outlets = GetMaxCircuitOrderNumber();
    if (HasTooManyOutlets(outlets, count)) {
        // The text gives the outlets in use and the allowed range, the upper bound printed as the
        // sum of the circuit count and MAX_FREE_OUTLETS.
        const std::string range = PDebug::FormatOutputString("%d [1..%d]", outlets, count + MAX_FREE_OUTLETS);
        AddErrorListText(DESIGN_ERROR, TEXT_TOO_MANY_OUTLETS, range.c_str());
    }
    for (const CabinetCircuits& cabinet : CABINET_CIRCUITS) {
        if (cabinet.cabinetType != ICabinetType_ID)
            continue;
        if (count < cabinet.min)
            AddErrorListText(WARNING, cabinet.textId);
        else if (count > cabinet.max)
            AddErrorListText(DESIGN_ERROR, cabinet.textId);
    }
    double reference = 0.0;
    for (const Circuit* circuit : circuits) {
        // The reference is the first diameter of 0.001 mm or more; smaller ones before it are
        // passed over. With 0, 16 and 20, the reference becomes 16 at the second circuit, and the
        // third warns once.
        if (reference < DIAMETER_TOLERANCE)
            reference = circuit->IPipeOuterDiameter_mm;
        if (std::fabs(circuit->IPipeOuterDiameter_mm - reference) > DIAMETER_TOLERANCE) {
            AddErrorListText(WARNING, TEXT_DIFFERENT_DIAMETERS);
            // One warning is enough, so the loop stops at the first mismatch.
            break;
        }
    }
}

int Manifold_Floor::SaveAsDefaultToRegistry()
{
    // The names match those read by CheckChoices, CompleteLevelsAndName and the check's
    // references, so a default saved here is the one the next check takes; they must be kept in
    // step.
    return WriteRegistryDefaults(
        {
            {"ISystem_Floor_ID", ISystem_ID},
            {"IManifoldType_Floor_ID", IManifoldType_ID},
            {"ICabinetType_Floor_ID", ICabinetType_ID},
            {"IValveType_Floor_ID", IValveType_ID},
            {"ISupplyAndReturnPipePosition_Floor_ID", ISupplyAndReturnPipePosition_ID},
            {"IControlEquipment_Floor_ID", IControlEquipment_ID},
            {"IHeighLevel_Floor_ID", IHeighLevel_ID},
        },
        {
            {"Manifold_SupplyManifoldLevel_Floor_mm", ISupplyManifoldLevel_mm},
            {"Manifold_ReturnManifoldLevel_Floor_mm", IReturnManifoldLevel_mm},
            {"Manifold_CabinetBottomLevel_Floor_mm", ICabinetBottomLevel_mm},
            {"Manifold_CabinetTopLevel_Floor_mm", ICabinetTopLevel_mm},
        },
        ReadTextField(GUID).c_str());
}

int Manifold_Floor::UpdateLevelAttributes()
{
    // The floor kind's supply level is its upper one and its return level the lower one.
    return DeriveLevels(LEVEL_SUPPLY, LEVEL_RETURN, &ISupplyManifoldLevel_mm, &IReturnManifoldLevel_mm,
                        {SOURCE_FILE, __LINE__, "Manifold_Floor::UpdateLevelAttributes"});
}
