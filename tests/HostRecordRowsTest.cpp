// What the host's records of a project file could not give, as the designer
// sees it: each record once in the result rows of every part that uses it
// (its dialog), once per manifold in the calculation of all manifolds, with
// what a choice it changed takes now; and a missing attribute is said as one
// that cannot be read.
#include "HostRowsTest.h"
#include "ObjectModel/Circuit.h"
#include "Notes/HostNoteTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The circuits of GF, in their order; those of UF use other host records.
const std::vector<std::string> GF_CIRCUITS = {"Living room 1", "Living room 2", "Kitchen", "Bathroom", "Hall"};
const char* const GF_CIRCUITS_TAKE_12 =
    "circuits 'Living room 1', 'Living room 2', 'Kitchen', 'Bathroom', 'Hall' take '12x1.5'";

constexpr int TEXT_DIFFERENCE_NOT_COMPARED = 10213;
constexpr int TEXT_SUPPLY_NOT_COMPARED = 10214;
constexpr int TEXT_TOO_LONG_FOR_12_MM = 10094;
constexpr int TEXT_DIFFERS = 10153;
constexpr int TEXT_TOO_CLOSE = 10199;
// The comparisons that an unknown temperature must not run.
const int COMPARISONS[] = {10153, 10199, 10200};

const char* const HEATING_SYSTEM_1 = R"(<HeatingSystem ID="1" Name="Floor heating 45/35")";
const char* const HEATING_SYSTEM_2 = R"(<HeatingSystem ID="2" Name="Floor heating 35/28")";
const char* const SIZE_17_OF_PE_X = R"(Name="17x2.0" Bend_R_D="5" Din="13" Dout="17")";

class HostRecordRowsTest : public HostRowsTest {
protected:
    bool HoldsText(const Texts& rows, int id) const
    {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& row) { return row.find(Text(id)) != std::string::npos; });
    }
};

TEST_F(HostRecordRowsTest, AHeatingSystemTemperatureThatCannotBeReadKeepsTheChoiceAndIsNamedOncePerManifold)
{
    LoadEdited(FLOOR_EXAMPLE, {{R"(TempSupply_C="45")", R"(TempSupply_C="abc")"}});
    const std::string note =
        R"(heating system 1 'Floor heating 45/35': attribute 'TempSupply_C' cannot be read from "abc", so it is not known)";
    ASSERT_NE(FindManifold(GF), nullptr);
    EXPECT_EQ(FindManifold(GF)->ISystem_ID, 1);

    // GF and its circuits use system 1, UF and its circuits system 2. The
    // note once, on GF; each circuit says what its check lacks.
    Texts expected = {Warning("GF", Text(TEXT_DIFFERENCE_NOT_COMPARED)), Warning("GF", note)};
    for (const std::string& circuit : GF_CIRCUITS)
        expected.push_back(Warning(circuit, Text(TEXT_SUPPLY_NOT_COMPARED)));
    EXPECT_EQ(AllManifoldRows(), expected);

    const Texts manifoldRows = DialogRows<ManifoldFloorDialogVars>(GF);
    EXPECT_EQ(HostRows(manifoldRows), Texts{Warning("GF", note)});
    EXPECT_TRUE(Holds(manifoldRows, Warning("GF", Text(TEXT_DIFFERENCE_NOT_COMPARED))));
    const Texts circuitRows = DialogRows<CircuitDialogVars>(LIVING_ROOM_1);
    EXPECT_EQ(HostRows(circuitRows), Texts{Warning("Living room 1", note)});
    EXPECT_TRUE(Holds(circuitRows, "5:" + Text(10151) + " = ")) << "the unknown supply shows as not set";
    EXPECT_TRUE(Holds(circuitRows, "5:" + Text(10152) + " = 35.0"));
    for (const Texts& rows : {manifoldRows, circuitRows}) {
        for (int comparison : COMPARISONS)
            EXPECT_FALSE(HoldsText(rows, comparison)) << comparison;
    }
    EXPECT_NE(Tag(SavedText(), "manifold_floor", GF).find(R"( ISystem_ID="1")"), std::string::npos);
}

// The size is left out, as it cannot serve without its diameter: GF's
// circuits on it take another, and GF says so once.
TEST_F(HostRecordRowsTest, APipeSizeLeftOutIsNamedOnceByTheManifoldWithWhatItsCircuitsTakeNow)
{
    LoadEdited(FLOOR_EXAMPLE, {{SIZE_17_OF_PE_X, R"(Name="17x2.0" Bend_R_D="5" Din="13" Dout="abc")"}});
    const std::string note =
        R"(size '17x2.0' of pipe series 'PE-X Heating' left out, as attribute 'Dout' cannot be read from "abc")";
    Texts expected = {Warning("GF", note + ": " + GF_CIRCUITS_TAKE_12)};
    for (const std::string& circuit : GF_CIRCUITS)
        expected.push_back(Warning(circuit, Text(TEXT_TOO_LONG_FOR_12_MM)));
    EXPECT_EQ(AllManifoldRows(), expected);
    const Circuit* circuit = dynamic_cast<Circuit*>(engine->GetOpenProject()->FindDbObject(LIVING_ROOM_1, true));
    ASSERT_NE(circuit, nullptr);
    EXPECT_EQ(circuit->IPipeOuterDiameter_mm, 12);

    EXPECT_EQ(HostRows(DialogRows<ManifoldFloorDialogVars>(GF)), Texts{Warning("GF", note + ": " + GF_CIRCUITS_TAKE_12)});
    EXPECT_EQ(HostRows(DialogRows<CircuitDialogVars>(LIVING_ROOM_1)),
              Texts{Warning("Living room 1", note + ": the circuit takes '12x1.5'")});
}

// An attribute deleted from the example, record by record: each is said
// where it changed a choice or a number, as an attribute that cannot be read
// is, and the save keeps what the choice became.
TEST_F(HostRecordRowsTest, AMissingHostAttributeIsSaidAsOneThatCannotBeRead)
{
    const struct {
        const char* name;
        std::pair<std::string, std::string> edit;
        Texts hostRows;
        const char* manifold; // its saved system
        const char* system;
        std::vector<int> absent; // the comparisons that must not run
    } cases[] = {
        {"system 2 without its ID",
         {HEATING_SYSTEM_2, R"(<HeatingSystem Name="Floor heating 35/28")"},
         {Warning("UF", "heating system 'Floor heating 35/28' left out, as attribute 'ID' is missing: the manifold takes "
                        "system 1 'Floor heating 45/35'")},
         UF,
         "1",
         {}},
        {"system 1 without its ID",
         {HEATING_SYSTEM_1, R"(<HeatingSystem Name="Floor heating 45/35")"},
         {Warning("GF", "heating system 'Floor heating 45/35' left out, as attribute 'ID' is missing: the manifold takes "
                        "system 2 'Floor heating 35/28'")},
         GF,
         "2",
         {}},
        {"a size without its Dout",
         {SIZE_17_OF_PE_X, R"(Name="17x2.0" Bend_R_D="5" Din="13")"},
         {Warning("GF", std::string("size '17x2.0' of pipe series 'PE-X Heating' left out, as attribute 'Dout' is "
                                    "missing: ") +
                            GF_CIRCUITS_TAKE_12)},
         GF,
         "1",
         {}},
        {"a size without its Din",
         {SIZE_17_OF_PE_X, R"(Name="17x2.0" Bend_R_D="5" Dout="17")"},
         {Warning("GF", std::string("size '17x2.0' of pipe series 'PE-X Heating' left out, as attribute 'Din' is "
                                    "missing: ") +
                            GF_CIRCUITS_TAKE_12)},
         GF,
         "1",
         {}},
        {"system 1 without its supply temperature",
         {R"(TempSupply_C="45" )", ""},
         {Warning("GF", "heating system 1 'Floor heating 45/35': attribute 'TempSupply_C' is missing, so it is not known")},
         GF,
         "1",
         {10153, 10199, 10200}},
        {"system 2 without its return temperature",
         {R"(TempReturn_C="28" )", ""},
         {Warning("UF", "heating system 2 'Floor heating 35/28': attribute 'TempReturn_C' is missing, so it is not known")},
         UF,
         "2",
         {10153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEdited(FLOOR_EXAMPLE, {c.edit});
        const Texts rows = AllManifoldRows();
        EXPECT_EQ(HostRows(rows), c.hostRows);
        for (int comparison : c.absent)
            EXPECT_FALSE(HoldsText(rows, comparison)) << comparison;
        EXPECT_NE(Tag(SavedText(), "manifold_floor", c.manifold).find(std::string(" ISystem_ID=\"") + c.system + "\""),
                  std::string::npos);
    }
    // Neither the unknown temperature nor 0 shows as the system's.
    LoadEdited(FLOOR_EXAMPLE, {{R"(TempSupply_C="45" )", ""}});
    EXPECT_TRUE(Holds(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), "5:" + Text(10151) + " = "));
}

// One note on a record, whichever of its attributes cannot be read.
TEST_F(HostRecordRowsTest, ASizeWithDinAndDoutUnreadableGetsOneNote)
{
    LoadEdited(FLOOR_EXAMPLE, {{SIZE_17_OF_PE_X, R"(Name="17x2.0" Bend_R_D="5" Din="x" Dout="y")"}});
    const std::string note = R"(size '17x2.0' of pipe series 'PE-X Heating' left out, as attribute 'Din' cannot be )"
                             R"(read from "x" and attribute 'Dout' cannot be read from "y")";
    EXPECT_EQ(HostRows(AllManifoldRows()), Texts{Warning("GF", note + ": " + GF_CIRCUITS_TAKE_12)});
    const std::vector<ErrorListItem>& items = engine->GetOpenProject()->GetErrorList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text, note);
}

// A size is named by the parts that use it, not by every part of its series.
TEST_F(HostRecordRowsTest, ASizeOfTheSeriesThatNoPartUsesIsNamedByNone)
{
    const char* const size12 = R"(Name="12x1.5" Bend_R_D="5" Din="9" Dout="12" DNvalve="15" FitOnLength="20")";
    const struct {
        const char* name;
        const char* size;
    } cases[] = {
        {"taken as 0", R"(Name="12x1.5" Bend_R_D="5" Din="9" Dout="12" DNvalve="15" FitOnLength="abc")"},
        {"left out, its Dout known", R"(Name="12x1.5" Bend_R_D="5" Din="abc" Dout="12" DNvalve="15" FitOnLength="20")"},
        {"left out, its Dout not known", R"(Name="12x1.5" Bend_R_D="5" Din="9" Dout="abc" DNvalve="15" FitOnLength="20")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEdited(FLOOR_EXAMPLE, {{size12, c.size}});
        EXPECT_EQ(engine->GetOpenProject()->GetErrorList().size(), 1u) << "the record is read and noted";
        EXPECT_EQ(HostRows(AllManifoldRows()), Texts{});
        EXPECT_EQ(HostRows(DialogRows<CircuitDialogVars>(LIVING_ROOM_1)), Texts{});
    }
}

// Pin: the ID 16777217 reads, but no choice, a float, holds it: the system
// is left out and named by each manifold that had chosen it, and only there.
TEST_F(HostRecordRowsTest, AHeatingSystemWhoseIdReadsAs16777217IsNamedInTheRowsOfTheManifoldsThatChoseIt)
{
    const std::string note = "heating system 16777217 'Floor heating 45/35' left out, as a choice cannot hold its ID: "
                             "the manifold takes system 2 'Floor heating 35/28'";
    const struct {
        const char* name;
        Edits choices;
        Texts hostRows;
    } cases[] = {
        {"GF chose it", {{R"(ISystem_ID="1")", R"(ISystem_ID="16777217")"}}, {Warning("GF", note)}},
        {"both chose it",
         {{R"(ISystem_ID="1")", R"(ISystem_ID="16777217")"}, {R"(ISystem_ID="2")", R"(ISystem_ID="16777217")"}},
         {Warning("GF", note), Warning("UF", note)}},
        {"neither chose it", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Edits edits = {{HEATING_SYSTEM_1, R"(<HeatingSystem ID="16777217" Name="Floor heating 45/35")"}};
        edits.insert(edits.end(), c.choices.begin(), c.choices.end());
        LoadEdited(FLOOR_EXAMPLE, edits);
        EXPECT_EQ(HostRows(AllManifoldRows()), c.hostRows);
    }
}

// Pin: a floor-heating manifold uses heating systems only. Water system 1
// has the ID of GF's heating system; and where GF's own system is left out,
// a water system left out is no system GF may have had.
TEST_F(HostRecordRowsTest, AWaterSystemsUnreadableAttributeIsNotNamedInAFloorHeatingManifoldsRows)
{
    const Edits waterSystems = {{R"(TempHot_C="55")", R"(TempHot_C="abc")"},
                                {R"(<WaterSystem ID="2")", R"(<WaterSystem ID="abc")"}};
    const struct {
        const char* name;
        Edits heatingSystems;
        Texts hostRows;
    } cases[] = {
        {"GF keeps its system", {}, {}},
        {"GF's system left out",
         {{HEATING_SYSTEM_1, R"(<HeatingSystem ID="abc" Name="Floor heating 45/35")"}},
         {Warning("GF", R"(heating system 'Floor heating 45/35' left out, as attribute 'ID' cannot be read from "abc": )"
                        "the manifold takes system 2 'Floor heating 35/28'")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Edits edits = waterSystems;
        edits.insert(edits.end(), c.heatingSystems.begin(), c.heatingSystems.end());
        LoadEdited(FLOOR_EXAMPLE, edits);
        EXPECT_EQ(engine->GetOpenProject()->GetErrorList().size(), 2u + c.heatingSystems.size())
            << "every record is read and noted";
        EXPECT_EQ(HostRows(AllManifoldRows()), c.hostRows);
        EXPECT_EQ(HostRows(DialogRows<ManifoldFloorDialogVars>(GF)), c.hostRows);
        EXPECT_EQ(HostRows(DialogRows<CircuitDialogVars>(LIVING_ROOM_1)), Texts{});
    }
}

// Pin: the hot side of TW1 on a series of its own, which the cold side does
// not use: its size's note is the hot side's.
TEST_F(HostRecordRowsTest, ATapWaterManifoldNamesAnUnreadableSizeOfItsHotSidesSeries)
{
    const char* const size16 = R"(Name="16x2.0" Bend_R_D="5" Din="12" Dout="16" DNvalve="15" FitOnLength="20")";
    const struct {
        const char* name;
        const char* size;
        std::string row;
    } cases[] = {
        {"taken as 0", R"(Name="16x2.0" Bend_R_D="5" Din="12" Dout="16" DNvalve="15" FitOnLength="abc")",
         R"(size '16x2.0' of pipe series 'Multilayer PE-RT/Al': attribute 'FitOnLength' cannot be read from "abc", so )"
         "it is taken as 0"},
        {"left out", R"(Name="16x2.0" Bend_R_D="5" Din="abc" Dout="16" DNvalve="15" FitOnLength="20")",
         R"(size '16x2.0' of pipe series 'Multilayer PE-RT/Al' left out, as attribute 'Din' cannot be read from "abc": )"
         "the hot side takes '20x2.0'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size of the multilayer series, after the heating series' 16x2.0.
        std::string example = TestEnvironment::FileText(ExamplePath(TAP_EXAMPLE));
        const size_t serie = example.find("Multilayer PE-RT/Al");
        ASSERT_NE(serie, std::string::npos);
        example.replace(example.find(size16, serie), std::string(size16).size(), c.size);
        example = Replaced(example, R"(IPipeSeries_Hot_ID="3")", R"(IPipeSeries_Hot_ID="4")");
        ASSERT_EQ(LoadProjectText(example, "host.xml"), 0);
        EXPECT_EQ(HostRows(AllManifoldRows()), Texts{Warning("TW1", c.row)});
        EXPECT_EQ(HostRows(DialogRows<ManifoldTapDialogVars>(TW1)), Texts{Warning("TW1", c.row)});
    }
}

// Unknown is told apart from every number a file can hold: -1e9 and -9999,
// which stand for "not set" elsewhere, are temperatures the host gave.
TEST_F(HostRecordRowsTest, ATemperatureTheFileGivesIsKnownWhateverItsNumber)
{
    const struct {
        const char* edit;
        int row;           // the value row that shows it
        const char* value; // as it shows
        bool tooClose;     // the circuits' supply is compared with it
    } cases[] = {
        {R"(TempSupply_C="-1e9")", 10151, "-1000000000.0", true},
        {R"(TempReturn_C="-1e9")", 10152, "-1000000000.0", false},
        {R"(TempSupply_C="-9999")", 10151, "-9999.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const std::string attribute = std::string(c.edit).substr(0, std::string(c.edit).find('='));
        LoadEdited(FLOOR_EXAMPLE, {{attribute + (attribute == "TempSupply_C" ? "=\"45\"" : "=\"35\""), c.edit}});
        EXPECT_TRUE(engine->GetOpenProject()->GetErrorList().empty());
        const Texts rows = AllManifoldRows();
        EXPECT_EQ(HostRows(rows), Texts{});
        EXPECT_FALSE(HoldsText(rows, TEXT_DIFFERENCE_NOT_COMPARED));
        EXPECT_FALSE(HoldsText(rows, TEXT_SUPPLY_NOT_COMPARED));
        EXPECT_EQ(RowsOf(rows, "GF", Text(TEXT_DIFFERS)).size(), 1u) << "the difference is compared";
        EXPECT_EQ(RowsOf(rows, "Living room 1", Text(TEXT_TOO_CLOSE)).size(), c.tooClose ? 1u : 0u);
        EXPECT_TRUE(Holds(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), "5:" + Text(c.row) + " = " + c.value));
    }
}

TEST_F(HostRecordRowsTest, ATapWaterManifoldNamesItsWaterSystemAndTheSizeOfItsSides)
{
    LoadEdited(TAP_EXAMPLE,
               {{R"(TempHot_C="55")", R"(TempHot_C="abc")"},
                {R"(Name="16x2.2" Bend_R_D="5" Din="11.6" Dout="16" DNvalve="15" FitOnLength="24")",
                 R"(Name="16x2.2" Bend_R_D="5" Din="11.6" Dout="16" DNvalve="15" FitOnLength="abc")"},
                // Neither its system, nor its series, nor its size.
                {R"(TempHot_C="60")", R"(TempHot_C="-")"},
                {R"(Name="PE-RT Heating" UserCode="PERTH" Nationalcode="EN ISO 22391" k_Heating="0.007")",
                 R"(Name="PE-RT Heating" UserCode="PERTH" Nationalcode="EN ISO 22391" k_Heating="abc")"},
                {R"(Name="20x2.8" Bend_R_D="5" Din="14.4" Dout="20" DNvalve="15" FitOnLength="27")",
                 R"(Name="20x2.8" Bend_R_D="5" Din="14.4" Dout="20" DNvalve="15" FitOnLength="abc")"}});
    // Both sides use the size: it is named once.
    const Texts expected = {
        Warning("TW1", R"(water system 1 'Domestic water 10/55': attribute 'TempHot_C' cannot be read from "abc", so )"
                       "it is taken as 0"),
        Warning("TW1", R"(size '16x2.2' of pipe series 'PE-X Tap water': attribute 'FitOnLength' cannot be read )"
                       R"(from "abc", so it is taken as 0)"),
    };
    EXPECT_EQ(AllManifoldRows(), expected);
    EXPECT_EQ(HostRows(DialogRows<ManifoldTapDialogVars>(TW1)), expected);
}

// The only heating system of the file lacks its ID: the manifolds take no
// system, so no temperature is known, and nothing is compared with one (the
// manifold's dialog, with no system to offer, fails).
TEST_F(HostRecordRowsTest, WithTheOnlyHeatingSystemLeftOutNoTemperatureIsComparedWithOneNoRecordGives)
{
    LoadEdited(FLOOR_EXAMPLE, {{HEATING_SYSTEM_1, R"(<HeatingSystem Name="Floor heating 45/35")"},
                               {std::string(HEATING_SYSTEM_2) + R"( TempSupply_C="35" TempReturn_C="28" />)", ""}});
    const std::string note =
        "heating system 'Floor heating 45/35' left out, as attribute 'ID' is missing: the manifold takes no system";
    const std::vector<std::pair<std::string, std::vector<std::string>>> manifolds = {
        {"GF", GF_CIRCUITS}, {"UF", {"Bedroom", "Child's room", "Study"}}};
    Texts expected;
    for (const auto& manifold : manifolds) {
        expected.push_back(Warning(manifold.first, Text(TEXT_DIFFERENCE_NOT_COMPARED)));
        expected.push_back(Warning(manifold.first, note));
        for (const std::string& circuit : manifold.second)
            expected.push_back(Warning(circuit, Text(TEXT_SUPPLY_NOT_COMPARED)));
    }
    EXPECT_EQ(AllManifoldRows(), expected);

    const Texts circuitRows = DialogRows<CircuitDialogVars>(LIVING_ROOM_1);
    EXPECT_TRUE(Holds(circuitRows, Warning("Living room 1", Text(TEXT_SUPPLY_NOT_COMPARED))));
    EXPECT_TRUE(Holds(circuitRows, "5:" + Text(10151) + " = ")) << "no supply temperature shown";
    for (int comparison : COMPARISONS)
        EXPECT_FALSE(HoldsText(circuitRows, comparison)) << comparison;
}

// Several systems left out whose IDs are not known: a manifold whose choice
// is gone may have had any of them, and one row names them all.
TEST_F(HostRecordRowsTest, SystemsLeftOutWhoseIdsAreNotKnownAreNamedInOneRow)
{
    LoadEdited(FLOOR_EXAMPLE, {{HEATING_SYSTEM_1, R"(<HeatingSystem ID="" Name="Floor heating 45/35")"},
                               {HEATING_SYSTEM_2, R"(<HeatingSystem Name="Floor heating 35/28")"}});
    const std::string row = "heating systems 'Floor heating 45/35', 'Floor heating 35/28' left out, as their ID is "
                            "missing or cannot be read: the manifold takes no system";
    EXPECT_EQ(HostRows(AllManifoldRows()), (Texts{Warning("GF", row), Warning("UF", row)}));
}

// The rows' words are display texts; a database without them (an older one)
// gives the same words built in.
TEST_F(HostRecordRowsTest, TheTextDatabaseHoldsTheBuiltInWordsOfTheNotes)
{
    for (const auto& text : host_text::BuiltInTexts())
        EXPECT_EQ(Text(text.first), text.second) << text.first;
    EXPECT_EQ(FillText("%s and %s", {"a%s", "b"}), "a%s and b") << "a value is not read as a pattern";
    EXPECT_EQ(FillText("%s, %s", {"a"}), "a, ");
}

} // namespace
