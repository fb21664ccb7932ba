// The floor-heating manifold's dialog through the exported interface, as the
// user interface drives it: the block shown, edited and sent back, its
// accessory lines ticked, cleared and counted, and everything released.
#include "BomSource.h"
#include "DialogFields.h"
#include "DialogTest.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/Project.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using calculation::ManifoldXml;
using floor_heating::CircuitXml;
using Floats = std::vector<float>;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Key pattern shared by all four BOM rules in TechSource, so each rule is written against the same
// manifold key.
const char* const MANIFOLD_RULES = "MANIFOLD-F-*-*-*-*-*-*-*-*-*";
// The optional lines in the table's order.
const Texts OPTIONAL_LINES = {"ACC-FILL", "ACC-HOSE", "ACC-MIX-40-25"};
// A hose the manifold has already, at its rule's 37.5 per circuit.
const char* const HOSE = R"(<accessory id="hose" RID_ID="HOSE" IQuantity_ID="75" RQuantity_ID="75" RUnit_ID="m"
    RDescription_ID="About HOSE"/>)";

// Fixture over the dialog block dlg of type ManifoldFloorDialogVars. It adds a floor manifold with
// two circuits, four BOM rules and accessors that read the block's packed array of accessory
// lines.
class ManifoldFloorDialogTest : public DialogTest<ManifoldFloorDialogVars> {
protected:
    // Optional lines in the table's order: FILL, HOSE, MIX-40-25 (a code of
    // package keys); BAR is compulsory and never listed.
    std::string TextSource() const override { return DialogTest::TextSource() + "10190\tQuantity\n"; }
    // BAR is MUSTBE; FILL, HOSE and MIX-40-25 are CANBE. FILL and MIX count 1 per quantity. HOSE
    // counts 37.5 m per circuit, so the two circuits of Load give 2 x 37.5 = 75. That is the
    // RQuantity the HOSE accessory carries, and the quantity restored when a typed one is cleared.
    std::string TechSource() const override
    {
        return DialogTest::TechSource() + BomRule("R-BAR", MANIFOLD_RULES, "BAR", "MUSTBE", "PERQTY", "1") +
               BomRule("R-FILL", MANIFOLD_RULES, "FILL", "CANBE", "PERQTY", "1") +
               BomRule("R-HOSE", MANIFOLD_RULES, "HOSE", "CANBE", "CIRCUITS", "37.5", "m") +
               BomRule("R-MIX", MANIFOLD_RULES, "MIX-40-25", "CANBE", "PERQTY", "1");
    }

    // A manifold "m" named GF with two circuits and the hose, on a heating
    // system whose temperatures match its difference.
    void Load(const std::string& manifoldAttributes = "", const std::string& circuitAttributes = "")
    {
        // manifoldAttributes follow IName and INote. circuitAttributes go to c1 only. The HOSE
        // accessory is a child of the manifold, beside its circuits.
        LoadManifolds(ManifoldXml("m", "IName=\"GF\" INote=\"Hall\" " + manifoldAttributes,
                                  CircuitXml("c1", "IName=\"Living\" " + circuitAttributes) +
                                      CircuitXml("c2", "IName=\"Kitchen\"") + HOSE));
        // Show and Send find the manifold through PartID, so each load sets it again; the
        // state-word loop reloads per case.
        std::strcpy(dlg.PartID, "m");
    }
    // Looked up afresh on every call, so it follows a reload. dynamic_cast gives null when "m" is
    // not a Manifold_Floor.
    Manifold_Floor* manifold() const
    {
        return dynamic_cast<Manifold_Floor*>(engine->GetOpenProject()->FindDbObject("m", false));
    }
    // Matches the accessory's RID code, e.g. "HOSE", not its product key "ACC-HOSE". Returns null
    // when nothing matches, which the tests use to see an accessory deleted or not yet added.
    Accessory* accessory(const std::string& code) const
    {
        std::vector<Accessory*> accessories;
        manifold()->GetChildAccessories(accessories, true, true);
        for (Accessory* a : accessories) {
            if (ReadTextField(a->RID) == code)
                return a;
        }
        return nullptr;
    }
    // Index into the block's packed line array. With three optional lines, index 3 is the all-zero
    // end line, and anything past it is out of bounds.
    AccItem& Line(size_t i) { return ReadPackedPointer<AccItem>(&dlg.AccItems)[i]; }
    // The lines by their codes.
    Texts LineCodes() const
    {
        // Tests compare these codes to OPTIONAL_LINES before indexing Line(1) as the hose. A
        // changed order then fails the assertion instead of editing the wrong line.
        Texts codes;
        for (const AccItem& line : Lines(&dlg.AccItems))
            codes.push_back(ReadTextField(line.Code));
        return codes;
    }
    // Clears the modified flag so that IsModified after the next Send shows whether that Send
    // changed anything.
    void MarkUnmodified() { manifold()->SetModified(false, true); }
};

TEST_F(ManifoldFloorDialogTest, ShowsTheValuesListsTreeAndOptionalAccessories)
{
    Load();
    // 0 is success; the -1 path is covered by AMissingListEndsTheWritingThere.
    EXPECT_EQ(Show(), 0);
    EXPECT_STREQ(dlg.IName, "GF");
    EXPECT_STREQ(dlg.INote, "Hall");
    EXPECT_EQ(dlg.ErrorPartID[0], 0);
    // Each entry pairs a combo list with the block field that holds its selection. The selection
    // is compared as a float, since the block keeps choices as floats.
    const struct {
        const void* list;
        Floats values;
        float shown;
        float value;
    } lists[] = {
        {&dlg.IManifoldTypeCombo, {1, 2}, dlg.IManifoldType_ID, 1},
        {&dlg.ICabinetTypeCombo, {0, 1, 2}, dlg.ICabinetType_ID, 1},
        {&dlg.IValveTypeCombo, {1, 2, 3}, dlg.IValveType_ID, 1},
        {&dlg.IPipePositionCombo, {1, 2}, dlg.ISupplyAndReturnPipePosition_ID, 1},
        {&dlg.IControlEquipmentCombo, {1, 2, 3}, dlg.IControlEquipment_ID, 2},
        {&dlg.ISystemCombo, {1, 2, 3}, dlg.ISystem_ID, 3},
    };
    for (const auto& list : lists) {
        EXPECT_EQ(ListValues(list.list), list.values);
        EXPECT_EQ(list.shown, list.value);
    }
    // Levels are texts: millimetres as whole numbers, and the temperature difference with one
    // decimal ("5.0").
    const Texts levels = {dlg.ISupplyManifoldLevel_mm, dlg.IReturnManifoldLevel_mm, dlg.ICabinetBottomLevel_mm,
                          dlg.ICabinetTopLevel_mm, dlg.IWaterTemperatureDifference_C};
    // 620 - 410 = 210, the gap by which one level follows the other when it is derived in later
    // tests.
    EXPECT_EQ(levels, (Texts{"620", "410", "100", "810", "5.0"}));
    const float level = dlg.IHeighLevel_ID;
    EXPECT_EQ(level, 1.0f);
    const Floats choices(dlg.IHeighLevelChoices, dlg.IHeighLevelChoices + 4);
    EXPECT_EQ(choices, (Floats{1, 2, 3, 4}));
    // The tree lists the manifold first, then its circuits in load order.
    EXPECT_EQ(TreeIds(&dlg.TreeItems), (Texts{"m", "c1", "c2"}));
    // A null results pointer means no calculation has been shown yet.
    EXPECT_EQ(ReadPackedPointer<CalculationResultItem>(&dlg.Results), nullptr) << "nothing to show";

    // ASSERT rather than EXPECT, so that Line(1) below is known to be the hose.
    ASSERT_EQ(LineCodes(), OPTIONAL_LINES) << "the compulsory BAR is not listed";
    const AccItem hose = Line(1);
    EXPECT_STREQ(hose.AccessoryCode, "HOSE");
    EXPECT_STREQ(hose.Quantity, "75");
    // An existing line's OwnerID is the accessory's own id. An absent line carries the manifold's
    // PartID instead, as Line(0) shows.
    EXPECT_STREQ(hose.OwnerID, "hose");
    EXPECT_STREQ(hose.Unit, "m");
    EXPECT_EQ(hose.Exists, 1);
    // FILL is offered but not present: Exists 0 and an empty quantity rather than the rule's 1.
    EXPECT_EQ(Line(0).Exists, 0);
    EXPECT_STREQ(Line(0).PartID, "m");
    EXPECT_STREQ(Line(0).Quantity, "");
    EXPECT_STREQ(Line(2).AccessoryCode, "MIX-40-25") << "a code that holds '-' stays whole";
    // The lines end with an entry whose every byte is zero.
    const AccItem end = Line(3);
    const AccItem zero{};
    EXPECT_EQ(std::memcmp(&end, &zero, sizeof(AccItem)), 0) << "the end line is all zero";
}

TEST_F(ManifoldFloorDialogTest, StateWordsFollowCabinetLevelReferenceAndDrawnCircuits)
{
    // Per case: manifold and c1 attributes, then the expected words of four drawn-circuit, four
    // level and two cabinet states. Drawn pipes on c1 turn every drawn state to -2 and every level
    // state to -1. Cabinet type 0 gives -2 for both cabinet states.
    struct Case {
        const char* manifold;
        const char* circuit;
        Ints drawn;
        Ints levels;
        Ints cabinet;
    } cases[] = {
        {"", "", {1, 1, 1, 1}, {1, -1, -1, -1}, {1, 1}},
        {R"(IHeighLevel_ID="3")", "", {1, 1, 1, 1}, {-1, -1, 1, -1}, {1, 1}},
        {R"(ICabinetType_ID="0")", "", {1, 1, 1, 1}, {1, -1, -1, -1}, {-2, -2}},
        {R"(IHeighLevel_ID="4")", R"(IPipesDrawn_Flag="1")", {-2, -2, -2, -2}, {-1, -1, -1, -1}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its attribute texts.
        SCOPED_TRACE(std::string(c.manifold) + " " + c.circuit);
        Load(c.manifold, c.circuit);
        ASSERT_EQ(Show(), 0);
        EXPECT_EQ(States(&dlg.DrawnCircuitStates, 4), c.drawn);
        EXPECT_EQ(States(&dlg.LevelStates, 4), c.levels);
        EXPECT_EQ(States(&dlg.CabinetStates, 2), c.cabinet);
        // Releases what Show put into the block before the next Load and Show, so lists from one
        // case do not carry into the next.
        ReleaseDialogBlock(*engine, dlg);
    }
    // Set on the manifold of the last case loaded, then shown without reloading.
    manifold()->Locked = 1;
    ASSERT_EQ(Show(), 0);
    EXPECT_EQ(States(&dlg.DrawnCircuitStates, 4), (Ints{-2, -2, -2, -2})) << "a locked manifold too";
}

TEST_F(ManifoldFloorDialogTest, SendingBackReadsTextsChoicesAndLevels)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // 130 characters are copied with no terminating zero, so the read-back must stop at the
    // field's own size.
    const std::string longName(130, 'n');
    std::memcpy(dlg.IName, longName.data(), sizeof(dlg.IName)); // no terminating zero
    // 2.9 is stored as 2: truncated, not rounded.
    dlg.IValveType_ID = 2.9f;
    dlg.ICabinetType_ID = 2.0f;
    // Decimal comma accepted. 1250,4 reads as 1250.4 and is kept as the whole 1250.
    std::strcpy(dlg.ISupplyManifoldLevel_mm, "1250,4"); // the given level
    EXPECT_EQ(Send(), 0);
    Manifold_Floor* m = manifold();
    // The manifold keeps the first 127 characters.
    EXPECT_EQ(std::string(m->IName), longName.substr(0, 127));
    EXPECT_EQ(m->IValveType_ID, 2) << "truncated";
    EXPECT_EQ(m->ICabinetType_ID, 2);
    EXPECT_EQ(m->ISupplyManifoldLevel_mm, 1250);
    EXPECT_STREQ(dlg.ISupplyManifoldLevel_mm, "1250");
    // With level reference 1 the supply is given and the return follows it: 1250 - 210 = 1040.
    // Send writes the derived text back into the block.
    EXPECT_STREQ(dlg.IReturnManifoldLevel_mm, "1040") << "derived from the given level";
    EXPECT_STREQ(dlg.IName, longName.substr(0, 127).c_str());

    // Reference 2 makes the return the given level. "1250,5" rounds half up to 1251, and the
    // supply is derived as 1251 + 210 = 1461.
    dlg.IHeighLevel_ID = 2;
    std::strcpy(dlg.IReturnManifoldLevel_mm, "1250,5");
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(m->IReturnManifoldLevel_mm, 1251);
    EXPECT_STREQ(dlg.ISupplyManifoldLevel_mm, "1461");
}

TEST_F(ManifoldFloorDialogTest, OnlyAChangedValueMarksTheManifoldAndProject)
{
    Load();
    ASSERT_EQ(Show(), 0);
    MarkUnmodified();
    // "620,4" rounds to the 620 already held, so no value changes and neither flag is set.
    std::strcpy(dlg.ISupplyManifoldLevel_mm, "620,4");
    ASSERT_EQ(Send(), 0);
    EXPECT_FALSE(manifold()->IsModified()) << "values sent back as shown";
    EXPECT_FALSE(engine->GetOpenProject()->IsModified());

    // A changed text sets the flag of the manifold and of its project.
    std::strcpy(dlg.INote, "Hall, east wall");
    ASSERT_EQ(Send(), 0);
    EXPECT_TRUE(manifold()->IsModified());
    EXPECT_TRUE(engine->GetOpenProject()->IsModified());
    EXPECT_STREQ(manifold()->INote, "Hall, east wall");
}

TEST_F(ManifoldFloorDialogTest, NumbersSentBackAsShownKeepTheDecimalsTheyDoNotShow)
{
    // Stored values carry more decimals than the dialog shows: 620.4 shows as "620" and 6.96 as
    // "7.0".
    Load(R"(ISupplyManifoldLevel_mm="620.4" IWaterTemperatureDifference_C="6.96")");
    ASSERT_EQ(Show(), 0);
    EXPECT_STREQ(dlg.ISupplyManifoldLevel_mm, "620");
    EXPECT_STREQ(dlg.IWaterTemperatureDifference_C, "7.0");
    MarkUnmodified();
    // The untouched texts go back as shown. They must neither overwrite the stored decimals with
    // the rounded forms nor mark the manifold modified.
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(manifold()->ISupplyManifoldLevel_mm, 620.4);
    EXPECT_EQ(manifold()->IWaterTemperatureDifference_C, 6.96);
    EXPECT_FALSE(manifold()->IsModified());
}

TEST_F(ManifoldFloorDialogTest, AnInputErrorNamesTheManifoldAndIsAllTheDialogShows)
{
    // Reference 2 makes the return level the input checked below.
    Load(R"(IHeighLevel_ID="2")"); // the return level given
    // One number out of range and an empty text; both are refused.
    const char* const texts[] = {"5000", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(Show(), 0);
        std::strcpy(dlg.IReturnManifoldLevel_mm, text);
        // A result from an earlier calculation, seeded to show that a refused send empties it.
        manifold()->RWaterFlow_l_s = 0.25;
        // Send returns 1 when the manifold's own input is refused.
        EXPECT_EQ(Send(true), 1);
        EXPECT_EQ(manifold()->RWaterFlow_l_s, 0.0) << "not calculated: the earlier result emptied";
        EXPECT_STREQ(dlg.ErrorPartID, "m");
        // A single row, naming the manifold by its IName and the field by its label.
        EXPECT_EQ(Rows(&dlg.Results), Texts{"1:GF: Return level : out of range"});
        EXPECT_STREQ(dlg.IReturnManifoldLevel_mm, text) << "the manifold keeps what the user typed";
        // Cleared so the next text must set ErrorPartID again.
        std::memset(dlg.ErrorPartID, 0, sizeof(dlg.ErrorPartID));
    }
}

TEST_F(ManifoldFloorDialogTest, ADerivedLevelOutsideItsLimitsIsShownAndSavedAsDerivedAndReported)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // 150 - 210 = -60, outside the return level's limits.
    std::strcpy(dlg.ISupplyManifoldLevel_mm, "150"); // the given level; the return comes 210 below
    // Sent twice. The second send reads back the derived "-60" and must report and keep it the
    // same way.
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        EXPECT_EQ(Send(), 1);
        EXPECT_EQ(Rows(&dlg.Results), Texts{"1:GF: Return level : out of range"});
        EXPECT_STREQ(dlg.IReturnManifoldLevel_mm, "-60");
        EXPECT_EQ(manifold()->IReturnManifoldLevel_mm, -60);
    }
    // The out-of-range derived level also reaches the saved project text.
    EXPECT_NE(SaveProjectText().find(R"(IReturnManifoldLevel_mm="-60")"), std::string::npos);
}

TEST_F(ManifoldFloorDialogTest, SendingBackWithRecalculationShowsTheResults)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // A recalculation fills the flow of the manifold and of each of its circuits.
    EXPECT_EQ(Send(true), 0);
    EXPECT_GT(manifold()->RWaterFlow_l_s, 0.0);
    EXPECT_GT(Find<Circuit>("c2")->RWaterFlow_l_s, 0.0) << "every circuit calculated";
    // Four result rows. The first row's unit is checked below.
    EXPECT_EQ(Rows(&dlg.Results), (Texts{"5:text 10015", "5:text 10016", "5:text 10017", "5:text 10018"}));
    EXPECT_STREQ(ReadPackedPointer<CalculationResultItem>(&dlg.Results)[0].Unit, "text 8000");

    // Sending without recalculation empties the rows.
    EXPECT_EQ(Send(false), 0);
    EXPECT_EQ(Rows(&dlg.Results), Texts{}) << "the rows come only with a recalculation";
}

TEST_F(ManifoldFloorDialogTest, AnInputErrorOfACircuitKeepsTheManifoldFromCalculating)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // An out-of-range room temperature on c1, not on the manifold.
    Find<Circuit>("c1")->IRoomTemperature_C = 50;
    manifold()->RWaterFlow_l_s = 0.25; // from an earlier calculation
    // The manifold's inputs pass, so Send returns 0 and ErrorPartID stays empty. Still, the
    // calculation is skipped and the row names the circuit.
    EXPECT_EQ(Send(true), 0) << "the manifold's own inputs are fine";
    EXPECT_EQ(dlg.ErrorPartID[0], 0);
    EXPECT_EQ(manifold()->RWaterFlow_l_s, 0.0) << "not calculated: the earlier result emptied";
    EXPECT_EQ(Rows(&dlg.Results), Texts{"1:Living: Room temperature : out of range"});
}

TEST_F(ManifoldFloorDialogTest, TickingAndClearingLinesAddsAndDeletesOptionalAccessories)
{
    Load();
    ASSERT_EQ(Show(), 0);
    ASSERT_EQ(LineCodes(), OPTIONAL_LINES);
    // Two lines are ticked in one exchange; only the first, FILL, is acted on.
    Line(0).Exists = 1; // FILL
    Line(2).Exists = 1; // MIX-40-25, not taken in the same exchange
    ASSERT_EQ(Send(), 0);
    Accessory* fill = accessory("FILL");
    ASSERT_NE(fill, nullptr);
    // Added as an optional accessory under the manifold, with the product key from the line's
    // code.
    EXPECT_FALSE(fill->MustBe);
    EXPECT_STREQ(fill->GetProductKey(), "ACC-FILL");
    EXPECT_EQ(fill->GetParent(), manifold());
    EXPECT_EQ(accessory("MIX-40-25"), nullptr) << "one change per exchange";
    ASSERT_EQ(LineCodes(), OPTIONAL_LINES);
    EXPECT_EQ(Line(0).Exists, 1);
    // After the send, the line carries the new accessory's id as owner, and the quantity 1 from
    // its PERQTY rule.
    EXPECT_EQ(ReadTextField(Line(0).OwnerID), fill->GetID());
    EXPECT_STREQ(Line(0).Quantity, "1");

    // The next exchange takes the MIX line, whose code holds dashes.
    Line(2).Exists = 1;
    ASSERT_EQ(Send(), 0);
    ASSERT_NE(accessory("MIX-40-25"), nullptr) << "the code is kept whole";
    EXPECT_STREQ(accessory("MIX-40-25")->GetProductKey(), "ACC-MIX-40-25");

    // Cleared lines, sent without showing again: the first goes and says so.
    ASSERT_EQ(LineCodes(), OPTIONAL_LINES);
    // Both lines are cleared and sent straight through the engine without a Show. As with ticking,
    // only the first change takes effect.
    Line(0).Exists = 0;
    Line(1).Exists = 0;
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, true, false, false), 0);
    EXPECT_EQ(accessory("FILL"), nullptr);
    EXPECT_NE(accessory("HOSE"), nullptr);
    // The removed accessory's line is marked in its description; the hose line keeps its own.
    EXPECT_STREQ(Line(0).Description, "DELETED: INVALID!!!");
    EXPECT_STREQ(Line(1).Description, "About HOSE");
}

TEST_F(ManifoldFloorDialogTest, ATypedQuantityStandsUntilTheUserChangesIt)
{
    Load();
    ASSERT_EQ(Show(), 0);
    Accessory* hose = accessory("HOSE");
    ASSERT_NE(hose, nullptr);
    // Each step types a quantity into the hose line, sends it, and checks the stored IQuantity and
    // the text shown back. "0" and "" both fall back to the rule's 75. "2e" keeps its leading 2.
    const struct {
        const char* typed;
        double quantity;
        const char* shown;
    } steps[] = {
        {"80", 80, "80"},
        {"80", 80, "80"},         // sent back as shown
        {"80.4", 80.4, "80.4"},   // shown as it is kept
        {"80.4", 80.4, "80.4"},   // sent back as shown
        {"80,6", 80.6, "80.6"},   // a decimal comma, as in every number of the dialogs
        {"80", 80, "80"},         // a whole quantity shows no decimals
        {"3,5", 3.5, "3.5"},      // not rounded to a whole one, either way
        {"2,125", 2.125, "2.125"},
        {"0", 75, "75"},
        {"", 75, "75"},
        {"2e", 2, "2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_EQ(LineCodes(), OPTIONAL_LINES) << "the hose line";
        // Writes the typed text into the fixed-size line field.
        CopyTextField(Line(1).Quantity, step.typed);
        ASSERT_EQ(Send(), 0);
        EXPECT_DOUBLE_EQ(hose->IQuantity, step.quantity);
        // Only IQuantity follows the user; RQuantity stays the rule's 2 x 37.5.
        EXPECT_EQ(hose->RQuantity, 75) << "the rule's quantity stays";
        EXPECT_STREQ(Line(1).Quantity, step.shown);
    }

    // A quantity of more digits than the line holds (from a file) is shown
    // rounded within it, and sent back as shown it keeps its digits.
    hose->IQuantity = 1234.56789;
    // Show rounds the line to two decimals, "1234.57". Sending that text back unchanged keeps the
    // stored full value.
    ASSERT_EQ(Show(), 0);
    EXPECT_STREQ(Line(1).Quantity, "1234.57");
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(hose->IQuantity, 1234.56789);
}

// Refused as a wrong number is: an input error row naming the line, with the
// text typed, so nothing is calculated; the accessory keeps its last quantity.
TEST_F(ManifoldFloorDialogTest, ANegativeQuantityIsRefusedAsAWrongNumberAndTheLastQuantityStays)
{
    Load();
    ASSERT_EQ(Show(), 0);
    Accessory* hose = accessory("HOSE");
    ASSERT_NE(hose, nullptr);
    ASSERT_EQ(LineCodes(), OPTIONAL_LINES) << "the hose line";
    // Accepted first, giving the 2.5 that every refused case below must leave in place.
    CopyTextField(Line(1).Quantity, "2,5");
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(hose->IQuantity, 2.5);

    // The number that stands for none, -1e9, is refused like any other negative one.
    const struct {
        const char* typed;
        const char* shown; // in the row
    } cases[] = {{"-3", "-3"}, {"-0,5", "-0.5"}, {"-1e9", "-1e9"}, {" -2", " -2"}};
    // Each negative form, including one written as an exponent and one with a leading space.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared so each case must set it anew.
        std::memset(dlg.ErrorPartID, 0, sizeof(dlg.ErrorPartID));
        // Seeded so the test can see the refusal empty it.
        manifold()->RWaterFlow_l_s = 0.25; // from an earlier calculation
        CopyTextField(Line(1).Quantity, c.typed);
        EXPECT_EQ(Send(true), 1);
        EXPECT_EQ(hose->IQuantity, 2.5);
        EXPECT_STREQ(dlg.ErrorPartID, "m");
        EXPECT_EQ(manifold()->RWaterFlow_l_s, 0.0) << "not calculated: the earlier result emptied";
        // The row names the manifold and the line's description. Its value is the typed text
        // verbatim (" -2" keeps its space), and its unit is the accessory's "m".
        ASSERT_EQ(Rows(&dlg.Results), Texts{"1:GF: About HOSE : Quantity : out of range"});
        const CalculationResultItem row = ReadPackedPointer<CalculationResultItem>(&dlg.Results)[0];
        EXPECT_STREQ(row.Value, c.shown);
        EXPECT_STREQ(row.Unit, "m");
        ASSERT_EQ(LineCodes(), OPTIONAL_LINES);
        // The line shows the kept quantity again, so the final Send sends "2.5" back and
        // calculates.
        EXPECT_STREQ(Line(1).Quantity, "2.5") << "the quantity that stays";
    }
    EXPECT_EQ(Send(true), 0) << "the line as shown again";
    EXPECT_EQ(hose->IQuantity, 2.5);
    EXPECT_GT(manifold()->RWaterFlow_l_s, 0.0) << "calculated";
}

TEST_F(ManifoldFloorDialogTest, AStoredQuantityOfZeroOrNoneStaysWhileItsLineComesBackAsShown)
{
    const struct {
        double stored;
        const char* shown;
        const char* typed; // by the user afterwards
    } cases[] = {{0, "0", ""}, {NULLDOUBLE, "", "0"}};
    // A stored 0 shows "0", and none (NULLDOUBLE) shows an empty text. Either one sent back
    // unchanged stays. Typing the other form ("" over 0, "0" over none) brings back the rule's 75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Reloaded per case so each starts from the file's hose at 75.
        Load();
        Accessory* hose = accessory("HOSE");
        ASSERT_NE(hose, nullptr);
        hose->IQuantity = c.stored;
        ASSERT_EQ(Show(), 0);
        ASSERT_EQ(LineCodes(), OPTIONAL_LINES) << "the hose line";
        EXPECT_STREQ(Line(1).Quantity, c.shown);
        ASSERT_EQ(Send(), 0);
        EXPECT_EQ(hose->IQuantity, c.stored);
        EXPECT_STREQ(Line(1).Quantity, c.shown);

        CopyTextField(Line(1).Quantity, c.typed);
        ASSERT_EQ(Send(), 0);
        EXPECT_EQ(hose->IQuantity, 75) << "the rule's";
    }
}

TEST_F(ManifoldFloorDialogTest, AMissingListEndsTheWritingThere)
{
    // Without the host's heating systems there is no system list.
    ASSERT_EQ(LoadProjectText("<Project id=\"0\">" + floor_heating::ManifoldXml("m", "") + "</Project>"), 0);
    // Set by hand, because this test loads its own project rather than using Load.
    std::strcpy(dlg.PartID, "m");
    // A marker that shows whether Show reached this field.
    std::strcpy(dlg.ISupplyManifoldLevel_mm, "x");
    LogCapture log;
    // Show fails with -1 when the system list cannot be filled.
    EXPECT_EQ(Show(), -1);
    EXPECT_TRUE(log.Has("ASSERT(dlg->ISystemCombo) Can't get Plandor system combo data"));
    EXPECT_EQ(log.Find("ISystemCombo").operation, "Manifold_Floor::DialogVarUpdate");
    // The combos written before the system list keep their values; the level field after it is
    // left as "x".
    EXPECT_EQ(ListValues(&dlg.IControlEquipmentCombo), (Floats{1, 2, 3})) << "the lists before it are written";
    EXPECT_EQ(ReadPackedPointer<ComboListItem>(&dlg.ISystemCombo), nullptr);
    EXPECT_STREQ(dlg.ISupplyManifoldLevel_mm, "x") << "the fields after it are not";

    log.Clear();
    // A null block is refused with -1 and an assertion message.
    EXPECT_EQ(manifold()->DialogVarUpdate(nullptr, true, true, true, true), -1);
    EXPECT_TRUE(log.Has("ASSERT(dlg) Wrong parameter"));
}

TEST_F(ManifoldFloorDialogTest, TheDialogTakesOnlyFloorManifoldsAndLeavesOtherBlocksAlone)
{
    Load();
    std::strcpy(dlg.PartID, "c1");
    // A byte copy, compared after the call to prove nothing was written.
    const ManifoldFloorDialogVars before = dlg;
    LogCapture log;
    // c1 exists but is a circuit, and the lookup does not accept it: -1, and the block is left
    // exactly as it was.
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, true), -1);
    EXPECT_TRUE(log.Has("(part == NULL) Can't find part with id=c1"));
    EXPECT_EQ(std::memcmp(&dlg, &before, sizeof(dlg)), 0);
}

TEST_F(ManifoldFloorDialogTest, EverythingTheDialogGetsIsReleasedThroughTheInterface)
{
    Load();
    // Nothing is allocated before Show.
    EXPECT_EQ(BlocksLeftByARound(), 0);
    EXPECT_EQ(ReadPackedPointer<AccItem>(&dlg.AccItems), nullptr);
    ASSERT_EQ(Show(), 0);
    // Read as a raw pointer so the engine's FreeArray can take it.
    void* lines = ReadPackedPointer<void>(&dlg.AccItems);
    ASSERT_NE(lines, nullptr);
    // FreeArray releases the lines and sets the variable to null.
    EXPECT_EQ(engine->FreeArray(&lines), 0) << "the lines are the array form's";
    EXPECT_EQ(lines, nullptr);
    // Stores the null back, so the block no longer points at the freed lines.
    WritePackedPointer(&dlg.AccItems, lines);
}

} // namespace
