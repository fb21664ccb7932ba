/*
 * Holds what the floor-heating and tap-water manifold kinds share on top of Part. One field table
 * drives both reading and writing of the XML attributes. A check gives the manifold its project
 * number and keeps a free-number index of its circuits for the circuit checks beneath it; the
 * circuit-number helpers use that index when it is present and otherwise rebuild one from the
 * children. A kind's check runs RunChoicePasses until its combo choices and reference level
 * settle; CheckAndDeriveLevels then checks the given level and has the kind's
 * UpdateLevelAttributes call DeriveLevels, which places the others from the GMANIFOLD and GCABINET
 * records.
 */
#include "ObjectModel/Manifold.h"

#include "Bl/ComboListData.h"
#include "Bl/TechAttribute.h"
#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Circuit.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/Project.h"
#include "Notes/ReplacedValueTexts.h"
#include "ObjectModel/UnitTexts.h"
#include "ObjectModel/XmlFields.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Manifold";
// REFERENCE_SUBJECT is the name under which a replaced reference level is noted by
// NoteReplacedChoice.
const char* const REFERENCE_SUBJECT = "IHeighLevel_ID";

// The level a reference gives, as the dialogs label it; 0 for one the
// manifolds do not know.
int LevelLabel(int reference)
{
    // Supply and cold share the upper label, and return and hot share the lower one: the same
    // labels that CheckAndDeriveLevels gives the upper and lower levels of either kind.
    switch (reference) {
    case Manifold::LEVEL_SUPPLY:
    case Manifold::LEVEL_COLD:
        return 10154;
    case Manifold::LEVEL_RETURN:
    case Manifold::LEVEL_HOT:
        return 10155;
    case Manifold::LEVEL_CABINET_BOTTOM:
        return 10156;
    case Manifold::LEVEL_CABINET_TOP:
        return 10157;
    default:
        return 0;
    }
}

} // namespace

// Guard words go first and last so that the destructor's CheckGuardWords can compare them. Choices
// start unset, the cabinet levels at NULLDOUBLE and the manifold unnumbered (0).
Manifold::Manifold(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IName(), INote(), Locked(0), IManifoldType_ID(UNSET_INT),
      ICabinetType_ID(UNSET_INT), ISystem_ID(UNSET_SYSTEM), IHeighLevel_ID(0), ICabinetBottomLevel_mm(NULLDOUBLE),
      ICabinetTopLevel_mm(NULLDOUBLE), ROrderNumberInProject(0), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold::~Manifold() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold::~Manifold"); }

int Manifold::Load(ticpp::Element* xmlel)
{
    // The Part attributes load first, then the manifold's own; both run through RunPartStep under
    // this file and operation.
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold::Load", xmlel, [&] { return Part::Load(xmlel); },
                       [&] { LoadOwnAttributes(xmlel); });
}

std::vector<XmlField> Manifold::OwnFields()
{
    // Both LoadOwnAttributes and Save use this table, so any field added here is read and written
    // alike, except RModified, which is only written.
    return {
        {"IName", IName, XmlField::Missing::Keep},
        {"INote", INote, XmlField::Missing::Keep},
        {"IManifoldType_ID", IManifoldType_ID},
        {"ICabinetType_ID", ICabinetType_ID},
        {"ISystem_ID", ISystem_ID},
        // A missing reference is unset, so that the kind's check gives its default.
        {"IHeighLevel_ID", IHeighLevel_ID, XmlField::Missing::Clear},
        {"ICabinetBottomLevel_mm", ICabinetBottomLevel_mm},
        {"ICabinetTopLevel_mm", ICabinetTopLevel_mm},
        {"ROrderNumberInProject", ROrderNumberInProject},
        // The host sets the flag through RSetModifiedFlagToTrue instead.
        XmlField("RModified", RModified).WrittenOnly(),
    };
}

void Manifold::LoadOwnAttributes(ticpp::Element* xmlel)
{
    ReadXmlFields(xmlel, OwnFields());
    // Kept apart from ISystem_ID, which the check may replace, so that SystemNoteUses can still
    // name the system the file gave.
    LoadedSystemID = ChoiceInFile(xmlel, "ISystem_ID");
    int setModified = 0;
    // setModified starts at 0, and the false tells ticpp not to throw, so an absent attribute
    // leaves the modified flag untouched.
    xmlel->GetAttribute("RSetModifiedFlagToTrue", &setModified, false);
    if (setModified != 0)
        SetModified(true, true);
}

int Manifold::Save(ticpp::Element* xmlel)
{
    // Mirror of Load: the Part attributes first, then the same field table written.
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold::Save", xmlel, [&] { return Part::Save(xmlel); },
                       [&] { WriteXmlFields(xmlel, OwnFields()); });
}

bool Manifold::CheckAndUpdate(int flags, int options, bool addMessages)
{
    // The scope opens the circuit-number index before the base check, so the circuits checked
    // beneath it take their numbers from one index instead of each rebuilding it. The scope object
    // lasts to the end of this method.
    const CheckIndex<FreeNumbers<int>>::Scope numbering(FreeCircuitNumbers);
    bool changed = Part::CheckAndUpdate(flags, options, addMessages);
    if (ROrderNumberInProject <= 0) {
        // A manifold outside a project (a malformed file) stays unnumbered.
        if (Project* project = GetProject()) {
            // The project hands out the number; reporting the change marks the manifold modified
            // below.
            ROrderNumberInProject = project->TakeManifoldNumber(*this);
            changed = true;
        }
    }
    if (changed)
        SetModified(true, true);
    return changed;
}

std::string Manifold::GetName() { return ReadTextField(IName); }

void Manifold::UpdateAndCalculate()
{
    // Lists left by an earlier check (or cleared and not checked again) do
    // not tell what stands now.
    ClearErrorList(true);
    // Checks everything (CHECK_ALL) with messages on the lists just cleared, so HasErrors below
    // sees only this check's reports.
    CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true);
    if (HasErrors(INPUT_ERROR, true))
        EmptyCalculationResults();
    else
        Calculate();
}

bool Manifold::CompareCircuitOrder(const Circuit* a, const Circuit* b)
{
    return a->ROrderNumberInManifold < b->ROrderNumberInManifold;
}

void Manifold::GetCircuits(std::vector<Circuit*>& out, bool clear)
{
    CollectChildren<Circuit>(out, false, clear);
    // Numbers 2, 0, 1 sort to 0, 1, 2: circuits numbered 0 or less come first and the highest
    // number comes last.
    std::stable_sort(out.begin(), out.end(), CompareCircuitOrder);
}

FreeNumbers<int> Manifold::IndexCircuitNumbers()
{
    std::vector<Circuit*> circuits;
    // Only the direct circuit children count, as in GetCircuits; a number of 0 or less cannot
    // collide with the free numbers, which start at 1.
    CollectChildren<Circuit>(circuits, false, true);
    std::unordered_set<int> numbers;
    for (const Circuit* circuit : circuits)
        numbers.insert(circuit->ROrderNumberInManifold);
    // Numbers {1, 2, 4} leave 3 as the first free one.
    return FreeNumbers<int>(1, std::move(numbers), [](int number) { return number; });
}

int Manifold::GetNextFreeCircuitOrderNumber()
{
    // While an index exists its Next is used. Otherwise a fresh index is built from the children
    // on each call, so repeated calls give the same number until some circuit stores it.
    if (FreeNumbers<int>* index = FreeCircuitNumbers.Get([this] { return IndexCircuitNumbers(); }))
        return index->Next();
    return IndexCircuitNumbers().Next();
}

// A circuit deeper down takes a number as one of the manifold's but, as
// before, does not count among them.
int Manifold::TakeFreeCircuitOrderNumber(const Circuit& circuit)
{
    // Only a direct child takes from the shared index, which reserves the number for the circuits
    // checked after it; a deeper circuit gets Next, which reserves nothing.
    FreeNumbers<int>* index =
        circuit.GetParent() == this ? FreeCircuitNumbers.Get([this] { return IndexCircuitNumbers(); }) : nullptr;
    return index ? index->Take() : GetNextFreeCircuitOrderNumber();
}

int Manifold::GetMaxCircuitOrderNumber()
{
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    // After the sort the last circuit carries the highest number; a negative one gives 0.
    return circuits.empty() ? 0 : std::max(0, circuits.back()->ROrderNumberInManifold);
}

bool Manifold::HasDrawnCircuits()
{
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    return std::any_of(circuits.begin(), circuits.end(),
                       [](const Circuit* circuit) { return circuit->IPipesDrawn_Flag > 0; });
}

bool Manifold::IsPositionDefined() const { return IsSavedPositionSet(); }

std::string Manifold::GetPlandorPipeSerieID(const char* productKey)
{
    const char* const operation = "Manifold::GetPlandorPipeSerieID";
    Project* project = GetProject();
    // Without a project, or without a TPIPESERIES item for the key, an assert is logged and "0"
    // returned.
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "Proj == NULL");
        return "0";
    }
    // A null key is looked up as an empty one.
    const char* const key = productKey ? productKey : "";
    const TechAttribute<TPIPESERIES> series(Owner->GetTechDbHandle(), key, TPIPESERIES::ATTRIBUTE);
    if (series.Empty()) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "nitems > 0",
                        PDebug::FormatOutputString("TPIPESERIES missing for %s", key).c_str());
        return "0";
    }
    // The first item's name, trimmed, picks the series among the project's host pipe series.
    return HostPipeSerieID(project->PipeSeries, TrimmedField(series.begin()->Name));
}

std::vector<HostNoteUse> Manifold::SystemNoteUses(HostRecordKind kind)
{
    const Project* project = GetProject();
    // The system the file gave is passed too, so that a replaced one can still be noted; without a
    // project there are no notes.
    return project ? project->HostNotesOnSystem(kind, ISystem_ID, LoadedSystemID) : std::vector<HostNoteUse>{};
}

std::string Manifold::TakenSystemText(HostRecordKind kind)
{
    const Project* project = GetProject();
    return project ? project->TakenSystemText(Owner->GetTextDbHandle(), kind, ISystem_ID) : "";
}

bool Manifold::FillUnsetLevels(double* upper, double* lower, const LevelNames& registryNames)
{
    bool changed = false;
    // |= rather than ||, so that all four levels are filled even after an earlier one changed.
    changed |= FillUnsetFromRegistry(*this, upper, registryNames.upper);
    changed |= FillUnsetFromRegistry(*this, lower, registryNames.lower);
    changed |= FillUnsetFromRegistry(*this, &ICabinetBottomLevel_mm, registryNames.bottom);
    changed |= FillUnsetFromRegistry(*this, &ICabinetTopLevel_mm, registryNames.top);
    return changed;
}

bool Manifold::CheckAndDeriveLevels(const LevelReferences& references, double* upper, double* lower,
                                    const LevelNames& editFields, bool addMessages)
{
    struct Level {
        int id;
        double* field;
        const char* editField;
        int textId;
    };
    // The kind supplies the upper and lower ids, and the cabinet ids are shared; the order follows
    // LevelNames and labels 10154 to 10157.
    const Level levels[] = {
        {references.upper, upper, editFields.upper, 10154},
        {references.lower, lower, editFields.lower, 10155},
        {LEVEL_CABINET_BOTTOM, &ICabinetBottomLevel_mm, editFields.bottom, 10156},
        {LEVEL_CABINET_TOP, &ICabinetTopLevel_mm, editFields.top, 10157},
    };
    // RunChoicePasses ends only with a reference the kind knows, which keeps this search within
    // the table as the declaration requires.
    const Level* given = std::find_if(std::begin(levels), std::end(levels),
                                      [this](const Level& level) { return level.id == IHeighLevel_ID; });
    // The error count taken before the check tells whether the check reported the given level,
    // which then must not place the others.
    const size_t reported = GetErrorList().size();
    const bool replaced = CheckNotedInputField(*this, given->field, given->editField, addMessages, given->textId,
                                               UNIT_MM, host_text::MANIFOLD_TAKES);
    // A given level that is reported places nothing until the designer mends it.
    if (GetErrorList().size() != reported || *given->field == NULLDOUBLE)
        return replaced;
    // The kind's derivation writes the other three levels from the given one.
    UpdateLevelAttributes();
    if (addMessages) {
        // A derived level follows the given one: it is the given one to change.
        for (const Level& level : levels) {
            if (&level != given)
                CheckInputField(level.field, level.editField, true, level.textId, UNIT_MM, false);
        }
    }
    return replaced;
}

bool Manifold::CompleteName()
{
    // A named manifold keeps its name and skips the project lookup; an unnamed one outside a
    // project stays unnamed.
    Project* project = IName[0] ? nullptr : GetProject();
    if (!project)
        return false;
    CopyTextField(IName, project->TakeManifoldName(*this));
    return true;
}

bool Manifold::RunChoicePasses(const char* file, int line, const char* operation, int flags, int options,
                               bool addMessages, const std::function<ChoiceCheck()>& choices,
                               const LevelReferences& references, bool* changed)
{
    // The kind's upper and lower ids plus the two shared cabinet ids.
    const auto known = [&references](int id) {
        return id == references.upper || id == references.lower || id == LEVEL_CABINET_BOTTOM ||
               id == LEVEL_CABINET_TOP;
    };
    return RunCheckPasses(file, line, operation, [&] {
        // The base check rebuilds the product key that the lists are looked up by.
        *changed |= Manifold::CheckAndUpdate(flags, options, addMessages);
        const ChoiceCheck result = choices();
        // A missing list ends the passes as failed. A replaced choice repeats the whole pass,
        // because the product key, and so the later lists, may change.
        if (result == ChoiceCheck::NoList)
            return CheckPass::Failed;
        if (result == ChoiceCheck::Replaced) {
            *changed = true;
            return CheckPass::Repeat;
        }
        if (known(IHeighLevel_ID))
            return CheckPass::Done;
        // An unknown reference is handled as an unset one.
        const int before = IHeighLevel_ID;
        // For the floor kind (upper 1, lower 2, default 1), a stored registry value of 5 is
        // unknown, so the reference becomes 1; a stored 2 is taken as it is.
        const int stored = TruncateToInt(GetRegistryDefault(references.registryName, references.dflt));
        IHeighLevel_ID = known(stored) ? stored : references.dflt;
        // The old id is none of this kind's levels, so it is noted without a level name.
        NoteReplacedReference(before, false);
        *changed = true;
        return CheckPass::Repeat;
    });
}

ChoiceNote Manifold::SystemChoiceNote(HostRecordKind kind)
{
    // The text depends on the kind; the explanation is left to the host notes on the chosen system
    // and on the system the file gave.
    ChoiceNote note = {kind == HostRecordKind::HeatingSystem ? replaced_text::HEATING_SYSTEM : replaced_text::WATER_SYSTEM,
                       host_text::MANIFOLD_TAKES, UNSET_SYSTEM};
    // The lambda holds this, so the note must not outlive the manifold.
    note.explain = [this, kind](double) { return UnlessHostNotesTell(SystemNoteUses(kind), {}); };
    return note;
}

void Manifold::NoteReplacedReference(int before, bool ownLevel)
{
    const auto levelName = [this](double reference) {
        // An unknown reference (label 0) gets an empty name instead of a text lookup.
        const int label = LevelLabel(TruncateToInt(reference));
        return label ? std::string(TextAPI_Str(Owner->GetTextDbHandle(), label)) : std::string();
    };
    ChoiceNote note = {replaced_text::GIVEN_LEVEL, host_text::MANIFOLD_TAKES, 0};
    // A level of the other kind of manifold would be named as one of this.
    note.explain = [&levelName, ownLevel](double replaced) -> std::optional<ReplacedChoice> {
        ReplacedChoice known;
        if (ownLevel)
            known.name = levelName(replaced);
        return known;
    };
    // before is the replaced value; the current IHeighLevel_ID is the one taken now, named by
    // levelName.
    NoteReplacedChoice(*this, REFERENCE_SUBJECT, note, before, &IHeighLevel_ID, levelName(IHeighLevel_ID));
}

int Manifold::DeriveLevels(int upperId, int lowerId, double* upper, double* lower, const GeometryLog& log)
{
    // Both records are looked up by the product key; a missing one comes back as zeros, and the
    // levels are then derived from zero sizes.
    const GCABINET cabinet = ReadGeometryRecord<GCABINET>(RProductKey, log);
    const GMANIFOLD bar = ReadGeometryRecord<GMANIFOLD>(RProductKey, log);
    const double upperHeight = bar.UpperHeight;
    const double lowerDrop = bar.LowerDrop;
    const double cabinetHeight = cabinet.CabinetHeight;
    double& bottom = ICabinetBottomLevel_mm;
    double& top = ICabinetTopLevel_mm;
    // For example, with the upper level given as 1000, UpperHeight 200, LowerDrop 50 and
    // CabinetHeight 600, the results are lower 950, bottom 800 and top 1400.
    if (IHeighLevel_ID == upperId) {
        *lower = *upper - lowerDrop;
        bottom = *upper - upperHeight;
        top = bottom + cabinetHeight;
    } else if (IHeighLevel_ID == lowerId) {
        *upper = *lower + lowerDrop;
        bottom = *upper - upperHeight;
        top = bottom + cabinetHeight;
    } else if (IHeighLevel_ID == LEVEL_CABINET_BOTTOM) {
        *upper = bottom + upperHeight;
        *lower = *upper - lowerDrop;
        top = bottom + cabinetHeight;
    } else if (IHeighLevel_ID == LEVEL_CABINET_TOP) {
        // A given top fixes the bottom first; the manifolds are then placed from the bottom, as in
        // the bottom case.
        bottom = top - cabinetHeight;
        *upper = bottom + upperHeight;
        *lower = *upper - lowerDrop;
    } else {
        // Nothing is written before this branch, so an unknown id leaves every level as it was.
        BL_LOG_AT(Error, log.file, log.line, log.operation, std::string(log.operation) + "() : Unknown value.");
        return -1;
    }
    // A given cabinet level still places the manifolds.
    if (ICabinetType_ID == NO_CABINET) {
        // The cabinet levels are cleared only after they have been used, so without a cabinet both
        // read 0.
        bottom = 0.0;
        top = 0.0;
    }
    return 0;
}
