/*
 * Implements the project, the root part. Loading reads settings and the part tree, and keeps the
 * current id on the loaded part that matches the file's ICurrent_id. It then reads the project's
 * own attributes and host records and reports their notes as warnings. CheckAndUpdate and
 * CheckAndUpdateAll keep a ManifoldIndexScope open for the whole check. The manifold queries
 * FindManifold, TakeManifoldNumber, TakeManifoldName and IsManifoldNameShared use the
 * ManifoldIndex that ManifoldCheckIndex.Get builds once with IndexManifolds. When Get gives no
 * index, they count the children instead. GetCurrentID checks the stored current id against
 * thermostats, manifolds and circuits, and falls back to the first manifold in number order.
 */
#include "ObjectModel/Project.h"

#include "BusinessLogic2.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Circuit.h"
#include "Notes/HostNoteTexts.h"
#include "Support/Logging.h"
#include "ObjectModel/Manifold.h"
#include "Support/TextField.h"
#include "ObjectModel/Thermostat.h"
#include "ObjectModel/XmlFields.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Project";

bool CompareManifoldsByNumber(const Manifold* a, const Manifold* b)
{
    // Unnumbered manifolds (0) sort first; stable_sort keeps them in the order they were
    // collected.
    return a->ROrderNumberInProject < b->ROrderNumberInProject;
}

// Ids compare as text, so "10" sorts before "9".
bool ComparePartsById(const Thermostat* a, const Thermostat* b) { return a->GetID() < b->GetID(); }

std::string NumberName(int number) { return PDebug::FormatOutputString("%d", number); }

} // namespace

Project::Project(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), SettingsVersion(1), ICurrent_id(),
      IDrawingConfiguration_ID(0), IDrawingConfigurationResult(0), DataCircle_ManifoldAndCircuitNumber(true),
      DataCircle_CircuitLength(true), DataCircle_HeatingEffect(false), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Project::~Project() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Project::~Project"); }

int Project::Load(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Project::Load", "xmlel==NULL", "");
        return -1;
    }
    // These steps run before Part::Load reads the element and its children.
    LoadProjectSettings();
    LoadFloorCoverialsFromDatabase();
    // A part may be saved under another id than its element's: the current
    // id follows it.
    CurrentIdInFile = xmlel->GetAttribute("ICurrent_id");
    // Cleared so that a match from an earlier load cannot carry over.
    LoadedCurrentId.reset();
    const int result = Part::Load(xmlel);
    // Reset right after the tree is read, so NoteLoadedPart calls made later change nothing.
    CurrentIdInFile.reset();
    return RunXmlStep(SOURCE_FILE, __LINE__, "Project::Load", [&] {
        LoadOwnAttributes(xmlel);
        // Without a match, ICurrent_id keeps the value LoadOwnAttributes read.
        if (LoadedCurrentId)
            CopyTextField(ICurrent_id, sizeof(ICurrent_id), *LoadedCurrentId);
        return result;
    });
}

// Only the first part whose id in the file matches is kept.
void Project::NoteLoadedPart(const std::string& idInFile, const DbObject& part)
{
    // An empty current id names no part, not one whose element has none.
    if (CurrentIdInFile && !CurrentIdInFile->empty() && !LoadedCurrentId && idInFile == *CurrentIdInFile)
        LoadedCurrentId = part.GetID();
}

// The host names its current part to the engine and reads the result of the
// drawing configuration; neither goes the other way.
std::vector<XmlField> Project::OwnFields()
{
    return {
        XmlField("ICurrent_id", ICurrent_id, XmlField::Missing::Clear).ReadOnly(),
        {"IDrawingConfiguration_ID", IDrawingConfiguration_ID, XmlField::Missing::Clear},
        XmlField("IDrawingConfigurationResult", IDrawingConfigurationResult).WrittenOnly(),
    };
}

int Project::LoadOwnAttributes(ticpp::Element* xmlel)
{
    ReadXmlFields(xmlel, OwnFields());
    // The three readers add their notes to the same HostNotes list, which is reported below.
    ReadHostRecords(xmlel, HeatingSystems, HostNotes);
    ReadHostRecords(xmlel, WaterSystems, HostNotes);
    ReadHostRecords(xmlel, PipeSeries, HostNotes);
    // The parts that use a record name its note in their rows (HostNotesOnSystem, HostNotesOnPipe).
    for (HostRecordNote& note : HostNotes) {
        note.text = HostRecordNoteText(Owner->GetTextDbHandle(), note);
        BL_WARNING(SOURCE_FILE, note.operation, note.text);
        AddErrorListItem(WARNING, note.text.c_str(), "", "");
    }
    return 0;
}

// The project file is written as it is saved: the root's attributes come first.
void Project::SaveAttributesBeforeChildren(ticpp::Element* xmlel)
{
    WriteXmlFields(xmlel, OwnFields());
}

bool Project::CheckAndUpdate(int flags, int options, bool addMessages)
{
    const ManifoldIndexScope manifoldIndex(*this);
    // The returned value is that of the last check run: the last thermostat's, else the last
    // manifold's, else the project's own.
    bool result = Part::CheckAndUpdate(flags, options, addMessages);
    std::vector<Manifold*> manifolds;
    GetManifolds(manifolds, true);
    for (Manifold* manifold : manifolds)
        result = manifold->CheckAndUpdate(flags, options, addMessages);
    std::vector<Thermostat*> thermostats;
    GetThermostats(thermostats, true);
    for (Thermostat* thermostat : thermostats)
        result = thermostat->CheckAndUpdate(flags, options, addMessages);
    return result;
}

bool Project::CheckAndUpdateAll()
{
    const ManifoldIndexScope manifoldIndex(*this);
    return Part::CheckAndUpdateAll();
}

int Project::DialogVarUpdate(ProjectDialogVars* dlg, bool, bool, bool, bool)
{
    if (!dlg) {
        BL_ERROR_ASSERT(SOURCE_FILE, "Project::DialogVarUpdate", "dlg", "Wrong parameter");
        return -1;
    }
    return 0;
}

void Project::RenumberCircuitFloorMaterials(int deletedIndex)
{
    // A circuit keeps its material; one whose material is gone takes the
    // default at its next check.
    RemapCircuitFloorMaterials([deletedIndex](int index) {
        // Deleting index 2 maps 1 to 1, 2 to UNSET_INT and 3 to 2.
        if (index == deletedIndex)
            return UNSET_INT;
        return index > deletedIndex ? index - 1 : index;
    });
}

void Project::RemapCircuitFloorMaterials(const std::function<int(int)>& newIndex)
{
    std::vector<Circuit*> circuits;
    CollectChildren<Circuit>(circuits, true, true);
    for (Circuit* circuit : circuits)
        circuit->IFloorMaterial_ID = newIndex(circuit->IFloorMaterial_ID);
}

void Project::GetManifolds(std::vector<Manifold*>& out, bool clear)
{
    CollectChildren<Manifold>(out, false, clear);
    std::stable_sort(out.begin(), out.end(), CompareManifoldsByNumber);
}

void Project::GetThermostats(std::vector<Thermostat*>& out, bool clear)
{
    CollectChildren<Thermostat>(out, false, clear);
    std::sort(out.begin(), out.end(), ComparePartsById);
}

int Project::GetManifoldCount()
{
    std::vector<Manifold*> manifolds;
    CollectChildren<Manifold>(manifolds, false, true);
    return static_cast<int>(manifolds.size());
}

int Project::GetNumberedManifoldCount()
{
    std::vector<Manifold*> manifolds;
    CollectChildren<Manifold>(manifolds, false, true);
    // Only manifolds with a number above 0 are counted; TakeManifoldNumber starts from this count
    // when there is no index.
    return static_cast<int>(std::count_if(manifolds.begin(), manifolds.end(),
                                          [](const Manifold* m) { return m->ROrderNumberInProject > 0; }));
}

Project::ManifoldIndex Project::IndexManifolds()
{
    std::vector<Manifold*> manifolds;
    CollectChildren<Manifold>(manifolds, false, true);
    std::unordered_set<std::string> names;
    std::unordered_map<std::type_index, std::unordered_map<std::string, int>> named;
    int numbered = 0;
    for (Manifold* manifold : manifolds) {
        const std::string name = manifold->GetName();
        // Counts carriers of each name separately for each dynamic manifold type, so equal names
        // on different types are not shared.
        ++named[typeid(*manifold)][name];
        names.insert(name);
        numbered += manifold->ROrderNumberInProject > 0 ? 1 : 0;
    }
    std::unordered_map<std::string, DbObject*> children;
    // emplace keeps the first child of a repeated id.
    for (DbObject* child : Children)
        children.emplace(child->GetID(), child);
    return {numbered, FreeNumbers<std::string>(static_cast<int>(manifolds.size()), std::move(names), NumberName),
            std::move(named), std::move(children)};
}

Manifold* Project::FindManifold(const char* id)
{
    ManifoldIndex* index = id ? ManifoldCheckIndex.Get([this] { return IndexManifolds(); }) : nullptr;
    // A NULL id, no index or the project's own id goes to the general search; otherwise only the
    // index's children are searched.
    if (!index || id == GetID())
        return dynamic_cast<Manifold*>(FindDbObject(id, false));
    const auto found = index->children.find(id);
    return found == index->children.end() ? nullptr : dynamic_cast<Manifold*>(found->second);
}

int Project::TakeManifoldNumber(const Manifold& manifold)
{
    ManifoldIndex* index = ManifoldCheckIndex.Get([this] { return IndexManifolds(); });
    if (!index)
        return GetNumberedManifoldCount() + 1;
    // If three manifolds are numbered, this returns 4, and the next child of the project gets 5.
    const int number = index->numbered + 1;
    // A manifold deeper down is numbered, as before, without counting.
    if (manifold.GetParent() == this)
        ++index->numbered;
    return number;
}

std::string Project::TakeManifoldName(const Manifold& manifold)
{
    ManifoldIndex* index = ManifoldCheckIndex.Get([this] { return IndexManifolds(); });
    // Without an index a temporary one is built on each call, and the name is not claimed.
    if (!index)
        return NumberName(IndexManifolds().names.Next());
    if (manifold.GetParent() != this)
        return NumberName(index->names.Next());
    const std::string name = NumberName(index->names.Take());
    // Moves one count from the old name to the new one, so that IsManifoldNameShared stays correct
    // for the rest of the check.
    std::unordered_map<std::string, int>& named = index->named[typeid(manifold)];
    --named[ReadTextField(manifold.IName)];
    ++named[name];
    return name;
}

bool Project::IsManifoldNameShared(Manifold& manifold)
{
    ManifoldIndex* index = ManifoldCheckIndex.Get([this] { return IndexManifolds(); });
    if (!index) {
        std::vector<Manifold*> manifolds;
        CollectChildren<Manifold>(manifolds, false, true);
        return manifold.NamedAsAnother(manifolds, [&](Manifold* other) { return typeid(*other) == typeid(manifold); });
    }
    const std::unordered_map<std::string, int>& named = index->named[typeid(manifold)];
    const auto found = named.find(manifold.GetName());
    const int carriers = found == named.end() ? 0 : found->second;
    // A child of the project carries one of the counts itself, so its name is shared only with
    // more than one carrier; any other manifold shares with a single carrier.
    return carriers > (manifold.GetParent() == this ? 1 : 0);
}

namespace {

const PlandorHeatingSystem* FindHeatingSystem(const std::vector<PlandorHeatingSystem>& systems, int systemId)
{
    for (const PlandorHeatingSystem& system : systems) {
        if (system.ID == systemId)
            return &system;
    }
    return nullptr;
}

} // namespace

std::optional<double> Project::GetPlandor_WaterTemperatureIn_C(int systemId)
{
    // The first system with the id wins; without one, a warning is logged and no value is given.
    if (const PlandorHeatingSystem* system = FindHeatingSystem(HeatingSystems, systemId))
        return system->TempSupply_C;
    BL_WARNING(SOURCE_FILE, "Project::GetPlandor_WaterTemperatureIn_C", "Supply water temperature not found");
    return std::nullopt;
}

std::optional<double> Project::GetPlandor_WaterTemperatureOut_C(int systemId)
{
    if (const PlandorHeatingSystem* system = FindHeatingSystem(HeatingSystems, systemId))
        return system->TempReturn_C;
    BL_WARNING(SOURCE_FILE, "Project::GetPlandor_WaterTemperatureOut_C", "Return water temperature not found");
    return std::nullopt;
}

std::string Project::GetCurrentID()
{
    std::vector<Thermostat*> thermostats;
    GetThermostats(thermostats, true);
    // The stored id counts only if a thermostat, manifold or circuit carries it; thermostats are
    // checked first.
    for (const Thermostat* thermostat : thermostats) {
        if (thermostat->GetID() == ICurrent_id)
            return ICurrent_id;
    }
    std::string firstManifold;
    std::string firstCircuit;
    std::vector<Manifold*> manifolds;
    GetManifolds(manifolds, true);
    for (Manifold* manifold : manifolds) {
        if (firstManifold.empty())
            firstManifold = manifold->GetID();
        if (manifold->GetID() == ICurrent_id)
            return ICurrent_id;
        std::vector<Circuit*> circuits;
        manifold->GetCircuits(circuits, true);
        for (const Circuit* circuit : circuits) {
            if (firstCircuit.empty())
                firstCircuit = circuit->GetID();
            if (circuit->GetID() == ICurrent_id)
                return ICurrent_id;
        }
    }
    // Falls back to the first manifold in number order.
    if (!manifolds.empty())
        return firstManifold;
    if (!firstCircuit.empty())
        return firstCircuit;
    BL_ERROR(SOURCE_FILE, "Project::GetCurrentID", "Project::GetCurrentID() : No manifolds or circuits in the project.");
    // With no manifold, the result is empty and an error is logged.
    return "";
}
