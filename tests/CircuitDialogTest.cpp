// The circuit's dialog through the exported interface, as the user interface
// drives it: each number read and shown with its own unit, the demand that
// follows from the method's input, the state words, the lists in their own
// order, the check and the recalculation of the manifold.
#include "BomSource.h"
#include "Support/CLocaleNumber.h"
#include "DialogFields.h"
#include "DialogTest.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using calculation::ManifoldXml;
using floor_heating::CircuitXml;
using Floats = std::vector<float>;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// The dialog block dlg and the engine come from DialogTest. TechSource appends one BOM rule to the
// base source, and the first test expects exactly one accessory line, ACC-EDGE, for c1.
class CircuitDialogTest : public DialogTest<CircuitDialogVars> {
protected:
    std::string TechSource() const override
    {
        return DialogTest::TechSource() +
               BomRule("R-EDGE", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "EDGE", "CANBE", "AREA", "1.25", "m");
    }

    // Circuit "c1" named Living, beside "c2", under manifold "m".
    void Load(const std::string& circuitAttributes = "")
    {
        // A second circuit lets tests check that the tree lists m, c1 and c2 in that order, and
        // that c2 is calculated alongside c1.
        LoadManifolds(ManifoldXml("m", R"(IName="GF")",
                                  CircuitXml("c1", "IName=\"Living\" " + circuitAttributes) +
                                      CircuitXml("c2", "IName=\"Kitchen\"")));
        // PartID names the circuit the block is for, so it must be set after loading and before
        // Show.
        std::strcpy(dlg.PartID, "c1");
    }
    // Looked up on each call, so the pointer always belongs to the circuit of the latest Load.
    Circuit* circuit() const { return Find<Circuit>("c1"); }
    // Where a calculation starts with a new value of the circuit: the
    // dialog, the text typed and sent (giving dialogResult), and the two
    // commands, the value set; each gives the rows it shows.
    struct Route {
        const char* name;
        std::function<Texts()> rows;
    };
    // text names an 8-character field of the block and field the matching double of the circuit.
    // The dialog route types into the block; the two command routes write value into the circuit
    // directly. All three return result rows, so one test body can run each route.
    std::vector<Route> Routes(char (CircuitDialogVars::*text)[8], const char* typed, double Circuit::*field,
                              double value, int dialogResult)
    {
        // Captures field and value by value, so each command route writes the value again just
        // before it calculates.
        const auto commandRows = [this, field, value](int (*calculate)(C_BLDll2&, CalculationResultItem**)) {
            circuit()->*field = value;
            CalculationResultItem* results = nullptr;
            calculate(*engine, &results);
            const Texts rows = Rows(&results);
            // Rows copies the texts out first; the result array must not be read once it is freed.
            engine->FreeResults(&results);
            return rows;
        };
        return {
            {"the dialog",
             [this, text, typed, dialogResult] {
                 CopyTextField(dlg.*text, typed);
                 // Send(true) asks for the recalculation as well. dialogResult is 0 for accepted
                 // input and 1 where the value must be reported as an input error.
                 EXPECT_EQ(Send(true), dialogResult);
                 return Rows(&dlg.Results);
             }},
            {"the manifold's command",
             [commandRows] {
                 return commandRows([](C_BLDll2& e, CalculationResultItem** r) {
                     return e.UpdateAndCalculateManifold("m", r);
                 });
             }},
            {"the project's command",
             [commandRows] {
                 return commandRows(
                     [](C_BLDll2& e, CalculationResultItem** r) { return e.UpdateAndCalculateAllManifolds(r); });
             }},
        };
    }
    // Types the text into the field of the shown block and sends it back.
    template <size_t N>
    int Type(char (&field)[N], const char* text)
    {
        CopyTextField(field, text);
        return Send();
    }
};

TEST_F(CircuitDialogTest, ShowsTheValuesListsStatesAndTree)
{
    // A demand of 720 over 16 m2 gives the 45.0 per area shown, with one decimal.
    Load(R"(IArea_m2="16" IHeatingDemand_W="720")");
    ASSERT_EQ(Show(), 0);
    EXPECT_STREQ(dlg.IName, "Living");
    const Texts numbers = {dlg.IArea_m2,         dlg.IDistanceFromWall_mm,       dlg.IRoomTemperature_C,
                           dlg.IPipeSpacing_mm,  dlg.IHeatingDemandPerArea_W_m2, dlg.IHeatingDemand_W,
                           dlg.IPipesHeightLevel_mm};
    EXPECT_EQ(numbers, (Texts{"16", "100", "20", "200", "45.0", "720", "-50"}));
    // No length is given in the XML, yet one is shown.
    EXPECT_NE(ReadTextField(dlg.ILength_m), "");
    EXPECT_EQ(dlg.PositionDefined, 0);
    const float method = dlg.ICalcMethodHeating_ID;
    EXPECT_EQ(method, 1.0f);
    const Floats methods(dlg.CalcMethodChoices, dlg.CalcMethodChoices + 2);
    EXPECT_EQ(methods, (Floats{1, 2}));
    const struct {
        const void* list;
        Floats values;
        float shown;
        float value;
    } lists[] = {
        {&dlg.IPipeSeriesCombo, {1, 2}, dlg.IPipeSeries_ID, 1},
        {&dlg.IPipeOuterDimensionCombo, {17}, dlg.IPipeOuterDiameter_mm, 17},
        {&dlg.IInstallationCombo, {1, 2}, dlg.IInstallation_ID, 1},
        {&dlg.IControlEquipmentCombo, {0, 1, 2}, dlg.IControlEquipment_ID, 0},
    };
    // For each list, the values offered and the shown id must match the circuit's default.
    for (const auto& list : lists) {
        EXPECT_EQ(ListValues(list.list), list.values);
        EXPECT_EQ(list.shown, list.value);
    }
    EXPECT_EQ(ListValues(&dlg.IPipeSpacingCombo), (Floats{100, 200}));
    const float material = dlg.IFloorMaterial_ID;
    // The covering list offers one entry per material of the open project, and the shown id is the
    // circuit's own.
    EXPECT_EQ(ListValues(&dlg.IFloorMaterialCombo).size(), engine->GetOpenProject()->FloorCoveringMaterials.size());
    EXPECT_EQ(material, static_cast<float>(circuit()->IFloorMaterial_ID));
    // The states below become -2 once pipes are drawn (see DrawnPipesDisableTheirInputs). In
    // CalcMethodStates the entry of the active method is 1, and here that is method 1.
    EXPECT_EQ(States(&dlg.AlwaysOffStates, 2), (Ints{-1, -1}));
    EXPECT_EQ(States(&dlg.DrawnPipesStates, 4), (Ints{1, 1, 1, 1}));
    EXPECT_EQ(States(&dlg.CalcMethodStates, 2), (Ints{1, -1}));
    EXPECT_EQ(States(&dlg.DrawnPipesExtraState, 1), Ints{1});
    EXPECT_EQ(TreeIds(&dlg.TreeItems), (Texts{"m", "c1", "c2"}));
    ASSERT_EQ(Lines(&dlg.AccItems).size(), 1u);
    EXPECT_STREQ(Lines(&dlg.AccItems)[0].Code, "ACC-EDGE");
    EXPECT_STREQ(Lines(&dlg.AccItems)[0].PartID, "c1");
}

TEST_F(CircuitDialogTest, EachNumberIsReadWithItsOwnUnit)
{
    struct Case {
        char (CircuitDialogVars::*text)[8];
        const char* typed;
        double Circuit::*value;
        double stored;
        const char* shown;
    } cases[] = {
        {&CircuitDialogVars::IArea_m2, "12.34", &Circuit::IArea_m2, 12.3, "12"}, // read in tenths, shown whole
        {&CircuitDialogVars::IArea_m2, "12,36", &Circuit::IArea_m2, 12.4, "12"},
        {&CircuitDialogVars::IRoomTemperature_C, "20.5", &Circuit::IRoomTemperature_C, 21, "21"},
        {&CircuitDialogVars::IPipeSpacing_mm, "149.6", &Circuit::IPipeSpacing_mm, 150, "150"},
        {&CircuitDialogVars::IDistanceFromWall_mm, "80,5", &Circuit::IDistanceFromWall_mm, 81, "81"},
        {&CircuitDialogVars::ILength_m, "52.5", &Circuit::ILength_m, 53, "53"},
        {&CircuitDialogVars::IPipesHeightLevel_mm, "-40.4", &Circuit::IPipesHeightLevel_mm, -40, "-40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case loads afresh and releases the block at the end, so no typed value leaks into
        // the next case.
        Load(R"(IPipesDrawn_Flag="1")"); // keeps the length typed
        ASSERT_EQ(Show(), 0);
        ASSERT_EQ(Type(dlg.*c.text, c.typed), 0);
        EXPECT_DOUBLE_EQ(circuit()->*c.value, c.stored);
        EXPECT_STREQ(dlg.*c.text, c.shown);
        // Sending back the shown "12" must leave the stored 12.3 alone: a whole-number display
        // must not overwrite the decimals.
        ASSERT_EQ(Send(), 0);
        EXPECT_DOUBLE_EQ(circuit()->*c.value, c.stored) << "the shown text sent back again";
        ReleaseDialogBlock(*engine, dlg);
    }
}

// Numbers too long for their eight characters read as themselves, and a block
// sent back as it was shown keeps what the circuit holds, decimals included.
TEST_F(CircuitDialogTest, ABlockSentBackAsShownKeepsEveryNumberItCouldNotShowWhole)
{
    Load(R"(IArea_m2="99999999" IPipesHeightLevel_mm="-50.4")");
    ASSERT_EQ(Show(), 0);
    const Texts shown = {dlg.IArea_m2, dlg.ILength_m, dlg.IHeatingDemand_W, dlg.IPipesHeightLevel_mm};
    // 99999999 is shown as "1e8" and -50.4 as "-50", while the circuit keeps both values as they
    // were.
    EXPECT_EQ(shown, (Texts{"1e8", "5e8", "4.5e9", "-50"}));
    const std::vector<double> stored = {circuit()->IArea_m2, circuit()->ILength_m, circuit()->IHeatingDemand_W,
                                        circuit()->IPipesHeightLevel_mm};
    EXPECT_EQ(stored[3], -50.4);
    // The flag is cleared first, so the later checks catch any write that the unchanged block
    // causes.
    circuit()->SetModified(false, true);

    ASSERT_EQ(Send(), 0);
    EXPECT_EQ((std::vector<double>{circuit()->IArea_m2, circuit()->ILength_m, circuit()->IHeatingDemand_W,
                                   circuit()->IPipesHeightLevel_mm}),
              stored);
    EXPECT_FALSE(circuit()->IsModified());
    EXPECT_FALSE(engine->GetOpenProject()->IsModified());
}

TEST_F(CircuitDialogTest, TheOtherDemandFollowsTheMethodsInput)
{
    // Method 2 takes the total demand as its input, and the entry at index 1 of CalcMethodStates
    // is then the active one.
    Load(R"(ICalcMethodHeating_ID="2" IArea_m2="16")");
    ASSERT_EQ(Show(), 0);
    EXPECT_EQ(States(&dlg.CalcMethodStates, 2), (Ints{-1, 1}));
    std::strcpy(dlg.IHeatingDemandPerArea_W_m2, "99"); // not the input of method 2
    // The per-area value follows from the total: 800 / 16 = 50.0. The 99 typed there is ignored.
    ASSERT_EQ(Type(dlg.IHeatingDemand_W, "800"), 0);
    EXPECT_STREQ(dlg.IHeatingDemandPerArea_W_m2, "50.0");
    EXPECT_EQ(circuit()->IHeatingDemandPerArea_W_m2, 50);

    LogCapture log;
    // With an area of 0 the per-area value is shown as 0.0 and a log line names the cause, but the
    // input is still accepted.
    ASSERT_EQ(Type(dlg.IArea_m2, "0"), 0);
    EXPECT_STREQ(dlg.IHeatingDemandPerArea_W_m2, "0.0");
    EXPECT_TRUE(log.Has("Heating demand W/m2 cannot be calculated. IArea_m2 <= 0"));

    dlg.ICalcMethodHeating_ID = 1;
    std::strcpy(dlg.IArea_m2, "12");
    std::strcpy(dlg.IHeatingDemand_W, "5"); // not the input of method 1
    ASSERT_EQ(Type(dlg.IHeatingDemandPerArea_W_m2, "55.55"), 0);
    // 55.55 is read as 55.6, and 55.6 * 12 = 667.2 is stored unrounded and shown as 667.
    EXPECT_DOUBLE_EQ(circuit()->IHeatingDemand_W, 55.6 * 12) << "from the rounded input, not rounded itself";
    EXPECT_STREQ(dlg.IHeatingDemand_W, "667");
}

TEST_F(CircuitDialogTest, ADemandThatCannotFollowFromAnUnsetOperandStaysAsStored)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // An emptied area is stored as NULLDOUBLE, and the demand of 540 that cannot be derived from
    // it stays as it was.
    ASSERT_EQ(Type(dlg.IArea_m2, ""), 0);
    EXPECT_EQ(circuit()->IArea_m2, NULLDOUBLE);
    EXPECT_EQ(circuit()->IHeatingDemand_W, 540);
    EXPECT_STREQ(dlg.IHeatingDemand_W, "540");
    circuit()->SetModified(false, true);
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(circuit()->IHeatingDemand_W, 540) << "sent back unchanged";
    EXPECT_FALSE(circuit()->IsModified());

    dlg.ICalcMethodHeating_ID = 2;
    std::strcpy(dlg.IArea_m2, "12");
    // Under method 2 the total is the input, so emptying it is refused, and the per-area value
    // stays at 45.
    ASSERT_EQ(Type(dlg.IHeatingDemand_W, ""), 1) << "an empty input demand is an input error";
    EXPECT_EQ(circuit()->IHeatingDemandPerArea_W_m2, 45);
    EXPECT_STREQ(dlg.IHeatingDemandPerArea_W_m2, "45.0");
}

TEST_F(CircuitDialogTest, DrawnPipesDisableTheirInputs)
{
    Load(R"(IPipesDrawn_Flag="1" ILength_m="70")");
    ASSERT_EQ(Show(), 0);
    // With pipes drawn every state in these arrays becomes -2, while the method states are
    // unchanged.
    EXPECT_EQ(States(&dlg.DrawnPipesStates, 4), (Ints{-2, -2, -2, -2}));
    EXPECT_EQ(States(&dlg.DrawnPipesExtraState, 1), Ints{-2});
    EXPECT_EQ(States(&dlg.CalcMethodStates, 2), (Ints{1, -1}));
    EXPECT_STREQ(dlg.ILength_m, "70");
}

TEST_F(CircuitDialogTest, ADiameterOfZeroKeepsTheCircuitsAndANewNameMarksIt)
{
    Load();
    ASSERT_EQ(Show(), 0);
    circuit()->SetModified(false, true);
    // A diameter of 0 in the block leaves the stored 17 in place. The name alone marks both the
    // circuit and its manifold as modified.
    dlg.IPipeOuterDiameter_mm = 0;
    ASSERT_EQ(Type(dlg.IName, "Living room"), 0);
    EXPECT_EQ(circuit()->IPipeOuterDiameter_mm, 17);
    EXPECT_STREQ(circuit()->IName, "Living room");
    EXPECT_TRUE(circuit()->IsModified());
    EXPECT_TRUE(Find<Part>("m")->IsModified());
}

TEST_F(CircuitDialogTest, AnEmptiedRoomTemperatureTakesTheStoredDefaultOrIsAnInputError)
{
    Load();
    ASSERT_EQ(Show(), 0);
    dlg.ICalcMethodHeating_ID = 1;
    // Without a stored default, an emptied room temperature is an input error. The block names c1
    // in ErrorPartID and holds one result row.
    EXPECT_EQ(Type(dlg.IRoomTemperature_C, ""), 1);
    EXPECT_STREQ(dlg.ErrorPartID, "c1");
    EXPECT_EQ(Rows(&dlg.Results), Texts{"1:Living: Room temperature : out of range"});

    OpenRegistrySettings()->WriteString("Circuit_EditRoomTemperature_C", "22");
    // ErrorPartID is cleared here so the check below shows that the second send does not set it
    // again.
    std::memset(dlg.ErrorPartID, 0, sizeof(dlg.ErrorPartID));
    EXPECT_EQ(Type(dlg.IRoomTemperature_C, ""), 0);
    EXPECT_EQ(circuit()->IRoomTemperature_C, 22);
    EXPECT_STREQ(dlg.IRoomTemperature_C, "22");
    EXPECT_EQ(dlg.ErrorPartID[0], 0);
}

TEST_F(CircuitDialogTest, RecalculationCalculatesTheManifoldAndShowsTheCircuitsRows)
{
    Load();
    ASSERT_EQ(Show(), 0);
    // A send with recalculation calculates the whole manifold m, so c2 and the manifold get a flow
    // as well as c1.
    ASSERT_EQ(Send(true), 0);
    EXPECT_GT(circuit()->RWaterFlow_l_s, 0.0);
    EXPECT_GT(Find<Circuit>("c2")->RWaterFlow_l_s, 0.0) << "the manifold calculates all of its circuits";
    EXPECT_GT(Find<Manifold_Floor>("m")->RWaterFlow_l_s, 0.0);
    const Texts rows = Rows(&dlg.Results);
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0], "5:text 10057");
    EXPECT_EQ(rows[7], "5:text 10061");
}

TEST_F(CircuitDialogTest, AResultTooLongForItsRowReadsAsItself)
{
    // With pipes drawn the typed length of 1e99 is kept, so the pressure drop exceeds 1e150.
    Load(R"(IPipesDrawn_Flag="1" ILength_m="1e99")");
    ASSERT_EQ(Show(), 0);
    ASSERT_EQ(Send(true), 0);
    const double drop = circuit()->RPressureDropCircuitAndValve_kPa;
    ASSERT_GT(drop, 1e150) << "the drop needs more digits than its row holds";
    const CalculationResultItem* row = ReadPackedPointer<CalculationResultItem>(&dlg.Results);
    // The result array ends at the first row with an empty text; the walk stops there or at the
    // row labelled "text 10059".
    while (row && row->Text[0] && ReadTextField(row->Text) != "text 10059")
        ++row;
    ASSERT_TRUE(row && row->Text[0]);
    // The value, parsed in the C locale, must give back the exact double, so the row cannot hold a
    // shortened or rounded number.
    EXPECT_EQ(ParseDoubleC(row->Value), drop) << row->Value;
}

TEST_F(CircuitDialogTest, ACircuitWithoutAnAreaIsNotCalculatedWhereverTheCalculationStarts)
{
    // Each route clears the area of c1 in its own way, then checks the same outcome.
    for (const Route& route : Routes(&CircuitDialogVars::IArea_m2, "", &Circuit::IArea_m2, NULLDOUBLE, 0)) {
        SCOPED_TRACE(route.name);
        Load();
        ASSERT_EQ(Show(), 0);
        const Texts rows = route.rows();
        EXPECT_NE(std::find(rows.begin(), rows.end(), "2:Living: text 10119"), rows.end()) << rows.size();
        // Zero, and not a flow worked out from the inputs that were there before the area was
        // cleared.
        EXPECT_EQ(circuit()->RWaterFlow_l_s, 0.0) << "not calculated from the numbers left from before";
        EXPECT_GT(Find<Circuit>("c2")->RWaterFlow_l_s, 0.0);
    }
}

TEST_F(CircuitDialogTest, ADemandPerAreaTooLargeToCompleteIsNamedOnceWhereverTheCheckStarts)
{
    // The dialog route expects 1 because the per-area value of 1e308 is refused as an input error.
    for (const Route& route : Routes(&CircuitDialogVars::IHeatingDemandPerArea_W_m2, "1e308",
                                     &Circuit::IHeatingDemandPerArea_W_m2, 1e308, 1)) {
        SCOPED_TRACE(route.name);
        Load();
        ASSERT_EQ(Show(), 0);
        const Texts rows = route.rows();
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "1:Living: Heating demand : out of range"), 1);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [](const std::string& row) { return row.find("Room area") != std::string::npos; }),
                  0)
            << "the area of 12 m2 is valid";
    }
}

// An input far out of its range is one input error that shows the value as
// it was given, however its completion fails, and the valid area is named by
// none: a distance from the walls that leaves no finite length, and a total
// demand that leaves no finite demand per area of the half square metre.
TEST_F(CircuitDialogTest, AnInputFarOutOfRangeIsReportedOnceAsItselfAndNotAsTheArea)
{
    const struct {
        const char* name;
        const char* method;
        double area;
        char (CircuitDialogVars::*text)[8];
        double Circuit::*field;
        double value;
        const char* error;
    } cases[] = {
        {"a distance from the walls", "1", 12, &CircuitDialogVars::IDistanceFromWall_mm,
         &Circuit::IDistanceFromWall_mm, -1e308, "Distance from walls : out of range"},
        {"a total demand", "2", 0.5, &CircuitDialogVars::IHeatingDemand_W, &Circuit::IHeatingDemand_W, 1e308,
         "Heating demand : out of range"},
    };
    for (const auto& c : cases) {
        // The text typed is made from the same double the commands set, so all routes start from
        // the same value.
        const std::string typed = ticpp::conversion::ToText(c.value);
        for (const Route& route : Routes(c.text, typed.c_str(), c.field, c.value, 1)) {
            SCOPED_TRACE(std::string(c.name) + ", " + route.name);
            Load(std::string("ICalcMethodHeating_ID=\"") + c.method + "\"");
            ASSERT_EQ(Show(), 0);
            // The area is set both in the block and in the circuit, so each route works from that
            // area. Worked: 1e308 W over 0.5 m2 is 2e308, beyond the largest double, so no finite
            // per-area value follows.
            CopyTextField(dlg.IArea_m2, ticpp::conversion::ToText(c.area));
            circuit()->IArea_m2 = c.area;
            const Texts rows = route.rows();
            EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string("1:Living: ") + c.error), 1);
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                    [](const std::string& row) { return row.find("Room area") != std::string::npos; }),
                      0);
            // There must be exactly one item, and its value must parse back to the value given,
            // not to a derived or replaced one.
            const std::vector<ErrorListItem>& items = circuit()->GetErrorList();
            EXPECT_EQ(items.size(), 1u);
            for (const ErrorListItem& item : items)
                EXPECT_EQ(ParseDoubleC(item.Value), c.value) << item.Text << " " << item.Value;
            EXPECT_EQ(circuit()->IArea_m2, c.area);
        }
    }
}

TEST_F(CircuitDialogTest, ADistanceFromTheWallsThatLeavesNoLengthShowsNoneRatherThanTheOldOne)
{
    Load();
    ASSERT_EQ(Show(), 0);
    const std::string before = ReadTextField(dlg.ILength_m);
    ASSERT_NE(before, "");
    CopyTextField(dlg.IDistanceFromWall_mm, "-1e308");
    // The refused distance also empties the length field rather than leaving the earlier length in
    // view.
    EXPECT_EQ(Send(), 1);
    EXPECT_EQ(ReadTextField(dlg.ILength_m), "") << "was " << before;
}

TEST_F(CircuitDialogTest, EverythingTheDialogGetsIsReleasedThroughTheInterface)
{
    Load();
    // Loading alone must leave no block behind; any block the dialog hands out must be released
    // through the interface.
    EXPECT_EQ(BlocksLeftByARound(), 0);

    LogCapture log;
    // A null block is refused with -1 and the logged assertion text, not dereferenced.
    EXPECT_EQ(circuit()->DialogVarUpdate(nullptr, true, true, true, true), -1);
    EXPECT_TRUE(log.Has("ASSERT(dlg) Wrong parameter"));
}

} // namespace
