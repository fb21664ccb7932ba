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
#include <array>
#include <optional>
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

struct ListCase;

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
    // Loads the example for each case, edits the shown list and sends it back.
    void ExpectEach(const std::vector<ListCase>& cases);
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
        {"a name of control characters only",
         [](Items& items) { Renamed(items, "Laminate", "\x01\x02"); },
         -1,
         asLoaded,
         {"Name : Value missing or out of range ()"}},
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

using Changes = std::map<std::string, std::pair<std::string, std::string>>;

// A list sent back after edits, and what it does to the circuits.
struct ListCase {
    const char* name;
    bool cutNumbers;
    Changes before; // circuits put on other materials first: the material's name only
    std::function<void(Items&)> edit;
    Changes after; // circuits put on other materials after the send, likewise
    int result;
    Changes circuits; // what changes from the circuits as they were before the send
    std::vector<std::string> errors;
};

void MaterialListTest::ExpectEach(const std::vector<ListCase>& cases)
{
    for (const ListCase& c : cases) {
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

// Each list is read as the shown one after the designer's edits, with the
// fewest edits: a row left out renames none after it, a row that kept its
// numbers in a material's place is that material whatever its name, and a
// typed number is taken as typed.
TEST_F(MaterialListTest, TheListSentBackIsReadAsTheFewestEditsOfTheShownOne)
{
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    const std::pair<std::string, std::string> naturalStone = {"Natural stone", "0.01"};
    ExpectEach({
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
    });
}

void SortByName(Items& items)
{
    std::stable_sort(items.begin(), items.end(), [](const FloorCoveringMaterialItem& a, const FloorCoveringMaterialItem& b) {
        return ReadTextField(a.Name) < ReadTextField(b.Name);
    });
}

// The row of the name dragged to stand right below the row of the other.
void DragBelow(Items& items, const char* name, const char* below)
{
    const FloorCoveringMaterialItem dragged = Named(items, name);
    LeaveOut(items, name);
    items.insert(items.begin() + (&Named(items, below) - items.data()) + 1, dragged);
}

// What a row keeps tells which material it is before where it stands: its
// name, whatever its numbers, or numbers only its material shows, whatever
// its name; place tells only for a row that keeps neither, and of readings
// of as many edits, a new name that carries the old one does.
TEST_F(MaterialListTest, ARowIsTheMaterialWhoseNameOrNumbersItKeepsWhereverItStands)
{
    const std::pair<std::string, std::string> carpet = {"Carpet", "0.1"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    ExpectEach({
        {"retyped with names kept, then sorted",
         false,
         {},
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").RValue, "0,06");
             std::strcpy(Named(items, "Oak parquet 14 mm").RValue, "0,09");
             SortByName(items);
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.06"}},
          {"Bedroom", {"Laminate", "0.06"}},
          {"Living room 1", {"Oak parquet 14 mm", "0.09"}},
          {"Living room 2", {"Oak parquet 14 mm", "0.09"}},
          {"Study", {"Oak parquet 14 mm", "0.09"}}},
         {}},
        {"a row left out and another retyped, then sorted",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Oak parquet 14 mm");
             std::strcpy(Named(items, "Vinyl").RValue, "0,025");
             SortByName(items);
         },
         {},
         0,
         {{"Living room 1", carpet}, {"Living room 2", carpet}, {"Study", carpet}, {"Child's room", {"Vinyl", "0.025"}}},
         {}},
        {"renamed, then sorted",
         false,
         {},
         [](Items& items) {
             Renamed(items, "Laminate", "Laminate 8mm");
             SortByName(items);
         },
         {},
         0,
         {{"Hall", {"Laminate 8mm", "0.05"}}, {"Bedroom", {"Laminate 8mm", "0.05"}}},
         {}},
        {"renamed in place, an unchanged row dragged across it",
         false,
         {{"Study", {"Parquet", ""}}},
         [](Items& items) {
             Renamed(items, "Parquet", "Parquet 10mm");
             DragBelow(items, "Laminate", "Parquet 10mm");
         },
         {},
         0,
         {{"Study", {"Parquet 10mm", "0.07"}}},
         {}},
        {"two rows retyped and dragged",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             std::strcpy(Named(items, "Carpet").RValue, "0,12");
             DragBelow(items, "Carpet", "Vinyl");
             std::strcpy(Named(items, "Laminate").RValue, "0,06");
             DragBelow(items, "Laminate", "Parquet");
         },
         {},
         0,
         {{"Study", {"Carpet", "0.12"}}, {"Hall", {"Laminate", "0.06"}}, {"Bedroom", {"Laminate", "0.06"}}},
         {}},
        {"renamed and retyped beside the row below left out",
         false,
         {{"Study", {"Parquet", ""}}},
         [](Items& items) {
             std::strcpy(Renamed(items, "Laminate", "Laminate 8mm").RValue, "0,06");
             LeaveOut(items, "Parquet");
         },
         {},
         0,
         {{"Study", tiles}, {"Hall", {"Laminate 8mm", "0.06"}}, {"Bedroom", {"Laminate 8mm", "0.06"}}},
         {}},
        {"a chain of renames, then sorted",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             Renamed(items, "Carpet", "Rug");
             Renamed(items, "Laminate", "Carpet");
             SortByName(items);
         },
         {},
         0,
         {{"Study", {"Rug", "0.1"}}, {"Hall", {"Carpet", "0.05"}}, {"Bedroom", {"Carpet", "0.05"}}},
         {}},
        {"a row named as a row left out, with numbers of its own",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             LeaveOut(items, "Laminate");
             std::strcpy(Renamed(items, "Carpet", "Laminate").RValue, "0,12");
         },
         {},
         0,
         {{"Study", tiles}, {"Hall", {"Laminate", "0.12"}}, {"Bedroom", {"Laminate", "0.12"}}},
         {}},
        {"every row left out: the check refuses it",
         false,
         {},
         [](Items& items) { items.clear(); },
         {},
         -1,
         {},
         {}},
    });
}

std::vector<std::string> Names(const Items& items)
{
    std::vector<std::string> names;
    for (const FloorCoveringMaterialItem& item : items)
        names.push_back(ReadTextField(item.Name));
    return names;
}

// Not even a material that the file gave an R-value of 0, which the list
// shows as "0.000" and a material cannot be set to.
TEST_F(MaterialListTest, AListSentBackAsShownOrRefusedByTheCheckChangesNothing)
{
    const std::string text = Replaced(TestEnvironment::FileText(ExamplePath("tarvex_in.xml")),
                                      "IFloorCoveringMaterial_Name=\"Vinyl\" IFloorCoveringMaterial_RValue=\"0.02\"",
                                      "IFloorCoveringMaterial_Name=\"Screed\" IFloorCoveringMaterial_RValue=\"0\"");
    ASSERT_EQ(LoadProjectText(text, "screed.xml"), 0);
    const Items shown = Show();
    CalculateAndSave();
    const std::string saved = TestEnvironment::FileText(environment.PathOf("saved.xml"));
    ASSERT_NE(saved.find("IFloorCoveringMaterial_RValue=\"0\""), std::string::npos);
    const struct {
        const char* name;
        Items sent;
        int result;
    } cases[] = {{"as shown", shown, 0}, {"every row left out", {}, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send(c.sent), c.result);
        EXPECT_EQ(Names(Show()), Names(shown));
        CalculateAndSave();
        EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("saved.xml")), saved);
    }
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
// back, each with the shown material it was made from (-1 for a row added)
// and whether one of its numbers is refused.
struct SentRow {
    FloorCoveringMaterialItem item;
    int from;
    bool refused;
};
using EditScript = std::vector<SentRow>;

enum class RowEdit { Kept, LeftOut, Renamed, Retyped, RenamedAndRetyped, Refused };
// How the rows stand after their edits.
enum class RowOrder { AsShown, Dragged, Sorted, SortedInReverse };
constexpr size_t ROW_ORDERS = 4;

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
        std::set<std::string> vacated;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (edits[i] == RowEdit::LeftOut || Renamed(edits[i]))
                vacated.insert(ReadTextField(Shown[i].Name));
        }
        EditScript script;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (edits[i] == RowEdit::LeftOut)
                continue;
            FloorCoveringMaterialItem item = Shown[i];
            if (Renamed(edits[i]) || (edits[i] == RowEdit::Refused && Pick(2)))
                CopyTextField(item.Name, NewName(ReadTextField(Shown[i].Name), "Renamed " + std::to_string(i), vacated));
            if (edits[i] == RowEdit::Retyped || edits[i] == RowEdit::RenamedAndRetyped)
                Retype(item);
            if (edits[i] == RowEdit::Refused)
                Refuse(item);
            script.push_back({item, static_cast<int>(i), edits[i] == RowEdit::Refused});
        }
        for (size_t added = Pick(3); added > 0; --added)
            script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), {Added(added, vacated), -1, false});
        Order = DrawOrder();
        Reorder(script);
        return script;
    }

    RowOrder Order = RowOrder::AsShown;

private:
    // What the designer types, per number; it includes texts that other
    // rows show for numbers stored with more digits, and the texts of a
    // material that shows only an R-value.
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

    RowOrder DrawOrder()
    {
        const size_t roll = Pick(100);
        if (roll < 35)
            return RowOrder::AsShown;
        if (roll < 65)
            return RowOrder::Dragged;
        return roll < 85 ? RowOrder::Sorted : RowOrder::SortedInReverse;
    }

    static bool Renamed(RowEdit edit) { return edit == RowEdit::Renamed || edit == RowEdit::RenamedAndRetyped; }

    // A name of its own, one that carries the old name, or the name of a row
    // left out or renamed.
    std::string NewName(const std::string& old, const std::string& own, std::set<std::string>& vacated)
    {
        const size_t roll = Pick(3);
        if (roll == 0 && !vacated.empty()) {
            auto taken = vacated.begin();
            std::advance(taken, static_cast<long>(Pick(vacated.size())));
            if (*taken != old) {
                const std::string name = *taken;
                vacated.erase(taken);
                return name;
            }
        }
        return roll == 1 && !old.empty() ? old + " 8mm" : own;
    }

    FloorCoveringMaterialItem Added(size_t number, std::set<std::string>& vacated)
    {
        FloorCoveringMaterialItem item = {};
        CopyTextField(item.Name, NewName("", "Added " + std::to_string(number), vacated));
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

    // Rows dragged anywhere, renamed and retyped ones too, or the list sorted
    // by name either way.
    void Reorder(EditScript& script)
    {
        const auto byName = [](const SentRow& a, const SentRow& b) {
            return ReadTextField(a.item.Name) < ReadTextField(b.item.Name);
        };
        switch (Order) {
        case RowOrder::AsShown:
            break;
        case RowOrder::Dragged:
            for (size_t drags = 1 + Pick(3); drags > 0 && !script.empty(); --drags) {
                const size_t row = Pick(script.size());
                const SentRow dragged = script[row];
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
};

// The reading the designer is told of, worked out without the engine's
// shortcuts: a row that shows a material unchanged is that material; of the
// rows that keep a material's name, or the numbers that only one material
// shows and no other row, the reading of the fewest edits over all of them
// (every one weighed); then each run of the other rows that still stands
// between the rows read around its materials, in order, is those materials.
// Empty where the rows cannot tell: two readings of as many edits, or rows
// that keep nothing and no longer stand where their materials stood.
class ExpectedReading {
public:
    ExpectedReading(const Items& shown, const EditScript& script)
        : Shown(shown), Script(script), Identity(script.size(), UNREAD), Claimed(shown.size(), false)
    {
    }

    std::optional<std::vector<int>> Rows()
    {
        TakeUnchanged();
        if (!ReadByWhatRowsKeep() || !ReadByPlace())
            return std::nullopt;
        return Identity;
    }

private:
    // Edits, then renamed rows whose new name does not carry the old.
    using Cost = std::pair<int, int>;
    static constexpr int UNREAD = -2;
    static constexpr int ROW_UNPAIRED = 20;

    static std::string Name(const FloorCoveringMaterialItem& item) { return ReadTextField(item.Name); }

    void Take(size_t row, int material)
    {
        Identity[row] = material;
        if (material >= 0)
            Claimed[static_cast<size_t>(material)] = true;
    }

    void TakeUnchanged()
    {
        for (size_t row = 0; row < Script.size(); ++row) {
            for (size_t m = 0; m < Shown.size() && Identity[row] == UNREAD; ++m) {
                if (!Claimed[m] && Name(Shown[m]) == Name(Script[row].item) &&
                    NumberTexts(Shown[m]) == NumberTexts(Script[row].item))
                    Take(row, static_cast<int>(m));
            }
        }
    }

    static Cost Edits(const FloorCoveringMaterialItem& shown, const FloorCoveringMaterialItem& sent)
    {
        int retyped = 0;
        for (size_t n = 0; n < 3; ++n)
            retyped += NumberTexts(shown)[n] != NumberTexts(sent)[n] ? 1 : 0;
        if (Name(shown) == Name(sent))
            return {retyped ? 20 + retyped : 0, 0};
        const int notCarried = Name(sent).find(Name(shown)) == std::string::npos ? 1 : 0;
        return {retyped ? 30 + retyped : 20, notCarried};
    }

    // The materials a row may be by what it keeps.
    std::vector<int> KeptBy(size_t row) const
    {
        std::vector<int> materials;
        const FloorCoveringMaterialItem& sent = Script[row].item;
        std::vector<int> showingNumbers;
        for (size_t m = 0; m < Shown.size(); ++m) {
            if (Name(Shown[m]) == Name(sent) && !Claimed[m])
                materials.push_back(static_cast<int>(m));
            if (NumberTexts(Shown[m]) == NumberTexts(sent))
                showingNumbers.push_back(static_cast<int>(m));
        }
        const auto rowsShowing = std::count_if(Script.begin(), Script.end(), [&](const SentRow& other) {
            return NumberTexts(other.item) == NumberTexts(sent);
        });
        if (showingNumbers.size() == 1 && rowsShowing == 1 && !Claimed[static_cast<size_t>(showingNumbers[0])] &&
            std::find(materials.begin(), materials.end(), showingNumbers[0]) == materials.end())
            materials.push_back(showingNumbers[0]);
        return materials;
    }

    bool ReadByWhatRowsKeep()
    {
        for (size_t row = 0; row < Script.size(); ++row) {
            if (Identity[row] != UNREAD)
                continue;
            const std::vector<int> materials = KeptBy(row);
            if (materials.empty())
                continue;
            Candidates.push_back({row, materials});
            Involved.insert(materials.begin(), materials.end());
        }
        std::vector<int> reading(Candidates.size(), -1);
        std::set<int> used;
        Search(0, {0, 0}, reading, used);
        if (Ties > 0)
            return false;
        for (size_t c = 0; c < Candidates.size(); ++c) {
            if (Best[c] >= 0)
                Take(Candidates[c].row, Best[c]);
        }
        return true;
    }

    // Every reading of the candidate rows, each material to one row at most.
    void Search(size_t c, Cost cost, std::vector<int>& reading, std::set<int>& used)
    {
        if (c == Candidates.size()) {
            const int unpairedMaterials = static_cast<int>(Involved.size() - used.size());
            const Cost total = {cost.first + ROW_UNPAIRED * unpairedMaterials, cost.second};
            if (!Best.empty() && total == BestCost)
                ++Ties;
            if (Best.empty() || total < BestCost) {
                Best = reading;
                BestCost = total;
                Ties = 0;
            }
            return;
        }
        reading[c] = -1;
        Search(c + 1, {cost.first + ROW_UNPAIRED, cost.second}, reading, used);
        for (int material : Candidates[c].materials) {
            if (used.count(material))
                continue;
            const Cost edits = Edits(Shown[static_cast<size_t>(material)], Script[Candidates[c].row].item);
            reading[c] = material;
            used.insert(material);
            Search(c + 1, {cost.first + edits.first, cost.second + edits.second}, reading, used);
            used.erase(material);
        }
        reading[c] = -1;
    }

    bool ReadByPlace()
    {
        int above = -1;
        size_t runFrom = 0;
        for (size_t row = 0; row <= Script.size(); ++row) {
            if (row < Script.size() && Identity[row] == UNREAD)
                continue;
            const int below = row < Script.size() ? Identity[row] : static_cast<int>(Shown.size());
            if (!ReadRun(above, below, runFrom, row))
                return false;
            above = below;
            runFrom = row + 1;
        }
        return true;
    }

    // The rows [from, to), between rows read as materials above and below.
    bool ReadRun(int above, int below, size_t from, size_t to)
    {
        std::vector<int> left; // the materials not read, between the two
        bool exact = above < below;
        for (int m = above + 1; exact && m < below; ++m) {
            exact = !Claimed[static_cast<size_t>(m)];
            left.push_back(m);
        }
        std::vector<SentRow> rows;
        int last = above;
        for (size_t row = from; row < to; ++row) {
            const int material = Script[row].from;
            if (material >= 0 && (!exact || material <= last || material >= below ||
                                  Claimed[static_cast<size_t>(material)]))
                return false;
            last = std::max(last, material);
            rows.push_back(Script[row]);
        }
        if (exact && !StretchCanBeToldApart(left, rows))
            return false;
        for (size_t row = from; row < to; ++row)
            Identity[row] = Script[row].from;
        return true;
    }

    // Whether rows in order between two rows read can be told apart by
    // place: each of the materials there has its row and none is added; or
    // each row keeps its numbers that no other material there showed, or is
    // the only row there, and no material is left out where a row is added.
    bool StretchCanBeToldApart(const std::vector<int>& materials, const std::vector<SentRow>& rows) const
    {
        const size_t kept = static_cast<size_t>(
            std::count_if(rows.begin(), rows.end(), [](const SentRow& row) { return row.from >= 0; }));
        const bool added = kept < rows.size();
        if (!added && kept == materials.size())
            return true;
        for (const SentRow& row : rows) {
            if (row.from < 0)
                continue;
            const FloorCoveringMaterialItem& was = Shown[static_cast<size_t>(row.from)];
            if (NumberTexts(row.item) != NumberTexts(was) && (materials.size() != 1 || rows.size() != 1))
                return false;
            for (int other : materials) {
                const FloorCoveringMaterialItem& another = Shown[static_cast<size_t>(other)];
                if (other != row.from && NumberTexts(another) == NumberTexts(row.item))
                    return false;
            }
        }
        return !added || kept == materials.size();
    }

    struct Candidate {
        size_t row;
        std::vector<int> materials;
    };

    const Items& Shown;
    const EditScript& Script;
    std::vector<int> Identity;
    std::vector<bool> Claimed;
    std::vector<Candidate> Candidates;
    std::set<int> Involved;
    std::vector<int> Best;
    Cost BestCost;
    int Ties = 0;
};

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
// the row read as it, as typed where a number was typed; the material as it
// was where a number was refused; the first active material where no row
// was read as it.
std::pair<std::string, std::string> AfterScript(const Items& shown, const std::vector<FloorCoveringMaterial>& stored,
                                                const std::vector<FloorCoveringMaterial>& now, const EditScript& script,
                                                const std::vector<int>& reading, int material)
{
    const auto row = std::find(reading.begin(), reading.end(), material);
    FloorCoveringMaterial result = stored[static_cast<size_t>(material)];
    if (row == reading.end()) {
        result = *std::find_if(now.begin(), now.end(), [](const FloorCoveringMaterial& m) { return m.Active; });
    } else if (!script[static_cast<size_t>(row - reading.begin())].refused) {
        const FloorCoveringMaterialItem& sent = script[static_cast<size_t>(row - reading.begin())].item;
        const std::vector<std::string> typed = NumberTexts(sent);
        const std::vector<std::string> was = NumberTexts(shown[static_cast<size_t>(material)]);
        const FloorCoveringMaterial& numbers = stored[static_cast<size_t>(material)];
        EXPECT_EQ(result.Set(ReadTextField(sent.Name).c_str(), SentNumber(typed[0], was[0], numbers.Thickness_mm),
                             SentNumber(typed[1], was[1], numbers.Lambda), SentNumber(typed[2], was[2], numbers.RValue),
                             true),
                  0);
    }
    return {result.Name, ticpp::conversion::ToText(result.GetRValue())};
}

// Edit scripts drawn at random, of rows left out, added anywhere, renamed
// (to names of their own, names that carry the old, or names other rows
// gave up), retyped, both and refused, then left in place, dragged anywhere
// or sorted either way; each sent back over circuits put on random
// materials: every circuit names the material, and takes the R-value, that
// the reading gives it, and the result tells the refusal.
TEST_F(MaterialListTest, EveryCircuitTakesTheMaterialAndRValueItsEditScriptGivesIt)
{
    const std::vector<std::string> circuits = {"Living room 1", "Living room 2", "Kitchen",      "Bathroom",
                                               "Hall",          "Bedroom",       "Child's room", "Study"};
    std::array<size_t, ROW_ORDERS> drawnInOrder = {};
    size_t drawn = 0;
    unsigned seed = 1;
    for (; drawn < 400 && seed < 5000; ++seed) {
        // Odd seeds with numbers the list shows cut; even ones as the
        // example stands, where Tiles and Vinyl show the same numbers.
        if (seed % 2)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        const Items shown = Show();
        EditScriptDraw draw(shown, seed);
        const EditScript script = draw.Draw();
        const std::optional<std::vector<int>> reading = ExpectedReading(shown, script).Rows();
        if (!reading)
            continue;
        ++drawn;
        ++drawnInOrder[static_cast<size_t>(draw.Order)];
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<FloorCoveringMaterial> stored = engine->GetOpenProject()->FloorCoveringMaterials;
        std::mt19937 placing(seed);
        std::map<std::string, int> onMaterial;
        for (const std::string& circuit : circuits) {
            onMaterial[circuit] = static_cast<int>(placing() % shown.size());
            PutOn(circuit, stored[static_cast<size_t>(onMaterial[circuit])].Name);
        }
        const CircuitMaterials before = CalculateAndSave();
        Items sent;
        bool refused = script.empty();
        for (const SentRow& row : script) {
            sent.push_back(row.item);
            refused |= row.refused;
        }

        EXPECT_EQ(Send(sent), refused ? -1 : 0);
        CircuitMaterials expected = before;
        if (!script.empty()) {
            for (const std::string& circuit : circuits)
                expected[circuit] = AfterScript(shown, stored, engine->GetOpenProject()->FloorCoveringMaterials,
                                                script, *reading, onMaterial[circuit]);
        }
        EXPECT_EQ(CalculateAndSave(), expected);
    }
    EXPECT_EQ(drawn, 400u) << "scripts that can be told apart, of " << seed - 1 << " drawn";
    for (size_t order = 0; order < ROW_ORDERS; ++order)
        EXPECT_GE(drawnInOrder[order], 40u) << "scripts of order " << order;
}

} // namespace
