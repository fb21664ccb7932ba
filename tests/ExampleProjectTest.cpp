// The example projects load into the engine on the generated databases and
// save back without losing what the engine reads.
#include "Bl/ComboListHolder.h"
#include "DialogFields.h"
#include "ExampleEngineTest.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitCalculation.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"
#include "Win32.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ExampleEngine : public ExampleEngineTest {
protected:
    std::string Save(const char* name)
    {
        // The path is returned so a test can read the saved file. &path[0] gives SaveProject a
        // writable buffer, and a non-zero return is recorded as a failure.
        std::string path = environment.PathOf(name);
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return path;
    }
    // Every part of the open project but its accessories.
    size_t DesignedPartCount()
    {
        std::vector<Part*> parts;
        engine->GetOpenProject()->CollectChildren(parts, true, true);
        // Parts that dynamic_cast to Accessory are subtracted from all collected parts; for
        // example, 12 parts of which 5 are accessories give 7. This lets a reload whose accessory
        // rules add nothing still compare equal.
        return parts.size() - std::count_if(parts.begin(), parts.end(),
                                            [](Part* part) { return dynamic_cast<Accessory*>(part) != nullptr; });
    }
};

// Each TEST_P of this class runs once for each example file name in the instantiation below, and
// GetParam yields that name.
class ExampleProjectTest : public ExampleEngine, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleProjectTest, LoadsAndSavesBack)
{
    // The capture is active during the load, so any error logged while loading fails the test with
    // its message.
    LogCapture log;
    ASSERT_EQ(LoadExample(GetParam()), 0);
    for (const PDebug::Entry& entry : log.Entries())
        EXPECT_NE(entry.kind, PDebug::KindError) << entry.message;
    Project* project = engine->GetOpenProject();
    // The example must bring host records of all four kinds and at least one part.
    EXPECT_FALSE(project->HeatingSystems.empty());
    EXPECT_FALSE(project->WaterSystems.empty());
    EXPECT_FALSE(project->PipeSeries.empty());
    EXPECT_FALSE(project->FloorCoveringMaterials.empty());
    EXPECT_FALSE(project->GetChildren().empty());

    // The project is saved, counted and then checked. Because CheckAndUpdateAll must return false
    // and the second save must equal the first in full text, the load alone has to leave the
    // project complete.
    const std::string first = Save("first.xml");
    const size_t designed = DesignedPartCount();
    EXPECT_FALSE(project->CheckAndUpdateAll()) << "the check after the load left nothing to complete";
    EXPECT_EQ(TestEnvironment::FileText(Save("second.xml")), TestEnvironment::FileText(first));
    // The host records are not written back, so the saved file is checked
    // against none and its manifolds' accessory rules find no key; its
    // manifolds, circuits and thermostats still load.
    ASSERT_EQ(engine->LoadProject(&std::string(first)[0]), 0);
    EXPECT_EQ(DesignedPartCount(), designed);
}

TEST_F(ExampleEngine, TheFloorHeatingManifoldAndItsCircuitsComeOutOfTheCheckComplete)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    Project* project = engine->GetOpenProject();
    // The manifold is found by its id in the example file and cast; a part of any other type gives
    // null and stops the test.
    Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(project->FindDbObject("1561371000_0", false));
    ASSERT_NE(manifold, nullptr);
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-F-1-1-L-PRO-17-5-*-*-*");
    EXPECT_EQ(manifold->ROrderNumberInProject, 1);
    EXPECT_EQ(manifold->RNumberOfCircuitsConnected, 5);
    // The series ID comes back as text, so it is compared with the string "14".
    EXPECT_EQ(manifold->GetPlandorPipeSerieID(manifold->GetProductKey()), "14");

    struct Expected {
        const char* name;
        double length; // the hall's pipes are drawn
        double demand_W;
        double demand_W_m2;
    };
    // The rows are in the order that GetCircuits returns, which must also match the circuits'
    // order numbers 1 to 5.
    const Expected expected[] = {{"Living room 1", 74, 540, 45}, {"Living room 2", 79, 540, 45},
                                 {"Kitchen", 70, 550, 50},       {"Bathroom", 53, 240, 40},
                                 {"Hall", 52, 350, 35}};
    std::vector<Circuit*> circuits;
    manifold->GetCircuits(circuits, true);
    ASSERT_EQ(circuits.size(), 5u);
    EXPECT_TRUE(manifold->HasDrawnCircuits());
    for (size_t i = 0; i < circuits.size(); ++i) {
        Circuit* circuit = circuits[i];
        SCOPED_TRACE(circuit->IName);
        EXPECT_STREQ(circuit->IName, expected[i].name);
        EXPECT_EQ(circuit->ROrderNumberInManifold, static_cast<int>(i) + 1);
        // Lengths are compared exactly; each circuit must hold its completed value right after the
        // load.
        EXPECT_EQ(circuit->ILength_m, expected[i].length);
        EXPECT_DOUBLE_EQ(circuit->IHeatingDemand_W, expected[i].demand_W);
        EXPECT_DOUBLE_EQ(circuit->IHeatingDemandPerArea_W_m2, expected[i].demand_W_m2);
        // 13 is the Din of the 17x2.0 size among the host records below.
        EXPECT_EQ(circuit->PipeInnerDiameter_mm, 13);
        EXPECT_EQ(std::string(circuit->GetProductKey()).rfind("CIRCUIT-PRO-", 0), 0u) << circuit->GetProductKey();
        std::vector<Accessory*> accessories;
        circuit->GetChildAccessories(accessories, false, true);
        // The pipe accessory is found by its RID among the circuit's own child accessories; its
        // quantity must equal the circuit length, for example 74 for Living room 1.
        const auto pipe = std::find_if(accessories.begin(), accessories.end(), [](const Accessory* accessory) {
            return std::string(accessory->RID) == "PEX17R600-PEX17R240";
        });
        ASSERT_NE(pipe, accessories.end());
        EXPECT_EQ((*pipe)->IQuantity, expected[i].length) << "the pipe follows the completed length at once";
    }
    EXPECT_STREQ(circuits[0]->GetProductKey(), "CIRCUIT-PRO-1-*-17-*-1-*-2-*-*");

    // The check before a calculation finds no input error and no error.
    manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true);
    EXPECT_FALSE(manifold->HasErrors(2, true));
}

// The first record of each kind in the floor-heating example, by kind; the
// size is the one its first series' circuits are laid with.
std::map<std::string, std::string> HostRecordTexts()
{
    // These texts are handed to Replaced as the text to find in the example file, so they must
    // stay equal, character for character, to its records. If one no longer matches, the broken
    // load makes no note, and the note count check fails.
    return {
        {"HeatingSystem", R"(<HeatingSystem ID="1" Name="Floor heating 45/35" TempSupply_C="45" TempReturn_C="35" />)"},
        {"WaterSystem", R"(<WaterSystem ID="1" Name="Domestic water 10/55" TempCold_C="10" TempHot_C="55" />)"},
        {"PipeSerie", R"(<PipeSerie ID="11" Name="PE-X Heating" UserCode="PEXH" Nationalcode="EN ISO 15875" )"
                      R"(k_Heating="0.007" k_Water="0.007" IsFlexible="1">)"},
        {"PipeSerieSize",
         R"(<PipeSerieSize Name="17x2.0" Bend_R_D="5" Din="13" Dout="17" DNvalve="15" FitOnLength="22" />)"},
    };
}

// The record's text with the attribute's value replaced by the text.
std::string WithAttribute(const std::string& record, const std::string& attribute, const std::string& text)
{
    // The attribute must be present in the record. The leading blank stops it from matching the
    // tail of a longer name. In <X ID="1" Name=...> with attribute ID, " ID=\"" is found at 2, and
    // 2 + 2 + 3 = 7 is where the value 1 starts. The next quote is at 8, so the result is <X ID="
    // + text + " Name=....
    const size_t value = record.find(" " + attribute + "=\"") + attribute.size() + 3;
    return record.substr(0, value) + text + record.substr(record.find('"', value));
}

// How many records of each kind the project holds, sizes those of its first series.
std::map<std::string, size_t> RecordCounts(const Project& project)
{
    // Only the first series' sizes are counted (0 when there is no series), so a left-out size
    // lowers just this entry.
    return {{"HeatingSystem", project.HeatingSystems.size()},
            {"WaterSystem", project.WaterSystems.size()},
            {"PipeSerie", project.PipeSeries.size()},
            {"PipeSerieSize", project.PipeSeries.empty() ? 0 : project.PipeSeries[0].Sizes.size()}};
}

// The numbers of the first record of the kind, by attribute, none for one
// not known; the size of 17 mm for a size.
std::map<std::string, std::optional<double>> RecordNumbers(const Project& project, const std::string& kind)
{
    // The project must hold at least one record of the asked kind, or at(0) throws.
    if (kind == "HeatingSystem") {
        const PlandorHeatingSystem& system = project.HeatingSystems.at(0);
        return {{"ID", system.ID}, {"TempSupply_C", system.TempSupply_C}, {"TempReturn_C", system.TempReturn_C}};
    }
    if (kind == "WaterSystem") {
        const PlandorWaterSystem& system = project.WaterSystems.at(0);
        return {{"ID", system.ID}, {"TempCold_C", system.TempCold_C}, {"TempHot_C", system.TempHot_C}};
    }
    // Any kind other than the two systems falls through to the first pipe series. PipeSerie gets
    // its factors; any other kind gets the numbers of the 17x2.0 size.
    const PipeSerie& serie = project.PipeSeries.at(0);
    if (kind == "PipeSerie")
        return {{"k_Heating", serie.k_Heating}, {"k_Water", serie.k_Water}, {"IsFlexible", serie.IsFlexible}};
    for (const PipeSerieSize& size : serie.Sizes) {
        if (size.Name == "17x2.0")
            return {{"Bend_R_D", size.Bend_R_D}, {"Din", size.Din}, {"Dout", size.Dout}, {"DNvalve", size.DNvalve},
                    {"FitOnLength", size.FitOnLength}};
    }
    // The map is empty when the first series has no 17x2.0 size.
    return {};
}

// What the design takes from the host's records: each circuit's series and
// diameter, each manifold's system.
std::vector<std::string> DesignChoices(Project& project)
{
    // Each circuit gives "name series/diameter" and each manifold gives "name system id", with
    // numbers formatted by std::to_string. Circuits come first and their order is kept, so two
    // lists are equal only for the same parts in the same order.
    std::vector<std::string> choices;
    std::vector<Circuit*> circuits;
    project.CollectChildren(circuits, true, true);
    for (const Circuit* circuit : circuits)
        choices.push_back(std::string(circuit->IName) + " " + std::to_string(circuit->IPipeSeries_ID) + "/" +
                          std::to_string(circuit->IPipeOuterDiameter_mm));
    std::vector<Manifold*> manifolds;
    project.GetManifolds(manifolds, true);
    for (const Manifold* manifold : manifolds)
        choices.push_back(std::string(manifold->IName) + " system " + std::to_string(manifold->ISystem_ID));
    return choices;
}

// Every circuit has a diameter that its series offers, every manifold a
// heating system of the host.
void ExpectChoicesTheHostOffers(C_BLDll2& engine, Project& project)
{
    std::vector<Circuit*> circuits;
    project.CollectChildren(circuits, true, true);
    for (const Circuit* circuit : circuits) {
        // The engine lists the outer diameters that the circuit's key and series offer. The
        // circuit's diameter must be non-zero and must appear in that list exactly once.
        ComboListHolder offered(
            engine.GetPipeOuterDimensionComboItems(circuit->GetProductKey(), circuit->IPipeSeries_ID, nullptr));
        const std::vector<float> diameters = ListValues(&offered.p);
        EXPECT_NE(circuit->IPipeOuterDiameter_mm, 0) << circuit->IName;
        EXPECT_EQ(std::count(diameters.begin(), diameters.end(), circuit->IPipeOuterDiameter_mm), 1) << circuit->IName;
    }
    std::vector<Manifold*> manifolds;
    project.GetManifolds(manifolds, true);
    // Each manifold's ISystem_ID must equal the ID of one of the project's heating systems, and
    // this must still hold after a record has been left out.
    const std::vector<PlandorHeatingSystem>& systems = project.HeatingSystems;
    for (const Manifold* manifold : manifolds) {
        EXPECT_TRUE(std::any_of(systems.begin(), systems.end(), [&](const PlandorHeatingSystem& system) {
            return system.ID == manifold->ISystem_ID;
        })) << manifold->IName;
    }
}

// Each number of a host record that cannot be read, with every kind of text
// that is no number of its type: the rest of the record is read, the number
// keeps its default or, a temperature calculations compare with, is left
// unknown, or, where the record cannot do without it, the record is left
// out; the designer is told in the project's list and the log; and every
// circuit keeps a diameter its series offers, every manifold a system the
// host gave. A record read whole, at its default or with a temperature
// unknown changes no choice.
TEST_F(ExampleEngine, AHostNumberThatCannotBeReadCostsOnlyItsFieldOrItsRecordAndIsReported)
{
    // Default means the number reads as 0 (as the expected numbers below show). Unknown means it
    // reads as no value, and LeftOut means the record is dropped from the project.
    enum class Outcome { Default, Unknown, LeftOut };
    const struct {
        const char* kind;
        const char* attribute;
        bool integer;
        Outcome outcome;
    } attributes[] = {
        {"HeatingSystem", "ID", true, Outcome::LeftOut},
        {"HeatingSystem", "TempSupply_C", false, Outcome::Unknown},
        {"HeatingSystem", "TempReturn_C", false, Outcome::Unknown},
        {"WaterSystem", "ID", true, Outcome::LeftOut},
        {"WaterSystem", "TempCold_C", false, Outcome::Default},
        {"WaterSystem", "TempHot_C", false, Outcome::Default},
        {"PipeSerie", "k_Heating", false, Outcome::Default},
        {"PipeSerie", "k_Water", false, Outcome::Default},
        {"PipeSerie", "IsFlexible", true, Outcome::Default},
        {"PipeSerieSize", "Bend_R_D", false, Outcome::Default},
        {"PipeSerieSize", "Din", false, Outcome::LeftOut},
        {"PipeSerieSize", "Dout", false, Outcome::LeftOut},
        {"PipeSerieSize", "DNvalve", false, Outcome::Default},
        {"PipeSerieSize", "FitOnLength", false, Outcome::Default},
    };
    // The well-formed load supplies the counts, choices and numbers that each broken load is
    // compared with.
    const std::map<std::string, std::string> records = HostRecordTexts();
    const std::string example = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    Project* project = engine->GetOpenProject();
    const std::map<std::string, size_t> wellFormedCounts = RecordCounts(*project);
    const std::vector<std::string> wellFormedChoices = DesignChoices(*project);
    std::map<std::string, std::map<std::string, std::optional<double>>> wellFormedNumbers;
    for (const auto& record : records)
        wellFormedNumbers[record.first] = RecordNumbers(*project, record.first);

    for (const auto& a : attributes) {
        const std::string& record = records.at(a.kind);
        // Five texts that no number of the type can read: letters, empty, a lone minus, "nan", and
        // an overflow. 2147483648 is one past the largest 32-bit int, and 1e999 is beyond the
        // double range.
        for (const std::string text : {"abc", "", "-", "nan", a.integer ? "2147483648" : "1e999"}) {
            SCOPED_TRACE(std::string(a.kind) + " " + a.attribute + "=\"" + text + "\"");
            LogCapture log;
            // Only the one attribute of the one record differs from the example file; the changed
            // text is loaded under the name host.xml.
            ASSERT_EQ(LoadProjectText(Replaced(example, record, WithAttribute(record, a.attribute, text)), "host.xml"),
                      0);
            // The open project is fetched anew after each load, so the checks read the project
            // just loaded.
            project = engine->GetOpenProject();
            std::vector<std::string> notes;
            // Every item in the project's error list must have level 3, and there must be exactly
            // one. That one note must name the unreadable attribute and its text and must also be
            // logged as a warning with the same text.
            for (const ErrorListItem& item : project->GetErrorList()) {
                EXPECT_EQ(item.Level, 3) << item.Text;
                notes.push_back(item.Text);
            }
            ASSERT_EQ(notes.size(), 1u);
            const std::string cause =
                std::string("attribute '") + a.attribute + "' cannot be read from \"" + text + "\"";
            EXPECT_NE(notes[0].find(cause), std::string::npos) << notes[0];
            EXPECT_EQ(log.Find(notes[0]).kind, PDebug::KindWarning) << notes[0];

            std::map<std::string, size_t> counts = wellFormedCounts;
            // For example, Din="abc" drops that size, so the first series' size count is one lower
            // and the other counts stay the same. TempSupply_C="abc" keeps every count but expects
            // TempSupply_C to read as no value.
            if (a.outcome == Outcome::LeftOut) {
                --counts[a.kind];
            } else {
                std::map<std::string, std::optional<double>> numbers = wellFormedNumbers[a.kind];
                // Default expects 0 for the attribute. Every other number of the record must match
                // the well-formed load, and the design choices must stay exactly as they were.
                numbers[a.attribute] = a.outcome == Outcome::Unknown ? std::nullopt : std::optional<double>(0);
                EXPECT_EQ(RecordNumbers(*project, a.kind), numbers);
                EXPECT_EQ(DesignChoices(*project), wellFormedChoices);
            }
            EXPECT_EQ(RecordCounts(*project), counts);
            // Even when a record is left out, each circuit's diameter must still be offered and
            // each manifold's system must still be present.
            ExpectChoicesTheHostOffers(*engine, *project);
        }
    }
}

TEST_F(ExampleEngine, TheTapWaterManifoldComesOutOfTheCheckWithBothSidesAndTheirAccessories)
{
    ASSERT_EQ(LoadExample("tarvex_in_tap.xml"), 0);
    Project* project = engine->GetOpenProject();
    // The manifold is found by its id in the tap example and cast to Manifold_Tap.
    Manifold_Tap* manifold = dynamic_cast<Manifold_Tap*>(project->FindDbObject("1561372000_0", false));
    ASSERT_NE(manifold, nullptr);
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-T-6-0-*-*-*-*-*-C-*");
    // The two side keys differ in L against R, C against H, and the outlet counts 2-4 against 0-3.
    EXPECT_EQ(manifold->GetSideProductKey(Manifold_Tap::SIDE_COLD, Manifold_Tap::KIND_OUTLETS),
              "MANIFOLD-T-6-4-L-C-16-2-4-C-50");
    EXPECT_EQ(manifold->GetSideProductKey(Manifold_Tap::SIDE_HOT, Manifold_Tap::KIND_OUTLETS),
              "MANIFOLD-T-6-4-R-H-16-0-3-C-50");
    // The hot side's series ID comes back as the string "13".
    EXPECT_EQ(manifold->GetPlandorPipeSerieID_Circuit(nullptr, Manifold_Tap::SIDE_HOT), "13");
    // The cabinet bottom is given; the bars and the top follow from it.
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 700);
    EXPECT_EQ(manifold->IHotManifoldLevel_mm, 550);
    EXPECT_EQ(manifold->ICabinetTopLevel_mm, 900);

    std::vector<std::string> codes;
    std::vector<Accessory*> accessories;
    manifold->GetChildAccessories(accessories, false, true);
    for (const Accessory* accessory : accessories)
        codes.push_back(accessory->RID);
    // Codes are compared in the order the manifold lists its accessories, so the two MSV22 valves
    // must come after both bars and before the cabinet.
    EXPECT_EQ(codes, (std::vector<std::string>{"TWBARC", "TWBARH", "MSV22", "MSV22", "TWCABFM"}))
        << "a bar and a main valve for each side, one cabinet";
    std::string bom;
    // The bill is built as text with tab-separated fields and CRLF line ends, and each expected
    // line is matched whole, quantity and unit included.
    ASSERT_EQ(project->CreateBillOfMaterials(bom), 0);
    EXPECT_NE(bom.find("Main shut-off valve 22 mm\t410010\t2\tpcs\r\n"), std::string::npos) << bom;
    EXPECT_NE(bom.find("Flush-mounted cabinet M for tap-water manifolds\t400006\t1\tpcs\r\n"), std::string::npos)
        << bom;

    // Checked and calculated through the interface: no message, not even the
    // warning of another manifold of its name.
    CalculationResultItem* results = nullptr;
    // The results array ends at the first item with an empty Text. Any item before that fails the
    // test, and the array is freed through the engine afterwards.
    ASSERT_EQ(engine->UpdateAndCalculateManifold("1561372000_0", &results), 0);
    for (int i = 0; results && results[i].Text[0]; ++i)
        ADD_FAILURE() << results[i].Type << " " << results[i].Text;
    engine->FreeResults(&results);
    // Saving the manifold as the default must succeed as well.
    EXPECT_EQ(engine->SaveAsDefaultToRegistry("1561372000_0"), 0);
}

// Within a millionth of the value: the figures below carry seven digits.
::testing::AssertionResult Close(double value, double expected)
{
    // The tolerance is relative: for an expected 42.5886 a value may differ by up to about
    // 4.26e-5, and an expected 0 admits only 0.
    if (std::fabs(value - expected) <= 1e-6 * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << value << " is not " << expected;
}

TEST_F(ExampleEngine, EveryCircuitCalculatesToTheFiguresOfTheFormulas)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    CalculationResultItem* results = nullptr;
    // All manifolds are checked and calculated first, and any message they return fails the test.
    ASSERT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
    for (int i = 0; results && results[i].Text[0]; ++i)
        ADD_FAILURE() << results[i].Type << " " << results[i].Text;
    engine->FreeResults(&results);

    constexpr int WET = CircuitCalculationI::KIND_PIPE_SIZE_LINES;
    constexpr int DRY = CircuitCalculationI::KIND_SPACING_FACTORS;
    struct Figures {
        double supply_C, flow_l_s, drop_kPa, floor_C, volume_l;
    };
    struct CircuitFigures {
        const char* name;
        int kind;
        Figures figures;
    };
    struct Expected {
        const char* manifold;
        std::vector<CircuitFigures> circuits;
        // GF's folded flow is the sum of its five flows: 0.01205938 + 0.0128742 + 0.01267164 +
        // 0.005118984 + 0.008774529 = 0.05149873. Its supply and floor maxima are the bathroom's
        // 42.93454 and 27.91246.
        Figures folded; // maxima of temperatures and drop, sums of flow and volume
        // This is compared exactly. GF's 2220 equals the sum of its circuits' demands, 540 + 540 +
        // 550 + 240 + 350.
        double demand_W;
    };
    // GF on 45/35 with 10 K, 17/13 mm pipes in wet systems; UF on 35/28 with
    // 7 K, 16/12 mm pipes in dry systems.
    const Expected expected[] = {
        {"GF",
         {{"Living room 1", WET, {42.5886, 0.01205938, 0.932789, 24.35464, 9.822189}},
          {"Living room 2", WET, {42.5886, 0.0128742, 1.118874, 24.35464, 10.48585}},
          {"Kitchen", WET, {41.8947, 0.01267164, 0.9666481, 24.79237, 9.29126}},
          {"Bathroom", WET, {42.93454, 0.005118984, 0.1451012, 27.91246, 7.034811}},
          {"Hall", WET, {38.46326, 0.008774529, 0.3788066, 23.46521, 6.902079}}},
         {42.93454, 0.05149873, 1.118874, 27.91246, 43.53619},
         2220},
        {"UF",
         {{"Bedroom", DRY, {32.14901, 0.0152579, 2.180374, 23.91246, 8.369203}},
          {"Child's room", DRY, {31.03179, 0.0150466, 2.109373, 23.91246, 8.256105}},
          {"Study", DRY, {31.92559, 0.01058358, 0.6763625, 23.46521, 4.976283}}},
         {32.14901, 0.04088809, 2.180374, 23.91246, 21.60159},
         1235},
    };
    std::vector<Manifold*> manifolds;
    engine->GetOpenProject()->GetManifolds(manifolds, true);
    // Manifolds are matched to the rows by position, GF first, so the project must hold exactly
    // these two.
    ASSERT_EQ(manifolds.size(), std::size(expected));
    for (size_t m = 0; m < manifolds.size(); ++m) {
        const Expected& e = expected[m];
        const Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(manifolds[m]);
        ASSERT_NE(manifold, nullptr);
        SCOPED_TRACE(manifold->IName);
        EXPECT_STREQ(manifold->IName, e.manifold);
        std::vector<Circuit*> circuits;
        manifolds[m]->GetCircuits(circuits, true);
        ASSERT_EQ(circuits.size(), e.circuits.size());
        for (size_t i = 0; i < circuits.size(); ++i) {
            const Circuit& c = *circuits[i];
            const Figures& f = e.circuits[i].figures;
            SCOPED_TRACE(e.circuits[i].name);
            EXPECT_STREQ(c.IName, e.circuits[i].name);
            EXPECT_EQ(c.CalcInstallationKind, e.circuits[i].kind);
            EXPECT_TRUE(Close(c.RWaterTempIn_C, f.supply_C));
            // The outlet temperature is the supply less the manifold's temperature difference; for
            // Living room 1 on GF's 10 K, that is 42.5886 - 10 = 32.5886.
            EXPECT_TRUE(Close(c.RWaterTempOut_C, f.supply_C - manifold->IWaterTemperatureDifference_C));
            EXPECT_TRUE(Close(c.RWaterFlow_l_s, f.flow_l_s));
            EXPECT_TRUE(Close(c.RPressureDropCircuit_kPa, f.drop_kPa));
            // This is compared exactly: the figures expect no valve drop to be added.
            EXPECT_EQ(c.RPressureDropCircuitAndValve_kPa, c.RPressureDropCircuit_kPa) << "no valve drop";
            EXPECT_TRUE(Close(c.RFloorTemp_C, f.floor_C));
            EXPECT_TRUE(Close(c.RWaterVolyme_m3, f.volume_l));
        }
        EXPECT_TRUE(Close(manifold->RWaterTempIn_C, e.folded.supply_C));
        EXPECT_TRUE(Close(manifold->RWaterFlow_l_s, e.folded.flow_l_s));
        EXPECT_TRUE(Close(manifold->RPressureDropWithValve_kPa, e.folded.drop_kPa));
        EXPECT_TRUE(Close(manifold->RFloorTemp_C, e.folded.floor_C));
        EXPECT_TRUE(Close(manifold->RWaterVolyme_m3, e.folded.volume_l));
        EXPECT_EQ(manifold->RHeatingDemand_W, e.demand_W);
    }
}

TEST_F(ExampleEngine, TheBillsOfTheExamplesReachTheClipboard)
{
    // Every bill starts with this title, a blank line and the column header. The product lines
    // follow in exactly the order listed.
    const std::string head = "Bill of materials\r\n\r\nProduct\tArticle number\tQuantity\tUnit\tRemarks\r\n";
    struct Case {
        const char* example;
        std::string lines;
    } cases[] = {
        {"tarvex_in.xml",
         "Actuator 230 V, normally closed\t150001\t5\tpcs\r\n"
         "Wireless actuator\t150003\t3\tpcs\r\n"
         "Ball valves DN25, straight, pair\t210001\t2\tpcs\r\n"
         "Flush-mounted cabinet 550 mm\t220550\t1\tpcs\r\n"
         "Flush-mounted cabinet 700 mm\t220700\t1\tpcs\r\n"
         "Compression fitting 16x2.0\t130016\t6\tpcs\r\n"
         "Compression fitting 17x2.0, bag of 10\t13001710\t1\tbags\r\n"
         "Clip rail 2 m\t140001\t6\tpcs\r\n"
         "Edge insulation strip 8x150 mm, roll of 50 m\t160001\t1\trolls\r\n"
         "Floor sensor with 3 m cable\t300010\t1\tpcs\r\n"
         "Grooved dry system boards, pack of 4.8 m2\t140007\t3\tpacks\r\n"
         "Heat conducting plates, pack of 50\t140006\t1\tpacks\r\n"
         "Knob panel 30 mm, pack of 11.2 m2\t140003\t2\tpacks\r\n"
         "PE-RT heating pipe 16x2.0, roll of 240 m\t1216240\t1\trolls\r\n"
         "PE-X heating pipe 17x2.0, roll of 240 m\t1117240\t2\trolls\r\n"
         "PRO stainless steel manifold bars with end pieces and brackets\t200001\t2\tpcs\r\n"
         "PRO stainless steel manifold, outlet pair\t200002\t8\tpcs\r\n"
         "Reinforcement mesh 1.2x2 m with cable ties\t140004\t5\tpcs\r\n"
         "Room thermostat 230 V\t300001\t1\tpcs\r\n"
         "Heat conducting plates for timber floors, pack of 50\t140008\t1\tpacks\r\n"
         "Thin-layer pipe mat, roll of 10 m2\t140005\t1\trolls\r\n"
         "Tacker staples, bag of 100\t1400021\t2\tbags\r\n"},
        {"tarvex_in_tap.xml",
         "Main shut-off valve 22 mm\t410010\t2\tpcs\r\n"
         "Tap-water manifold bar, cold water, brass\t410001\t1\tpcs\r\n"
         "Tap-water manifold bar, hot water, brass\t410002\t1\tpcs\r\n"
         "Flush-mounted cabinet M for tap-water manifolds\t400006\t1\tpcs\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        ASSERT_EQ(LoadExample(c.example), 0);
        // CreateBillOfMaterials places the bill on the clipboard. It is read back as CF_TEXT
        // through GlobalLock and compared whole with the expected text.
        ASSERT_EQ(engine->CreateBillOfMaterials(), 0);
        HANDLE memory = GetClipboardData(CF_TEXT);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(memory))), head + c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest, ::testing::Values("tarvex_in.xml", "tarvex_in_tap.xml"));

// The attributes the engine reads, by element name ("" for every part). The
// host's records and current part are read but never written; the version
// list and the product key and code are written anew by the check.
const std::map<std::string, std::vector<std::string>> kReadAttributes = {
    {"", {"id", "GUID", "position", "direction", "normal", "transformation_matrix"}},
    {"Project", {"IDrawingConfiguration_ID"}},
    {"accessory",
     {"IQuantity_ID", "RQuantity_ID", "RID_ID", "RArticleID_ID", "RUnit_ID", "RDescription_ID",
      "RDescriptionTextID_ID"}},
    {"manifold_floor",
     {"ICabinetBottomLevel_mm", "ICabinetTopLevel_mm", "ICabinetType_ID", "IControlEquipment_ID", "IHeighLevel_ID",
      "IManifoldType_ID", "IName", "INote", "IReturnManifoldLevel_mm", "ISupplyAndReturnPipePosition_ID",
      "ISupplyManifoldLevel_mm", "ISystem_ID", "IValveType_ID", "IWaterTemperatureDifference_C", "Return_ID",
      "Supply_ID"}},
    // The check completes the length of a circuit whose pipes are not drawn.
    {"circuit",
     {"ICalcMethodHeating_ID", "IControlEquipment_ID", "IDistanceFromWall_mm", "IDraftingMode_Flag",
      "IFloorCoveringMaterial_Lambda", "IFloorCoveringMaterial_Name", "IFloorCoveringMaterial_RValue",
      "IFloorCoveringMaterial_Thickness_mm", "IHeatingDemand_W", "IInstallation_ID", "IName", "INote",
      "IPipeOuterDiameter_mm", "IPipeSeries_ID", "IPipeSpacing_mm", "IPipesDrawn_Flag", "IPipesHeightLevel_mm",
      "IRoomTemperature_C", "RoomBorders", "RoomColdWallPoint", "RoomID", "RoomPipeInputPoint"}},
};

// Element names taken as parts. manifold_tap and thermostat have no list of their own in
// kReadAttributes, so only the attributes shared by every part are checked for them. Elements with
// other names are searched through but not recorded.
const char* const kPartElements[] = {"manifold_floor", "manifold_tap", "circuit", "thermostat", "accessory"};

// The numbers of a text of blank-separated numbers; empty when it is no such text.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    std::istringstream stream(text);
    // The classic locale makes '.' the decimal point whatever the global locale is.
    stream.imbue(std::locale::classic());
    double number = 0;
    while (stream >> number)
        numbers.push_back(number);
    // The numbers count only when the whole text was consumed. "1.5 2" gives {1.5, 2}, while
    // "12abc" stops after 12 without reaching the end and gives an empty vector.
    return stream.eof() ? numbers : std::vector<double>();
}

// Same text, or the same numbers within the six significant digits a number is written with.
bool SameValue(const std::string& saved, const std::string& input)
{
    const std::vector<double> a = Numbers(saved), b = Numbers(input);
    // Texts that are not numbers, or that hold different counts of numbers, must match exactly.
    if (a.empty() || a.size() != b.size())
        return saved == input;
    for (size_t i = 0; i < a.size(); ++i) {
        // Each number may differ by 5e-6 of the input value, with 1 as the least scale. An input
        // of 620 allows 0.0031; an input of 0.02 allows 0.000005.
        if (std::fabs(a[i] - b[i]) > 5e-6 * std::max(std::fabs(b[i]), 1.0))
            return false;
    }
    return true;
}

// Every part element below (and with) the root, by id.
void CollectParts(const TiXmlElement* element, std::map<std::string, const TiXmlElement*>* parts)
{
    // The recursion reaches parts at any depth, including parts nested in other parts. An id seen
    // twice keeps the later element, and part elements without an id are not recorded.
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->ValueStr();
        if (std::find(std::begin(kPartElements), std::end(kPartElements), name) != std::end(kPartElements) &&
            child->Attribute("id"))
            (*parts)[child->Attribute("id")] = child;
        CollectParts(child, parts);
    }
}

std::string ParentId(const TiXmlElement* element)
{
    // Every collected part is a child element of an element, so Parent()->ToElement() is non-null
    // here; a parent without an id gives the empty string.
    const char* id = element->Parent()->ToElement()->Attribute("id");
    return id ? id : "";
}

void ExpectReadAttributesBack(const TiXmlElement* input, const TiXmlElement* saved, const std::string& kind)
{
    // The attributes shared by every part are checked first, then those of the element's kind; a
    // kind with no entry adds nothing.
    for (const std::string& group : {std::string(), kind}) {
        const auto names = kReadAttributes.find(group);
        if (names == kReadAttributes.end())
            continue;
        for (const std::string& name : names->second) {
            const char* in = input->Attribute(name.c_str());
            // Only attributes present in the input are required back.
            if (!in)
                continue;
            const char* out = saved->Attribute(name.c_str());
            // The ASSERT returns from this helper only, so the element's remaining attributes are
            // skipped but the test goes on with the next part.
            ASSERT_NE(out, nullptr) << kind << " " << input->Attribute("id") << " lost " << name;
            EXPECT_TRUE(SameValue(out, in)) << kind << " " << input->Attribute("id") << " " << name << ": \""
                                            << in << "\" came back as \"" << out << '"';
        }
    }
}

TEST_P(ExampleProjectTest, WhatTheEngineReadsComesBackAsInTheInput)
{
    std::string example = ExamplePath(GetParam());
    // The example is loaded directly and saved, so the two parsed documents are the input and what
    // the engine wrote from it.
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    TiXmlDocument input(example), saved(Save("saved.xml"));
    ASSERT_TRUE(input.LoadFile());
    ASSERT_TRUE(saved.LoadFile());
    // The two roots are compared as the Project element.
    ExpectReadAttributesBack(input.RootElement(), saved.RootElement(), "Project");
    std::map<std::string, const TiXmlElement*> inputParts, savedParts;
    CollectParts(input.RootElement(), &inputParts);
    CollectParts(saved.RootElement(), &savedParts);
    // The check may add parts (accessories by their rules); none of the file's is lost.
    for (const auto& part : inputParts) {
        const auto found = savedParts.find(part.first);
        ASSERT_NE(found, savedParts.end()) << "part " << part.first << " was lost";
        EXPECT_EQ(found->second->ValueStr(), part.second->ValueStr());
        // A part must keep its element name and its parent's id, so its place in the nesting must
        // not change.
        EXPECT_EQ(ParentId(found->second), ParentId(part.second)) << "part " << part.first << " moved";
        ExpectReadAttributesBack(part.second, found->second, part.second->ValueStr());
    }
}

} // namespace
