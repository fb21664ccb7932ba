// The floor-covering material list of the floor-heating example sent back
// from its dialog as a designer edits it: every circuit stays on the
// material it was shown on, and the calculation and the saved file follow.
#include "Dialogs/FloorCoveringMaterial.h"
#include "ExampleEngineTest.h"
#include "HostRecords.h"
#include "LogCapture.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ErrorListItem.h"
#include "ObjectModel/Project.h"
#include "CLocaleNumber.h"
#include "NullValues.h"
#include "PackedPointer.h"
#include "TextField.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<FloorCoveringMaterialItem>;

// What the saved file gives a circuit: its material's name and the
// heat resistance the calculation took from it.
using CircuitMaterials = std::map<std::string, std::pair<std::string, std::string>>;

class MaterialListTest : public ExampleEngineTest {
protected:
    // The example, with stored numbers that the list shows cut: Tiles'
    // R-value 0.0234 as "0.023", the oak parquet's thickness 14.4 as "14".
    void LoadExampleWithCutNumbers()
    {
        std::string text = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
        for (const char* order : {"3", "4"}) {
            const std::string tail = std::string("\" ROrderNumberInManifold=\"") + order + "\"";
            text = Replaced(text, "IFloorCoveringMaterial_RValue=\"0.02" + tail,
                            "IFloorCoveringMaterial_RValue=\"0.0234" + tail);
        }
        for (int oak = 0; oak < 3; ++oak)
            text = Replaced(text, "Thickness_mm=\"14\"", "Thickness_mm=\"14.4\"");
        ASSERT_EQ(LoadProjectText(text, "cut.xml"), 0);
    }

    // The circuit of the name put on the material of the name.
    void PutOn(const std::string& circuitName, const std::string& materialName)
    {
        Project* project = engine->GetOpenProject();
        std::vector<Circuit*> circuits;
        project->CollectChildren(circuits, true, true);
        const auto circuit = std::find_if(circuits.begin(), circuits.end(),
                                          [&](Circuit* c) { return c->GetName() == circuitName; });
        ASSERT_NE(circuit, circuits.end()) << circuitName;
        (*circuit)->IFloorMaterial_ID = MaterialIndex(materialName);
    }
    int MaterialIndex(const std::string& name)
    {
        const std::vector<FloorCoveringMaterial>& materials = engine->GetOpenProject()->FloorCoveringMaterials;
        for (size_t i = 0; i < materials.size(); ++i) {
            if (name == materials[i].Name)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no material " << name;
        return -1;
    }

    // The list as the dialog shows it.
    Items Show()
    {
        FloorCoveringMaterialDialogVars dlg = {};
        EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false), 0);
        Items items;
        auto* shown = ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials);
        for (const FloorCoveringMaterialItem* item = shown; item && item->Name[0]; ++item)
            items.push_back(*item);
        void* block = shown;
        engine->FreeArray(&block);
        return items;
    }
    // The items sent back with the check, as the dialog's OK does; the result.
    int Send(Items items)
    {
        items.push_back(FloorCoveringMaterialItem());
        FloorCoveringMaterialDialogVars dlg = {};
        WritePackedPointer(&dlg.Materials, items.data());
        const int result = engine->FloorCoveringMaterialDialogVarUpdate(&dlg, true, true, false, false);
        EXPECT_EQ(ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials), items.data());
        return result;
    }
    // "text (value)" of every error of the project's own list.
    std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (const ErrorListItem& item : engine->GetOpenProject()->GetErrorList())
            errors.push_back(std::string(item.Text) + " (" + item.Value + ")");
        return errors;
    }
    CircuitMaterials CalculateAndSave()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        engine->FreeResults(&results);
        std::string path = environment.PathOf("saved.xml");
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        ticpp::Document saved(path);
        saved.LoadFile();
        CircuitMaterials materials;
        ticpp::Iterator<ticpp::Element> manifold;
        for (manifold = manifold.begin(saved.FirstChildElement()); manifold != manifold.end(); ++manifold) {
            ticpp::Iterator<ticpp::Element> circuit("circuit");
            for (circuit = circuit.begin(manifold.Get()); circuit != circuit.end(); ++circuit)
                materials[circuit->GetAttribute("IName")] = {circuit->GetAttribute("IFloorCoveringMaterial_Name"),
                                                             circuit->GetAttribute("RHeatResistance_m2K_W")};
        }
        return materials;
    }
};

FloorCoveringMaterialItem& Named(Items& items, const char* name)
{
    for (FloorCoveringMaterialItem& item : items) {
        if (ReadTextField(item.Name) == name)
            return item;
    }
    ADD_FAILURE() << "no item " << name;
    static FloorCoveringMaterialItem none;
    return none;
}

// The item of the name, renamed.
FloorCoveringMaterialItem& Renamed(Items& items, const char* name, const char* to)
{
    FloorCoveringMaterialItem& item = Named(items, name);
    std::strcpy(item.Name, to);
    return item;
}

void LeaveOut(Items& items, const char* name)
{
    items.erase(items.begin() + (&Named(items, name) - items.data()));
}

TEST_F(MaterialListTest, EveryCircuitStaysOnTheMaterialItWasShownOnWhateverTheEdit)
{
    const std::pair<std::string, std::string> oak = {"Oak parquet 14 mm", "0.072"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.0234"};
    const std::pair<std::string, std::string> laminate = {"Laminate", "0.05"};
    const std::pair<std::string, std::string> vinyl = {"Vinyl", "0.02"};
    const CircuitMaterials asLoaded = {
        {"Living room 1", oak}, {"Living room 2", oak},  {"Kitchen", tiles}, {"Bathroom", tiles},
        {"Hall", laminate},     {"Bedroom", laminate},   {"Child's room", vinyl}, {"Study", oak},
    };
    auto with = [&](std::map<std::string, std::pair<std::string, std::string>> changes) {
        CircuitMaterials materials = asLoaded;
        for (const auto& change : changes)
            materials[change.first] = change.second;
        return materials;
    };
    const struct {
        const char* name;
        std::function<void(Items&)> edit;
        int result;
        CircuitMaterials circuits;
        std::vector<std::string> errors;
    } cases[] = {
        {"unchanged, the last material included", [](Items&) {}, 0, asLoaded, {}},
        {"a rename",
         [](Items& items) { Renamed(items, "Laminate", "Laminate 8mm"); },
         0,
         with({{"Hall", {"Laminate 8mm", "0.05"}}, {"Bedroom", {"Laminate 8mm", "0.05"}}}),
         {}},
        {"two renames, one of a number shown cut",
         [](Items& items) {
             Renamed(items, "Laminate", "Laminate 8mm");
             Renamed(items, "Tiles", "Ceramic tiles");
         },
         0,
         with({{"Hall", {"Laminate 8mm", "0.05"}},
               {"Bedroom", {"Laminate 8mm", "0.05"}},
               {"Kitchen", {"Ceramic tiles", "0.0234"}},
               {"Bathroom", {"Ceramic tiles", "0.0234"}}}),
         {}},
        {"a rename with a refused number",
         [](Items& items) { std::strcpy(Renamed(items, "Laminate", "Laminate X").RValue, "-0,02"); },
         -1,
         asLoaded,
         {"Laminate X : R-value : Value missing or out of range (-0.02)"}},
        {"a refused item named as another",
         [](Items& items) { std::strcpy(Renamed(items, "Tiles", "Vinyl").RValue, "-1"); },
         -1,
         asLoaded,
         {"Vinyl : R-value : Value missing or out of range (-1)"}},
        {"a refused conductivity",
         [](Items& items) { std::strcpy(Named(items, "Oak parquet 14 mm").Lambda, "-0,2"); },
         -1,
         asLoaded,
         {"Oak parquet 14 mm : Thermal conductivity : Value missing or out of range (-0.2)"}},
        {"two rows swapped, each with a number shown cut",
         [](Items& items) { std::swap(Named(items, "Tiles"), Named(items, "Oak parquet 14 mm")); },
         0,
         asLoaded,
         {}},
        {"a row left out falls back to the first material",
         [](Items& items) { LeaveOut(items, "Laminate"); },
         0,
         with({{"Hall", tiles}, {"Bedroom", tiles}}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadExampleWithCutNumbers();
        ASSERT_EQ(CalculateAndSave(), asLoaded);
        Items items = Show();
        ASSERT_EQ(ReadTextField(items.back().Name), "Oak parquet 14 mm");
        c.edit(items);
        EXPECT_EQ(Send(items), c.result);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(CalculateAndSave(), c.circuits);
    }
}

FloorCoveringMaterialItem Added(const char* name, const char* rValue)
{
    FloorCoveringMaterialItem item = {};
    std::strcpy(item.Name, name);
    std::strcpy(item.RValue, rValue);
    item.Active = 1;
    return item;
}

// Each list is read as the shown one after the designer's edits, with the
// fewest edits: a row left out renames none after it, a row that kept its
// numbers in a material's place is that material whatever its name, and a
// typed number is taken as typed.
TEST_F(MaterialListTest, TheListSentBackIsReadAsTheFewestEditsOfTheShownOne)
{
    using Changes = std::map<std::string, std::pair<std::string, std::string>>;
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    const std::pair<std::string, std::string> naturalStone = {"Natural stone", "0.01"};
    const struct {
        const char* name;
        bool cutNumbers;
        Changes before; // circuits put on other materials first: the material's name only
        std::function<void(Items&)> edit;
        Changes after; // circuits put on other materials after the send, likewise
        int result;
        Changes circuits; // what changes from the circuits as they were before the send
        std::vector<std::string> errors;
    } cases[] = {
        {"a row left out above a row renamed with new numbers",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Natural stone");
             std::strcpy(Renamed(items, "Laminate", "Laminate 8mm").RValue, "0,06");
         },
         {},
         0,
         {{"Hall", {"Laminate 8mm", "0.06"}}, {"Bedroom", {"Laminate 8mm", "0.06"}}},
         {}},
        {"a row left out above a row renamed with a refused number",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Natural stone");
             std::strcpy(Renamed(items, "Laminate", "Laminate 8mm").RValue, "-0,02");
         },
         {},
         -1,
         {},
         {"Laminate 8mm : R-value : Value missing or out of range (-0.02)"}},
        {"the row right above a row renamed with new numbers left out",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Linoleum");
             FloorCoveringMaterialItem& item = Renamed(items, "Laminate", "Laminate 8mm");
             std::strcpy(item.Thickness_mm, "8");
             std::strcpy(item.Lambda, "0,16");
             std::strcpy(item.RValue, "");
         },
         {},
         0,
         {{"Hall", {"Laminate 8mm", "0.05"}}, {"Bedroom", {"Laminate 8mm", "0.05"}}},
         {}},
        {"a row left out whose numbers a renamed row shows",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Tiles");
             Renamed(items, "Vinyl", "Vinyl 2mm");
         },
         {},
         0,
         {{"Kitchen", naturalStone}, {"Bathroom", naturalStone}, {"Child's room", {"Vinyl 2mm", "0.02"}}},
         {}},
        {"a row left out whose name a renamed row takes",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             LeaveOut(items, "Laminate");
             Renamed(items, "Carpet", "Laminate");
         },
         {},
         0,
         {{"Study", {"Laminate", "0.1"}}, {"Hall", tiles}, {"Bedroom", tiles}},
         {}},
        {"a chain of renames",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             Renamed(items, "Carpet", "Rug");
             Renamed(items, "Laminate", "Carpet");
         },
         {},
         0,
         {{"Study", {"Rug", "0.1"}}, {"Hall", {"Carpet", "0.05"}}, {"Bedroom", {"Carpet", "0.05"}}},
         {}},
        {"a number typed as another row shows a number cut",
         true,
         {},
         [](Items& items) { std::strcpy(Named(items, "Laminate").RValue, "0.023"); },
         {},
         0,
         {{"Hall", {"Laminate", "0.023"}}, {"Bedroom", {"Laminate", "0.023"}}},
         {}},
        {"a row added with a number as another row shows it cut",
         true,
         {},
         [](Items& items) { items.push_back(Added("Cork", "0.023")); },
         {{"Study", {"Cork", ""}}},
         0,
         {{"Study", {"Cork", "0.023"}}},
         {}},
        {"only a conductivity retyped",
         true,
         {},
         [](Items& items) { std::strcpy(Named(items, "Oak parquet 14 mm").Lambda, "0,25"); },
         {},
         0,
         {{"Living room 1", {"Oak parquet 14 mm", "0.0576"}},
          {"Living room 2", {"Oak parquet 14 mm", "0.0576"}},
          {"Study", {"Oak parquet 14 mm", "0.0576"}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cutNumbers)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        for (const auto& move : c.before)
            PutOn(move.first, move.second.first);
        CircuitMaterials expected = CalculateAndSave();
        for (const auto& change : c.circuits)
            expected[change.first] = change.second;
        Items items = Show();
        c.edit(items);
        EXPECT_EQ(Send(items), c.result);
        EXPECT_EQ(Errors(), c.errors);
        for (const auto& move : c.after)
            PutOn(move.first, move.second.first);
        EXPECT_EQ(CalculateAndSave(), expected);
    }
}

std::vector<std::string> Names(const Items& items)
{
    std::vector<std::string> names;
    for (const FloorCoveringMaterialItem& item : items)
        names.push_back(ReadTextField(item.Name));
    return names;
}

// The project file cannot carry the character, so circuits name their
// material without it: the list must too, or the next load lists the
// material twice.
TEST_F(MaterialListTest, AControlCharacterTypedIntoAMaterialNameIsLeftOutOfTheListItself)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    Items items = Show();
    const std::vector<std::string> shown = Names(items);
    std::strcpy(Named(items, "Laminate").Name, "Lami\x07nate");
    LogCapture log;
    EXPECT_EQ(Send(items), 0);
    EXPECT_NE(log.Find("'Laminate' holds control characters").message, "");
    EXPECT_EQ(Names(Show()), shown);
    ASSERT_EQ(engine->SaveProjectSettings(), 0);
    EXPECT_EQ(CalculateAndSave().at("Hall"), std::make_pair(std::string("Laminate"), std::string("0.05")));

    const std::string source = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    ASSERT_EQ(LoadProjectText(WithHostRecords(TestEnvironment::FileText(environment.PathOf("saved.xml")), source),
                              "reloaded.xml"),
              0);
    EXPECT_EQ(Names(Show()), shown);
}

// An index the list does not reach is left for the circuit's next check.
TEST_F(MaterialListTest, AMaterialIndexJustPastTheListIsKeptWhenTheListComesBackUnchanged)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    std::vector<Circuit*> circuits;
    engine->GetOpenProject()->CollectChildren(circuits, true, true);
    ASSERT_FALSE(circuits.empty());
    const int pastTheList = static_cast<int>(engine->GetOpenProject()->FloorCoveringMaterials.size());
    circuits[0]->IFloorMaterial_ID = pastTheList;
    EXPECT_EQ(Send(Show()), 0);
    EXPECT_EQ(circuits[0]->IFloorMaterial_ID, pastTheList);
}

TEST_F(MaterialListTest, AMendedListSentAgainLeavesNoErrorOfTheFirst)
{
    LoadExampleWithCutNumbers();
    Items items = Show();
    std::strcpy(Named(items, "Laminate").RValue, "-0,06");
    ASSERT_EQ(Send(items), -1);
    ASSERT_EQ(Errors().size(), 1u);
    std::strcpy(Named(items, "Laminate").RValue, "0,06");
    EXPECT_EQ(Send(items), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>());
    EXPECT_EQ(CalculateAndSave().at("Hall"), std::make_pair(std::string("Laminate"), std::string("0.06")));
}

// A designer's edits of the shown list, drawn at random: the rows sent
// back, each with the shown material it is (-1 for a row added), whether
// one of its numbers is refused, and whether it was moved unchanged.
struct SentRow {
    FloorCoveringMaterialItem item;
    int from;
    bool refused;
    bool moved;
};
using EditScript = std::vector<SentRow>;

enum class RowEdit { Kept, LeftOut, Renamed, Retyped, RenamedAndRetyped, Refused };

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

class EditScriptDraw {
public:
    EditScriptDraw(const Items& shown, unsigned seed) : Shown(shown), Random(seed) {}

    EditScript Draw()
    {
        std::vector<RowEdit> edits;
        for (size_t i = 0; i < Shown.size(); ++i)
            edits.push_back(DrawEdit());
        const std::vector<std::string> names = DrawNames(edits);
        EditScript script;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (edits[i] == RowEdit::LeftOut)
                continue;
            FloorCoveringMaterialItem item = Shown[i];
            CopyTextField(item.Name, names[i]);
            if (edits[i] == RowEdit::Retyped || edits[i] == RowEdit::RenamedAndRetyped)
                Retype(item);
            if (edits[i] == RowEdit::Refused)
                Refuse(item);
            script.push_back({item, static_cast<int>(i), edits[i] == RowEdit::Refused, false});
        }
        for (size_t moves = Pick(3); moves > 0; --moves)
            MoveKeptRow(script, edits);
        for (size_t added = Pick(3); added > 0; --added) {
            FloorCoveringMaterialItem item = {};
            CopyTextField(item.Name, "Added " + std::to_string(added));
            CopyTextField(item.RValue, TYPED[2][Pick(TYPED[2].size())]);
            item.Active = 1;
            script.push_back({item, -1, false, false});
        }
        return script;
    }

private:
    // What the designer types, per number; it includes texts that other
    // rows show for numbers stored with more digits.
    const std::vector<std::vector<const char*>> TYPED = {
        {"8", "10", "14", "22"}, {"0.17", "0.2", "1,3", "0.25"}, {"0.023", "0.05", "0,06", "0.12", "0.015"}};

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(Random); }

    RowEdit DrawEdit()
    {
        const size_t roll = Pick(100);
        if (roll < 50)
            return RowEdit::Kept;
        if (roll < 62)
            return RowEdit::LeftOut;
        if (roll < 74)
            return RowEdit::Renamed;
        if (roll < 86)
            return RowEdit::Retyped;
        return roll < 94 ? RowEdit::RenamedAndRetyped : RowEdit::Refused;
    }

    static bool Renamed(RowEdit edit) { return edit == RowEdit::Renamed || edit == RowEdit::RenamedAndRetyped; }

    // Each row's name as sent: a renamed row (and now and then a refused
    // one) takes a new name, or the name of a row left out or renamed.
    std::vector<std::string> DrawNames(const std::vector<RowEdit>& edits)
    {
        std::vector<std::string> names;
        std::set<std::string> vacated;
        for (size_t i = 0; i < Shown.size(); ++i) {
            names.push_back(ReadTextField(Shown[i].Name));
            if (edits[i] == RowEdit::LeftOut || Renamed(edits[i]))
                vacated.insert(names.back());
        }
        for (size_t i = 0; i < Shown.size(); ++i) {
            const bool refusedRenamed = edits[i] == RowEdit::Refused && Pick(2);
            if (!Renamed(edits[i]) && !refusedRenamed)
                continue;
            auto taken = vacated.begin();
            std::advance(taken, vacated.empty() ? 0 : static_cast<long>(Pick(vacated.size())));
            if (!refusedRenamed && taken != vacated.end() && *taken != names[i] && Pick(3) == 0) {
                names[i] = *taken;
                vacated.erase(taken);
            } else {
                names[i] = "Renamed " + std::to_string(i);
            }
        }
        return names;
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

    // A row kept moves across rows kept in their places only: across a
    // changed row its place would tell no more than the move.
    void MoveKeptRow(EditScript& script, const std::vector<RowEdit>& edits)
    {
        auto stays = [&](size_t row) {
            return row < script.size() && edits[static_cast<size_t>(script[row].from)] == RowEdit::Kept &&
                   !script[row].moved;
        };
        const size_t row = Pick(script.size());
        if (!stays(row))
            return;
        size_t first = row, last = row;
        while (first > 0 && stays(first - 1))
            --first;
        while (stays(last + 1))
            ++last;
        SentRow moving = script[row];
        moving.moved = true;
        script.erase(script.begin() + static_cast<long>(row));
        script.insert(script.begin() + static_cast<long>(first + Pick(last - first + 1)), moving);
    }

    const Items& Shown;
    std::mt19937 Random;
};

bool Unchanged(const Items& shown, const SentRow& row)
{
    if (row.from < 0)
        return false;
    const FloorCoveringMaterialItem& was = shown[static_cast<size_t>(row.from)];
    return ReadTextField(row.item.Name) == ReadTextField(was.Name) && NumberTexts(row.item) == NumberTexts(was);
}

// Whether the changed rows between two rows that stayed unchanged in their
// places can be told apart: each keeps its name, or numbers that no other
// row there showed, or is the only row there; and no row is left out where
// one is added.
bool StretchCanBeToldApart(const Items& shown, const std::vector<int>& materials, const std::vector<SentRow>& rows)
{
    bool added = false;
    std::set<int> kept;
    for (const SentRow& row : rows) {
        added |= row.from < 0;
        if (row.from < 0)
            continue;
        kept.insert(row.from);
        const FloorCoveringMaterialItem& was = shown[static_cast<size_t>(row.from)];
        const bool nameKept = ReadTextField(row.item.Name) == ReadTextField(was.Name);
        const bool numbersKept = NumberTexts(row.item) == NumberTexts(was);
        if (!nameKept && !numbersKept && (materials.size() != 1 || rows.size() != 1))
            return false;
        for (int other : materials) {
            const FloorCoveringMaterialItem& another = shown[static_cast<size_t>(other)];
            if (other != row.from && (NumberTexts(another) == NumberTexts(row.item) ||
                                      ReadTextField(another.Name) == ReadTextField(row.item.Name)))
                return false;
        }
    }
    return !added || kept.size() == materials.size();
}

bool CanBeToldApart(const Items& shown, const EditScript& script)
{
    std::set<int> moved;
    for (const SentRow& row : script) {
        if (row.moved)
            moved.insert(row.from);
    }
    std::vector<int> materials;
    std::vector<SentRow> rows;
    int material = 0;
    for (const SentRow& row : script) {
        if (row.moved)
            continue;
        if (!Unchanged(shown, row)) {
            rows.push_back(row);
            continue;
        }
        for (; material < row.from; ++material) {
            if (!moved.count(material))
                materials.push_back(material);
        }
        if (!StretchCanBeToldApart(shown, materials, rows))
            return false;
        materials.clear();
        rows.clear();
        material = row.from + 1;
    }
    for (; material < static_cast<int>(shown.size()); ++material) {
        if (!moved.count(material))
            materials.push_back(material);
    }
    return StretchCanBeToldApart(shown, materials, rows);
}

// The number a row sent back stands for: the stored one where it shows
// its own material's text, else the text as typed.
double SentNumber(const std::string& sent, const std::string& shown, double stored)
{
    if (sent == shown)
        return stored;
    std::string text = sent;
    std::replace(text.begin(), text.end(), ',', '.');
    return text.empty() ? NULLDOUBLE : ParseDoubleC(text.c_str());
}

// What the saved file gives a circuit on the material after the script:
// the row it became, as typed where a number was typed; the material as it
// was where a number was refused; the first active material where its row
// was left out.
std::pair<std::string, std::string> AfterScript(const Items& shown, const std::vector<FloorCoveringMaterial>& stored,
                                                const std::vector<FloorCoveringMaterial>& now, const EditScript& script,
                                                int material)
{
    const auto row = std::find_if(script.begin(), script.end(), [&](const SentRow& r) { return r.from == material; });
    FloorCoveringMaterial result = stored[static_cast<size_t>(material)];
    if (row == script.end()) {
        result = *std::find_if(now.begin(), now.end(), [](const FloorCoveringMaterial& m) { return m.Active; });
    } else if (!row->refused) {
        const std::vector<std::string> sent = NumberTexts(row->item);
        const std::vector<std::string> was = NumberTexts(shown[static_cast<size_t>(material)]);
        const FloorCoveringMaterial& numbers = stored[static_cast<size_t>(material)];
        EXPECT_EQ(result.Set(ReadTextField(row->item.Name).c_str(), SentNumber(sent[0], was[0], numbers.Thickness_mm),
                             SentNumber(sent[1], was[1], numbers.Lambda), SentNumber(sent[2], was[2], numbers.RValue),
                             true),
                  0);
    }
    return {result.Name, ticpp::conversion::ToText(result.GetRValue())};
}

// Edit scripts drawn at random, of rows left out, renamed, retyped, both,
// refused, moved unchanged and added at the end, each sent back over
// circuits put on random materials: every circuit names the material, and
// takes the R-value, that its script gives it, and the result tells the
// refusal.
TEST_F(MaterialListTest, EveryCircuitTakesTheMaterialAndRValueItsEditScriptGivesIt)
{
    const std::vector<std::string> circuits = {"Living room 1", "Living room 2", "Kitchen",      "Bathroom",
                                               "Hall",          "Bedroom",       "Child's room", "Study"};
    size_t drawn = 0;
    unsigned seed = 1;
    for (; drawn < 150 && seed < 5000; ++seed) {
        // Odd seeds with numbers the list shows cut; even ones as the
        // example stands, where Tiles and Vinyl show the same numbers.
        if (seed % 2)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        const Items shown = Show();
        const EditScript script = EditScriptDraw(shown, seed).Draw();
        if (!CanBeToldApart(shown, script))
            continue;
        ++drawn;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<FloorCoveringMaterial> stored = engine->GetOpenProject()->FloorCoveringMaterials;
        std::mt19937 placing(seed);
        std::map<std::string, int> onMaterial;
        for (const std::string& circuit : circuits) {
            onMaterial[circuit] = static_cast<int>(placing() % shown.size());
            PutOn(circuit, stored[static_cast<size_t>(onMaterial[circuit])].Name);
        }
        Items sent;
        bool refused = false;
        for (const SentRow& row : script) {
            sent.push_back(row.item);
            refused |= row.refused;
        }

        EXPECT_EQ(Send(sent), refused ? -1 : 0);
        CircuitMaterials expected;
        for (const std::string& circuit : circuits)
            expected[circuit] =
                AfterScript(shown, stored, engine->GetOpenProject()->FloorCoveringMaterials, script, onMaterial[circuit]);
        EXPECT_EQ(CalculateAndSave(), expected);
    }
    EXPECT_EQ(drawn, 150u) << "scripts that can be told apart, of " << seed - 1 << " drawn";
}

} // namespace
