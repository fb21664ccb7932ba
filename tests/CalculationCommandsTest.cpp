// The interface's calculation commands: update and calculate one manifold or
// all of them into one result array, and save a part's inputs as defaults.
#include "CalculationData.h"
#include "LogCapture.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "PRegistryApp.h"
#include "StoredDefaults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using calculation::CircuitXml;
using calculation::ManifoldXml;
using stored_defaults::StoredInt;
using stored_defaults::StoredText;
using stored_defaults::StoredType;

// operator== and PrintTo let gtest compare vectors of rows and print them on failure.
struct Row {
    int type;
    std::string text;
    bool operator==(const Row& other) const { return type == other.type && text == other.text; }
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.type << " " << row.text; }
};

class CalculationCommandsTest : public calculation::CalculationTest {
protected:
    // Results are freed before the base teardown, also when a test never filled them.
    void TearDown() override
    {
        engine->FreeResults(&results);
        CalculationTest::TearDown();
    }
    // The array ends with an item whose Text is empty; a null array gives no rows.
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (int i = 0; results && results[i].Text[0]; ++i)
            rows.push_back({results[i].Type, results[i].Text});
        return rows;
    }
    CalculationResultItem* results = nullptr;
};

// Only valid circuits a and b add to the manifold's flow; each valid circuit adds a type-3 row
// with text 10210, and the invalid one adds a type-2 row with text 10204.
TEST_F(CalculationCommandsTest, AManifoldIsCheckedCalculatedAndReportsWhatStandsBelowIt)
{
    LoadManifolds(ManifoldXml("m", R"(IName="GF" ICabinetType_ID="0")",
                              CircuitXml("a", R"(IName="Hall")") + CircuitXml("b", R"(IName="Hall")") +
                                  CircuitXml("c", R"(IName="Attic" IsCircuitValid="0")")));
    ASSERT_EQ(engine->UpdateAndCalculateManifold("m", &results), 0);
    Manifold_Floor* manifold = Find<Manifold_Floor>("m");
    EXPECT_DOUBLE_EQ(manifold->RWaterFlow_l_s, Find<Circuit>("a")->RWaterFlow_l_s * 2);
    const std::vector<Row> once = {
        {3, "Hall: " + Text(10210)}, {3, "Hall: " + Text(10210)}, {2, "Attic: " + Text(10204)}};
    EXPECT_EQ(Rows(), once);

    // Called again with the same array: appended, and the whole array sorted again.
    ASSERT_EQ(engine->UpdateAndCalculateManifold("m", &results), 0);
    EXPECT_EQ(Rows(), (std::vector<Row>{once[0], once[1], once[0], once[1], once[2], once[2]}));
    EXPECT_EQ(results[2].Sequence, 4) << "the rows keep the positions they were added at";
}

TEST_F(CalculationCommandsTest, AnInputOutOfRangeKeepsTheManifoldFromBeingCalculated)
{
    LoadManifolds(ManifoldXml("m", R"(ICabinetType_ID="0" RWaterFlow_l_s="0.5")",
                              CircuitXml("a", R"(IName="Hall")") + CircuitXml("b", "")));
    // The value is set after loading, so only the calculation's own range check sees it.
    Find<Circuit>("a")->IRoomTemperature_C = 50; // the load's check would have replaced it
    ASSERT_EQ(engine->UpdateAndCalculateManifold("m", &results), 0);
    // A refused check also clears the flow that was loaded, and gives one type-1 row naming the
    // circuit and the room temperature.
    EXPECT_EQ(Find<Manifold_Floor>("m")->RWaterFlow_l_s, 0.0) << "not calculated: the loaded result emptied";
    EXPECT_EQ(Find<Circuit>("b")->RWaterFlow_l_s, 0);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].type, 1);
    EXPECT_EQ(Rows()[0].text.rfind("Hall: Room temperature", 0), 0u) << Rows()[0].text;
}

// A circuit, a thermostat, "0", an unknown id and null are all refused with -2 and an assertion
// entry, and results stays null.
TEST_F(CalculationCommandsTest, AnIdOfNoManifoldOfTheProjectIsRefused)
{
    LoadManifolds(ManifoldXml("m", "", CircuitXml("c", "")) + R"(<thermostat id="t"/>)");
    const char* const ids[] = {"c", "t", "0", "unknown", nullptr};
    for (const char* id : ids) {
        SCOPED_TRACE(id ? id : "NULL");
        LogCapture log;
        EXPECT_EQ(engine->UpdateAndCalculateManifold(id, &results), -2);
        EXPECT_TRUE(log.Has("ASSERT(manifold) "));
    }
    EXPECT_EQ(results, nullptr);
}

TEST_F(CalculationCommandsTest, AllManifoldsGatherInOneArray)
{
    EXPECT_EQ(engine->CreateProject(), 0);
    EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
    // An empty project succeeds and allocates no result array.
    EXPECT_EQ(results, nullptr) << "no manifolds, no rows";

    LoadManifolds(ManifoldXml("a", R"(IName="GF" ICabinetType_ID="0")", CircuitXml("a1", R"(IsCircuitValid="0")")) +
                  ManifoldXml("b", R"(IName="UF" ICabinetType_ID="0")",
                              CircuitXml("b1", R"(IName="Hall")") + CircuitXml("b2", R"(IName="Hall")")));
    ASSERT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
    EXPECT_EQ(Rows(), (std::vector<Row>{{3, "Hall: " + Text(10210)},
                                         {3, "Hall: " + Text(10210)},
                                         {2, "1: " + Text(10204)}}));
    // Manifold a, whose only circuit is invalid, is not calculated, while b is.
    EXPECT_EQ(Find<Manifold_Floor>("a")->RWaterFlow_l_s, 0);
    EXPECT_GT(Find<Manifold_Floor>("b")->RWaterFlow_l_s, 0);
}

// Without an array, every manifold is still calculated, and each one logs the parameter error
// once.
TEST_F(CalculationCommandsTest, AllManifoldsWithoutAnArrayAreCalculatedAndEachSaysItHasNone)
{
    LoadManifolds(ManifoldXml("a", R"(IName="GF" ICabinetType_ID="0")", CircuitXml("a1", "")) +
                  ManifoldXml("b", R"(IName="UF" ICabinetType_ID="0")", CircuitXml("b1", "")));
    LogCapture log;
    EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(nullptr), 0);
    EXPECT_EQ(log.Count("(_Results == NULL) Wrong parameters"), 2);
    EXPECT_GT(Find<Manifold_Floor>("a")->RWaterFlow_l_s, 0);
    EXPECT_GT(Find<Manifold_Floor>("b")->RWaterFlow_l_s, 0);
}

// Each of the three commands returns -1 and logs the missing project once.
TEST_F(CalculationCommandsTest, WithoutAProjectEveryCommandFails)
{
    engine->DisposeProject();
    LogCapture log;
    EXPECT_EQ(engine->UpdateAndCalculateManifold("m", &results), -1);
    EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), -1);
    EXPECT_EQ(engine->SaveAsDefaultToRegistry("m"), -1);
    EXPECT_EQ(log.Count("(Proj == NULL) "), 3);
}

// Integer inputs are stored with integer type and real values as "%f" text; the derived values
// follow from the inputs, for example 60 W/m2 over 16 m2 gives 960 W.
TEST_F(CalculationCommandsTest, ACircuitSavesItsInputsAndItsManifoldsGuidAsDefaults)
{
    LoadManifolds(ManifoldXml("m", R"(GUID="{M}")",
                              CircuitXml("c", R"(IPipeSeries_ID="2" IPipeOuterDiameter_mm="20" IInstallation_ID="2"
                                           IDistanceFromWall_mm="80" IRoomTemperature_C="22" IControlEquipment_ID="1")") +
                                  R"(<accessory id="acc"/>)"));
    ASSERT_EQ(engine->SaveAsDefaultToRegistry("c"), 0);
    const Circuit& circuit = *Find<Circuit>("c");
    const std::pair<const char*, int> integers[] = {
        {"IPipeSeries_ID", 2},
        {"IInstallation_ID", 2},
        {"IFloorMaterial_ID", circuit.IFloorMaterial_ID},
        {"ICalcMethodHeating_ID", 1},
        {"IControlEquipment_ID", 1},
    };
    for (const auto& value : integers) {
        EXPECT_EQ(StoredType(value.first), PRegistryApp::TypeInteger) << value.first;
        EXPECT_EQ(StoredInt(value.first), value.second) << value.first;
    }
    const std::pair<const char*, const char*> texts[] = {
        {"IPipeOuterDiameter_mm", "20.000000"},
        {"Circuit_EditCircuitLength_m", "80.000000"},
        {"Circuit_EditCircuitArea_m2", "16.000000"},
        {"Circuit_EditInstallationDistanceFromWall_mm", "80.000000"},
        {"Circuit_EditPipeSpacing_mm", "200.000000"},
        {"Circuit_EditRoomTemperature_C", "22.000000"},
        {"Circuit_EditPipesHeightLevel_mm", "-50.000000"},
        {"Circuit_EditHeatingDemand_Wm2", "60.000000"},
        {"Circuit_EditHeatingDemand_W", "960.000000"},
        {"LastManifold_GUID", "{M}"},
    };
    for (const auto& value : texts)
        EXPECT_EQ(StoredText(value.first), value.second) << value.first;

    // The manifold writes its own; an accessory has none to write.
    ASSERT_EQ(engine->SaveAsDefaultToRegistry("m"), 0);
    EXPECT_EQ(StoredInt("IManifoldType_Floor_ID"), 1);
    LogCapture log;
    EXPECT_EQ(engine->SaveAsDefaultToRegistry("acc"), -1);
    EXPECT_EQ(engine->SaveAsDefaultToRegistry(nullptr), -1);
    EXPECT_TRUE(log.Has("Cannot find circuit or manifold with id acc"));
}

// A circuit placed directly in the project still saves its inputs, but no LastManifold_GUID is
// written.
TEST_F(CalculationCommandsTest, ACircuitWithoutAManifoldSavesNoManifoldGuid)
{
    EXPECT_EQ(engine->CreateProject(), 0);
    Part* circuit = project()->AddPart("circuit", "c");
    ASSERT_EQ(engine->SaveAsDefaultToRegistry("c"), 0);
    EXPECT_EQ(StoredType("IInstallation_ID"), PRegistryApp::TypeInteger);
    EXPECT_EQ(StoredType("Circuit_EditHeatingDemand_W"), PRegistryApp::TypeString);
    EXPECT_EQ(StoredType("LastManifold_GUID"), PRegistryApp::NoValue);
    EXPECT_NE(circuit, nullptr);
}

} // namespace
