// Circuits: their element in the project file, their check against the
// lists of their product key, and their completion.
#include "FloorHeatingData.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using floor_heating::CircuitXml;
using floor_heating::ManifoldXml;
using floor_heating::ProjectXml;

// Carries every attribute a circuit element can hold, including a length of 12.5 and an area of
// 12.49 that the load is expected to make whole, and a floor covering that the load enters in the
// project's material list.
const char* const kFullCircuit = R"(<circuit id="c1" RHeatResistance_m2K_W="0.1" RWaterTempIn_C="40.5"
    RWaterTempOut_C="33" RFloorTemp_C="26" RWaterFlow_l_s="0.02" RPressureDropCircuitAndValve_kPa="12.5"
    RPressureDropCircuit_kPa="10" RPressureDropMax_kPa="12.5" RHeatingDemand_W="540" RWaterVolyme_m3="8.4"
    IName="Living room" INote="South" IPipesDrawn_Flag="1" ILength_m="12.5" IArea_m2="12.49" IPipeSeries_ID="1"
    IPipeSeries_Plandor_ID="99" IPipeOuterDiameter_mm="17" IInstallation_ID="2" IDistanceFromWall_mm="100"
    IPipeSpacing_mm="150" IRoomTemperature_C="21" IHeatingDemandPerArea_W_m2="45" IHeatingDemand_W="540"
    ICalcMethodHeating_ID="2" IControlEquipment_ID="1" IPipesHeightLevel_mm="-40" RModified="1" IsCircuitValid="0"
    RoomID="R1" RoomBorders="0 0 0 1 1 1" RoomPipeInputPoint="1 2 3" RoomColdWallPoint="4 5 6"
    IFloorCoveringMaterial_Name="Oak" IFloorCoveringMaterial_Thickness_mm="14" IFloorCoveringMaterial_Lambda="0.2"
    ROrderNumberInManifold="4" IDraftingMode_Flag="0"/>)";

class CircuitTest : public floor_heating::FloorHeatingTest {
protected:
    // Loads a project whose manifold "m" holds the given circuit elements, then looks the circuit
    // up by id; a failed load is reported, but the lookup still runs.
    Circuit* LoadCircuit(const std::string& manifoldAttributes, const std::string& circuits, const char* id = "c")
    {
        EXPECT_EQ(LoadProjectText(ProjectXml(ManifoldXml("m", manifoldAttributes, circuits))), 0);
        return Find<Circuit>(id);
    }
    // A circuit under a manifold of an empty project, not checked.
    Circuit* NewCircuit(const char* id = "c1")
    {
        // CreateProject runs on every call, so a test that calls this in a loop starts each round
        // from a new project.
        EXPECT_EQ(engine->CreateProject(), 0);
        Part* manifold = project()->AddPart("manifold_floor", "m");
        return dynamic_cast<Circuit*>(manifold->AddPart("circuit", id));
    }
    // The element a part saves, as the file shows it.
    std::string SavedText(Part* part)
    {
        // The element is always tagged "circuit", whatever the part is, and goes through a real
        // file, so the returned text is exactly what a later load reads.
        ticpp::Document saved;
        ticpp::Element element("circuit");
        EXPECT_EQ(part->Save(&element), 0);
        saved.LinkEndChild(&element);
        saved.SaveFile(environment.PathOf("circuit.xml"));
        return TestEnvironment::FileText(environment.PathOf("circuit.xml"));
    }
    // Nothing in the fixture removes a stored value, so it stays in effect for the later loads in
    // the same test.
    static void Store(const char* name, int value) { OpenRegistrySettings()->WriteInt(name, value); }
};

TEST_F(CircuitTest, ElementRoundTripWithWholeLengthsAndAreas)
{
    Circuit* circuit = NewCircuit();
    ASSERT_EQ(LoadElement(circuit, kFullCircuit), 0);
    // 12.5 is expected as 13 and 12.49 as 12, so lengths and areas are held as whole numbers.
    EXPECT_EQ(circuit->ILength_m, 13);
    EXPECT_EQ(circuit->IArea_m2, 12);
    EXPECT_STREQ(circuit->IName, "Living room");
    EXPECT_EQ(circuit->RWaterVolyme_m3, 8.4);
    EXPECT_EQ(circuit->ICalcMethodHeating_ID, 2);
    EXPECT_EQ(circuit->IsCircuitValid, 0);
    EXPECT_EQ(circuit->IDraftingMode_Flag, 0);
    EXPECT_EQ(circuit->RoomColdWallPoint, "4 5 6");
    // The element carries RModified="1", and the loaded circuit is expected to report itself as
    // modified.
    EXPECT_TRUE(circuit->IsModified());
    FloorCoveringMaterial material;
    // The covering is found through the index the load set; the element gives no RValue, so that
    // field stays NULLDOUBLE.
    EXPECT_TRUE(project()->GetFloorCoveringMaterial(circuit->IFloorMaterial_ID, &material));
    EXPECT_STREQ(material.Name, "Oak");
    EXPECT_EQ(material.Thickness_mm, 14);
    EXPECT_EQ(material.RValue, NULLDOUBLE);

    const std::string saved = SavedText(circuit);
    EXPECT_NE(saved.find(R"(ILength_m="13" IArea_m2="12")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(IPipeSeries_ID="1" IPipeSeries_Plandor_ID="0" IPipeOuterDiameter_mm="17")"),
              std::string::npos)
        << "no list of the empty key offers the series";
    // The RValue left at NULLDOUBLE appears in the file as -1e+09.
    EXPECT_NE(saved.find(R"(IFloorCoveringMaterial_Name="Oak" IFloorCoveringMaterial_Thickness_mm="14")"
                         R"( IFloorCoveringMaterial_Lambda="0.2" IFloorCoveringMaterial_RValue="-1e+09")"
                         R"( ROrderNumberInManifold="4" IDraftingMode_Flag="0")"),
              std::string::npos);

    // The saved text is loaded into a second circuit and saved again; both texts must match
    // exactly, so saving is stable under its own load.
    environment.WriteFile("again.xml", saved);
    Circuit* again = NewCircuit();
    ticpp::Document document(environment.PathOf("again.xml"));
    document.LoadFile();
    ASSERT_EQ(again->Load(document.FirstChildElement()), 0);
    EXPECT_EQ(SavedText(again), saved);
}

TEST_F(CircuitTest, MissingAttributesLeaveTheDefaultsAndAddNoMaterial)
{
    Circuit* circuit = NewCircuit();
    const size_t materials = project()->FloorCoveringMaterials.size();
    // These values are set before the load to show which fields a missing attribute resets and
    // which it keeps: the method goes back to 0, while the spacing keeps 150.
    circuit->ICalcMethodHeating_ID = 2;
    circuit->IPipeSpacing_mm = 150;
    ASSERT_EQ(LoadElement(circuit, R"(<circuit INote="only a note"/>)"), 0);
    EXPECT_EQ(circuit->ICalcMethodHeating_ID, 0) << "a missing method is unset";
    EXPECT_EQ(circuit->IPipeSpacing_mm, 150);
    // With no covering name, the index stays at -9999 and the project's list keeps its size.
    EXPECT_EQ(circuit->IFloorMaterial_ID, -9999);
    EXPECT_EQ(circuit->ILength_m, NULLDOUBLE);
    EXPECT_EQ(circuit->IsCircuitValid, 1);
    EXPECT_EQ(project()->FloorCoveringMaterials.size(), materials);

    // A material index outside the list is written as no material.
    const std::string saved = SavedText(circuit);
    EXPECT_NE(saved.find(R"(IFloorCoveringMaterial_Name="" )"), std::string::npos) << saved;

    // A value that does not parse as a number fails the whole load with -1, and the log entry
    // names "Circuit::Load" as its operation.
    LogCapture log;
    EXPECT_EQ(LoadElement(circuit, R"(<circuit IArea_m2="big"/>)"), -1);
    EXPECT_EQ(log.Find("big").operation, "Circuit::Load");
}

TEST_F(CircuitTest, CircuitsNamingOneMaterialShareItsEntry)
{
    Circuit* first = NewCircuit();
    Circuit* second = dynamic_cast<Circuit*>(Find<Part>("m")->AddPart("circuit", "c2"));
    ASSERT_EQ(LoadElement(first, kFullCircuit), 0);
    const size_t materials = project()->FloorCoveringMaterials.size();
    // The shared entry is switched off first, to show that naming it from another circuit switches
    // it back on.
    project()->FloorCoveringMaterials[static_cast<size_t>(first->IFloorMaterial_ID)].Active = false;
    // Same name with another thickness and lambda: the second circuit reuses the first circuit's
    // index instead of adding an entry, and the entry takes the new thickness and lambda.
    ASSERT_EQ(LoadElement(second, R"(<circuit IFloorCoveringMaterial_Name="Oak" IFloorCoveringMaterial_Thickness_mm="10"
        IFloorCoveringMaterial_Lambda="0.5"/>)"),
              0);
    EXPECT_EQ(second->IFloorMaterial_ID, first->IFloorMaterial_ID);
    EXPECT_EQ(project()->FloorCoveringMaterials.size(), materials);
    FloorCoveringMaterial material;
    EXPECT_TRUE(project()->GetFloorCoveringMaterial(second->IFloorMaterial_ID, &material)) << "active again";
    EXPECT_EQ(material.Thickness_mm, 10);
    EXPECT_EQ(material.Lambda, 0.5);
}

TEST_F(CircuitTest, LengthFromAreaWallDistanceSpacingAndTheWayToTheManifold)
{
    struct Case {
        double area;
        double wall;
        double spacing;
        bool underManifold; // the manifold at the origin, the circuit 5 m away
        double length;
        bool warning;
    };
    // First case traced: a 100 m² area has a 10 m side, and 100 mm off each wall leaves 9.8 m.
    // Then 9.8 × 9.8 = 96.04 m², which at 0.2 m spacing is 480.2 m, expected as 480. With the
    // manifold, 480 + 2 × 5 = 490. When the walls or a negative area leave nothing inside, only
    // those 10 m remain. A spacing of zero or less gives 0 and a warning.
    const Case cases[] = {
        {100, 100, 200, false, 480, false}, // 9.8 m squared at 200 mm: 480.2
        {100, 100, 200, true, 490, false},  // and 5 m there and back
        {100, 6000, 200, true, 10, false},  // nothing inside the walls
        {-4, 0, 200, true, 10, false},
        {100, 100, 0, true, 0, true},
        {100, 100, -1.0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " m2, " + std::to_string(c.wall) + " mm, " + std::to_string(c.spacing));
        Circuit* circuit = NewCircuit();
        // A circuit made straight from the factory has no manifold above it, so no connection
        // length is added.
        if (!c.underManifold) {
            circuit = dynamic_cast<Circuit*>(engine->PartFactory.CreatePart("loose", "circuit", engine));
        }
        // 3000 mm and 4000 mm form a 3-4-5 triangle, which puts the circuit 5 m from the manifold.
        ASSERT_EQ(LoadElement(circuit, R"(<circuit position="3000 4000 0" direction="1 0 0"/>)"), 0);
        circuit->IDistanceFromWall_mm = c.wall;
        circuit->IPipeSpacing_mm = c.spacing;
        LogCapture log;
        EXPECT_EQ(circuit->CalculateCircuitLength(c.area), c.length);
        EXPECT_EQ(log.Has("ILength_m cannot be calculated. IPipeSpacing_mm <= 0"), c.warning);
    }
    Circuit* atOrigin = NewCircuit();
    EXPECT_EQ(atOrigin->CalculateConnectionLength(), 0) << "a circuit without a position";
}

// What a save writes of the placement and a load reads back: the position
// beside a direction only, else the matrix's translation.
TEST_F(CircuitTest, TheWayToTheManifoldTakesThePositionsASaveKeeps)
{
    const std::string circuitAt = R"(position="6000 8000 0")";
    const std::string manifoldAt = R"(position="3000 4000 0")";
    const std::string direction = R"( direction="1 0 0")";
    const std::string translation = R"( transformation_matrix="1 0 0 9000 0 1 0 12000 0 0 1 0 0 0 0 1")";
    // Traced from the manifold at (3000, 4000). A circuit at (6000, 8000) is 3000 by 4000 mm away,
    // so 5 m. A circuit translated to (9000, 12000) is 6000 by 8000 mm away, so 10 m. A manifold
    // with no direction counts as the origin, so (6000, 8000) is 10 m. A manifold translated to
    // (9000, 12000) and a circuit at (12000, 16000) are 5 m apart.
    const struct {
        const char* name;
        std::string manifold;
        std::string circuit;
        double metres;
    } cases[] = {
        {"both kept", manifoldAt + direction, circuitAt + direction, 5},
        {"a circuit without a direction", manifoldAt + direction, circuitAt, 0},
        {"a circuit placed by its matrix", manifoldAt + direction, circuitAt + translation, 10},
        {"a manifold without a direction", manifoldAt, circuitAt + direction, 10},
        {"a manifold placed by its matrix", manifoldAt + translation, R"(position="12000 16000 0")" + direction, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit* circuit = NewCircuit();
        ASSERT_EQ(LoadElement(Find<Part>("m"), "<manifold_floor " + c.manifold + "/>"), 0);
        ASSERT_EQ(LoadElement(circuit, "<circuit " + c.circuit + "/>"), 0);
        EXPECT_DOUBLE_EQ(circuit->CalculateConnectionLength(), c.metres);
    }
}

TEST_F(CircuitTest, DemandPerAreaAndInTotal)
{
    Circuit* circuit = NewCircuit();
    circuit->IArea_m2 = 12;
    // 12 m² × 55.55 W/m² = 666.6 W, and 540 W over 12 m² = 45 W/m²; at zero area the per-area
    // figure is returned as 0 and logged.
    EXPECT_DOUBLE_EQ(circuit->CalculateHeatingDemand_W(55.55), 666.6);
    EXPECT_DOUBLE_EQ(circuit->CalculateHeatingDemand_Wm2(540), 45);
    circuit->IArea_m2 = 0;
    LogCapture log;
    EXPECT_EQ(circuit->CalculateHeatingDemand_Wm2(500), 0);
    EXPECT_TRUE(log.Has("Heating demand W/m2 cannot be calculated. IArea_m2 <= 0"));
}

TEST_F(CircuitTest, TheCheckCompletesLengthAndDemand)
{
    struct Case {
        const char* attributes;
        double length;
        double demand_W;
        double demand_W_m2;
    };
    // 3.26 m squared is about 10.63 m², which at 0.2 m spacing is 53.1 m of pipe, kept as 53.
    // IPipesDrawn_Flag keeps the given 77. Method 2 takes the watts and derives 600 / 12 = 50
    // W/m², where 12 m² is the area that 540 W at 45 W/m² implies. Method 1 takes 55.55 W/m² and
    // derives 12 × 55.55 = 666.6 W.
    const Case cases[] = {
        // 3.26 m squared at 200 mm, the manifold at the circuit
        {R"(ILength_m="0")", 53, 540, 45},
        {R"(IPipesDrawn_Flag="1" ILength_m="77")", 77, 540, 45},
        {R"(ICalcMethodHeating_ID="2" IHeatingDemand_W="600")", 53, 600, 50},
        {R"(ICalcMethodHeating_ID="1" IHeatingDemandPerArea_W_m2="55.55")", 53, 666.6, 55.55},
    };
    for (const Case& c : cases) {
        const Circuit* circuit = LoadCircuit("", CircuitXml("c", c.attributes));
        EXPECT_EQ(circuit->ILength_m, c.length) << c.attributes;
        EXPECT_DOUBLE_EQ(circuit->IHeatingDemand_W, c.demand_W) << c.attributes;
        EXPECT_DOUBLE_EQ(circuit->IHeatingDemandPerArea_W_m2, c.demand_W_m2) << c.attributes;
    }
}

TEST_F(CircuitTest, NothingIsCompletedFromAnUnsetInput)
{
    Circuit* circuit = LoadCircuit("", CircuitXml("c", ""));
    // The length is set to a value the calculation here would not give (it gives 53), so any
    // completion would show up as a change.
    circuit->ILength_m = 33;
    circuit->IDistanceFromWall_mm = NULLDOUBLE;
    // Asked for messages, the empty distance is an input error and stays empty.
    circuit->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true);
    EXPECT_EQ(circuit->ILength_m, 33);
    // Exactly one message is expected, at level 1.
    ASSERT_EQ(circuit->GetErrorList().size(), 1u);
    EXPECT_EQ(circuit->GetErrorList()[0].Level, 1);
    EXPECT_STREQ(circuit->GetErrorList()[0].Text, "Distance from walls : out of range");

    // With the distance set again but the area unset, length and demand still stay as they were:
    // an unset input blocks completing the values that depend on it.
    circuit->IDistanceFromWall_mm = 100;
    circuit->IArea_m2 = NULLDOUBLE;
    circuit->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true);
    EXPECT_EQ(circuit->ILength_m, 33);
    EXPECT_EQ(circuit->IHeatingDemand_W, 540);
}

TEST_F(CircuitTest, ProductKeyAndTheHostPipeSeries)
{
    Circuit* circuit = LoadCircuit("", CircuitXml("c", ""));
    // The key is built from the circuit's own fields plus the control equipment of the manifold
    // above it.
    EXPECT_STREQ(circuit->GetProductKey(), "CIRCUIT-PRO-1-200-17-*-1-*-2-*-*") << "the manifold's control equipment";
    EXPECT_EQ(circuit->PipeInnerDiameter_mm, 13);
    // The returned ID depends on the name of the host series: renaming the first series turns it
    // into "0".
    EXPECT_EQ(circuit->GetPlandorPipeSerieID(), "11");
    project()->PipeSeries[0].Name = "PE-X 17 mm";
    EXPECT_EQ(circuit->GetPlandorPipeSerieID(), "0");
}

TEST_F(CircuitTest, APipeSeriesOutsideItsListTakesTheStoredSeriesIfOffered)
{
    struct Case {
        int stored; // 0: nothing stored
        int series;
        double diameter; // checked against the new series' sizes
    };
    // The stored setting is never removed inside this test, so the case with nothing stored has to
    // run first. A stored 2 is offered and gives series 2 with 20 mm. A stored 7 is not offered,
    // and the circuit gets series 1 with 17 mm.
    const Case cases[] = {{0, 1, 17}, {2, 2, 20}, {7, 1, 17}};
    for (const Case& c : cases) {
        if (c.stored)
            Store("IPipeSeries_ID", c.stored);
        Circuit* circuit = LoadCircuit("", CircuitXml("c", R"(IPipeSeries_ID="-9999")"));
        EXPECT_EQ(circuit->IPipeSeries_ID, c.series) << c.stored;
        EXPECT_EQ(circuit->IPipeOuterDiameter_mm, c.diameter) << c.stored;
        const std::string key = circuit->GetProductKey();
        // The last 15 characters of the key hold the diameter, then the series, then the fixed
        // tail; the first case gives "-17-*-1-*-2-*-*".
        EXPECT_EQ(key.substr(key.size() - 15), "-" + std::to_string(static_cast<int>(c.diameter)) + "-*-" +
                                                    std::to_string(c.series) + "-*-2-*-*")
            << key;
    }
}

TEST_F(CircuitTest, AReplacedSeriesOrDiameterMarksTheTreeAndCountsAsAChange)
{
    Circuit* circuit = LoadCircuit("", CircuitXml("c", ""));
    Part* manifold = Find<Part>("m");
    // Both pairs lie outside the lists: a series of -9999, and series 1 with 17.2 mm; the check is
    // expected to replace each with series 1 at 17 mm.
    const std::pair<int, double> unlisted[] = {
        {-9999, 17},
        {1, 17.2}, // the key's field of the diameter, a whole number, stays
    };
    for (const auto& choice : unlisted) {
        SCOPED_TRACE(std::to_string(choice.first) + ", " + std::to_string(choice.second));
        // The marks are cleared before each round, so the expectations show only what this check
        // set.
        circuit->SetModified(false, true);
        circuit->IPipeSeries_ID = choice.first;
        circuit->IPipeOuterDiameter_mm = choice.second;
        // A replaced series or diameter makes the check report a change and marks the manifold and
        // the project as well.
        EXPECT_TRUE(circuit->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false));
        EXPECT_EQ(circuit->IPipeSeries_ID, 1);
        EXPECT_EQ(circuit->IPipeOuterDiameter_mm, 17);
        EXPECT_TRUE(manifold->IsModified());
        EXPECT_TRUE(project()->IsModified());
    }

    // This call must also clear the manifold's mark left by the loop, or the last expectation
    // could not hold.
    circuit->SetModified(false, true);
    circuit->IRoomTemperature_C = NULLDOUBLE;
    EXPECT_TRUE(circuit->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false));
    EXPECT_EQ(circuit->IRoomTemperature_C, 20) << "the edit field's default";
    EXPECT_TRUE(circuit->IsModified());
    EXPECT_FALSE(manifold->IsModified()) << "an input change marks the circuit alone";
}

TEST_F(CircuitTest, AnUnnumberedCircuitTakesTheFreeNumberAndIsNamedByIt)
{
    // Numbers 1 and 3 are taken, so the circuit with 0 gets the lowest free number, 2; its name is
    // empty, so it is named "2".
    const std::string circuits = CircuitXml("a", R"(ROrderNumberInManifold="1")") +
                                 CircuitXml("b", R"(ROrderNumberInManifold="3")") +
                                 CircuitXml("c", R"(ROrderNumberInManifold="0" IName="")");
    // The circuit "loose" sits beside the manifold, not under it.
    ASSERT_EQ(LoadProjectText(ProjectXml(ManifoldXml("m", "", circuits) + CircuitXml("loose", ""))), 0);
    const Circuit* circuit = Find<Circuit>("c");
    EXPECT_EQ(circuit->ROrderNumberInManifold, 2);
    EXPECT_STREQ(circuit->IName, "2");
    EXPECT_TRUE(Find<Part>("m")->IsModified());

    const Circuit* loose = Find<Circuit>("loose");
    EXPECT_EQ(loose->ROrderNumberInManifold, 0) << "no manifold, no number";
    EXPECT_STREQ(loose->IName, "");
    // rfind with a start of 0 can only match at the front, so this checks that the key begins with
    // "CIRCUIT-*-".
    EXPECT_EQ(std::string(loose->GetProductKey()).rfind("CIRCUIT-*-", 0), 0u);
}

TEST_F(CircuitTest, ManyUnnumberedCircuitsTakeTheFreeNumbersInFileOrder)
{
    // Numbered circuits n0 ... n99 carry the even numbers 2 to 200, and d
    // carries 4 again; between them u0 ... u149 (0, below 0 or no number)
    // take 1, 3 ... 199 and then 201 up. The second manifold numbers its own.
    const char* const unnumbered[] = {R"(ROrderNumberInManifold="0")", R"(ROrderNumberInManifold="-3")", ""};
    std::string circuits;
    // The file order is n0, u0, n1, u1 … n99, u99, then u100 to u149, and d last.
    for (int i = 0; i < 150; ++i) {
        if (i < 100)
            circuits += CircuitXml("n" + std::to_string(i),
                                   "ROrderNumberInManifold=\"" + std::to_string(2 * (i + 1)) + "\"");
        circuits += CircuitXml("u" + std::to_string(i), unnumbered[i % 3]);
    }
    circuits += CircuitXml("d", R"(ROrderNumberInManifold="4")");
    ASSERT_EQ(LoadProjectText(ProjectXml(ManifoldXml("m", "", circuits) +
                                         ManifoldXml("m2", "", CircuitXml("v0", "") + CircuitXml("v1", "")))),
              0);
    const auto numberOf = [&](const std::string& id) { return Find<Circuit>(id.c_str())->ROrderNumberInManifold; };
    for (int i = 0; i < 150; ++i) {
        const std::string id = "u" + std::to_string(i);
        // Worked example: u3 takes the fourth free odd number, 7; u100 takes 201 once 1 to 199 are
        // used; u149 takes 250.
        const int expected = i < 100 ? 2 * i + 1 : 201 + (i - 100);
        ASSERT_EQ(numberOf(id), expected) << id;
        ASSERT_STREQ(Find<Circuit>(id.c_str())->IName, std::to_string(expected).c_str()) << id;
    }
    EXPECT_EQ(numberOf("n99"), 200);
    // d keeps 4 even though n1 already holds it: a repeated number is not replaced.
    EXPECT_EQ(numberOf("d"), 4);
    EXPECT_EQ(numberOf("v0"), 1);
    EXPECT_EQ(numberOf("v1"), 2);

    // Every later check reads the numbers as they are then.
    Find<Circuit>("u0")->ROrderNumberInManifold = 0;
    Find<Circuit>("u5")->ROrderNumberInManifold = -1;
    Find<Manifold_Floor>("m")->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(numberOf("u0"), 1);
    EXPECT_EQ(numberOf("u5"), 11);
    Find<Circuit>("u7")->ROrderNumberInManifold = 0;
    // Checking the circuit alone renumbers it too: u7 gets back 15.
    Find<Circuit>("u7")->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(numberOf("u7"), 15);
}

TEST_F(CircuitTest, ControlEquipmentOfZeroIsTheManifolds)
{
    struct Case {
        int own;
        const char* manifold; // NULL: no manifold above the circuit
        int expected;
    };
    // Worked cases: own 0 takes the manifold's 3; own -9999 gives 0 instead of the manifold's
    // value; own 2 wins; a manifold value of -9999, or no manifold at all, gives 0.
    const Case cases[] = {{0, "3", 3}, {-9999, "3", 0}, {2, "3", 2}, {0, "-9999", 0}, {0, nullptr, 0}};
    for (const Case& c : cases) {
        Circuit* circuit = NewCircuit();
        if (c.manifold)
            Find<Manifold_Floor>("m")->IControlEquipment_ID = std::stoi(c.manifold);
        else
            circuit = dynamic_cast<Circuit*>(engine->PartFactory.CreatePart("loose", "circuit", engine));
        circuit->IControlEquipment_ID = c.own;
        EXPECT_EQ(circuit->GetControlEquipmentID(), c.expected) << c.own << " " << (c.manifold ? c.manifold : "-");
    }
}

TEST_F(CircuitTest, AMissingListStopsTheCheckWithoutMarks)
{
    Circuit* circuit = LoadCircuit("", CircuitXml("c", ""));
    // Switching off every covering leaves the check no covering to offer.
    for (FloorCoveringMaterial& material : project()->FloorCoveringMaterials)
        material.Active = false;
    circuit->SetModified(false, true);
    circuit->IInstallation_ID = -9999;
    LogCapture log;
    // The check stops with false and logs the message; the installation was already set to 1
    // before it stopped, yet the circuit is not marked as modified.
    EXPECT_FALSE(circuit->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_TRUE(log.Has("ASSERT(floorcoveringmaterial_combo.p) Can't get floor covering material combo data"));
    EXPECT_EQ(circuit->IInstallation_ID, 1) << "replaced in the round before";
    EXPECT_FALSE(circuit->IsModified());
}

TEST_F(CircuitTest, AStoredMethodOfZeroEndsTheRoundsAfterTheLimit)
{
    // With 0 stored and the circuit's method set to 0, the check keeps taking rounds until it hits
    // its limit; it then logs the message once and returns false.
    Store("ICalcMethodHeating_ID", 0);
    Circuit* circuit = LoadCircuit("", CircuitXml("c", ""));
    circuit->ICalcMethodHeating_ID = 0;
    LogCapture log;
    EXPECT_FALSE(circuit->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false));
    EXPECT_EQ(log.Count("(counter > 100) Probably eternal loop"), 1);
}

} // namespace
