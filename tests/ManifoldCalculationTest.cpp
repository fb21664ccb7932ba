// A floor-heating manifold's calculation: its checks before and after, its
// circuits calculated in order and folded into maxima and sums, and its
// result rows.
#include "CalculationData.h"
#include "LogCapture.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using calculation::CircuitXml;
using calculation::ManifoldXml;

// The base fixture supplies LoadManifolds, Find, ItemsOf, Text and engine.
class ManifoldCalculationTest : public calculation::CalculationTest {
protected:
    // Loads one manifold with id "m" and looks it up by that id; the result may be null when
    // loading fails, which is why one test asserts it.
    Manifold_Floor* LoadManifold(const std::string& attributes, const std::string& circuits)
    {
        LoadManifolds(ManifoldXml("m", attributes, circuits));
        return Find<Manifold_Floor>("m");
    }
    // n worked-example circuits "c1" to "cn".
    static std::string Circuits(int n)
    {
        std::string circuits;
        for (int i = 1; i <= n; ++i)
            circuits += CircuitXml("c" + std::to_string(i), "");
        return circuits;
    }
    // The order is fixed so that a whole manifold's results can be compared against eight zeros.
    static std::vector<double> Results(const Manifold_Floor& m)
    {
        return {m.RPressureDrop_kPa, m.RPressureDropWithValve_kPa, m.RPressureDropMax_kPa, m.RWaterFlow_l_s,
                m.RWaterTempIn_C,    m.RFloorTemp_C,               m.RWaterVolyme_m3,      m.RHeatingDemand_W};
    }
};

TEST_F(ManifoldCalculationTest, WithoutCircuitsNothingIsCalculated)
{
    Manifold_Floor* manifold = LoadManifold("", "");
    // A nonzero value is set first, so the expected zeros show that a calculation returning 1
    // clears its results.
    manifold->RWaterFlow_l_s = 0.1; // from an earlier calculation
    EXPECT_EQ(manifold->Calculate(), 1);
    EXPECT_EQ(Results(*manifold), std::vector<double>(8, 0.0));
    // Exactly one item with this text is expected, at level 2.
    EXPECT_EQ(ItemsOf(*manifold, 10147), (std::vector<Item>{{2, Text(10147)}}));
}

TEST_F(ManifoldCalculationTest, ACircuitCountOutsideTheEditFieldRangeStopsIt)
{
    // Thirteen circuits are one more than the allowed 1 to 12, as the error value "13 [1..12]"
    // shows.
    Manifold_Floor* manifold = LoadManifold(R"(ICabinetType_ID="2")", Circuits(13));
    Circuit* last = Find<Circuit>("c13");
    last->RWaterFlow_l_s = 0.05; // from an earlier calculation
    last->RHeatResistance_m2K_W = 0.1;
    EXPECT_EQ(manifold->Calculate(), 1);
    EXPECT_EQ(last->RWaterFlow_l_s, 0.0) << "a result the calculation held back did not renew is emptied";
    EXPECT_EQ(last->RHeatResistance_m2K_W, 0.0);
    const std::vector<ErrorListItem>& items = manifold->GetErrorList();
    // The error text is the two texts joined by " : ".
    const std::string text = Text(10101) + " : " + Text(10099);
    const auto error = std::find_if(items.begin(), items.end(),
                                    [&](const ErrorListItem& item) { return item.Text == text; });
    ASSERT_NE(error, items.end());
    EXPECT_EQ(error->Level, 2);
    EXPECT_STREQ(error->Value, "13 [1..12]");
    // c1 is also left uncalculated, so the count check runs before any circuit is calculated.
    EXPECT_EQ(Find<Circuit>("c1")->RWaterTempIn_C, 0) << "no circuit calculated";
}

TEST_F(ManifoldCalculationTest, TheSmallestAndTheLargestAllowedCircuitCountsAreCalculated)
{
    const std::string rangeError = Text(10101) + " : " + Text(10099);
    for (int n : {1, 12}) { // the edit-field range is 1 to 12
        SCOPED_TRACE(n);
        Manifold_Floor* manifold = LoadManifold("", Circuits(n));
        ASSERT_NE(manifold, nullptr);
        EXPECT_EQ(manifold->Calculate(), 0);
        for (const ErrorListItem& item : manifold->GetErrorList())
            EXPECT_NE(item.Text, rangeError) << item.Value;
        const Circuit* last = Find<Circuit>(("c" + std::to_string(n)).c_str());
        ASSERT_NE(last, nullptr);
        // All circuits are identical, so the manifold's flow equals n times one circuit's flow;
        // for n = 12 that is about 12 × 0.046434.
        EXPECT_NEAR(last->RWaterFlow_l_s, 0.046434, 5e-7) << "the last circuit is calculated";
        EXPECT_NEAR(manifold->RWaterFlow_l_s, n * last->RWaterFlow_l_s, 1e-12);
    }
}

TEST_F(ManifoldCalculationTest, CircuitsAreFoldedIntoMaximaAndSums)
{
    // Circuit b is 40 m long and has the higher demand; "stopped" is invalid and must contribute
    // nothing.
    Manifold_Floor* manifold = LoadManifold(
        "", CircuitXml("a", R"(IHeatingDemandPerArea_W_m2="40" IHeatingDemand_W="640")") +
                CircuitXml("b", R"(ILength_m="40" IHeatingDemandPerArea_W_m2="70" IHeatingDemand_W="1120")") +
                CircuitXml("stopped", R"(IsCircuitValid="0")"));
    EXPECT_EQ(manifold->Calculate(), 0);
    const Circuit& a = *Find<Circuit>("a");
    const Circuit& b = *Find<Circuit>("b");
    // These two asserts fix which circuit is hotter and which has the larger drop. The
    // expectations below can then show each maximum being taken per field from a different
    // circuit: temperatures from b, pressure drops from a.
    ASSERT_GT(b.RWaterTempIn_C, a.RWaterTempIn_C);
    ASSERT_GT(a.RPressureDropCircuit_kPa, b.RPressureDropCircuit_kPa) << "the longer circuit";
    EXPECT_EQ(Find<Circuit>("stopped")->RWaterFlow_l_s, 0) << "its pre-check stopped it";
    EXPECT_DOUBLE_EQ(manifold->RWaterFlow_l_s, a.RWaterFlow_l_s + b.RWaterFlow_l_s);
    EXPECT_DOUBLE_EQ(manifold->RWaterVolyme_m3, a.RWaterVolyme_m3 + b.RWaterVolyme_m3);
    // Only the two valid demands are summed: 640 + 1120 = 1760.
    EXPECT_DOUBLE_EQ(manifold->RHeatingDemand_W, 640 + 1120);
    EXPECT_EQ(manifold->RWaterTempIn_C, b.RWaterTempIn_C);
    EXPECT_EQ(manifold->RFloorTemp_C, b.RFloorTemp_C);
    EXPECT_EQ(manifold->RPressureDrop_kPa, a.RPressureDropCircuit_kPa);
    EXPECT_EQ(manifold->RPressureDropWithValve_kPa, a.RPressureDropCircuitAndValve_kPa);
    EXPECT_EQ(manifold->RPressureDropMax_kPa, a.RPressureDropMax_kPa);
}

// A temperature of the host system that cannot be read is not compared
// with: the manifold says so instead.
TEST_F(ManifoldCalculationTest, TheTemperatureDifferenceIsCheckedAgainstTheHostSystem)
{
    // Supply 45 and return 35 give 10, which matches a difference of 10, so no item is expected; a
    // difference of 8 gives 10153. An unreadable temperature gives 10213 instead of a comparison.
    const struct {
        const char* supply;
        const char* back;
        const char* difference;
        std::vector<int> warnings;
    } cases[] = {
        {"45", "35", "10", {}},
        {"45", "35", "8", {10153}},
        {"abc", "35", "10", {10213}},
        {"45", "abc", "8", {10213}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.supply) + "/" + c.back + " " + c.difference);
        // A heating system with ID 4 is loaded alongside a manifold that refers to it through
        // ISystem_ID.
        const std::string system = std::string(R"(<HeatingSystem ID="4" Name="x" TempSupply_C=")") + c.supply +
                                   R"(" TempReturn_C=")" + c.back + "\"/>\n";
        LoadManifolds(system + ManifoldXml("m", std::string(R"(ISystem_ID="4" IWaterTemperatureDifference_C=")") +
                                                    c.difference + "\"",
                                           CircuitXml("c", "")));
        Manifold_Floor* manifold = Find<Manifold_Floor>("m");
        ASSERT_EQ(manifold->ISystem_ID, 4) << "the system stays the manifold's";
        EXPECT_EQ(manifold->Calculate(), 0);
        std::vector<Item> expected;
        for (int id : c.warnings)
            expected.push_back({3, Text(id)});
        // Both kinds of item are gathered into one list, so each case expects exactly its own
        // items at level 3 and none of the other kind.
        std::vector<Item> found = ItemsOf(*manifold, 10153);
        const std::vector<Item> notCompared = ItemsOf(*manifold, 10213);
        found.insert(found.end(), notCompared.begin(), notCompared.end());
        EXPECT_EQ(found, expected);
        EXPECT_GT(manifold->RWaterFlow_l_s, 0) << "the results stand";
    }
}

TEST_F(ManifoldCalculationTest, AnotherFloorHeatingManifoldOfTheSameNameIsWarned)
{
    // a and b share "GF". c shares "UF" only with a tap manifold, which does not count, so c gets
    // no item.
    LoadManifolds(ManifoldXml("a", R"(IName="GF")", CircuitXml("a1", "")) +
                  ManifoldXml("b", R"(IName="GF")", CircuitXml("b1", "")) +
                  ManifoldXml("c", R"(IName="UF")", CircuitXml("c1", "")) +
                  R"(<manifold_tap id="t" IName="UF"/>)");
    for (const char* id : {"a", "b", "c"}) {
        SCOPED_TRACE(id);
        Manifold_Floor* manifold = Find<Manifold_Floor>(id);
        EXPECT_EQ(manifold->Calculate(), 0);
        EXPECT_EQ(ItemsOf(*manifold, 10211).size(), std::string(id) == "c" ? 0u : 1u);
    }
}

TEST_F(ManifoldCalculationTest, ResultRowsComeBeforeTheMessagesAtLevelFive)
{
    Manifold_Floor* manifold = LoadManifold(R"(IName="GF" ISystem_ID="1" ICabinetType_ID="0")", CircuitXml("c", ""));
    manifold->Calculate(); // 5 K against the system's 10: a warning
    CalculationResultItem* rows = nullptr;
    // The last argument is the level; at level 3 only message rows come back. The call allocates
    // the rows, a row with an empty Text ends the list, and engine->FreeResults releases it.
    EXPECT_EQ(manifold->GetCalculationResults(&rows, 1, 7, 3), 0);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows[0].Type, 3);
    EXPECT_EQ(std::string(rows[0].Text), "GF: " + Text(10153));
    EXPECT_EQ(rows[1].Text[0], 0) << "no value rows below level 5";
    engine->FreeResults(&rows);

    // At level 5 the four value rows come first, in this order, then the message row at index 4
    // and the empty end row at index 5.
    EXPECT_EQ(manifold->GetCalculationResults(&rows, 1, 7, 5), 0);
    const std::pair<int, double> values[] = {{10015, manifold->RWaterFlow_l_s},
                                             {10016, manifold->RPressureDropWithValve_kPa},
                                             {10017, manifold->RWaterTempIn_C},
                                             {10018, manifold->RFloorTemp_C}};
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Type, 5);
        EXPECT_EQ(std::string(rows[i].Text), Text(values[i].first));
        // Value holds text, which is parsed with stod; the tolerance of 0.05 allows for rounding
        // in how the value is formatted.
        EXPECT_NEAR(std::stod(rows[i].Value), values[i].second, 0.05);
    }
    EXPECT_EQ(std::string(rows[0].Unit), Text(8000));
    EXPECT_EQ(std::string(rows[1].Unit), Text(8007));
    EXPECT_EQ(std::string(rows[2].Unit), Text(8013));
    EXPECT_EQ(rows[4].Type, 3);
    EXPECT_EQ(rows[5].Text[0], 0);
    engine->FreeResults(&rows);
}

TEST_F(ManifoldCalculationTest, OutsideAProjectTheCircuitsAreCalculatedAndTheCheckAfterFails)
{
    // A manifold made straight from the factory belongs to no project, so the check after the
    // calculation fails with -1 and logs the assertion. The part must be given back to the
    // factory, because no project owns it.
    Part* part = engine->PartFactory.CreatePart("alone", "manifold_floor", engine);
    Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(part);
    ASSERT_NE(manifold, nullptr);
    manifold->AddPart("circuit", "c");
    LogCapture log;
    EXPECT_EQ(manifold->Calculate(), -1);
    EXPECT_TRUE(log.Has("ASSERT(proj) proj == NULL"));
    engine->PartFactory.DisposePart(part);
}

// Data without the range of the number of circuits.
class ManifoldWithoutCircuitRangeTest : public floor_heating::FloorHeatingTest {};

// This fixture's data lacks the circuit-count range. The calculation logs a warning, adds it once
// to the error list at level 3 and still produces a flow.
TEST_F(ManifoldWithoutCircuitRangeTest, AMissingRangeIsWarnedAndTheCalculationGoesOn)
{
    ASSERT_EQ(LoadProjectText(floor_heating::ProjectXml(
                  floor_heating::ManifoldXml("m", "", floor_heating::CircuitXml("c", "")))),
              0);
    Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(engine->GetOpenProject()->FindDbObject("m", false));
    LogCapture log;
    manifold->Calculate();
    const std::string text = "TEDITFIELD missing for Manifold_NumberOfCircuits";
    EXPECT_EQ(log.Find(text).kind, PDebug::KindWarning);
    const std::vector<ErrorListItem>& items = manifold->GetErrorList();
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [&](const ErrorListItem& item) { return item.Level == 3 && item.Text == text; }),
              1);
    EXPECT_GT(manifold->RWaterFlow_l_s, 0);
}

} // namespace
