// Edit scripts of the floor-covering list drawn at random, as a designer
// edits it, each read as the rules of the reading give it, worked out here
// by counting edits.
#include "Bl/Converter.h"
#include "Support/CLocaleNumber.h"
#include "ExpectedMaterialReading.h"
#include "MaterialListFixture.h"
#include "NullValues.h"
#include "ObjectModel/ShownFloorCoveringMaterials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using MaterialEditScriptTest = MaterialListFixture;

enum class RowEdit { Kept, LeftOut, Renamed, Retyped, RenamedAndRetyped, Refused, TakesNextRValue };
// How the rows stand after their edits.
enum class RowOrder { AsShown, Dragged, Sorted, SortedInReverse };
// What a script does beside the edits of each row: both twins renamed; a
// row or two copied; a row or two renamed onto the name of a row still
// listed; a run of rows that each take the R-value of the row below; one row
// copied hundreds of times; hundreds of rows renamed onto one listed name.
enum class ScriptKind { Plain, TwinsRenamed, Copied, OntoListedName, RStep, ManyCopies, ManyOntoListedName };

// What the kept scripts hold, counted so that no edit drops out of the draw unseen.
enum ScriptClass : size_t {
    LEFT_OUT,
    RENAMED_OWN,
    RENAMED_CARRIED,
    RENAMED_VACATED,
    RENAMED_ONTO_LISTED,
    RETYPED,
    RENAMED_AND_RETYPED,
    REFUSED,
    ADDED,
    TWINS_RENAMED_CARRIED,
    TWINS_RENAMED_OWN,
    COPIED,
    COPIED_EDITED,
    R_STEP,
    MANY_COPIES,
    MANY_ONTO_LISTED,
    AS_SHOWN,
    DRAGGED,
    SORTED,
    SORTED_IN_REVERSE,
    TWINS,
    CUT_NUMBERS,
    SCRIPT_CLASSES
};
using ScriptClasses = std::bitset<SCRIPT_CLASSES>;

struct ClassCount {
    const char* name;
    size_t least;
};
const std::array<ClassCount, SCRIPT_CLASSES> CLASSES = {{{"left out", 200},
                                                         {"renamed to a name of its own", 200},
                                                         {"renamed carrying the old name", 150},
                                                         {"renamed to a name given up", 100},
                                                         {"renamed onto a listed name", 40},
                                                         {"retyped", 200},
                                                         {"renamed and retyped", 150},
                                                         {"refused", 120},
                                                         {"rows added", 200},
                                                         {"twins renamed, a name carried", 25},
                                                         {"twins renamed to names of their own", 25},
                                                         {"copied unchanged", 20},
                                                         {"copied and edited", 40},
                                                         {"R-values stepped", 40},
                                                         {"one row copied hundreds of times", 25},
                                                         {"hundreds of rows renamed onto a listed name", 20},
                                                         {"in place", 150},
                                                         {"dragged", 100},
                                                         {"sorted", 60},
                                                         {"sorted in reverse", 40},
                                                         {"twins", 150},
                                                         {"cut numbers", 150}}};

// The three number texts of an item.
std::vector<std::string> NumberTexts(const FloorCoveringMaterialItem& item)
{
    return {ReadTextField(item.Thickness_mm), ReadTextField(item.Lambda), ReadTextField(item.RValue)};
}

char* NumberField(FloorCoveringMaterialItem& item, size_t number)
{
    char* const fields[] = {item.Thickness_mm, item.Lambda, item.RValue};
    return fields[number];
}

// A number the check refuses: the draw types no other negative text.
bool Refused(const FloorCoveringMaterialItem& item)
{
    const std::vector<std::string> numbers = NumberTexts(item);
    return std::any_of(numbers.begin(), numbers.end(), [](const std::string& n) { return n[0] == '-'; });
}

// A designer's edits of the shown list, drawn at random: the rows sent back.
class EditScriptDraw {
public:
    EditScriptDraw(const Items& shown, unsigned seed) : Shown(shown), Random(seed) {}

    Items Draw()
    {
        Kind = DrawKind();
        std::vector<RowPlan> plans;
        for (size_t i = 0; i < Shown.size(); ++i)
            plans.push_back(DrawPlan());
        PlanKind(plans);
        std::set<std::string> vacated;
        std::vector<std::string> listed;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (plans[i].edit == RowEdit::LeftOut || plans[i].renamed) {
                vacated.insert(ReadTextField(Shown[i].Name));
                Vacated.push_back(i);
            } else
                listed.push_back(ReadTextField(Shown[i].Name));
        }
        Items script;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (plans[i].edit == RowEdit::LeftOut) {
                Classes.set(LEFT_OUT);
                continue;
            }
            script.push_back(Edited(i, plans[i], vacated, listed));
            if (i == CopiedMaterial)
                CopiedRow = script.back();
        }
        for (size_t added = Pick(3); added > 0; --added) {
            Classes.set(ADDED);
            const std::string name = NewName("", "Added " + std::to_string(added), vacated).first;
            script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), Added(name));
        }
        AddKindRows(script);
        Reorder(script);
        Classes.set(Twins() ? TWINS : CUT_NUMBERS);
        return script;
    }

    ScriptClasses Classes;

private:
    struct RowPlan {
        RowEdit edit;
        bool renamed;
        bool ontoListed;
    };
    static constexpr RowPlan KEPT_ROW = {RowEdit::Kept, false, false};
    static constexpr RowPlan LEFT_OUT_ROW = {RowEdit::LeftOut, false, false};
    static constexpr RowPlan RENAMED_ROW = {RowEdit::Renamed, true, false};
    static constexpr RowPlan RETYPED_ROW = {RowEdit::Retyped, false, false};

    // What the designer types, per number; it includes texts that other
    // rows show for numbers stored with more digits, and the texts of a
    // material that shows only an R-value.
    const std::vector<std::vector<const char*>> TYPED = {
        {"8", "10", "14", "22"}, {"0.17", "0.2", "1,3", "0.25"}, {"0.023", "0.05", "0,06", "0.12", "0.015"}};
    // Copies of an edited row make a group of more than 256 linked rows.
    static constexpr size_t FEWEST_COPIES = 256;
    static constexpr size_t MOST_COPIES = 300;
    static constexpr size_t FEWEST_ONTO_LISTED = 127;

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(Random); }

    ScriptKind DrawKind()
    {
        const size_t roll = Pick(100);
        if (roll < 30)
            return ScriptKind::Plain;
        if (roll < 45)
            return Twins() ? ScriptKind::TwinsRenamed : ScriptKind::Plain;
        if (roll < 60)
            return ScriptKind::Copied;
        if (roll < 75)
            return ScriptKind::OntoListedName;
        if (roll < 85)
            return ScriptKind::RStep;
        return roll < 93 ? ScriptKind::ManyCopies : ScriptKind::ManyOntoListedName;
    }

    RowPlan DrawPlan()
    {
        const size_t roll = Pick(100);
        RowEdit edit = RowEdit::Kept;
        if (roll >= 94)
            edit = RowEdit::Refused;
        else if (roll >= 86)
            edit = RowEdit::RenamedAndRetyped;
        else if (roll >= 74)
            edit = RowEdit::Retyped;
        else if (roll >= 62)
            edit = RowEdit::Renamed;
        else if (roll >= 50)
            edit = RowEdit::LeftOut;
        const bool renamed =
            edit == RowEdit::Renamed || edit == RowEdit::RenamedAndRetyped || (edit == RowEdit::Refused && Pick(2));
        return {edit, renamed, false};
    }

    // The first two materials that show the same numbers.
    std::optional<std::pair<size_t, size_t>> Twins() const
    {
        for (size_t a = 0; a < Shown.size(); ++a) {
            for (size_t b = a + 1; b < Shown.size(); ++b) {
                if (NumberTexts(Shown[a]) == NumberTexts(Shown[b]))
                    return std::make_pair(a, b);
            }
        }
        return std::nullopt;
    }

    void PlanKind(std::vector<RowPlan>& plans)
    {
        switch (Kind) {
        case ScriptKind::Plain:
        case ScriptKind::Copied:
            break;
        case ScriptKind::TwinsRenamed:
            plans[Twins()->first] = plans[Twins()->second] = RENAMED_ROW;
            break;
        case ScriptKind::OntoListedName:
            for (size_t rows = 1 + Pick(2); rows > 0; --rows)
                plans[Pick(plans.size())] = {Pick(2) ? RowEdit::Renamed : RowEdit::RenamedAndRetyped, true, true};
            break;
        case ScriptKind::RStep: {
            // Each row of the run takes the R-value text of the row below it.
            const size_t from = Pick(plans.size() - 2);
            const size_t length = 2 + Pick(std::min<size_t>(4, plans.size() - 1 - from) - 1);
            for (size_t i = from; i < from + length; ++i)
                plans[i] = {RowEdit::TakesNextRValue, false, false};
            Classes.set(R_STEP);
            break;
        }
        case ScriptKind::ManyCopies:
            // Copies of a twin, as shown or renamed, stand for the other twin
            // by its numbers, against the other's own row; copies of an
            // edited row for its material.
            if (Twins() && Pick(2)) {
                const bool first = Pick(2);
                CopiedMaterial = first ? Twins()->first : Twins()->second;
                plans[CopiedMaterial] = Pick(2) ? KEPT_ROW : RENAMED_ROW;
                const RowPlan other[] = {RENAMED_ROW, LEFT_OUT_ROW, RETYPED_ROW};
                plans[first ? Twins()->second : Twins()->first] = other[Pick(3)];
                break;
            }
            CopiedMaterial = Pick(plans.size());
            plans[CopiedMaterial] = Pick(2) ? RENAMED_ROW : RETYPED_ROW;
            break;
        case ScriptKind::ManyOntoListedName:
            CopiedMaterial = Pick(plans.size());
            plans[CopiedMaterial] = RETYPED_ROW;
            break;
        }
    }

    FloorCoveringMaterialItem Edited(size_t i, const RowPlan& plan, std::set<std::string>& vacated,
                                     const std::vector<std::string>& listed)
    {
        FloorCoveringMaterialItem item = Shown[i];
        const std::string old = ReadTextField(Shown[i].Name);
        if (plan.ontoListed && !listed.empty()) {
            CopyTextField(item.Name, listed[Pick(listed.size())]);
            Classes.set(RENAMED_ONTO_LISTED);
        } else if (plan.renamed && Kind == ScriptKind::TwinsRenamed && plan.edit == RowEdit::Renamed &&
                   (i == Twins()->first || i == Twins()->second)) {
            const bool carried = Pick(2);
            CopyTextField(item.Name, carried ? old + " 8mm" : "Renamed " + std::to_string(i));
            Classes.set(carried ? TWINS_RENAMED_CARRIED : TWINS_RENAMED_OWN);
        } else if (plan.renamed) {
            const std::pair<std::string, ScriptClass> name = NewName(old, "Renamed " + std::to_string(i), vacated);
            CopyTextField(item.Name, name.first);
            Classes.set(name.second);
        }
        switch (plan.edit) {
        case RowEdit::Retyped:
        case RowEdit::RenamedAndRetyped:
            Classes.set(plan.edit == RowEdit::Retyped ? RETYPED : RENAMED_AND_RETYPED);
            Retype(item);
            break;
        case RowEdit::Refused:
            Classes.set(REFUSED);
            Refuse(item);
            break;
        case RowEdit::TakesNextRValue:
            CopyTextField(item.RValue, ReadTextField(Shown[i + 1].RValue));
            break;
        case RowEdit::LeftOut:
        case RowEdit::Kept:
        case RowEdit::Renamed:
            break;
        }
        return item;
    }

    // A name of its own, one that carries the old name, or the name of a row
    // left out or renamed; and which of them.
    std::pair<std::string, ScriptClass> NewName(const std::string& old, const std::string& own,
                                                std::set<std::string>& vacated)
    {
        const size_t roll = Pick(3);
        if (roll == 0 && !vacated.empty()) {
            auto taken = vacated.begin();
            std::advance(taken, static_cast<long>(Pick(vacated.size())));
            if (*taken != old) {
                const std::string name = *taken;
                vacated.erase(taken);
                return {name, RENAMED_VACATED};
            }
        }
        if (roll == 1 && !old.empty())
            return {old + " 8mm", RENAMED_CARRIED};
        return {own, RENAMED_OWN};
    }

    FloorCoveringMaterialItem Added(const std::string& name)
    {
        FloorCoveringMaterialItem item = {};
        CopyTextField(item.Name, name);
        CopyTextField(item.RValue, TYPED[2][Pick(TYPED[2].size())]);
        item.Active = 1;
        return item;
    }

    // At least one number typed anew, each different from what it showed.
    void Retype(FloorCoveringMaterialItem& item)
    {
        const size_t first = Pick(3);
        for (size_t number = 0; number < 3; ++number) {
            if (number != first && Pick(2))
                continue;
            const std::vector<const char*>& typed = TYPED[number];
            size_t choice = Pick(typed.size());
            if (ReadTextField(NumberField(item, number), 8) == typed[choice])
                choice = (choice + 1) % typed.size();
            CopyTextField(NumberField(item, number), 8, typed[choice]);
        }
    }

    // A negative number; the thickness shows no decimals, so -0.02 would be 0.
    void Refuse(FloorCoveringMaterialItem& item)
    {
        const size_t number = Pick(3);
        CopyTextField(NumberField(item, number), 8, number > 0 && Pick(2) ? "-0,02" : "-1");
    }

    // Copies of rows, as they stand or edited; hundreds of copies of one
    // row; hundreds of rows renamed onto the name of a row still listed.
    void AddKindRows(Items& script)
    {
        if (Kind == ScriptKind::Copied) {
            for (size_t copies = 1 + Pick(2); copies > 0 && !script.empty(); --copies) {
                FloorCoveringMaterialItem copy = script[Pick(script.size())];
                const size_t edit = Pick(4);
                const std::string name = ReadTextField(copy.Name);
                if (edit == 1 || edit == 3)
                    CopyTextField(copy.Name, Pick(2) ? name + " 8mm" : "Copy " + std::to_string(copies));
                if (edit >= 2)
                    Retype(copy);
                Classes.set(edit == 0 ? COPIED : COPIED_EDITED);
                script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), copy);
            }
        }
        if (Kind != ScriptKind::ManyCopies && Kind != ScriptKind::ManyOntoListedName)
            return;
        Items many;
        if (Kind == ScriptKind::ManyCopies) {
            many.assign(FEWEST_COPIES + Pick(MOST_COPIES - FEWEST_COPIES + 1), CopiedRow);
            Classes.set(MANY_COPIES);
        } else {
            // Mostly with the numbers of a material whose row gave up its
            // name, which each such row may then stand for as well; never
            // as the listed material shows itself, which would take it.
            for (size_t count = FEWEST_ONTO_LISTED + Pick(MOST_COPIES - FEWEST_ONTO_LISTED + 1); count > 0; --count) {
                const size_t other = (CopiedMaterial + 1 + Pick(Shown.size() - 1)) % Shown.size();
                FloorCoveringMaterialItem onto =
                    Shown[!Vacated.empty() && Pick(4) ? Vacated[Pick(Vacated.size())] : other];
                CopyTextField(onto.Name, CopiedRow.Name);
                if (!Pick(4))
                    Retype(onto);
                many.push_back(onto);
            }
            Classes.set(MANY_ONTO_LISTED);
        }
        const size_t at = Pick(script.size() + 1);
        const bool block = Pick(2);
        for (const FloorCoveringMaterialItem& item : many)
            script.insert(script.begin() + static_cast<long>(block ? at : Pick(script.size() + 1)), item);
    }

    // Rows dragged anywhere, renamed and retyped ones too, or the list sorted
    // by name either way.
    void Reorder(Items& script)
    {
        const size_t roll = Pick(100);
        const RowOrder order = roll < 35   ? RowOrder::AsShown
                               : roll < 65 ? RowOrder::Dragged
                               : roll < 85 ? RowOrder::Sorted
                                           : RowOrder::SortedInReverse;
        Classes.set(AS_SHOWN + static_cast<size_t>(order));
        const auto byName = [](const FloorCoveringMaterialItem& a, const FloorCoveringMaterialItem& b) {
            return ReadTextField(a.Name) < ReadTextField(b.Name);
        };
        switch (order) {
        case RowOrder::AsShown:
            break;
        case RowOrder::Dragged:
            for (size_t drags = 1 + Pick(3); drags > 0 && !script.empty(); --drags) {
                const size_t row = Pick(script.size());
                const FloorCoveringMaterialItem dragged = script[row];
                script.erase(script.begin() + static_cast<long>(row));
                script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), dragged);
            }
            break;
        case RowOrder::Sorted:
            std::stable_sort(script.begin(), script.end(), byName);
            break;
        case RowOrder::SortedInReverse:
            std::stable_sort(script.rbegin(), script.rend(), byName);
            break;
        }
    }

    const Items& Shown;
    std::mt19937 Random;
    ScriptKind Kind = ScriptKind::Plain;
    // The material whose row the many rows copy, or whose name they take.
    size_t CopiedMaterial = SIZE_MAX;
    FloorCoveringMaterialItem CopiedRow = {};
    // The materials whose rows are left out or renamed.
    std::vector<size_t> Vacated;
};

// The list the rebuild makes of the rows so read, and where each shown
// material went (its index in the list, -1 for none).
struct RebuiltList {
    std::vector<FloorCoveringMaterial> materials;
    std::vector<int> moved;
};

// The number a row sent back stands for: the stored one where it shows
// the text its material showed, else the text as typed.
double SentNumber(const std::string& sent, const std::string& shown, double stored)
{
    if (!shown.empty() && sent == shown)
        return stored;
    std::string text = sent;
    std::replace(text.begin(), text.end(), ',', '.');
    return text.empty() ? NULLDOUBLE : ParseDoubleC(text.c_str());
}

// The list the rebuild makes of the rows as a reading reads them. Each row
// stands for the material it is read as, with the stored digits of every
// number it shows as that material showed it (all of the material's, where
// it shows it unchanged); a refused row for its material as it was. Rows of
// one name make one material, where the first stands, with the numbers of
// the last.
class ListRebuild {
public:
    ListRebuild(const Items& shown, const std::vector<FloorCoveringMaterial>& stored, const Items& sent)
        : Shown(shown), Stored(stored), Sent(sent), Puts(sent.size())
    {
    }

    RebuiltList Of(const MaterialReading& reading)
    {
        RebuiltList list{{}, std::vector<int>(Shown.size(), -1)};
        std::map<std::string, size_t> named;
        for (size_t row = 0; row < Sent.size(); ++row) {
            const int source = reading[row];
            const Put& put = PutOf(row, source);
            int index = -1;
            if (put.material) {
                const FloorCoveringMaterial& material = *put.material;
                const auto found = named.emplace(material.Name, list.materials.size());
                if (found.second)
                    list.materials.push_back(material);
                else if (put.merge)
                    list.materials[found.first->second].Set(material.Name, material.Thickness_mm, material.Lambda,
                                                            material.RValue, material.Active);
                index = static_cast<int>(found.first->second);
            }
            if (source >= 0)
                list.moved[static_cast<size_t>(source)] = index;
        }
        return list;
    }

private:
    // What a row puts into the list, read as the source; whether it takes
    // the place of a material of its name put before.
    struct Put {
        std::optional<FloorCoveringMaterial> material;
        bool merge;
    };

    const Put& PutOf(size_t row, int source)
    {
        const auto cached = Puts[row].find(source);
        if (cached != Puts[row].end())
            return cached->second;
        const FloorCoveringMaterialItem& sent = Sent[row];
        const FloorCoveringMaterial* was = source >= 0 ? &Stored[static_cast<size_t>(source)] : nullptr;
        const std::vector<std::string> typed = NumberTexts(sent);
        const std::vector<std::string> showed =
            was ? NumberTexts(Shown[static_cast<size_t>(source)]) : std::vector<std::string>(3);
        Put put = {FloorCoveringMaterial(), true};
        const bool taken =
            put.material->Set(ReadTextField(sent.Name).c_str(),
                              SentNumber(typed[0], showed[0], was ? was->Thickness_mm : NULLDOUBLE),
                              SentNumber(typed[1], showed[1], was ? was->Lambda : NULLDOUBLE),
                              SentNumber(typed[2], showed[2], was ? was->RValue : NULLDOUBLE), sent.Active != 0) == 0;
        if (taken && was && ComparedRowOf(sent) == ComparedRowOf(Shown[static_cast<size_t>(source)]))
            put.material->KeepNumbersOf(*was);
        if (!taken) {
            put.merge = false;
            put.material = was ? std::optional<FloorCoveringMaterial>(*was) : std::nullopt;
        }
        return Puts[row].emplace(source, put).first->second;
    }

    const Items& Shown;
    const std::vector<FloorCoveringMaterial>& Stored;
    const Items& Sent;
    std::vector<std::map<int, Put>> Puts;
};

// What the saved file gives a circuit that was on the material: the
// material it went to, else the first active one of the list; a material
// without an R-value adds no heat resistance.
std::pair<std::string, std::string> AfterScript(const RebuiltList& list, int material)
{
    const int now = list.moved[static_cast<size_t>(material)];
    const auto active = std::find_if(list.materials.begin(), list.materials.end(),
                                     [](const FloorCoveringMaterial& m) { return m.Active; });
    if (now < 0 && active == list.materials.end())
        return {};
    const FloorCoveringMaterial& result = now >= 0 ? list.materials[static_cast<size_t>(now)] : *active;
    const double rValue = result.GetRValue();
    return {result.Name, ticpp::conversion::ToText(rValue == NULLDOUBLE ? 0.0 : rValue)};
}

bool HasActiveRow(const Items& sent)
{
    return std::any_of(sent.begin(), sent.end(), [](const FloorCoveringMaterialItem& item) { return item.Active; });
}

// The circuits every reading the rules allow gives alike, with the first
// of those readings; none where readings differ or are too many to go through.
struct Expectation {
    std::optional<CircuitMaterials> circuits;
    MaterialReading reading;
    ReadingsVisited visited;
};

Expectation Expected(const Items& shown, const std::vector<FloorCoveringMaterial>& stored, const Items& sent,
                     const std::map<std::string, int>& onMaterial, ReadingSearch search = ReadingSearch::ByTables)
{
    // Choices gone through before a script is given up as too many to tell.
    constexpr size_t CHOICES = 2000;
    std::vector<ComparedRow> materials;
    std::vector<ComparedRow> rows;
    for (const FloorCoveringMaterialItem& item : shown)
        materials.push_back(ComparedRowOf(item));
    for (const FloorCoveringMaterialItem& item : sent)
        rows.push_back(ComparedRowOf(item));
    const auto onList = [&](const RebuiltList& list) {
        CircuitMaterials circuits;
        for (const auto& [circuit, material] : onMaterial)
            circuits[circuit] = AfterScript(list, material);
        return circuits;
    };
    Expectation expectation;
    // A list with no active material is not taken at all.
    if (!HasActiveRow(sent)) {
        RebuiltList asStored = {stored, std::vector<int>(stored.size())};
        std::iota(asStored.moved.begin(), asStored.moved.end(), 0);
        expectation.circuits = onList(asStored);
        expectation.visited = ReadingsVisited::All;
        return expectation;
    }
    bool alike = true;
    ListRebuild rebuild(shown, stored, sent);
    expectation.visited = VisitReadings(materials, rows, CHOICES, [&](const MaterialReading& reading) {
        const CircuitMaterials circuits = onList(rebuild.Of(reading));
        if (!expectation.circuits) {
            expectation.circuits = circuits;
            expectation.reading = reading;
        }
        alike = circuits == *expectation.circuits;
        return alike;
    }, search);
    if (!alike || expectation.visited != ReadingsVisited::All)
        expectation.circuits.reset();
    return expectation;
}

// The texts in runs of equal ones: "a, b x3".
std::string Runs(const std::vector<std::string>& texts)
{
    std::string runs;
    for (size_t i = 0; i < texts.size();) {
        size_t end = i + 1;
        while (end < texts.size() && texts[end] == texts[i])
            ++end;
        runs += (i ? ", " : "") + texts[i] + (end - i > 1 ? " x" + std::to_string(end - i) : "");
        i = end;
    }
    return runs;
}

// The rows sent, the reading worked out here and the engine's own, for a
// script whose circuits took other materials.
std::string Described(const Items& sent, const MaterialReading& expected,
                      const std::vector<FloorCoveringMaterial>& stored)
{
    std::vector<const FloorCoveringMaterialItem*> rows;
    std::vector<std::string> texts;
    for (const FloorCoveringMaterialItem& item : sent) {
        rows.push_back(&item);
        const std::vector<std::string> numbers = NumberTexts(item);
        texts.push_back("'" + ReadTextField(item.Name) + "' " + numbers[0] + "|" + numbers[1] + "|" + numbers[2]);
    }
    const auto readingText = [](const std::vector<int>& reading) {
        std::vector<std::string> materials;
        for (int material : reading)
            materials.push_back(std::to_string(material));
        return Runs(materials);
    };
    return "rows: " + Runs(texts) + "\nexpected reading: " + readingText(expected) + "\nengine's reading: " +
           readingText(ShownFloorCoveringMaterials(BL_Converter(), stored).Match(rows));
}

// Edit scripts drawn at random over the example as it stands (Tiles and
// Vinyl show the same numbers) and with numbers the list shows cut: rows
// left out, added anywhere, renamed (to names of their own, names that
// carry the old, names other rows gave up, names of rows still listed),
// retyped, both and refused; twins renamed; rows copied; runs of rows that
// each take the next row's R-value; hundreds of copies of one row, or of
// rows renamed onto one listed name; then left in place, dragged anywhere
// or sorted either way. Each is sent back over circuits put on random
// materials: every circuit names the material, and takes the R-value, that
// the reading gives it, and the result tells the refusal. Scripts whose
// readings the rules leave open, with circuits that differ, are not sent.
TEST_F(MaterialEditScriptTest, EveryCircuitTakesTheMaterialAndRValueItsEditScriptGivesIt)
{
    constexpr unsigned SEEDS = 700;
    const std::vector<std::string> circuits = {"Living room 1", "Living room 2", "Kitchen",      "Bathroom",
                                               "Hall",          "Bedroom",       "Child's room", "Study"};
    std::array<size_t, SCRIPT_CLASSES> kept = {};
    size_t cannotTell = 0;
    size_t tooMany = 0;
    for (unsigned seed = 1; seed <= SEEDS; ++seed) {
        // Odd seeds with numbers the list shows cut; even ones as the
        // example stands, where Tiles and Vinyl show the same numbers.
        if (seed % 2)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        const Items shown = Show();
        const std::vector<FloorCoveringMaterial> stored = engine->GetOpenProject()->FloorCoveringMaterials;
        EditScriptDraw draw(shown, seed);
        const Items sent = draw.Draw();
        std::mt19937 placing(seed);
        std::map<std::string, int> onMaterial;
        for (const std::string& circuit : circuits)
            onMaterial[circuit] = static_cast<int>(placing() % shown.size());
        const Expectation expectation = Expected(shown, stored, sent, onMaterial);
        if (!expectation.circuits) {
            ++(expectation.visited == ReadingsVisited::TooMany ? tooMany : cannotTell);
            continue;
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (const auto& [circuit, material] : onMaterial)
            PutOn(circuit, stored[static_cast<size_t>(material)].Name);

        EXPECT_EQ(Send(sent), HasActiveRow(sent) && std::none_of(sent.begin(), sent.end(), Refused) ? 0 : -1);
        EXPECT_EQ(CalculateAndSave(), *expectation.circuits) << Described(sent, expectation.reading, stored);
        for (size_t c = 0; c < SCRIPT_CLASSES; ++c)
            kept[c] += draw.Classes[c] ? 1 : 0;
    }
    for (size_t c = 0; c < SCRIPT_CLASSES; ++c)
        EXPECT_GE(kept[c], CLASSES[c].least) << "scripts kept that hold: " << CLASSES[c].name << " (of " << SEEDS
                                             << " drawn, " << cannotTell << " cannot tell, " << tooMany
                                             << " too many choices to go through)";
}

// What the short scripts hold, counted so that no edit drops out of the draw unseen.
enum ShortScriptClass : size_t {
    SHORT_LEFT_OUT,
    SHORT_ADDED,
    SHORT_RENAMED,
    SHORT_RENAMED_CARRIED,
    SHORT_ONTO_LISTED,
    SHORT_RETYPED,
    SHORT_GIVEN_BY_R,
    SHORT_NUMBERS_EXCHANGED,
    SHORT_COPIED,
    SHORT_TWINS,
    SHORT_IN_PLACE,
    SHORT_DRAGGED,
    SHORT_SORTED,
    SHORT_SCRIPT_CLASSES
};
using ShortScriptClasses = std::bitset<SHORT_SCRIPT_CLASSES>;

const std::array<ClassCount, SHORT_SCRIPT_CLASSES> SHORT_CLASSES = {{{"left out", 350},
                                                                      {"rows added", 200},
                                                                      {"renamed to a name of its own", 270},
                                                                      {"renamed carrying the old name", 200},
                                                                      {"renamed onto a listed name", 300},
                                                                      {"retyped", 480},
                                                                      {"given by its R-value", 300},
                                                                      {"numbers exchanged", 110},
                                                                      {"copied", 190},
                                                                      {"twins", 550},
                                                                      {"in place", 220},
                                                                      {"dragged", 250},
                                                                      {"sorted", 180}}};

// Lists of three to eight materials, some of which show the same numbers,
// some by thickness and conductivity, some with a number stored with more
// digits than the list shows; and a designer's edits of them, drawn at
// random, of eight rows at most.
class ShortScriptDraw {
public:
    explicit ShortScriptDraw(unsigned seed) : Random(seed) {}

    static constexpr size_t MOST_ROWS = 8;

    Items List()
    {
        std::vector<const char*> names = NAMES;
        std::shuffle(names.begin(), names.end(), Random);
        Items list;
        for (size_t count = 3 + Pick(MOST_ROWS - 2); list.size() < count;) {
            FloorCoveringMaterialItem item = {};
            CopyTextField(item.Name, names[list.size()]);
            const bool twin = !list.empty() && Pick(4) == 0;
            const std::array<const char*, 3>& numbers = NUMBERS[Pick(NUMBERS.size())];
            for (size_t n = 0; n < 3; ++n)
                CopyTextField(NumberField(item, n), 8, twin ? NumberTexts(list[Pick(list.size())])[n] : numbers[n]);
            item.Active = 1;
            list.push_back(item);
        }
        return list;
    }

    Items Draw(const Items& shown)
    {
        Items script;
        std::vector<std::string> listed, vacated;
        for (const FloorCoveringMaterialItem& item : shown)
            listed.push_back(ReadTextField(item.Name));
        for (size_t i = 0; i < shown.size(); ++i) {
            const std::vector<std::string> numbers = NumberTexts(shown[i]);
            for (size_t j = 0; j < i; ++j)
                Classes[SHORT_TWINS] = Classes[SHORT_TWINS] || numbers == NumberTexts(shown[j]);
            if (Pick(8) == 0) {
                Classes.set(SHORT_LEFT_OUT);
                vacated.push_back(listed[i]);
                continue;
            }
            script.push_back(Edited(shown[i], listed, vacated));
        }
        if (!script.empty() && Pick(4) == 0)
            ExchangeNumbers(script);
        while (script.size() < MOST_ROWS && Pick(2) == 0)
            AddRow(script);
        Reorder(script);
        return script;
    }

    ShortScriptClasses Classes;

private:
    const std::vector<const char*> NAMES = {"Tiles", "Tiles 10mm", "Vinyl",  "Oak",      "Oak parquet", "Carpet",
                                            "Thick carpet", "Cork",  "Linoleum", "Laminate", "Stone"};
    // Thickness, conductivity and R-value as typed: 14.4 shows as "14",
    // 0.0234 as "0.023".
    const std::vector<std::array<const char*, 3>> NUMBERS = {
        {"", "", "0.010"}, {"", "", "0.020"}, {"", "", "0.050"}, {"", "", "0.070"},
        {"", "", "0.0234"}, {"14", "0.2", ""}, {"8", "0.17", ""}, {"14.4", "0.2", ""}};
    // What the designer types over a number; an R-value the list shows for
    // another material too.
    const std::vector<std::vector<const char*>> TYPED = {
        {"8", "14", "22"}, {"0.17", "0,2", "0.25"}, {"0.023", "0.050", "0,06", "0.070", "0.1"}};

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(Random); }

    FloorCoveringMaterialItem Edited(const FloorCoveringMaterialItem& shown, const std::vector<std::string>& listed,
                                     std::vector<std::string>& vacated)
    {
        FloorCoveringMaterialItem item = shown;
        const std::string old = ReadTextField(shown.Name);
        const size_t roll = Pick(100);
        if (roll < 30) {
            const size_t how = Pick(4);
            if (how == 0) {
                Classes.set(SHORT_ONTO_LISTED);
                CopyTextField(item.Name, listed[Pick(listed.size())]);
            } else if (how == 1 && !vacated.empty()) {
                Classes.set(SHORT_ONTO_LISTED);
                CopyTextField(item.Name, vacated.back());
                vacated.pop_back();
            } else {
                Classes.set(how == 2 ? SHORT_RENAMED_CARRIED : SHORT_RENAMED);
                CopyTextField(item.Name, how == 2 ? old + " 8mm" : "Renamed " + old);
            }
            if (ReadTextField(item.Name) != old)
                vacated.push_back(old);
        }
        if (roll >= 20 && roll < 45) {
            Classes.set(SHORT_RETYPED);
            const size_t number = Pick(3);
            CopyTextField(NumberField(item, number), 8, TYPED[number][Pick(TYPED[number].size())]);
        } else if (roll >= 45 && roll < 57) {
            Classes.set(SHORT_GIVEN_BY_R);
            CopyTextField(item.Thickness_mm, "");
            CopyTextField(item.Lambda, "");
            const std::string computed = ReadTextField(shown.ComputedRValue);
            CopyTextField(item.RValue, 8, !computed.empty() && Pick(2) ? computed : TYPED[2][Pick(5)]);
        }
        return item;
    }

    void ExchangeNumbers(Items& script)
    {
        FloorCoveringMaterialItem& a = script[Pick(script.size())];
        FloorCoveringMaterialItem& b = script[Pick(script.size())];
        if (&a == &b || NumberTexts(a) == NumberTexts(b))
            return;
        Classes.set(SHORT_NUMBERS_EXCHANGED);
        std::swap(a.Thickness_mm, b.Thickness_mm);
        std::swap(a.Lambda, b.Lambda);
        std::swap(a.RValue, b.RValue);
    }

    // A copy of a row, as it stands or renamed; or a row of its own.
    void AddRow(Items& script)
    {
        FloorCoveringMaterialItem row = {};
        if (!script.empty() && Pick(2)) {
            Classes.set(SHORT_COPIED);
            row = script[Pick(script.size())];
            if (Pick(2))
                CopyTextField(row.Name, ReadTextField(row.Name) + " copy");
        } else {
            Classes.set(SHORT_ADDED);
            CopyTextField(row.Name, "Added " + std::to_string(script.size()));
            CopyTextField(row.RValue, 8, TYPED[2][Pick(5)]);
            row.Active = 1;
        }
        script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), row);
    }

    void Reorder(Items& script)
    {
        const size_t roll = Pick(100);
        if (roll < 35) {
            Classes.set(SHORT_IN_PLACE);
        } else if (roll < 70 && !script.empty()) {
            Classes.set(SHORT_DRAGGED);
            for (size_t drags = 1 + Pick(2); drags > 0; --drags) {
                const size_t row = Pick(script.size());
                const FloorCoveringMaterialItem dragged = script[row];
                script.erase(script.begin() + static_cast<long>(row));
                script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), dragged);
            }
        } else {
            Classes.set(SHORT_SORTED);
            SortByName(script);
            if (Pick(3) == 0)
                std::reverse(script.begin(), script.end());
        }
    }

    std::mt19937 Random;
};

// Lists of up to eight rows, drawn with their edits, against every reading
// of them the rules allow, gone through one by one and counted from the
// texts: each circuit takes the material and R-value of the best of them.
// Scripts whose best readings give circuits different materials are ones
// the rows cannot tell, and are not sent.
TEST_F(MaterialEditScriptTest, AShortListIsReadAsTheBestOfEveryReadingItsRulesAllow)
{
    constexpr unsigned SEEDS = 1000;
    const std::vector<std::string> circuits = {"Living room 1", "Living room 2", "Kitchen",      "Bathroom",
                                               "Hall",          "Bedroom",       "Child's room", "Study"};
    std::array<size_t, SHORT_SCRIPT_CLASSES> kept = {}, cannotTell = {};
    size_t tooMany = 0;
    for (unsigned seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        ShortScriptDraw draw(seed);
        ReplaceList(draw.List());
        const std::vector<FloorCoveringMaterial> stored = engine->GetOpenProject()->FloorCoveringMaterials;
        std::mt19937 placing(seed);
        std::map<std::string, int> onMaterial;
        for (const std::string& circuit : circuits) {
            onMaterial[circuit] = static_cast<int>(placing() % stored.size());
            PutOn(circuit, stored[static_cast<size_t>(onMaterial[circuit])].Name);
        }
        const Items shown = Show();
        const Items sent = draw.Draw(shown);
        ASSERT_LE(sent.size(), ShortScriptDraw::MOST_ROWS);
        const Expectation expectation = Expected(shown, stored, sent, onMaterial, ReadingSearch::EveryReading);
        tooMany += expectation.visited == ReadingsVisited::TooMany ? 1 : 0;
        for (size_t c = 0; c < SHORT_SCRIPT_CLASSES; ++c)
            (expectation.circuits ? kept : cannotTell)[c] += draw.Classes[c] ? 1 : 0;
        if (!expectation.circuits)
            continue;
        EXPECT_EQ(Send(sent), HasActiveRow(sent) ? 0 : -1);
        EXPECT_EQ(CalculateAndSave(), *expectation.circuits) << Described(sent, expectation.reading, stored);
    }
    EXPECT_EQ(tooMany, 0u);
    for (size_t c = 0; c < SHORT_SCRIPT_CLASSES; ++c) {
        EXPECT_GE(kept[c], SHORT_CLASSES[c].least) << "scripts kept that hold: " << SHORT_CLASSES[c].name << " ("
                                                   << cannotTell[c] << " the rows cannot tell)";
    }
}

} // namespace
