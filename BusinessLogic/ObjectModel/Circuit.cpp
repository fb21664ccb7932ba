/*
 * Keeps one floor-heating circuit: it reads and writes its attributes through three field tables
 * (inputs and results, the floor covering, the order), puts the file's floor covering into the
 * project's list and keeps the circuit's index into that list, and checks and completes its
 * inputs. CheckAndUpdate hands CheckRound to RunCheckPasses. Each round runs the base check, then
 * the five choices in a fixed order against lists built from the current product key, then the
 * completion steps: inner diameter, order number and name, range limits, pipe length and heating
 * demand. A round answers Repeat when a choice was replaced or the key was rebuilt, Failed when a
 * list is missing, and Done once everything passes. The changed and structural flags are shared by
 * reference through every round. The calculation helpers and the registry defaults at the end use
 * the same fields.
 */
#include "ObjectModel/Circuit.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/FloorCoveringMaterial.h"
#include "Notes/FloorCoveringNotes.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "Notes/ReplacedValueTexts.h"
#include "ObjectModel/UnitTexts.h"
#include "ObjectModel/XmlFields.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The source name that every warning and error of this file is logged under.
const char* const SOURCE_FILE = ".\\ObjectModel\\Circuit";
// The operation name for everything reported during the check, StoreCompleted's warning included.
const char* const CHECK = "Circuit::CheckAndUpdate";
// The subject of the note on a floor covering the engine changed.
const char* const FLOOR_COVERING = "IFloorMaterial_ID";

// The text id whose string opens the area's input error in ReportAreaOutOfRange.
constexpr int TEXT_AREA = 10053;
// The spacing of a circuit that has none yet.
constexpr double UNSET_PIPE_SPACING = -1.0;

// How the circuit's rows name a choice of it that its check replaced.
ChoiceNote CircuitChoiceNote(int label, double unset = UNSET_INT, int unit = 0)
{
    // In aggregate order: the label, the host text, the unset value and the unit. The defaults
    // suit an integer choice that has no unit.
    return {label, host_text::CIRCUIT_TAKES, unset, unit};
}

// The pipe series, named as the product database names it, and the
// diameter, unless the notes on the file's pipe sizes say its replacement.
// The circuit's key is still the one its list was built by.
ChoiceNote PipeSerieNote(Circuit& circuit)
{
    // The series is an integer choice, so the default unset value and unit of CircuitChoiceNote
    // apply.
    ChoiceNote note = CircuitChoiceNote(replaced_text::PIPE_SERIE);
    // The lambda holds the circuit by reference, so the note must not be used after the circuit is
    // gone. The replaced value arrives as a double and is truncated back to a series id.
    note.explain = [&circuit](double replaced) -> std::optional<ReplacedChoice> {
        return ReplacedPipeSerie(circuit.GetOwner()->GetTechDbHandle(), circuit.GetProject(),
                                 circuit.GetProductKey(), TruncateToInt(replaced));
    };
    return note;
}

ChoiceNote PipeDiameterNote(Circuit& circuit)
{
    // Unlike the series, the diameter is a double, unset as NULLDOUBLE and shown in millimetres.
    ChoiceNote note = CircuitChoiceNote(replaced_text::PIPE_OUTER_DIAMETER, NULLDOUBLE, UNIT_MM);
    note.explain = [&circuit](double replaced) {
        // IPipeSeries_ID is read when the note is explained, not when it is built, so the size is
        // looked up in the series the circuit holds at that moment.
        return UnlessHostNotesTell(circuit.PipeNoteUses(),
                                   ReplacedPipeSize(circuit.GetOwner()->GetTextDbHandle(),
                                                    circuit.GetOwner()->GetTechDbHandle(), circuit.GetProject(),
                                                    circuit.GetProductKey(), circuit.IPipeSeries_ID, replaced));
    };
    return note;
}

// A negative area is no area, and the unset one (NULLDOUBLE) is not given.
bool IsNegativeArea(double area) { return area < 0 && area != NULLDOUBLE; }

// Lengths and areas are kept in whole units.
void ReadRounded(ticpp::Element* xmlel, const char* name, double* field)
{
    // With false, a missing attribute does not throw and the field keeps its value.
    xmlel->GetAttribute(name, field, false);
    // Halves round up: 12.5 gives 13 and 12.4 gives 12. The unset value is left as it is, so it
    // stays recognisable.
    if (*field != NULLDOUBLE)
        *field = std::floor(*field + 0.5);
}

// A missing method is unset, whatever the field held; unlike a cleared
// entry, a value that does not convert leaves the field as it was.
void ReadMethod(ticpp::Element* xmlel, const char* name, int* field)
{
    // Starting at 0 means a missing attribute stores 0, the unset method, which the floor-covering
    // step of the check replaces with the registry default.
    int method = 0;
    xmlel->GetAttribute(name, &method, false);
    *field = method;
}

// The floor covering the element carries for the project's list.
std::vector<XmlField> MaterialFields(FloorCoveringMaterial& material)
{
    // A missing name clears the name, so AddFloorCovering then sees an empty name and adds
    // nothing. The numeric fields keep the material's own defaults.
    return {
        {"IFloorCoveringMaterial_Name", material.Name, XmlField::Missing::Clear},
        {"IFloorCoveringMaterial_Thickness_mm", material.Thickness_mm},
        {"IFloorCoveringMaterial_Lambda", material.Lambda},
        {"IFloorCoveringMaterial_RValue", material.RValue},
    };
}

// The attributes after the floor covering.
std::vector<XmlField> OrderFields(Circuit& circuit)
{
    return {
        {"ROrderNumberInManifold", circuit.ROrderNumberInManifold},
        {"IDraftingMode_Flag", circuit.IDraftingMode_Flag},
    };
}

} // namespace

// The two memory tags bracket the fields and are checked in the destructor. Ids start at UNSET_INT
// and measures at NULLDOUBLE, so the check can fill them from registry defaults. The method starts
// at 0 (unset) and the order number at 0, so the check assigns a free order number. IName starts
// empty, so the check names the circuit after that number.
Circuit::Circuit(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IName(), RHeatResistance_m2K_W(0.0), RWaterTempIn_C(0.0),
      RWaterTempOut_C(0.0), RFloorTemp_C(0.0), RWaterFlow_l_s(0.0), RPressureDropCircuitAndValve_kPa(0.0),
      RPressureDropCircuit_kPa(0.0), RPressureDropMax_kPa(0.0), RHeatingDemand_W(0.0), RWaterVolyme_m3(0.0), INote(),
      IPipesDrawn_Flag(0), ILength_m(NULLDOUBLE), IArea_m2(NULLDOUBLE), IPipeSeries_ID(UNSET_INT),
      IPipeOuterDiameter_mm(NULLDOUBLE), PipeInnerDiameter_mm(0.0), IInstallation_ID(UNSET_INT),
      IDistanceFromWall_mm(NULLDOUBLE), IPipeSpacing_mm(UNSET_PIPE_SPACING), IFloorMaterial_ID(UNSET_INT),
      IRoomTemperature_C(NULLDOUBLE), IHeatingDemandPerArea_W_m2(NULLDOUBLE), IHeatingDemand_W(NULLDOUBLE),
      ICalcMethodHeating_ID(0), IControlEquipment_ID(UNSET_INT), CalcInstallationKind(1), ROrderNumberInManifold(0),
      IPipesHeightLevel_mm(NULLDOUBLE), IDraftingMode_Flag(1), IsCircuitValid(1), ValveKv(0.0),
      MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

// Both guard tags are passed to CheckGuardWords with this file and operation as the report
// location.
Circuit::~Circuit() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Circuit::~Circuit"); }

int Circuit::Load(ticpp::Element* xmlel)
{
    // The base part's load and the circuit's own attributes are passed to RunPartStep together
    // with the log location.
    return RunPartStep(SOURCE_FILE, __LINE__, "Circuit::Load", xmlel, [&] { return Part::Load(xmlel); },
                       [&] { LoadOwnAttributes(xmlel); });
}

void Circuit::LoadOwnAttributes(ticpp::Element* xmlel)
{
    // LoadedPipe reads the element itself, so it keeps what the file said even after the check
    // replaces the series or the diameter.
    ReadXmlFields(xmlel, InputAndResultFields());
    LoadedPipe = PipeChoiceInFile(xmlel, "IPipeSeries_ID", "IPipeOuterDiameter_mm");
    // The file carries the material itself.
    FloorCoveringMaterial material;
    // A material that comes from a file always counts as active.
    material.Active = true;
    ReadXmlFields(xmlel, MaterialFields(material));
    ReadXmlFields(xmlel, OrderFields(*this));
    // IFloorMaterial_ID is not among the attributes; loading sets it only here, from the index the
    // project returns.
    AddFloorCovering(material);
}

std::vector<XmlField> Circuit::InputAndResultFields()
{
    // The same table serves Load and Save, so the attributes are read and written under the same
    // names. IPipeSeries_Plandor_ID is bound to a getter, not a field, so its written value is
    // derived from the current series.
    return {
        {"RHeatResistance_m2K_W", RHeatResistance_m2K_W},
        {"RWaterTempIn_C", RWaterTempIn_C},
        {"RWaterTempOut_C", RWaterTempOut_C},
        {"RFloorTemp_C", RFloorTemp_C},
        {"RWaterFlow_l_s", RWaterFlow_l_s},
        {"RPressureDropCircuitAndValve_kPa", RPressureDropCircuitAndValve_kPa},
        {"RPressureDropCircuit_kPa", RPressureDropCircuit_kPa},
        {"RPressureDropMax_kPa", RPressureDropMax_kPa},
        {"RHeatingDemand_W", RHeatingDemand_W},
        {"RWaterVolyme_m3", RWaterVolyme_m3},
        {"IName", IName, XmlField::Missing::Clear},
        {"INote", INote, XmlField::Missing::Clear},
        {"IPipesDrawn_Flag", IPipesDrawn_Flag},
        {"ILength_m", ILength_m, ReadRounded},
        {"IArea_m2", IArea_m2, ReadRounded},
        {"IPipeSeries_ID", IPipeSeries_ID},
        {"IPipeSeries_Plandor_ID", [this] { return GetPlandorPipeSerieID(); }},
        {"IPipeOuterDiameter_mm", IPipeOuterDiameter_mm},
        {"IInstallation_ID", IInstallation_ID},
        {"IDistanceFromWall_mm", IDistanceFromWall_mm},
        {"IPipeSpacing_mm", IPipeSpacing_mm},
        {"IRoomTemperature_C", IRoomTemperature_C},
        {"IHeatingDemandPerArea_W_m2", IHeatingDemandPerArea_W_m2},
        {"IHeatingDemand_W", IHeatingDemand_W},
        {"ICalcMethodHeating_ID", ICalcMethodHeating_ID, ReadMethod},
        {"IControlEquipment_ID", IControlEquipment_ID},
        {"IPipesHeightLevel_mm", IPipesHeightLevel_mm},
        {"RModified", RModified},
        {"IsCircuitValid", IsCircuitValid},
        {"RoomID", RoomID},
        {"RoomBorders", RoomBorders},
        {"RoomPipeInputPoint", RoomPipeInputPoint},
        {"RoomColdWallPoint", RoomColdWallPoint},
    };
}

// The project keeps one entry per name and the circuit its index.
void Circuit::AddFloorCovering(const FloorCoveringMaterial& material)
{
    // Without a name, nothing is added and IFloorMaterial_ID keeps its earlier value.
    if (!material.Name[0])
        return;
    // Names no material, as an empty name: the circuit takes the default,
    // and its rows say what the file gave.
    if (IsBlankName(material.Name)) {
        // The index is not touched here either; the note waits until the check gives the circuit a
        // material, in RenewFloorCoveringNote.
        NoteFloorCoveringChange(BlankFloorCoveringCause(Owner->GetTextDbHandle(), material.Name));
        return;
    }
    // Without a project, the index stays as it was.
    if (Project* project = GetProject())
        IFloorMaterial_ID = project->AddFloorCoveringMaterial(material);
}

void Circuit::FollowFloorCoveringSentBack(const FloorCoveringMaterial& had, const FloorCoveringMaterial* now)
{
    // An empty cause means the change does not affect what the circuit calculates with, so no note
    // starts.
    const std::string cause = FloorCoveringSentBackCause(Owner->GetTextDbHandle(), Owner->Converter, had, now);
    if (!cause.empty())
        NoteFloorCoveringChange(cause);
}

void Circuit::FloorCoveringChosen()
{
    // Clearing the cause makes later calls of RenewFloorCoveringNote return at once, so the note
    // does not come back.
    FloorCoveringCause.clear();
    FloorCoveringNote.clear();
    ClearChangeNote(FLOOR_COVERING);
}

void Circuit::NoteFloorCoveringChange(const std::string& cause)
{
    // Only the cause is kept here; the text is built from the material the index holds at each
    // renewal.
    FloorCoveringCause = cause;
    RenewFloorCoveringNote();
}

void Circuit::RenewFloorCoveringNote()
{
    // Called in every check round after the floor covering is offered, so the note follows the
    // index as the check changes it.
    if (FloorCoveringCause.empty())
        return;
    Project* project = GetProject();
    FloorCoveringMaterial taken;
    // Without a material at the index, the note is removed but the cause is kept, so a later round
    // that finds a material gives the note again.
    if (!project || !project->GetFloorCoveringMaterial(IFloorMaterial_ID, &taken)) {
        FloorCoveringNote.clear();
        ClearChangeNote(FLOOR_COVERING);
        return;
    }
    const std::string text =
        FloorCoveringCause + ": " + FloorCoveringTakenText(Owner->GetTextDbHandle(), Owner->Converter, taken);
    // The last text is kept so that an unchanged note is neither set again nor logged again.
    if (text == FloorCoveringNote)
        return;
    FloorCoveringNote = text;
    SetChangeNote(FLOOR_COVERING, text);
    BL_WARNING(SOURCE_FILE, "Circuit::RenewFloorCoveringNote", GetName() + ": " + text);
}

int Circuit::Save(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Circuit::Save", xmlel, [&] { return Part::Save(xmlel); },
                       [&] { SaveOwnAttributes(xmlel); });
}

void Circuit::SaveOwnAttributes(ticpp::Element* xmlel)
{
    // The own attributes are written in the same order Load reads them: inputs and results, then
    // the material, then the order fields.
    WriteXmlFields(xmlel, InputAndResultFields());
    // An index outside the project's list writes the unset material, which
    // adds nothing when read back.
    FloorCoveringMaterial material;
    // The result of the lookup is ignored; on failure, material stays default-constructed.
    if (Project* project = GetProject())
        project->GetFloorCoveringMaterial(IFloorMaterial_ID, &material);
    WriteXmlFields(xmlel, MaterialFields(material));
    WriteXmlFields(xmlel, OrderFields(*this));
}

// IName is a fixed char array; ReadTextField turns it into a string.
std::string Circuit::GetName() { return ReadTextField(IName); }

std::string Circuit::GetPlandorPipeSerieID()
{
    const char* const operation = "Circuit::GetPlandorPipeSerieID";
    Project* project = GetProject();
    // With no project, the error is logged as an assertion and "0" is returned.
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "Proj == NULL");
        return "0";
    }
    const std::optional<std::string> serie = PlandorPipeSerieName();
    // "0" is also the answer when the series cannot be named from the combo list.
    return serie ? HostPipeSerieID(project->PipeSeries, *serie) : "0";
}

std::optional<std::string> Circuit::PlandorPipeSerieName()
{
    // The series list is built for the current product key and IPipeSeries_ID's entry is named.
    // The report carries GetPlandorPipeSerieID's operation name even when PipeNoteUses or
    // TakenSizeText calls this.
    return HostPipeSerieNameOfChoice(Owner->GetPipeSeriesComboItems(RProductKey, nullptr), IPipeSeries_ID,
                                     {SOURCE_FILE, __LINE__, "Circuit::GetPlandorPipeSerieID", "pipeseries_combo.p",
                                      "Can't get pipe series combo data from GetPlandorPipeSerieID()"});
}

std::vector<HostNoteUse> Circuit::PipeNoteUses()
{
    const Project* project = GetProject();
    // The project is tested first, so without one no list is built and nothing is logged.
    const std::optional<std::string> serie = project ? PlandorPipeSerieName() : std::nullopt;
    if (!serie)
        return {};
    // Also passes what LoadedPipe says about the diameter within the current series, so the rows
    // can name a size the file gave that was left out.
    return project->HostNotesOnPipe(*serie, IPipeOuterDiameter_mm, LoadedDiameterInSerie(LoadedPipe, IPipeSeries_ID));
}

std::string Circuit::TakenSizeText()
{
    const Project* project = GetProject();
    // Without a project the text is empty.
    return project ? project->TakenSizeText(Owner->GetTextDbHandle(), PlandorPipeSerieName(), IPipeOuterDiameter_mm)
                   : "";
}

std::vector<std::string> Circuit::NotesOnUsedHostRecords()
{
    HostNoteRows rows(Owner->GetTextDbHandle());
    // The pipe rows are given TakenSizeText as the size the circuit takes now.
    rows.Add(PipeNoteUses(), HostNoteRows::Chooser::TheCircuit, "", TakenSizeText());
    // The heating system's temperatures enter the circuit's checks and rows;
    // a system left out is its manifold's choice, named there.
    const Project* project = GetProject();
    const Manifold* manifold = GetManifold();
    // Both are needed, because the system id comes from the manifold and the notes from the
    // project.
    if (project && manifold)
        rows.Add(project->HostNotesOnSystem(HostRecordKind::HeatingSystem, manifold->GetSystemID(), std::nullopt),
                 HostNoteRows::Chooser::TheCircuit, "", "");
    return rows.Texts();
}

// Only the saved position is used, the same one CalculateConnectionLength measures from.
bool Circuit::IsPositionDefined() const { return IsSavedPositionSet(); }

int Circuit::GetControlEquipmentID()
{
    int id = IControlEquipment_ID;
    // 0 means the manifold's equipment. For example, own 3 gives 3; own 0 with a floor manifold
    // holding 5 gives 5; own 0 with any other manifold gives 0.
    if (id == 0) {
        const Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(GetManifold());
        id = manifold ? manifold->IControlEquipment_ID : 0;
    }
    // Anything of 0 or less, whether own or taken from the manifold, becomes 0.
    return id > 0 ? id : 0;
}

int Circuit::UpdateProductKeyAndCode()
{
    const Manifold* manifold = GetManifold();
    // The spacing and the effective control equipment are part of the key. This is why a completed
    // spacing makes the check rebuild the key and repeat.
    return SetCircuitProductKey(RProductKey, RProductCode, manifold ? manifold->GetManifoldTypeID() : 0,
                                IInstallation_ID, IPipeOuterDiameter_mm, IPipeSpacing_mm, IPipeSeries_ID,
                                GetControlEquipmentID());
}

bool Circuit::CheckAndUpdate(int flags, int options, bool addMessages)
{
    // changed: an input changed; structural: a change the manifold and the
    // tree must see too (pipe series, diameter, name). Both are reported.
    bool changed = false;
    bool structural = false;
    // The error list is cleared only when messages are wanted, so a silent check leaves the
    // earlier errors in place.
    if (addMessages)
        ClearErrorList(true);
    // A failed check returns false without SetModified, even if an earlier round changed fields.
    if (!RunCheckPasses(SOURCE_FILE, __LINE__, CHECK,
                        [&] { return CheckRound(flags, options, addMessages, changed, structural); }))
        return false;
    // The structural flag is passed on, so the manifold and the tree also see a new series,
    // diameter or name.
    if (structural || changed)
        SetModified(true, structural);
    return structural || changed;
}

Circuit::CheckPass Circuit::EndOfRound(ChoiceCheck result, bool& flag)
{
    // Any result other than InList that reaches this point is a replacement. Only a missing list
    // stops the whole check.
    if (result == ChoiceCheck::NoList)
        return CheckPass::Failed;
    // The caller chooses which flag this sets: structural for the series and the diameter, changed
    // for the others.
    flag = true;
    return CheckPass::Repeat;
}

Circuit::CheckPass Circuit::CheckChoicesOfRound(bool& changed, bool& structural)
{
    struct Choice {
        ComboListItem* (*list)(Circuit& circuit); // built once the choices before it are offered
        const char* registryName;
        const char* condition;
        const char* text;
        ChoiceNote (*note)(Circuit& circuit); // NULL: a replacement is not named
        // Each entry sets exactly one of these two members; number is set only for the diameter.
        int Circuit::*field;                  // an integer choice, or
        double Circuit::*number;              // the diameter
        bool structural;                      // a replacement the manifold and the tree must see
        // What follows the choice once it is offered, in the round's order.
        CheckPass (*then)(Circuit& circuit, bool& changed);
    };
    // The table is static and its lambdas capture nothing, so they convert to the function
    // pointers. The order matters: the diameter list is built from the series that has just
    // passed.
    static const Choice choices[] = {
        {[](Circuit& c) { return c.Owner->GetPipeSeriesComboItems(c.RProductKey, nullptr); }, "IPipeSeries_ID",
         "pipeseries_combo.p", "Can't get pipe series combo data", PipeSerieNote, &Circuit::IPipeSeries_ID, nullptr,
         true, nullptr},
        {[](Circuit& c) { return c.Owner->GetPipeOuterDimensionComboItems(c.RProductKey, c.IPipeSeries_ID, nullptr); },
         "IPipeOuterDiameter_mm", "pipeouterdimension_combo.p", "Can't get pipe outer dimension combo data",
         PipeDiameterNote, nullptr, &Circuit::IPipeOuterDiameter_mm, true, nullptr},
        {[](Circuit& c) { return c.Owner->GetInstallationComboItems(c.RProductKey); }, "IInstallation_ID",
         "installation_combo.p", "Can't get installation combo data",
         [](Circuit&) { return CircuitChoiceNote(replaced_text::INSTALLATION); }, &Circuit::IInstallation_ID, nullptr,
         false,
         [](Circuit& c, bool& changed) {
             // The distance from the wall is filled only once the installation has passed.
             changed |=
                 FillUnsetFromRegistry(c, &c.IDistanceFromWall_mm, "Circuit_EditInstallationDistanceFromWall_mm");
             // Any spacing within its edit-field range is taken; the list need only exist.
             const ComboListHolder spacings(c.Owner->GetPipeSpacingComboItems(c.RProductKey));
             // The spacing is not checked against the list here; its range check comes later, in
             // CheckRanges.
             if (spacings.p)
                 return CheckPass::Done;
             BL_ERROR_ASSERT(SOURCE_FILE, CHECK, "pipespacing_combo.p", "Can't get pipe spacing combo data");
             return CheckPass::Failed;
         }},
        {[](Circuit& c) { return c.Owner->GetFloorCoveringMaterialComboItems(); }, "IFloorMaterial_ID",
         "floorcoveringmaterial_combo.p", "Can't get floor covering material combo data", nullptr,
         &Circuit::IFloorMaterial_ID, nullptr, false,
         [](Circuit& c, bool& changed) {
             // Renewing after the floor covering passes makes the note name the material at the
             // index that was just checked.
             c.RenewFloorCoveringNote();
             changed |= FillUnsetFromRegistry(c, &c.IRoomTemperature_C, "Circuit_EditRoomTemperature_C");
             // Method 0 is replaced by the registry default, 1.0 when none is stored, truncated to
             // an int. The round ends with Repeat at once, and the next round fills the demand
             // defaults.
             if (c.ICalcMethodHeating_ID == 0) {
                 c.ICalcMethodHeating_ID = TruncateToInt(c.GetRegistryDefault("ICalcMethodHeating_ID", 1.0));
                 changed = true;
                 return CheckPass::Repeat;
             }
             changed |= FillUnsetFromRegistry(c, &c.IHeatingDemandPerArea_W_m2, "Circuit_EditHeatingDemand_Wm2");
             changed |= FillUnsetFromRegistry(c, &c.IHeatingDemand_W, "Circuit_EditHeatingDemand_W");
             return CheckPass::Done;
         }},
        {[](Circuit& c) { return c.Owner->GetControlEquipmentComboItems(c.RProductKey); }, "IControlEquipment_ID",
         "controlequipment_combo.p", "Can't get control equipment combo data",
         [](Circuit&) { return CircuitChoiceNote(replaced_text::CONTROL_EQUIPMENT); }, &Circuit::IControlEquipment_ID,
         nullptr, false,
         [](Circuit& c, bool& changed) {
             // The height level default is filled only after the control equipment passes.
             changed |= FillUnsetFromRegistry(c, &c.IPipesHeightLevel_mm, "Circuit_EditPipesHeightLevel_mm");
             return CheckPass::Done;
         }},
    };
    for (const Choice& choice : choices) {
        const ChoiceListReport report = {SOURCE_FILE, __LINE__, CHECK, choice.condition, choice.text};
        // Each list is built fresh for this round, after the choices before it have passed.
        ComboListItem* list = choice.list(*this);
        // Three forms: the diameter, a double with a note; an integer choice with a note; and the
        // floor covering, which has no note.
        const ChoiceCheck result =
            choice.number
                ? CheckChoice(*this, list, choice.registryName, report, choice.note(*this), &(this->*choice.number))
            : choice.note
                ? CheckChoice(*this, list, choice.registryName, report, choice.note(*this), &(this->*choice.field))
                : CheckChoice(*this, list, choice.registryName, report, &(this->*choice.field));
        // The first choice that is not in its list ends the round, so later choices are not
        // checked against lists built from a key that is about to change.
        if (result != ChoiceCheck::InList)
            return EndOfRound(result, choice.structural ? structural : changed);
        // A Repeat or Failed from the follow-up steps also ends the round.
        const CheckPass pass = choice.then ? choice.then(*this, changed) : CheckPass::Done;
        if (pass != CheckPass::Done)
            return pass;
    }
    return CheckPass::Done;
}

Circuit::CheckPass Circuit::CheckRound(int flags, int options, bool addMessages, bool& changed, bool& structural)
{
    // The base check runs first in every round and its result is added to changed.
    changed |= Part::CheckAndUpdate(flags, options, addMessages);
    const CheckPass choices = CheckChoicesOfRound(changed, structural);
    if (choices != CheckPass::Done)
        return choices;

    // The inner diameter is read only once the series and the diameter have passed their lists.
    PipeInnerDiameter_mm = Owner->GetPipeInnerDimFromTechDb(IPipeSeries_ID, IPipeOuterDiameter_mm, RProductKey);
    CompleteOrderNumberAndName(changed, structural);
    std::vector<const double*> outOfRange;
    changed |= CheckRanges(addMessages, outOfRange);
    // The length is captured before completion so that a new length can trigger the accessory
    // rules.
    const double lengthBefore = ILength_m;
    const bool areaFails = CompletionFailsOnArea(outOfRange);
    // A completed spacing is a field of the key: the next round looks the
    // lists and the accessory rules up by the key that a reload builds.
    if (KeyOrCodeChangedByRebuild())
        return CheckPass::Repeat;
    // NULLDOUBLE does not count as negative, so an unset area alone gives no error.
    if ((areaFails || IsNegativeArea(IArea_m2)) && addMessages)
        ReportAreaOutOfRange();
    // The round's accessory rules ran on the length before it was completed:
    // their quantities follow the completed one in the same check.
    if (ILength_m != lengthBefore && (flags & CHECK_ACCESSORIES_AND_CHILDREN))
        changed |= CheckAndUpdateBomAccessories(flags, options, addMessages);
    return CheckPass::Done;
}

void Circuit::CompleteOrderNumberAndName(bool& changed, bool& structural)
{
    Manifold* manifold = GetManifold();
    // An order number below 1 is replaced by a free one from the manifold.
    if (ROrderNumberInManifold < 1 && manifold) {
        ROrderNumberInManifold = manifold->TakeFreeCircuitOrderNumber(*this);
        changed = true;
    }
    // An empty name becomes the order number, for example "3". The name counts as structural, and
    // snprintf cuts it to fit IName.
    if (!IName[0] && manifold) {
        std::snprintf(IName, sizeof(IName), "%d", ROrderNumberInManifold);
        changed = true;
        structural = true;
    }
}

bool Circuit::CheckRanges(bool addMessages, std::vector<const double*>& outOfRange)
{
    struct Range {
        double* field;
        const char* editField;
        int textId;
        int unitId;
        int method; // checked only for this calculation method; 0 always
        double unset = NULLDOUBLE; // the value before one is given
    };
    // Both demand ranges share a text id, but only the one that matches the method is checked.
    const Range ranges[] = {
        {&IDistanceFromWall_mm, "Circuit_EditInstallationDistanceFromWall_mm", 10051, UNIT_MM, 0},
        {&IPipeSpacing_mm, "Circuit_EditPipeSpacing_mm", 10052, UNIT_MM, 0, UNSET_PIPE_SPACING},
        {&IRoomTemperature_C, "Circuit_EditRoomTemperature_C", 10054, UNIT_C, 0},
        {&IPipesHeightLevel_mm, "Circuit_EditPipesHeightLevel_mm", 10158, UNIT_MM, 0},
        {&IHeatingDemandPerArea_W_m2, "Circuit_EditHeatingDemand_Wm2", 10055, UNIT_W_M2, METHOD_PER_AREA},
        {&IHeatingDemand_W, "Circuit_EditHeatingDemand_W", 10055, UNIT_W, METHOD_TOTAL},
    };
    bool changed = false;
    for (const Range& range : ranges) {
        // Method 0 is always checked. A demand range is checked only when ICalcMethodHeating_ID
        // matches it, so method 1 checks only the per-area demand.
        if (range.method != 0 && range.method != ICalcMethodHeating_ID)
            continue;
        // Comparing the error count before and after the check tells whether this field added an
        // error. Without messages, outOfRange can gain a field only if an error was still added.
        const size_t errors = ErrorList.size();
        changed |= CheckNotedInputField(*this, range.field, range.editField, addMessages, range.textId, range.unitId,
                                        host_text::CIRCUIT_TAKES, range.unset);
        if (ErrorList.size() > errors)
            outOfRange.push_back(range.field);
    }
    return changed;
}

bool Circuit::CompleteCircuitLength()
{
    // Drawn pipes keep their length. A missing area or distance leaves the length as it is and
    // counts as success.
    if (IPipesDrawn_Flag != 0 || IArea_m2 == NULLDOUBLE || IDistanceFromWall_mm == NULLDOUBLE)
        return true;
    // A spacing of 0 or less gives a length of 0, which is finite and so is stored.
    return StoreCompleted(&ILength_m, CalculateCircuitLength(IArea_m2), "ILength_m");
}

bool Circuit::CompleteHeatingDemand()
{
    // Without an area, both demands stay as they are.
    if (IArea_m2 == NULLDOUBLE)
        return true;
    const BL_Converter& converter = Owner->Converter;
    // Per area: total = per-area demand × area, for example 50 W/m2 × 12 m2 = 600 W.
    if (ICalcMethodHeating_ID == METHOD_PER_AREA && IHeatingDemandPerArea_W_m2 != NULLDOUBLE)
        return StoreCompleted(
            &IHeatingDemand_W,
            converter.ConvertValue(CalculateHeatingDemand_W(IHeatingDemandPerArea_W_m2), UNIT_W, UNIT_W, -1),
            "IHeatingDemand_W");
    // Total: per-area demand = total / area, for example 600 W / 12 m2 = 50 W/m2. An area of 0 or
    // less gives 0.
    if (ICalcMethodHeating_ID == METHOD_TOTAL && IHeatingDemand_W != NULLDOUBLE)
        return StoreCompleted(
            &IHeatingDemandPerArea_W_m2,
            converter.ConvertValue(CalculateHeatingDemand_Wm2(IHeatingDemand_W), UNIT_W_M2, UNIT_W_M2, -1),
            "IHeatingDemandPerArea_W_m2");
    return true;
}

bool Circuit::CompletionFailsOnArea(const std::vector<const double*>& outOfRange)
{
    // outOfRange holds field addresses, so the match is by address.
    const auto reported = [&](const double& field) {
        return std::find(outOfRange.begin(), outOfRange.end(), &field) != outOfRange.end();
    };
    // The completion always runs first; a failure is blamed on the area only if neither the
    // distance nor the spacing already has its own range error.
    const bool length = !CompleteCircuitLength() && !reported(IDistanceFromWall_mm) && !reported(IPipeSpacing_mm);
    // Both completions are computed before they are combined, so a failed length does not skip the
    // demand.
    const bool demand =
        !CompleteHeatingDemand() && !reported(IHeatingDemandPerArea_W_m2) && !reported(IHeatingDemand_W);
    return length || demand;
}

bool Circuit::NeedsArea() const
{
    // The area is needed when the length comes from it (undrawn pipes), or when either demand
    // method derives one demand from the other.
    return IPipesDrawn_Flag == 0 || ICalcMethodHeating_ID == METHOD_PER_AREA || ICalcMethodHeating_ID == METHOD_TOTAL;
}

bool Circuit::StoreCompleted(double* field, double value, const char* name)
{
    // NaN and infinity make the field unset and are logged with the area that produced them.
    if (std::isfinite(value)) {
        *field = value;
        return true;
    }
    *field = NULLDOUBLE;
    BL_WARNING(SOURCE_FILE, CHECK,
               PDebug::FormatOutputString("%s cannot be calculated. IArea_m2 %s gives no finite number", name,
                                          ticpp::conversion::ToText(IArea_m2).c_str()));
    return false;
}

void Circuit::ReportAreaOutOfRange()
{
    const int hTextDb = Owner->GetTextDbHandle();
    // The text is "<area label> : <out-of-range text>", followed by the area's value and its unit
    // text.
    const std::string text =
        std::string(TextAPI_Str(hTextDb, TEXT_AREA)) + " : " + TextAPI_Str(hTextDb, TEXT_OUT_OF_RANGE);
    AddErrorListItem(INPUT_ERROR, text.c_str(), ticpp::conversion::ToText(IArea_m2).c_str(),
                     TextAPI_Str(hTextDb, UNIT_M2_TENTHS));
}

double Circuit::CalculateCircuitLength(double area_m2)
{
    // A negative area counts as 0, so the square root stays defined.
    const double side = std::sqrt(std::max(area_m2, 0.0));
    // When the wall distances exceed the side, the inner side is held at 0.
    const double innerSide = std::max(side - 2 * IDistanceFromWall_mm / 1000, 0.0);
    double length = 0;
    // Example: area 16 m2, distance 100 mm, spacing 200 mm: side 4 m, inner side 3.8 m, 3.8² ×
    // 1000 / 200 = 72.2. Adding 2 × a 5 m connection gives 82.2, rounded to 82.
    if (IPipeSpacing_mm > 0)
        length = innerSide * innerSide * 1000 / IPipeSpacing_mm + 2 * CalculateConnectionLength();
    else
        BL_WARNING(SOURCE_FILE, "Circuit::CalculateCircuitLength",
                   "ILength_m cannot be calculated. IPipeSpacing_mm <= 0");
    // Halves round up to whole metres.
    return std::floor(length + 0.5);
}

double Circuit::CalculateConnectionLength()
{
    // Only the positions the file keeps place the parts, so that a reload
    // gives the same length.
    const Manifold* manifold = GetManifold();
    // Without a manifold or a saved position, no connection length is added.
    if (!manifold || !IsPositionDefined())
        return 0;
    const Point to = SavedPosition();
    const Point from = manifold->SavedPosition();
    const double dx = to[0] - from[0];
    const double dy = to[1] - from[1];
    const double dz = to[2] - from[2];
    // The distance between the saved positions is divided by 1000: dx 3000, dy 4000, dz 0 gives
    // 5000, so 5 m.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / 1000;
}

double Circuit::CalculateHeatingDemand_Wm2(double demand_W)
{
    // Example: 600 W over 12 m2 gives 50 W/m2.
    if (IArea_m2 > 0)
        return demand_W / IArea_m2;
    BL_WARNING(SOURCE_FILE, "Circuit::CalculateHeatingDemand_Wm2",
               "Heating demand W/m2 cannot be calculated. IArea_m2 <= 0");
    return 0;
}

// There is no area guard here; CompleteHeatingDemand returns before calling this when the area is
// unset.
double Circuit::CalculateHeatingDemand_W(double demand_W_m2) { return demand_W_m2 * IArea_m2; }

int Circuit::SaveAsDefaultToRegistry()
{
    const Manifold* manifold = GetManifold();
    // Integer values come first, then doubles. The doubles use the edit-field names that
    // FillUnsetFromRegistry reads back as defaults. The manifold's GUID is passed, or nullptr
    // without a manifold.
    return WriteRegistryDefaults(
        {
            {"IPipeSeries_ID", IPipeSeries_ID},
            {"IInstallation_ID", IInstallation_ID},
            {"IFloorMaterial_ID", IFloorMaterial_ID},
            {"ICalcMethodHeating_ID", ICalcMethodHeating_ID},
            {"IControlEquipment_ID", IControlEquipment_ID},
        },
        {
            {"IPipeOuterDiameter_mm", IPipeOuterDiameter_mm},
            {"Circuit_EditCircuitLength_m", ILength_m},
            {"Circuit_EditCircuitArea_m2", IArea_m2},
            {"Circuit_EditInstallationDistanceFromWall_mm", IDistanceFromWall_mm},
            {"Circuit_EditPipeSpacing_mm", IPipeSpacing_mm},
            {"Circuit_EditRoomTemperature_C", IRoomTemperature_C},
            {"Circuit_EditPipesHeightLevel_mm", IPipesHeightLevel_mm},
            {"Circuit_EditHeatingDemand_Wm2", IHeatingDemandPerArea_W_m2},
            {"Circuit_EditHeatingDemand_W", IHeatingDemand_W},
        },
        manifold ? manifold->GetGUID() : nullptr);
}
