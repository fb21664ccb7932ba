// A circuit's heat calculation: the worked example of the formulas stored in
// its fields, the checks before that stop it and after that warn, results
// that are never NaN or infinite, and its result rows.
#include "CalculationData.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitCalculation.h"
#include "ObjectModel/ManifoldFloor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using calculation::CircuitXml;
using calculation::ManifoldXml;

// Each test builds its project through the loaders of CalculationTest and reads circuits back with
// Find.
class CircuitHeatCalculationTest : public calculation::CalculationTest {
protected:
    // The worked example, checked and loaded, under manifold "m" on system 3.
    Circuit* LoadWorkedExample(const std::string& attributes = "")
    {
        LoadManifolds(ManifoldXml("m", "", CircuitXml("c", attributes)));
        Circuit* circuit = Find<Circuit>("c");
        EXPECT_NE(circuit, nullptr);
        return circuit;
    }
    // Lists the nine result fields that a stopped calculation must set to zero.
    static std::vector<double> Results(const Circuit& c)
    {
        return {c.RWaterTempIn_C,           c.RWaterTempOut_C,     c.RFloorTemp_C,
                c.RWaterFlow_l_s,           c.RPressureDropCircuitAndValve_kPa, c.RPressureDropCircuit_kPa,
                c.RPressureDropMax_kPa,     c.RHeatingDemand_W,    c.RWaterVolyme_m3};
    }
    // The comparison is exact, so any leftover from an earlier calculation fails the check.
    static bool AllZero(const Circuit& c)
    {
        for (double result : Results(c)) {
            if (result != 0.0)
                return false;
        }
        return true;
    }
};

TEST_F(CircuitHeatCalculationTest, WorkedExampleIsStoredForWetAndDryInstallations)
{
    struct Case {
        int installation;
        double supply;
    };
    // Wet systems (1 to 5) take the pipe-size line, dry ones (6 to 8) the factors.
    const Case cases[] = {{3, 46.834}, {6, 37.782}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installation);
        Circuit* circuit = LoadWorkedExample();
        circuit->IInstallation_ID = c.installation;
        EXPECT_EQ(circuit->Calculate(), 0) << circuit->GetErrorList().size() << " items";
        EXPECT_NEAR(circuit->RHeatResistance_m2K_W, 0.1, 1e-12);
        EXPECT_NEAR(circuit->RWaterTempIn_C, c.supply, 5e-4);
        EXPECT_NEAR(circuit->RWaterTempOut_C, c.supply - 5, 5e-4);
        EXPECT_NEAR(circuit->RFloorTemp_C, 25.656, 5e-4);
        EXPECT_NEAR(circuit->RWaterVolyme_m3, 10.619, 5e-4);
        EXPECT_EQ(circuit->RHeatingDemand_W, 960);
        EXPECT_EQ(circuit->ValveKv, 0.0);
        // With kv 0 the valve adds nothing, so the drop with the valve equals the circuit drop and
        // is also the largest one.
        EXPECT_EQ(circuit->RPressureDropCircuit_kPa, circuit->RPressureDropCircuitAndValve_kPa);
        EXPECT_EQ(circuit->RPressureDropMax_kPa, circuit->RPressureDropCircuitAndValve_kPa);
        if (c.installation == 3) {
            // 0.046434 l/s is the 4.6434e-5 of the formula test times 1000, and 10.996 kPa is its
            // 10996.3 Pa divided by 1000.
            EXPECT_NEAR(circuit->RWaterFlow_l_s, 0.046434, 5e-7);
            EXPECT_NEAR(circuit->RPressureDropCircuit_kPa, 10.996, 5e-4);
        }
        EXPECT_TRUE(circuit->GetErrorList().empty());
    }
}

TEST_F(CircuitHeatCalculationTest, EachInstallationIsCalculatedAsItsKind)
{
    constexpr int WET = CircuitCalculationI::KIND_PIPE_SIZE_LINES;
    constexpr int DRY = CircuitCalculationI::KIND_SPACING_FACTORS;
    struct Case {
        int installation;
        int kind;
        double supply;
        bool unknown;
    };
    // 1 to 5 are wet, 6 to 8 dry; any other installation is warned about and
    // calculated as a wet one.
    const Case cases[] = {
        {1, WET, 46.834164, false}, {5, WET, 46.834164, false}, {6, DRY, 37.782391, false},
        {8, DRY, 37.782391, false}, {9, WET, 46.834164, true},  {0, WET, 46.834164, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installation);
        Circuit* circuit = LoadWorkedExample();
        circuit->IInstallation_ID = c.installation;
        LogCapture log;
        EXPECT_EQ(circuit->Calculate(), 0);
        EXPECT_EQ(circuit->CalcInstallationKind, c.kind);
        EXPECT_NEAR(circuit->RWaterTempIn_C, c.supply, 5e-7);
        // Installations 0 and 9 lie outside 1 to 8, so each logs exactly one warning and falls
        // back to the wet kind.
        EXPECT_EQ(log.Count("Unknown IInstallation_ID"), c.unknown ? 1 : 0);
        if (c.unknown) {
            EXPECT_EQ(log.Find("Unknown IInstallation_ID").kind, PDebug::KindWarning);
        }
    }
}

TEST_F(CircuitHeatCalculationTest, AMissingInputStopsTheCalculationWithItsError)
{
    struct Case {
        const char* name;
        void (*spoil)(Circuit&, Manifold_Floor&);
        int textId;
    };
    // Each case spoils one input of the example, and the calculation must stop with the one item
    // named by textId.
    const Case cases[] = {
        {"spacing 0", [](Circuit& c, Manifold_Floor&) { c.IPipeSpacing_mm = 0; }, 10115},
        {"no length", [](Circuit& c, Manifold_Floor&) { c.ILength_m = NULLDOUBLE; }, 10203},
        {"demand -9999", [](Circuit& c, Manifold_Floor&) { c.IHeatingDemand_W = -9999; }, 10117},
        {"no inner diameter", [](Circuit& c, Manifold_Floor&) { c.PipeInnerDiameter_mm = 0; }, 10114},
        {"no demand per area", [](Circuit& c, Manifold_Floor&) { c.IHeatingDemandPerArea_W_m2 = -5; }, 10112},
        {"not valid", [](Circuit& c, Manifold_Floor&) { c.IsCircuitValid = 0; }, 10204},
        // The demand, and the length of pipes not drawn, follow from the area.
        {"no area", [](Circuit& c, Manifold_Floor&) { c.IArea_m2 = NULLDOUBLE; }, 10119},
        {"no area for a total demand", // whose demand per area is the one left from before
         [](Circuit& c, Manifold_Floor&) {
             c.IArea_m2 = NULLDOUBLE;
             c.ICalcMethodHeating_ID = Circuit::METHOD_TOTAL;
         },
         10119},
        {"no area for pipes not drawn",
         [](Circuit& c, Manifold_Floor&) {
             c.IArea_m2 = NULLDOUBLE;
             c.IPipesDrawn_Flag = 0;
             c.ICalcMethodHeating_ID = 3;
         },
         10119},
        {"covering without R", [](Circuit& c, Manifold_Floor&) { c.IFloorMaterial_ID = 99; }, 10109},
        {"difference unset", [](Circuit&, Manifold_Floor& m) { m.IWaterTemperatureDifference_C = NULLDOUBLE; },
         10116},
        {"difference 0", [](Circuit&, Manifold_Floor& m) { m.IWaterTemperatureDifference_C = 0; }, 10116},
        {"difference NaN",
         [](Circuit&, Manifold_Floor& m) {
             m.IWaterTemperatureDifference_C = std::numeric_limits<double>::quiet_NaN();
         },
         10116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit* circuit = LoadWorkedExample();
        // A nonzero supply is planted first, so AllZero shows that a stopped calculation clears
        // old results and does not merely skip them.
        circuit->RWaterTempIn_C = 40; // results of an earlier calculation
        c.spoil(*circuit, *Find<Manifold_Floor>("m"));
        EXPECT_EQ(circuit->Calculate(), 1);
        EXPECT_TRUE(AllZero(*circuit));
        // Exactly one item of type 2 must be raised, and no second item for the same cause.
        EXPECT_EQ(ItemsOf(*circuit, c.textId), (std::vector<Item>{{2, Text(c.textId)}}));
    }
}

TEST_F(CircuitHeatCalculationTest, ARoomAtZeroDegreesIsAnInput)
{
    Circuit* circuit = LoadWorkedExample();
    circuit->IRoomTemperature_C = 0;
    // A room temperature of 0 must not count as unset, so the calculation runs and gives a
    // positive supply.
    EXPECT_NE(circuit->Calculate(), 1);
    EXPECT_GT(circuit->RWaterTempIn_C, 0);
}

TEST_F(CircuitHeatCalculationTest, ResultsThatAreNotFiniteAreAnErrorNotANumber)
{
    // A length the flow overflows on, a demand the supply formula cannot carry.
    const std::pair<double Circuit::*, double> inputs[] = {{&Circuit::ILength_m, 1e308},
                                                           {&Circuit::IHeatingDemandPerArea_W_m2, 1e307}};
    for (const auto& input : inputs) {
        Circuit* circuit = LoadWorkedExample();
        circuit->*input.first = input.second;
        // Both inputs stop the calculation with exactly one item 10118, and every result is zero
        // rather than NaN or infinity.
        EXPECT_EQ(circuit->Calculate(), 1);
        for (double result : Results(*circuit))
            EXPECT_EQ(result, 0.0);
        EXPECT_EQ(ItemsOf(*circuit, 10118).size(), 1u);
    }
}

TEST_F(CircuitHeatCalculationTest, LengthsAtTheLimitOfThePipeSizeAreWarnedAndCalculated)
{
    struct Case {
        double outer;
        double inner;
        double length;
        int warning; // 0: none
    };
    // The limits lie between .4 and .5 above 80 m for 17 mm, 90 m for 20 mm and 50 m for 12 mm.
    // Each warning is type 3, and the flow is still calculated.
    const Case cases[] = {{17, 13, 80.5, 10093}, {17, 13, 80.4, 0}, {20, 16, 90.5, 10092},
                          {20, 16, 90.4, 0},     {12, 9, 50.5, 10094}, {12, 9, 50.4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " mm, " + std::to_string(c.length) + " m");
        Circuit* circuit = LoadWorkedExample();
        circuit->IPipeOuterDiameter_mm = c.outer;
        circuit->PipeInnerDiameter_mm = c.inner;
        circuit->ILength_m = c.length;
        circuit->Calculate();
        EXPECT_GT(circuit->RWaterFlow_l_s, 0);
        for (int textId : {10092, 10093, 10094})
            EXPECT_EQ(ItemsOf(*circuit, textId).size(), textId == c.warning ? 1u : 0u) << textId;
        if (c.warning) {
            EXPECT_EQ(ItemsOf(*circuit, c.warning), (std::vector<Item>{{3, Text(c.warning)}}));
        }
    }
}

TEST_F(CircuitHeatCalculationTest, CircuitsOfOneManifoldWithOneNameAreEachWarned)
{
    LoadManifolds(ManifoldXml("m", "", CircuitXml("a", R"(IName="Hall")") + CircuitXml("b", R"(IName="Hall")") +
                                           CircuitXml("c", R"(IName="Kitchen")")));
    for (const char* id : {"a", "b", "c"}) {
        SCOPED_TRACE(id);
        Circuit* circuit = Find<Circuit>(id);
        circuit->Calculate();
        // Both circuits named Hall are warned with 10210, while Kitchen is not.
        EXPECT_EQ(ItemsOf(*circuit, 10210).size(), std::string(id) == "c" ? 0u : 1u);
        EXPECT_GT(circuit->RWaterTempIn_C, 0) << "a warning does not stop the calculation";
    }
}

TEST_F(CircuitHeatCalculationTest, AfterChecksWarnOnTheSupplyTheFloorAndTheHeatingSystem)
{
    struct Case {
        const char* name;
        const char* systemSupply;
        double supply;
        double floor;
        std::vector<int> warnings;
    };
    // The circuit's supply is 45 in each case. A system supply of 46 leaves one full kelvin and
    // passes, while 45.5 is closer and warns. A floor of 29 passes and 29.01 warns, and a system
    // supply of 56 warns where 55 does not.
    const Case cases[] = {
        {"one kelvin below", "46", 45, 25, {}},
        {"closer than one kelvin", "45.5", 45, 25, {10199}},
        {"floor at the limit", "55", 45, 29, {}},
        {"floor above the limit", "55", 45, 29.01, {10161}},
        {"system above the limit", "56", 45, 25, {10200}},
        // Nothing is compared with a temperature the host's file did not give.
        {"system temperature that cannot be read", "abc", 45, 25, {10214}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string system = std::string("<HeatingSystem ID=\"4\" Name=\"x\" TempSupply_C=\"") +
                                   c.systemSupply + "\" TempReturn_C=\"30\"/>\n";
        LoadManifolds(system + ManifoldXml("m", R"(ISystem_ID="4")", CircuitXml("c", "")));
        Circuit* circuit = Find<Circuit>("c");
        // The results are set by hand, so only the check after runs, without Calculate.
        circuit->RHeatingDemand_W = circuit->IHeatingDemand_W;
        circuit->RWaterTempIn_C = c.supply;
        circuit->RFloorTemp_C = c.floor;
        // Warnings make the return value -1, while a clean check returns 0.
        EXPECT_EQ(circuit->CalculateCheckAfter(), c.warnings.empty() ? 0 : -1);
        std::vector<Item> expected;
        for (int id : c.warnings)
            expected.push_back({3, Text(id)});
        EXPECT_EQ(Items(*circuit), expected);
    }
}

TEST_F(CircuitHeatCalculationTest, AnInactiveCoveringGivesWayToTheFirstActiveOne)
{
    Circuit* circuit = LoadWorkedExample();
    std::vector<FloorCoveringMaterial>& materials = project()->FloorCoveringMaterials;
    const int carpet = circuit->IFloorMaterial_ID;
    // Deactivating the circuit's own covering makes GetHeatResistanceValue take the first active
    // one by index and write that index back into IFloorMaterial_ID.
    materials[static_cast<size_t>(carpet)].Active = false;
    int firstActive = -1;
    // The loop stops as soon as firstActive becomes 0 or more.
    for (size_t i = 0; i < materials.size() && firstActive < 0; ++i)
        firstActive = materials[i].Active ? static_cast<int>(i) : -1;
    ASSERT_GE(firstActive, 0);
    EXPECT_EQ(circuit->GetHeatResistanceValue(), materials[static_cast<size_t>(firstActive)].GetRValue());
    EXPECT_EQ(circuit->IFloorMaterial_ID, firstActive);

    // A material without R-value or with an infinite one, and none active at all.
    LogCapture log;
    // An unset R-value and an infinite one each give 0 and log the same message, hence the count
    // of 2.
    for (double rValue : {NULLDOUBLE, std::numeric_limits<double>::infinity()}) {
        materials[static_cast<size_t>(firstActive)].RValue = rValue;
        EXPECT_EQ(circuit->GetHeatResistanceValue(), 0);
    }
    EXPECT_EQ(log.Count("R-value is wrong for floor material " + std::string(materials[firstActive].Name) + "."), 2);
    for (FloorCoveringMaterial& material : materials)
        material.Active = false;
    // With no material active at all, the result is 0 and a different message is logged.
    EXPECT_EQ(circuit->GetHeatResistanceValue(), 0);
    EXPECT_TRUE(log.Has("No active floor covering material. Cannot get R-value"));
}

TEST_F(CircuitHeatCalculationTest, ResultRowsFollowTheLabelsThenTheWarnings)
{
    Circuit* circuit = LoadWorkedExample(R"(IName="Hall")");
    // At 81 m, 17 mm pipe is over its length limit, so exactly one warning row follows the value
    // rows.
    circuit->ILength_m = 81; // too long for 17 mm: one warning
    circuit->Calculate();
    CalculationResultItem* rows = nullptr;
    // Level 3 returns only the warning row, followed by a row with an empty text that ends the
    // array.
    EXPECT_EQ(circuit->GetCalculationResults(&rows, 1, 7, 3), 0);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(std::string(rows[0].Text), "Hall: " + Text(10093)) << "level 3 brings no value rows";
    EXPECT_EQ(rows[1].Text[0], 0);
    engine->FreeResults(&rows);

    EXPECT_EQ(circuit->GetCalculationResults(&rows, 1, 7, 5), 0);
    struct Expected {
        int textId;
        const char* value;
        int unitId;
    };
    // The rows are 0.100 for the resistance, 11.4 for the drop at 81 m, 46.8 for the supply and
    // 41.8 for the supply less 5. Then come the system's 55.0 and 50.0, and 25.7 for the floor.
    const Expected expected[] = {{10057, "0.100", 8032}, {10058, "0.0470", 8000}, {10059, "11.4", 8007},
                                 {10060, "46.8", 8013},  {10150, "41.8", 8013},  {10151, "55.0", 8013},
                                 {10152, "50.0", 8013},  {10061, "25.7", 8013}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Type, 5);
        EXPECT_EQ(std::string(rows[i].Text), Text(expected[i].textId));
        EXPECT_EQ(std::string(rows[i].Value), expected[i].value);
        EXPECT_EQ(std::string(rows[i].Unit), Text(expected[i].unitId));
    }
    // After the eight value rows comes the warning of type 3, then the empty row that ends the
    // array.
    EXPECT_EQ(rows[8].Type, 3);
    EXPECT_EQ(rows[9].Text[0], 0);
    engine->FreeResults(&rows);

    LogCapture log;
    // A null output pointer is refused with -1 and a logged message.
    EXPECT_EQ(circuit->GetCalculationResults(nullptr, 1, 7, 5), -1);
    EXPECT_TRUE(log.Has("(_Results == NULL) Wrong parameters"));
}

// A supply temperature of the host system that cannot be read shows as a
// value not set, and the rows say what the check after could not compare
// and why.
TEST_F(CircuitHeatCalculationTest, AHostSupplyTemperatureThatCannotBeReadShowsAsNotSet)
{
    std::string xml = calculation::WorkedExampleProjectXml(ManifoldXml("m", "", CircuitXml("c", R"(IName="Hall")")));
    const std::string supply = R"(TempSupply_C="55")";
    // Only the system's supply attribute is made unreadable; the rest of the project stays as in
    // the worked example.
    xml.replace(xml.find(supply), supply.size(), R"(TempSupply_C="abc")");
    ASSERT_EQ(LoadProjectText(xml), 0);
    Circuit* circuit = Find<Circuit>("c");
    // Returns -1 for the warning, yet the supply is still calculated.
    EXPECT_EQ(circuit->Calculate(), -1);
    EXPECT_NEAR(circuit->RWaterTempIn_C, 46.834, 5e-4) << "the circuit is calculated";

    CalculationResultItem* rows = nullptr;
    EXPECT_EQ(circuit->GetCalculationResults(&rows, 1, 7, 5), 0);
    std::map<std::string, std::string> values;
    std::vector<std::string> warnings;
    // Rows of type 5 are keyed by their text; every other row is kept, in order, as a warning
    // line.
    for (const CalculationResultItem* row = rows; row && row->Text[0]; ++row) {
        if (row->Type == 5)
            values[row->Text] = row->Value;
        else
            warnings.push_back(std::to_string(row->Type) + " " + row->Text);
    }
    engine->FreeResults(&rows);
    // The unreadable supply shows as an empty value, while the return temperature is still shown.
    EXPECT_EQ(values.at(Text(10151)), "");
    EXPECT_EQ(values.at(Text(10152)), "50.0");
    EXPECT_EQ(values.at(Text(10060)), "46.8");
    const std::vector<std::string> expected = {
        "3 Hall: " + Text(10214),
        "3 Hall: heating system 3 '55/50': attribute 'TempSupply_C' cannot be read from \"abc\", so it is not known"};
    EXPECT_EQ(warnings, expected);
}

} // namespace
