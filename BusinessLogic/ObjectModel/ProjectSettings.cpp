// The project's floor covering materials and its settings in the registry.
#include "ObjectModel/Project.h"

#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/FreeArrayBlock.h"
#include "Bl/ComboListData.h"
#include "Support/Logging.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Circuit.h"
#include "PRegistryApp.h"
#include "ObjectModel/RegistrySettings.h"
#include "ObjectModel/ShownFloorCoveringMaterials.h"
#include "Bl/TechAttribute.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

// File name passed to the error log.
const char* const SOURCE_FILE = ".\\ObjectModel\\Project";

// Attribute number passed with the "FLOORCOVER-*" key to the technical database lookup.
constexpr int ATT_FLOOR_COVERINGS = 1615;

// Registry value names, in the same order as the flag arrays in LoadProjectSettings and
// SaveProjectSettings.
const char* const FLAG_NAMES[] = {"DataCircle_ManifoldAndCircuitNumber", "DataCircle_CircuitLength",
                                  "DataCircle_HeatingEffect"};
// Every value one stored material has; SaveProjectSettings deletes all five for each stale index.
const char* const MATERIAL_VALUES[] = {"Name", "Thickness_mm", "Lambda", "RValue", "Active"};

std::string MaterialValueName(const char* value, int index)
{
    // For example, ("Lambda", 2) gives "FloorCoveringMaterial_Lambda_2".
    return PDebug::FormatOutputString("FloorCoveringMaterial_%s_%d", value, index);
}

// The stored name of material `index`; empty ends the stored list.
std::string ReadMaterialName(PRegistryApp& registry, int index)
{
    // The buffer starts empty, so a read that writes nothing yields an empty name, and that ends
    // the list.
    char name[256] = {};
    registry.ReadString(MaterialValueName("Name", index).c_str(), name, sizeof(name), 0);
    return name;
}

double ReadMaterialNumber(PRegistryApp& registry, const char* value, int index)
{
    char text[256] = {};
    registry.ReadString(MaterialValueName(value, index).c_str(), text, sizeof(text), 0);
    return FiniteOrUnset(ParseDoubleC(text));
}

int ReadInteger(PRegistryApp& registry, const std::string& name, int missing)
{
    unsigned value = 0;
    // A negative result from ReadInt gives missing. Callers pass the flag's current value, so a
    // flag absent from the registry keeps its value.
    return registry.ReadInt(name.c_str(), &value, 0) >= 0 ? static_cast<int>(value) : missing;
}

// The index of the first material of the name; -1 when none has it.
int FindMaterial(const std::vector<FloorCoveringMaterial>& materials, const char* name)
{
    for (size_t i = 0; i < materials.size(); ++i) {
        // Exact, case-sensitive match.
        if (std::strcmp(materials[i].Name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int Project::AddFloorCoveringMaterial(const FloorCoveringMaterial& m)
{
    // A name already in the list overwrites that material instead of adding a second. With [A, B],
    // adding B returns 1 and the list keeps two entries; adding C returns 2.
    return PutFloorCoveringMaterial(FindMaterial(FloorCoveringMaterials, m.Name), m);
}

int Project::PutFloorCoveringMaterial(int named, const FloorCoveringMaterial& m)
{
    if (named >= 0) {
        // The merge rewrites every field of the material at that index, Active included.
        FloorCoveringMaterials[static_cast<size_t>(named)].Set(m.Name, m.Thickness_mm, m.Lambda, m.RValue, m.Active);
        return named;
    }
    FloorCoveringMaterials.push_back(m);
    return static_cast<int>(FloorCoveringMaterials.size()) - 1;
}

int Project::GetFloorCoveringMaterials(std::vector<FloorCoveringMaterial>& out, bool clear)
{
    if (clear)
        out.clear();
    // Appends copies; out keeps its earlier entries unless clear is set.
    out.insert(out.end(), FloorCoveringMaterials.begin(), FloorCoveringMaterials.end());
    return 0;
}

int Project::SetFloorCoveringMaterial(int index, const FloorCoveringMaterial& m)
{
    // An index outside the list changes nothing and reports "unchanged".
    if (index < 0 || index >= static_cast<int>(FloorCoveringMaterials.size()))
        return 0;
    FloorCoveringMaterial& existing = FloorCoveringMaterials[static_cast<size_t>(index)];
    // Only the name and the three numbers count, with a tolerance of 0.00001. Thickness 10 set to
    // 10.000005 returns 0, and so does a change of Active alone, even though it is stored.
    const bool changed = std::strcmp(existing.Name, m.Name) != 0 ||
                         std::fabs(existing.Thickness_mm - m.Thickness_mm) > 0.00001 ||
                         std::fabs(existing.Lambda - m.Lambda) > 0.00001 ||
                         std::fabs(existing.RValue - m.RValue) > 0.00001;
    existing.Set(m.Name, m.Thickness_mm, m.Lambda, m.RValue, m.Active);
    return changed ? 1 : 0;
}

int Project::DeleteFloorCoveringMaterial(int index)
{
    if (index < 0 || index >= static_cast<int>(FloorCoveringMaterials.size()))
        return -1;
    // Erase first: RenumberCircuitFloorMaterials works on the list as it is after the removal.
    FloorCoveringMaterials.erase(FloorCoveringMaterials.begin() + index);
    RenumberCircuitFloorMaterials(index);
    return 0;
}

bool Project::GetFloorCoveringMaterial(int index, FloorCoveringMaterial* out)
{
    if (!out || index < 0 || index >= static_cast<int>(FloorCoveringMaterials.size()))
        return false;
    *out = FloorCoveringMaterials[static_cast<size_t>(index)];
    // An inactive material is still copied to *out, but false comes back, just as for a missing
    // index.
    return out->Active;
}

int Project::DialogVarUpdateFloorCoveringMaterials(FloorCoveringMaterialItem** items, int, bool fromDialog,
                                                   bool toDialog, bool)
{
    if (!items) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Project::DialogVarUpdateFloorCoveringMaterials", "_fcmItems == NULL",
                         "Wrong parameter");
        return -1;
    }
    // Computed before toDialog replaces the array, which the rebuild still reads. A NULL *items
    // skips the rebuild and counts as 0.
    const int result = fromDialog && *items && !RebuildFloorCoveringMaterials(*items) ? 1 : 0;
    if (toDialog) {
        std::vector<FloorCoveringMaterial> materials;
        GetFloorCoveringMaterials(materials, true);
        DeleteFreeArrayBlock(items);
        if (materials.empty())
            return 0;
        *items = NewFreeArrayBlock<FloorCoveringMaterialItem>(materials.size() + 1);
        if (!*items) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, "Project::DialogVarUpdateFloorCoveringMaterials", "*_fcmItems==NULL",
                             "Can't allocate memory for Floor covering materials");
            return -1;
        }
        for (size_t i = 0; i < materials.size(); ++i)
            WriteFloorCoveringMaterialItem(Owner->Converter, materials[i], (*items)[i]);
    }
    return result;
}

bool Project::RebuildFloorCoveringMaterials(FloorCoveringMaterialItem* items)
{
    // Cleared first, so the input errors listed afterwards are only this rebuild's refusals.
    ClearErrorList(false);
    // The old list is kept to match rows against, to restore refused rows from, and to tell each
    // circuit what it had before.
    const std::vector<FloorCoveringMaterial> before = FloorCoveringMaterials;
    std::vector<const FloorCoveringMaterialItem*> rows;
    for (const FloorCoveringMaterialItem* item = items; item->Name[0]; ++item)
        rows.push_back(item);
    const ShownFloorCoveringMaterials shown(Owner->Converter, before);
    // For each row, the index in before of the material it was shown from, or -1. items[i] and
    // rows[i] are the same item.
    const std::vector<int> sources = shown.Match(rows);
    FloorCoveringMaterials.clear();
    // The new list's materials by name, so that no row walks the list.
    std::unordered_map<std::string, int> named;
    // Rows with the same name end up as one material. A taken row (merge) overwrites an earlier
    // one of its name; a refused row's old material is appended only if its name is not already in
    // the new list.
    const auto put = [&](const FloorCoveringMaterial& m, bool merge) {
        const auto found = named.emplace(m.Name, -1).first;
        if (found->second < 0 || merge)
            found->second = PutFloorCoveringMaterial(found->second, m);
        return found->second;
    };
    // Stays -1 for every old material no row points back to; circuits on those fall back to the
    // default.
    std::vector<int> moved(before.size(), -1);
    bool whole = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        FloorCoveringMaterialItem& item = items[i];
        const int source = sources[i];
        // Asked before the numbers are read, which turns a decimal comma into a point.
        const bool unchanged = shown.ShowsUnchanged(source, item);
        // A number left as its own material showed it keeps the stored digits.
        const FloorCoveringMaterialNumbers typed = ReadFloorCoveringMaterialNumbers(
            Owner->Converter, item, source >= 0 ? &before[static_cast<size_t>(source)] : nullptr);
        FloorCoveringMaterial material;
        const bool taken = material.Set(ReadTextField(item.Name).c_str(), typed.Thickness_mm, typed.Lambda,
                                        typed.RValue, item.Active != 0) == 0;
        // A list sent back as shown changes no material, not even one its
        // numbers could not be set to (an R-value of 0 from a project file).
        if (taken && unchanged)
            material.KeepNumbersOf(before[static_cast<size_t>(source)]);
        if (!taken) {
            whole = false;
            ReportRefusedMaterial(item, typed);
        }
        // A refused item stands for the material it was shown from, as it was.
        const int index = taken        ? put(material, true)
                          : source >= 0 ? put(before[static_cast<size_t>(source)], false)
                                        : -1;
        // Example: before [A, B, C] with rows shown from C and then A gives the list [C, A] and
        // moved [1, -1, 0], so circuits on B lose their material.
        if (source >= 0)
            moved[static_cast<size_t>(source)] = index;
    }
    FollowCircuitFloorMaterials(before, moved);
    return whole;
}

void Project::ReportRefusedMaterial(const FloorCoveringMaterialItem& item, const FloorCoveringMaterialNumbers& typed)
{
    struct Number {
        double value;
        std::string text;
        int label;
        int unit;
    };
    const Number numbers[] = {
        {typed.Thickness_mm, ReadTextField(item.Thickness_mm), FLOOR_COVERING_THICKNESS_TEXT,
         FLOOR_COVERING_THICKNESS_UNIT},
        {typed.Lambda, ReadTextField(item.Lambda), FLOOR_COVERING_LAMBDA_TEXT, FLOOR_COVERING_LAMBDA_UNIT},
        {typed.RValue, ReadTextField(item.RValue), FLOOR_COVERING_R_VALUE_TEXT, FLOOR_COVERING_R_VALUE_UNIT},
    };
    const int hTextDb = Owner->GetTextDbHandle();
    if (IsUnnamed(item))
        AddErrorListItem(INPUT_ERROR, UnnamedMaterialError(hTextDb).c_str(), "", "");
    const std::string name = ReadTextField(item.Name);
    for (const Number& number : numbers) {
        // Only negative numbers that are set get an error, each one written as "name : label : out
        // of range" with the typed text and the unit.
        if (number.value >= 0 || number.value == NULLDOUBLE)
            continue;
        const std::string text = PDebug::FormatOutputString("%s : %s : %s", name.c_str(),
                                                            TextAPI_Str(hTextDb, number.label),
                                                            TextAPI_Str(hTextDb, TEXT_OUT_OF_RANGE));
        AddErrorListItem(INPUT_ERROR, text.c_str(), number.text.c_str(), TextAPI_Str(hTextDb, number.unit));
    }
}

void Project::FollowCircuitFloorMaterials(const std::vector<FloorCoveringMaterial>& before,
                                          const std::vector<int>& moved)
{
    std::vector<Circuit*> circuits;
    CollectChildren<Circuit>(circuits, true, true);
    for (Circuit* circuit : circuits) {
        const int had = circuit->IFloorMaterial_ID;
        // A circuit whose index was outside the old list is left alone, and is not told anything.
        if (had < 0 || had >= static_cast<int>(moved.size()))
            continue;
        const int now = moved[static_cast<size_t>(had)];
        circuit->IFloorMaterial_ID = now >= 0 ? now : UNSET_INT;
        // The pointer refers into the rebuilt list, so it is valid only until that list changes
        // again.
        circuit->FollowFloorCoveringSentBack(before[static_cast<size_t>(had)],
                                             now >= 0 ? &FloorCoveringMaterials[static_cast<size_t>(now)] : nullptr);
    }
}

int Project::LoadFloorCoverialsFromDatabase()
{
    // Runs only on an empty list; otherwise it returns 0 and leaves the list unchanged.
    if (!FloorCoveringMaterials.empty())
        return 0;
    const TechAttribute<CLCOMBO> items(Owner->GetTechDbHandle(), "clC", "FLOORCOVER-*", ATT_FLOOR_COVERINGS);
    // No database entries: a warning goes both to the error list and to the log, and -1 is
    // returned.
    if (items.Empty()) {
        AddErrorListItem(WARNING, "CLCOMBO data missing for FLOORCOVER-*", "", "");
        BL_WARNING(SOURCE_FILE, "Project::LoadFloorCoverialsFromDatabase", "CLCOMBO data missing for FLOORCOVER-*");
        return -1;
    }
    const int hTextDb = Owner->GetTextDbHandle();
    for (const CLCOMBO& item : items) {
        FloorCoveringMaterial material;
        // Each entry becomes an active material whose name is its text, with thickness and lambda
        // 0 and its value as the R-value. An entry its values are refused for is skipped, and a
        // repeated name is merged.
        if (material.Set(TextAPI_Str(hTextDb, item.TextID), 0, 0, item.Value, true) == 0)
            AddFloorCoveringMaterial(material);
    }
    return 0;
}

int Project::LoadProjectSettings()
{
    std::unique_ptr<PRegistryApp> registry = OpenRegistrySettings();
    if (!registry)
        return -1;
    bool* const flags[] = {&DataCircle_ManifoldAndCircuitNumber, &DataCircle_CircuitLength,
                           &DataCircle_HeatingEffect};
    // The flags are read without clearing the materials, which the loop below merges by name into
    // those already in the list.
    for (size_t i = 0; i < 3; ++i)
        *flags[i] = ReadInteger(*registry, FLAG_NAMES[i], *flags[i] ? 1 : 0) != 0;
    // Indices are read from 0 up to the first empty name, so any entries stored after a gap are
    // never read.
    for (int i = 0;; ++i) {
        const std::string name = ReadMaterialName(*registry, i);
        if (name.empty())
            break;
        FloorCoveringMaterial material;
        if (material.Set(name.c_str(), ReadMaterialNumber(*registry, "Thickness_mm", i),
                         ReadMaterialNumber(*registry, "Lambda", i), ReadMaterialNumber(*registry, "RValue", i),
                         ReadInteger(*registry, MaterialValueName("Active", i), 0) != 0) == 0)
            AddFloorCoveringMaterial(material);
    }
    return 0;
}

int Project::SaveProjectSettings()
{
    std::unique_ptr<PRegistryApp> registry = OpenRegistrySettings();
    if (!registry)
        return -1;
    // Each save overwrites values at the same names, so what was stored before survives only
    // beyond the new count.
    registry->WriteInt("Version", SettingsVersion);
    const bool flags[] = {DataCircle_ManifoldAndCircuitNumber, DataCircle_CircuitLength, DataCircle_HeatingEffect};
    for (size_t i = 0; i < 3; ++i)
        registry->WriteInt(FLAG_NAMES[i], flags[i] ? 1 : 0);
    const int count = static_cast<int>(FloorCoveringMaterials.size());
    for (int i = 0; i < count; ++i) {
        const FloorCoveringMaterial& material = FloorCoveringMaterials[static_cast<size_t>(i)];
        registry->WriteString(MaterialValueName("Name", i).c_str(), material.Name);
        WriteRegistryNumber(*registry, MaterialValueName("Thickness_mm", i).c_str(), material.Thickness_mm);
        WriteRegistryNumber(*registry, MaterialValueName("Lambda", i).c_str(), material.Lambda);
        WriteRegistryNumber(*registry, MaterialValueName("RValue", i).c_str(), material.RValue);
        registry->WriteInt(MaterialValueName("Active", i).c_str(), material.Active ? 1 : 0);
    }
    // Materials stored before beyond the new end are removed.
    for (int i = count; !ReadMaterialName(*registry, i).empty(); ++i) {
        for (const char* value : MATERIAL_VALUES)
            registry->DeleteValue(MaterialValueName(value, i).c_str());
    }
    return 0;
}
