// The floor-covering material list of the floor-heating example sent back
// from its dialog as a designer edits it: every circuit stays on the
// material it was shown on, and the calculation and the saved file follow.
#include "HostRecords.h"
#include "LogCapture.h"
#include "MaterialListFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks that a floor-covering material list can be shown to a designer, edited, sent back and
// still leave every circuit on the material its row stands for, with the calculation and the saved
// file agreeing. Each test runs a table of cases on the shared fixture. For every case the example
// is loaded again and its circuit materials are read through CalculateAndSave. The rows from Show
// are then edited with the row helpers and returned through Send. Last come the return code,
// Errors and a fresh CalculateAndSave. Load comes before Show, and Send comes before Errors and
// the final recalculation, because each check reads what the earlier calls left in the fixture.
struct ListCase;

// Fixture for every test below; ExpectEach holds the shared load, edit, send and check loop, so
// the later tests only list their cases.
class MaterialListTest : public MaterialListFixture {
protected:
    // Loads the example for each case, edits the shown list and sends it back.
    void ExpectEach(const std::vector<ListCase>& cases);
};

// Runs on the example loaded with cut numbers; every case starts from the same eight circuits and
// gives the whole circuit map expected after the send.
TEST_F(MaterialListTest, EveryCircuitStaysOnTheMaterialItWasShownOnWhateverTheEdit)
{
    // Each pair is a material name and the R-value text that CalculateAndSave reports for a
    // circuit on that material.
    const std::pair<std::string, std::string> oak = {"Oak parquet 14 mm", "0.072"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.0234"};
    const std::pair<std::string, std::string> laminate = {"Laminate", "0.05"};
    const std::pair<std::string, std::string> vinyl = {"Vinyl", "0.02"};
    // The map the load must give before any edit; it is also the expected result whenever a send
    // is refused or changes nothing.
    const CircuitMaterials asLoaded = {
        {"Living room 1", oak}, {"Living room 2", oak},  {"Kitchen", tiles}, {"Bathroom", tiles},
        {"Hall", laminate},     {"Bedroom", laminate},   {"Child's room", vinyl}, {"Study", oak},
    };
    // Builds an expected map from asLoaded with some circuits replaced: with({{"Hall", x},
    // {"Bedroom", x}}) keeps the other six circuits as loaded and puts only those two on x.
    auto with = [&](std::map<std::string, std::pair<std::string, std::string>> changes) {
        // Works on a copy, so asLoaded stays untouched and every call starts from the loaded map.
        CircuitMaterials materials = asLoaded;
        // operator[] overwrites the entry of a known circuit; a circuit name missing from asLoaded
        // would be added as a ninth entry.
        for (const auto& change : changes)
            materials[change.first] = change.second;
        return materials;
    };
    // One case: the edit to the shown rows, the code Send must return (0 accepted, -1 refused),
    // the errors left afterwards and the full recalculated map.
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
             // Renamed returns the renamed row, so the refused-number cases can type into that
             // same row; Kitchen and Bathroom then keep the cut text 0.0234 under the new tiles
             // name.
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
    // Every case reloads the example, so no edit or refusal carries over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadExampleWithCutNumbers();
        // A wrong starting map would make the later checks meaningless, so this ASSERT ends the
        // whole test instead of only the case.
        ASSERT_EQ(CalculateAndSave(), asLoaded);
        Items items = Show();
        // The shown list must end with the oak row, so the unchanged case sends back a list whose
        // last material is included.
        ASSERT_EQ(ReadTextField(items.back().Name), "Oak parquet 14 mm");
        // Edits touch only the local copy of the rows; the project sees them only through Send.
        c.edit(items);
        // A refused list returns -1, and the map below must then still equal asLoaded.
        EXPECT_EQ(Send(items), c.result);
        // The errors are compared as whole texts; a number typed as -0,02 is echoed in them as
        // -0.02.
        EXPECT_EQ(Errors(), c.errors);
        // Recalculating after the send shows which material each circuit ended on and what R-value
        // text it carries.
        EXPECT_EQ(CalculateAndSave(), c.circuits);
    }
}

using Changes = std::map<std::string, std::pair<std::string, std::string>>;

// A list sent back after edits, and what it does to the circuits.
struct ListCase {
    // Label given to SCOPED_TRACE so that a failure names its case.
    const char* name;
    // True loads the example with cut numbers; false loads tarvex_in.xml as it is.
    bool cutNumbers;
    Changes before; // circuits put on other materials first: the material's name only
    // Changes the shown rows in place before they are sent back.
    std::function<void(Items&)> edit;
    Changes after; // circuits put on other materials after the send, likewise
    // Return code expected from Send: 0 when accepted, -1 when refused.
    int result;
    Changes circuits; // what changes from the circuits as they were before the send
    // Exact error texts after the send; a case refused with no row at all expects none.
    std::vector<std::string> errors;
};

// The expected map is the baseline with the case's circuits laid over it, so each case lists only
// the circuits that change.
void MaterialListTest::ExpectEach(const std::vector<ListCase>& cases)
{
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed load of the plain example ends the whole test rather than running the case on
        // stale state.
        if (c.cutNumbers)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        // Only the material name of each move is used; the R text in these pairs is never read,
        // which is why the cases leave it empty.
        for (const auto& move : c.before)
            PutOn(move.first, move.second.first);
        // The baseline is taken after the before moves, so those circuits count as placed on their
        // materials when the list is shown.
        CircuitMaterials expected = CalculateAndSave();
        // Example: in "a chain of renames", Study starts on Carpet, and the overlay moves Study to
        // Rug 0.1 and Hall and Bedroom to Carpet 0.05. Every other circuit stays as the baseline
        // had it.
        for (const auto& change : c.circuits)
            expected[change.first] = change.second;
        Items items = Show();
        c.edit(items);
        EXPECT_EQ(Send(items), c.result);
        EXPECT_EQ(Errors(), c.errors);
        // After moves run once the send is done, so they can put a circuit on a row that only the
        // sent list created, such as an added Cork row.
        for (const auto& move : c.after)
            PutOn(move.first, move.second.first);
        // The after moves run before this recalculation, so their circuits are compared with the
        // overlaid entries too.
        EXPECT_EQ(CalculateAndSave(), expected);
    }
}

// Each list is read as the shown one after the designer's edits, with the
// fewest edits: a row left out renames none after it, a row that kept its
// numbers in a material's place is that material whatever its name, and a
// typed number is taken as typed.
TEST_F(MaterialListTest, TheListSentBackIsReadAsTheFewestEditsOfTheShownOne)
{
    // Circuits whose row is left out are expected on these; the pair holds the R text reported in
    // the plain example.
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    const std::pair<std::string, std::string> naturalStone = {"Natural stone", "0.01"};
    ExpectEach({
        {"a row left out above a row renamed with new numbers",
         false,
         {},
         [](Items& items) {
             LeaveOut(items, "Natural stone");
             // The rename and the new R-value hit the same row through the returned reference;
             // 0,06, typed with a comma, comes back as 0.06.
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
             // The same edits with -0,02 are refused: the overlay is empty, so every circuit keeps
             // its baseline material, Natural stone's included.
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
             // With the R-value cleared, 8 mm over a conductivity of 0.16 gives 0.008 / 0.16 =
             // 0.05, the value expected for Hall and Bedroom.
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
             // With the Tiles row gone, Kitchen and Bathroom are expected on Natural stone, and
             // Child's room follows its row to Vinyl 2mm.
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
             // Study was first moved onto Carpet; the Carpet row then takes the name Laminate, and
             // Study is expected on "Laminate" with Carpet's 0.1. Hall and Bedroom fall back to
             // Tiles.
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
             // Carpet's old name is reused by the Laminate row, yet each circuit follows its own
             // row: Study to Rug, Hall and Bedroom to Carpet with Laminate's 0.05.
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

// What a row keeps tells which material it is before where it stands: its
// name, whatever its numbers, or numbers only its material shows, whatever
// its name; of readings of as many edits, place tells, then the names kept,
// then a new name that carries the old one.
TEST_F(MaterialListTest, ARowIsTheMaterialWhoseNameOrNumbersItKeepsWhereverItStands)
{
    // Oak's three circuits are expected on Carpet once the oak row is left out.
    const std::pair<std::string, std::string> carpet = {"Carpet", "0.1"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    ExpectEach({
        {"retyped with names kept, then sorted",
         false,
         {},
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").RValue, "0,06");
             std::strcpy(Named(items, "Oak parquet 14 mm").RValue, "0,09");
             // Sorting moves rows away from their shown places, so only names and numbers can
             // match them.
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
             // Sorting after the removal, so neither place nor position next to the removed row is
             // left to go by.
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
             // Moves the unchanged Laminate row below the renamed row; only Study, on the renamed
             // row, is expected to change.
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
             // Each row is retyped and then moved, so neither a number nor a place matches what
             // was shown.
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
             // Study was put on Parquet; with Parquet removed it is expected on Tiles, while
             // Laminate's circuits take the rename and 0.06.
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
             // The row named as the removed Laminate types its own 0.12, and Hall and Bedroom are
             // expected on it; Study falls back to Tiles.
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

// The row of the name dragged to the top, or to the end.
void DragToTop(Items& items, const char* name)
{
    // A copy rather than a reference, because the row is removed on the next line.
    const FloorCoveringMaterialItem dragged = Named(items, name);
    LeaveOut(items, name);
    // Inserting the copy at begin() puts it first; DragToEnd appends it last instead.
    items.insert(items.begin(), dragged);
}
void DragToEnd(Items& items, const char* name)
{
    const FloorCoveringMaterialItem dragged = Named(items, name);
    LeaveOut(items, name);
    items.push_back(dragged);
}

// Copies of the row of the name, inserted right above it, under a new name
// where one is given.
void CopyAbove(Items& items, const char* name, size_t copies, const char* renamed = nullptr)
{
    // The copy is taken, and renamed where asked, before anything is inserted, so every inserted
    // row is this local value and no row of items.
    FloorCoveringMaterialItem copy = Named(items, name);
    if (renamed)
        std::strcpy(copy.Name, renamed);
    // &Named(items, name) - items.data() is the row's index. Inserting there puts the copies above
    // it: a row at index 5 given 253 copies ends at index 258.
    items.insert(items.begin() + (&Named(items, name) - items.data()), copies, copy);
}

// Edits counted as the fields typed: of every reading by the names rows
// keep or carry, the numbers they show and where they stand, the one of
// fewest edits; between as many edits, the rows standing in their
// materials' places, then the names kept, then the names carried, then the
// rows nearest their materials; and a group of rows linked through one name
// is read at its fewest edits, however many rows it links.
TEST_F(MaterialListTest, EachRowIsTheMaterialOfTheFewestEditsCountedAsTheFieldsTyped)
{
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.02"};
    ExpectEach({
        {"a twin renamed, then sorted",
         false,
         {},
         [](Items& items) {
             // Tiles and Vinyl both report 0.02 here, so numbers alone cannot tell which row is
             // which once sorted.
             Renamed(items, "Vinyl", "Vinyl 2mm");
             SortByName(items);
         },
         {},
         0,
         {{"Child's room", {"Vinyl 2mm", "0.02"}}},
         {}},
        {"the other twin renamed, then sorted in reverse",
         false,
         {},
         [](Items& items) {
             Renamed(items, "Tiles", "Ceramic tiles");
             SortByName(items);
             // Reversing after the sort keeps the rows by name and takes place out of play.
             std::reverse(items.begin(), items.end());
         },
         {},
         0,
         {{"Kitchen", {"Ceramic tiles", "0.02"}}, {"Bathroom", {"Ceramic tiles", "0.02"}}},
         {}},
        {"both twins renamed to names that carry the old, then sorted",
         false,
         {},
         [](Items& items) {
             Renamed(items, "Vinyl", "Vinyl 2mm");
             Renamed(items, "Tiles", "Tiles 10mm");
             SortByName(items);
         },
         {},
         0,
         {{"Kitchen", {"Tiles 10mm", "0.02"}},
          {"Bathroom", {"Tiles 10mm", "0.02"}},
          {"Child's room", {"Vinyl 2mm", "0.02"}}},
         {}},
        {"both twins renamed to names of their own, then sorted: the first stays the first",
         false,
         {},
         [](Items& items) {
             Renamed(items, "Tiles", "Ceramic");
             Renamed(items, "Vinyl", "PVC");
             // Neither new name carries an old one, so Tiles' circuits go to the first of the twin
             // rows (Ceramic) and Child's room to PVC.
             SortByName(items);
         },
         {},
         0,
         {{"Kitchen", {"Ceramic", "0.02"}}, {"Bathroom", {"Ceramic", "0.02"}}, {"Child's room", {"PVC", "0.02"}}},
         {}},
        {"renamed and retyped, the row below dragged to the top",
         false,
         {},
         [](Items& items) {
             std::strcpy(Renamed(items, "Laminate", "Laminate 8mm").RValue, "0,06");
             // Dragging the row below to the top shifts the places of every row above the renamed
             // one.
             DragToTop(items, "Parquet");
         },
         {},
         0,
         {{"Hall", {"Laminate 8mm", "0.06"}}, {"Bedroom", {"Laminate 8mm", "0.06"}}},
         {}},
        {"renamed and retyped, the row above dragged to the end",
         false,
         {},
         [](Items& items) {
             std::strcpy(Renamed(items, "Vinyl", "Vinyl plank").RValue, "0,025");
             DragToEnd(items, "Natural stone");
         },
         {},
         0,
         {{"Child's room", {"Vinyl plank", "0.025"}}},
         {}},
        {"two R-values exchanged in place",
         false,
         {{"Study", {"Parquet", ""}}},
         [](Items& items) {
             // The typed texts 0.070 and 0.050 are expected back as 0.07 and 0.05, each circuit
             // staying on the row whose name it had.
             std::strcpy(Named(items, "Laminate").RValue, "0.070");
             std::strcpy(Named(items, "Parquet").RValue, "0.050");
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.07"}}, {"Bedroom", {"Laminate", "0.07"}}, {"Study", {"Parquet", "0.05"}}},
         {}},
        {"renamed with the R text of the row below, which is refused",
         false,
         {{"Study", {"Linoleum", ""}}},
         [](Items& items) {
             std::strcpy(Renamed(items, "Linoleum", "Cork").RValue, "0.050");
             // The R text is refused, so Send returns -1, yet Study still moves to Cork with 0.05
             // in the recalculated map.
             std::strcpy(Named(items, "Laminate").RValue, "-1");
         },
         {},
         -1,
         {{"Study", {"Cork", "0.05"}}},
         {"Laminate : R-value : Value missing or out of range (-1)"}},
        {"renamed as the row below, which is left out",
         false,
         {{"Study", {"Linoleum", ""}}},
         [](Items& items) {
             LeaveOut(items, "Laminate");
             // Study, on Linoleum, is expected on Tiles, while Hall and Bedroom take the name
             // Laminate with Linoleum's 0.03.
             Renamed(items, "Linoleum", "Laminate");
         },
         {},
         0,
         {{"Study", tiles}, {"Hall", {"Laminate", "0.03"}}, {"Bedroom", {"Laminate", "0.03"}}},
         {}},
        {"the names of two neighbouring rows exchanged",
         false,
         {{"Study", {"Parquet", ""}}},
         [](Items& items) {
             // A passing name Parquet X keeps the two rows apart, since Named looks rows up by
             // name and two rows would otherwise share one in between.
             std::strcpy(Named(items, "Laminate").Name, "Parquet X");
             std::strcpy(Named(items, "Parquet").Name, "Laminate");
             std::strcpy(Named(items, "Parquet X").Name, "Parquet");
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.07"}}, {"Bedroom", {"Laminate", "0.07"}}, {"Study", {"Parquet", "0.05"}}},
         {}},
        {"the names of two rows apart exchanged",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             // Expected: each circuit keeps its row's numbers and takes the name that row now
             // shows, so Hall is on "Carpet" 0.05 and Study on "Laminate" 0.1.
             std::strcpy(Named(items, "Laminate").Name, "Carpet X");
             std::strcpy(Named(items, "Carpet").Name, "Laminate");
             std::strcpy(Named(items, "Carpet X").Name, "Carpet");
         },
         {},
         0,
         {{"Hall", {"Carpet", "0.05"}}, {"Bedroom", {"Carpet", "0.05"}}, {"Study", {"Laminate", "0.1"}}},
         {}},
        {"a name given up taken by the row below, both renamed, then sorted: two renames",
         false,
         {{"Child's room", {"Carpet", ""}}, {"Study", {"Linoleum", ""}}},
         [](Items& items) {
             Renamed(items, "Carpet", "Carpet x");
             Renamed(items, "Linoleum", "Carpet");
             // Expected as two renames: Child's room stays with Carpet x at 0.1, and Study, on
             // Linoleum, moves to the name Carpet at 0.03.
             SortByName(items);
         },
         {},
         0,
         {{"Child's room", {"Carpet x", "0.1"}}, {"Study", {"Carpet", "0.03"}}},
         {}},
        {"all numbers of two rows exchanged, names kept: the two materials renamed",
         false,
         {{"Child's room", {"Thick carpet", ""}}},
         [](Items& items) {
             FloorCoveringMaterialItem& thick = Named(items, "Thick carpet");
             FloorCoveringMaterialItem& oak = Named(items, "Oak parquet 14 mm");
             // The number fields are swapped as whole arrays and the names stay, so each material
             // is expected under the other's name.
             std::swap(thick.Thickness_mm, oak.Thickness_mm);
             std::swap(thick.Lambda, oak.Lambda);
             std::swap(thick.RValue, oak.RValue);
         },
         {},
         0,
         {{"Child's room", {"Oak parquet 14 mm", "0.15"}},
          {"Living room 1", {"Thick carpet", "0.07"}},
          {"Living room 2", {"Thick carpet", "0.07"}},
          {"Study", {"Thick carpet", "0.07"}}},
         {}},
        {"given by its R-value as another row shows it, then sorted: retyped, its name kept",
         false,
         {},
         [](Items& items) {
             FloorCoveringMaterialItem& oak = Named(items, "Oak parquet 14 mm");
             std::strcpy(oak.Thickness_mm, "");
             std::strcpy(oak.Lambda, "");
             // Only the R text is given, blank thickness and conductivity; the empty overlay
             // expects no circuit to change.
             std::strcpy(oak.RValue, "0.070");
             SortByName(items);
         },
         {},
         0,
         {},
         {}},
        {"renamed carrying the old name and retyped, then sorted away from its place",
         false,
         {},
         [](Items& items) {
             std::strcpy(Renamed(items, "Laminate", "Laminate 8mm").RValue, "0,06");
             // Sorted away from its place, the row is still matched by the old name it carries.
             SortByName(items);
         },
         {},
         0,
         {{"Hall", {"Laminate 8mm", "0.06"}}, {"Bedroom", {"Laminate 8mm", "0.06"}}},
         {}},
        {"a row replaced by two new rows with its numbers: its circuits on the first",
         false,
         {},
         [](Items& items) {
             FloorCoveringMaterialItem& laminate = Renamed(items, "Laminate", "Floor A");
             // The second row is a copy of the already renamed row, so it shows the same numbers
             // under Floor B.
             FloorCoveringMaterialItem second = laminate;
             std::strcpy(second.Name, "Floor B");
             // Index of the renamed row plus one puts the copy just below it; the address is read
             // before insert runs.
             items.insert(items.begin() + (&laminate - items.data()) + 1, second);
         },
         {},
         0,
         {{"Hall", {"Floor A", "0.05"}}, {"Bedroom", {"Floor A", "0.05"}}},
         {}},
        {"a decimal comma typed over a number shown cut: a retype, the digits shown taken",
         true,
         {},
         [](Items& items) { std::strcpy(Named(items, "Tiles").RValue, "0,023"); },
         {},
         0,
         {{"Kitchen", {"Tiles", "0.023"}}, {"Bathroom", {"Tiles", "0.023"}}},
         {}},
        {"a row retyped to another's number, that row retyped and copied 253 times",
         false,
         {{"Study", {"Carpet", ""}}},
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").RValue, "0.100");
             std::strcpy(Named(items, "Carpet").RValue, "0,2");
             // 253 copies of the retyped Carpet row, each showing 0,2, are inserted above it;
             // Study is still expected on one Carpet at 0.2.
             CopyAbove(items, "Carpet", 253);
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.1"}}, {"Bedroom", {"Laminate", "0.1"}}, {"Study", {"Carpet", "0.2"}}},
         {}},
        {"a row retyped to another's number, that row retyped, and 127 rows renamed as it",
         false,
         {{"Study", {"Carpet", ""}}, {"Living room 1", {"Natural stone", ""}}},
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").RValue, "0.100");
             std::strcpy(Named(items, "Carpet").RValue, "0,2");
             CopyAbove(items, "Carpet", 127, "Carpet");
             // Two runs of 127 rows named Carpet, one holding Carpet's numbers and one holding
             // Parquet's, so 254 extra rows share the name.
             CopyAbove(items, "Parquet", 127, "Carpet");
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.1"}}, {"Bedroom", {"Laminate", "0.1"}}, {"Study", {"Carpet", "0.2"}}},
         {}},
    });
}

// A refused row keeps the material it stands for as it was, a copy of a row
// is a row of its own whatever it shows, and a name is read without the
// characters the list leaves out, wherever the row stands.
TEST_F(MaterialListTest, ARowKeepsItsMaterialThroughARefusalACopyOrAControlCharacter)
{
    ExpectEach({
        {"a refused row under the name another row was renamed to",
         false,
         {{"Study", {"Natural stone", ""}}},
         [](Items& items) {
             Renamed(items, "Natural stone", "Laminate");
             // Picked by position, because after the rename two rows carry the name Laminate.
             std::strcpy(items[4].RValue, "-1");
         },
         {},
         -1,
         {{"Study", {"Laminate", "0.01"}}, {"Hall", {"Laminate", "0.01"}}, {"Bedroom", {"Laminate", "0.01"}}},
         {"Laminate : R-value : Value missing or out of range (-1)"}},
        {"a control character typed into a name, the row retyped and dragged to the end",
         false,
         {},
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").RValue, "0,06");
             // The row is retyped before the name changes, since Named finds it by its current
             // name.
             std::strcpy(Named(items, "Laminate").Name, "Lami\x07nate");
             DragToEnd(items, "Lami\x07nate");
         },
         {},
         0,
         {{"Hall", {"Laminate", "0.06"}}, {"Bedroom", {"Laminate", "0.06"}}},
         {}},
        {"a second copy of a row shown as it was, with a number shown cut",
         true,
         {},
         [](Items& items) { CopyAbove(items, "Tiles", 1); },
         {},
         0,
         {{"Kitchen", {"Tiles", "0.023"}}, {"Bathroom", {"Tiles", "0.023"}}},
         {}},
    });
}

// Every text of every row, the computed R-value included.
std::vector<std::string> Texts(const Items& items)
{
    // Five texts per row, in the order the expected rows list them: name, thickness, conductivity,
    // computed R-value, R-value.
    std::vector<std::string> texts;
    for (const FloorCoveringMaterialItem& item : items) {
        for (const std::string& text : {ReadTextField(item.Name), ReadTextField(item.Thickness_mm),
                                        ReadTextField(item.Lambda), ReadTextField(item.ComputedRValue),
                                        ReadTextField(item.RValue)})
            texts.push_back(text);
    }
    return texts;
}

// Not even a material that the file gave numbers that a material cannot be
// set to: an R-value of 0, which the list shows as "0.000", or a thickness
// of 0, whose computed R-value the list shows as "0.000".
TEST_F(MaterialListTest, AListSentBackAsShownOrRefusedByTheCheckChangesNothing)
{
    const std::string example = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    std::string thickness0 = example;
    // Three passes, each on the result of the one before, over the oak thickness text of the
    // example.
    for (int oak = 0; oak < 3; ++oak)
        thickness0 = Replaced(thickness0, "Thickness_mm=\"14\"", "Thickness_mm=\"0\"");
    const struct {
        const char* name;
        std::string text;
        // E.g. a file R-value of 0 shows as "0.000" in the last field with the others empty.
        std::vector<std::string> row; // as the list shows the material the file gave
    } files[] = {
        {"an R-value of 0",
         Replaced(example, "IFloorCoveringMaterial_Name=\"Vinyl\" IFloorCoveringMaterial_RValue=\"0.02\"",
                  "IFloorCoveringMaterial_Name=\"Screed\" IFloorCoveringMaterial_RValue=\"0\""),
         {"Screed", "", "", "", "0.000"}},
        {"a thickness of 0", thickness0, {"Oak parquet 14 mm", "", "0.200", "0.000", ""}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_EQ(LoadProjectText(file.text, "zero.xml"), 0);
        const Items shown = Show();
        Items zero = shown;
        // The row is found by its expected name in a copy of the list, and its five texts are
        // compared with the expected row.
        EXPECT_EQ(Texts({Named(zero, file.row[0].c_str())}), file.row);
        CalculateAndSave();
        // The file written by the first save is the baseline that every later save of this file
        // must equal byte for byte.
        const std::string saved = TestEnvironment::FileText(environment.PathOf("saved.xml"));
        const struct {
            const char* name;
            Items sent;
            int result;
        } cases[] = {{"as shown", shown, 0}, {"every row left out", {}, -1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Send(c.sent), c.result);
            // Whether accepted or refused, the list shown afterwards must keep every text, the
            // zero values included.
            EXPECT_EQ(Texts(Show()), Texts(shown));
            CalculateAndSave();
            EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("saved.xml")), saved);
        }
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
    // Created before Send so that it holds the messages logged during the send.
    LogCapture log;
    EXPECT_EQ(Send(items), 0);
    // A non-empty message means a log entry about the control characters in Laminate was found.
    EXPECT_NE(log.Find("'Laminate' holds control characters").message, "");
    // The list shown after the send already lacks the control character, so the names equal those
    // first shown.
    EXPECT_EQ(Names(Show()), shown);
    ASSERT_EQ(engine->SaveProjectSettings(), 0);
    // Hall's circuit keeps the name Laminate with its 0.05.
    EXPECT_EQ(CalculateAndSave().at("Hall"), std::make_pair(std::string("Laminate"), std::string("0.05")));

    const std::string source = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    // The saved file, joined with the example's host records, is loaded again; the same names
    // afterwards mean Laminate is listed only once.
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
    // Materials are indexed from 0, so the list's size is the first index it does not reach; with
    // N materials, the circuit is set to N.
    const int pastTheList = static_cast<int>(engine->GetOpenProject()->FloorCoveringMaterials.size());
    circuits[0]->IFloorMaterial_ID = pastTheList;
    // The list comes back exactly as shown, with no edits.
    EXPECT_EQ(Send(Show()), 0);
    // The out-of-range index survives the send unchanged.
    EXPECT_EQ(circuits[0]->IFloorMaterial_ID, pastTheList);
}

// A refusal followed by a corrected send of the same rows must leave no error from the refusal.
TEST_F(MaterialListTest, AMendedListSentAgainLeavesNoErrorOfTheFirst)
{
    LoadExampleWithCutNumbers();
    Items items = Show();
    // -0,06 is refused, leaving exactly one error.
    std::strcpy(Named(items, "Laminate").RValue, "-0,06");
    ASSERT_EQ(Send(items), -1);
    ASSERT_EQ(Errors().size(), 1u);
    // The same rows are corrected in place and sent again.
    std::strcpy(Named(items, "Laminate").RValue, "0,06");
    EXPECT_EQ(Send(items), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>());
    // The second send is applied: Hall is on Laminate with 0.06.
    EXPECT_EQ(CalculateAndSave().at("Hall"), std::make_pair(std::string("Laminate"), std::string("0.06")));
}

} // namespace
