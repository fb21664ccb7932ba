// Manifolds: their attributes, numbers, circuit order, host pipe series, and
// the floor-heating manifold's check, product key and registry defaults.
#include "BomSource.h"
#include "FloorHeatingData.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"
#include "StoredDefaults.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using floor_heating::CircuitXml;
using floor_heating::ManifoldXml;
using floor_heating::ProjectXml;
using stored_defaults::Registry;
using stored_defaults::StoredInt;
using stored_defaults::StoredText;

// Fixture whose helpers build a manifold either by loading a whole project text, which runs the
// load's check, or by adding a bare part to a freshly created project, which runs none, and which
// hang circuits under a manifold.
class ManifoldTest : public floor_heating::FloorHeatingTest {
protected:
    // Loads a project of the host records and the parts; its check has run.
    Manifold_Floor* LoadManifold(const std::string& parts, const char* id = "m")
    {
        // ASSERT_* cannot stand in a function that returns a value, so a failed load is only
        // recorded and the lookup still runs, handing callers whatever Find gives for the id.
        EXPECT_EQ(LoadProjectText(ProjectXml(parts)), 0);
        // Callers that pass an id no part carries, such as "" or the default "m" when the parts
        // are named m0, m1 and so on, ignore the result.
        return Find<Manifold_Floor>(id);
    }
    // A manifold of an empty project, not checked.
    Manifold_Floor* NewManifold()
    {
        EXPECT_EQ(engine->CreateProject(), 0);
        // The dynamic_cast yields null if the factory's part for "manifold_floor" is not a
        // Manifold_Floor.
        return dynamic_cast<Manifold_Floor*>(project()->AddPart("manifold_floor", "m"));
    }
    // The default diameter 17 is the one that appears in the product keys expected further down,
    // such as "...-PRO-17-2-...".
    std::vector<Circuit*> AddCircuits(Manifold* manifold, int count, double diameter = 17)
    {
        std::vector<Circuit*> circuits;
        for (int i = 0; i < count; ++i) {
            // Circuits are added with a null id; the returned pointers are the only handle the
            // tests keep on them.
            circuits.push_back(dynamic_cast<Circuit*>(manifold->AddPart("circuit", nullptr)));
            circuits.back()->IPipeOuterDiameter_mm = diameter;
        }
        return circuits;
    }
};

TEST_F(ManifoldTest, UnnumberedManifoldsTakeTheCountOfNumberedOnesPlusOne)
{
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    // Worked case: in {0, 0, 2} one manifold is numbered, so m0 takes 1 + 1 = 2; m0 now counts, so
    // m1 takes 2 + 1 = 3. In {1, 5, 0} two are numbered, giving 3 rather than 5 + 1 = 6.
    const Case cases[] = {
        {{0, 0, 2}, {2, 3, 2}}, // two manifolds carry 2
        {{1, 5, 0}, {1, 5, 3}}, // the count, not the largest number
        {{0}, {1}},
    };
    for (const Case& c : cases) {
        std::string parts;
        for (size_t i = 0; i < c.before.size(); ++i)
            parts += ManifoldXml("m" + std::to_string(i),
                                 "ROrderNumberInProject=\"" + std::to_string(c.before[i]) + "\"");
        // Each case loads its own project text; the result is unused because no part here is named
        // "m".
        LoadManifold(parts);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(Find<Manifold_Floor>(("m" + std::to_string(i)).c_str())->ROrderNumberInProject, c.after[i])
                << i;
    }
}

TEST_F(ManifoldTest, EqualOrderNumbersKeepTheFileOrder)
{
    // Enough parts that a sort of its own order would mix equal ones.
    const int count = 40;
    std::string circuits;
    std::string manifolds;
    std::string expected;
    // For count 40 this builds "0 2 4 ... 38 1 3 ... 39 ", the indices carrying 1 in file order
    // followed by those carrying 2, which is what a stable sort by number gives.
    for (int number : {1, 2}) {
        for (int i = 0; i < count; ++i) {
            if (i % 2 + 1 == number)
                expected += std::to_string(i) + " ";
        }
    }
    for (int i = 0; i < count; ++i) {
        circuits += CircuitXml("c" + std::to_string(i), "ROrderNumberInManifold=\"" + std::to_string(i % 2 + 1) + "\"");
        manifolds +=
            ManifoldXml("m" + std::to_string(i), "ROrderNumberInProject=\"" + std::to_string(i % 2 + 1) + "\"");
    }
    // "ma" holds all the circuits and carries 3, so it sorts after every other manifold.
    LoadManifold(ManifoldXml("ma", "ROrderNumberInProject=\"3\"", circuits) + manifolds);
    std::vector<Circuit*> sorted;
    // With true the circuits come back sorted by ROrderNumberInManifold, as the expected string
    // shows.
    Find<Manifold_Floor>("ma")->GetCircuits(sorted, true);
    std::string order;
    for (const Circuit* circuit : sorted)
        order += circuit->GetID().substr(1) + " ";
    EXPECT_EQ(order, expected);

    std::vector<Manifold*> numbered;
    project()->GetManifolds(numbered, true);
    order.clear();
    for (const Manifold* manifold : numbered)
        order += manifold->GetID().substr(1) + " ";
    // The 40 manifolds are numbered exactly like the circuits, so they share the expected string,
    // followed by "a" for ma.
    EXPECT_EQ(order, expected + "a ") << "ma carries 3";
}

// The element with the child inside it.
std::string WithChild(const std::string& element, const std::string& child)
{
    // The element must end in "/>", and the closing tag is always </circuit>, so only circuit
    // elements are passed in.
    const size_t end = element.rfind("/>");
    return element.substr(0, end) + ">" + child + "</circuit>\n";
}

// A part inside another of its kind (a malformed file) takes the number its
// manifold, or its project, would give next, without counting among its
// parts: the next of them takes the same number, and is named by it too.
TEST_F(ManifoldTest, APartInsideOneOfItsKindIsNumberedWithoutCountingAmongItsManifoldsOrProjects)
{
    struct Numbered {
        const char* id;
        int number;
        const char* name;
    };
    const struct {
        const char* name;
        std::string parts;
        // Captureless lambdas convert to this function pointer; each one reads the number and the
        // name of its kind of part.
        std::pair<int, std::string> (*numbering)(Part& part);
        std::vector<Numbered> expected;
    } cases[] = {
        {"a circuit inside a circuit",
         ManifoldXml("m", "", WithChild(CircuitXml("c1", ""), CircuitXml("c1a", "")) + CircuitXml("c2", "")),
         [](Part& part) {
             const Circuit& circuit = dynamic_cast<Circuit&>(part);
             return std::make_pair(circuit.ROrderNumberInManifold, std::string(circuit.IName));
         },
         {{"c1", 1, "1"}, {"c1a", 1, "1"}, {"c2", 2, "2"}}},
        {"a manifold inside a manifold", ManifoldXml("m1", "", ManifoldXml("m2", "")) + ManifoldXml("m3", ""),
         [](Part& part) {
             const Manifold& manifold = dynamic_cast<Manifold&>(part);
             return std::make_pair(manifold.ROrderNumberInProject, std::string(manifold.IName));
         },
         {{"m1", 1, "2"}, {"m2", 1, "2"}, {"m3", 2, "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned manifold is not used; each part is looked up by id below.
        LoadManifold(c.parts, "");
        for (const Numbered& expected : c.expected) {
            Part* part = Find<Part>(expected.id);
            // ASSERT stops this case if the nested part was not created at all, rather than
            // dereferencing null.
            ASSERT_NE(part, nullptr) << expected.id;
            EXPECT_EQ(c.numbering(*part), std::make_pair(expected.number, std::string(expected.name))) << expected.id;
        }
    }
}

TEST_F(ManifoldTest, CircuitOrderNumbersAndDrawnCircuits)
{
    Manifold_Floor* manifold = NewManifold();
    // An empty manifold offers 1 as its next free number and reports 0 as its largest.
    EXPECT_EQ(manifold->GetNextFreeCircuitOrderNumber(), 1);
    EXPECT_EQ(manifold->GetMaxCircuitOrderNumber(), 0);
    EXPECT_FALSE(manifold->HasDrawnCircuits());

    std::vector<Circuit*> circuits = AddCircuits(manifold, 3);
    // Zero and negative numbers count as unnumbered: the next free number stays 1 and the largest
    // stays 0.
    const int unnumbered[] = {-2, 0, 0};
    for (size_t i = 0; i < circuits.size(); ++i)
        circuits[i]->ROrderNumberInManifold = unnumbered[i];
    EXPECT_EQ(manifold->GetNextFreeCircuitOrderNumber(), 1);
    EXPECT_EQ(manifold->GetMaxCircuitOrderNumber(), 0);

    // With 4, 1 and 2 taken, the next free number is the lowest unused positive one, 3, while the
    // largest is 4.
    const int numbers[] = {4, 1, 2};
    for (size_t i = 0; i < circuits.size(); ++i)
        circuits[i]->ROrderNumberInManifold = numbers[i];
    EXPECT_EQ(manifold->GetNextFreeCircuitOrderNumber(), 3);
    EXPECT_EQ(manifold->GetMaxCircuitOrderNumber(), 4);

    // One drawn circuit is enough for the manifold to report drawn circuits.
    circuits[1]->IPipesDrawn_Flag = 1;
    EXPECT_TRUE(manifold->HasDrawnCircuits());
}

TEST_F(ManifoldTest, APositionBelowATenthOfAMicronIsNoPosition)
{
    // Each coordinate is judged by its size: 5e-08 and ±1e-08 fall below 1e-07 and give no
    // position, while 1e-07 itself and -2 count.
    const std::pair<const char*, bool> cases[] = {
        {"0 0 5e-08", false}, {"0 1e-07 0", true}, {"-2 0 0", true}, {"1e-08 -1e-08 0", false}};
    for (const auto& c : cases) {
        // The attribute text starts with a blank and ends with "/>", so it completes the opening
        // tag of either a manifold or a circuit.
        const std::string attributes = std::string(" position=\"") + c.first + "\" direction=\"1 0 0\"/>";
        Manifold_Floor* manifold = NewManifold();
        ASSERT_EQ(LoadElement(manifold, "<manifold_floor" + attributes), 0);
        EXPECT_EQ(manifold->IsPositionDefined(), c.second) << c.first;
        Circuit* circuit = AddCircuits(manifold, 1).front();
        ASSERT_EQ(LoadElement(circuit, "<circuit" + attributes), 0);
        EXPECT_EQ(circuit->IsPositionDefined(), c.second) << c.first;
    }
}

TEST_F(ManifoldTest, HostPipeSeriesIsTheOneNamedExactlyAsTheDatabaseSeries)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", ""));
    const std::string key = manifold->GetProductKey();
    // The database pads its name with blanks; the host's second series has it.
    project()->PipeSeries[0].Name = "PE-X 17x";
    project()->PipeSeries[1].Name = "PE-X 17";
    EXPECT_EQ(manifold->GetPlandorPipeSerieID(key.c_str()), "12");
    // The host name is compared as it stands, so a trailing blank loses the match and "0" comes
    // back.
    project()->PipeSeries[1].Name = "PE-X 17 ";
    EXPECT_EQ(manifold->GetPlandorPipeSerieID(key.c_str()), "0");

    LogCapture log;
    // A key that has no pipe series in the data logs the failed assertion and falls back to "0".
    EXPECT_EQ(manifold->GetPlandorPipeSerieID("THE-*-*-*-*-*-*-*"), "0");
    EXPECT_TRUE(log.Has("ASSERT(nitems > 0) TPIPESERIES missing for THE-*-*-*-*-*-*-*"));
    // The factory-made part belongs to no project, so the lookup logs the missing project and also
    // returns "0".
    Part* loose = engine->PartFactory.CreatePart("loose", "manifold_floor", engine);
    EXPECT_EQ(dynamic_cast<Manifold*>(loose)->GetPlandorPipeSerieID(key.c_str()), "0");
    EXPECT_TRUE(log.Has("ASSERT(Proj) Proj == NULL"));
}

TEST_F(ManifoldTest, CommonAttributesLoadAndSave)
{
    Manifold_Floor* manifold = NewManifold();
    // The name is set before the load so the test can show that a missing IName leaves it
    // unchanged, while a missing IHeighLevel_ID resets the field to 0.
    CopyTextField(manifold->IName, "kept");
    manifold->IHeighLevel_ID = 3;
    ASSERT_EQ(LoadElement(manifold, R"(<manifold_floor INote="hall" ICabinetType_ID="0" RSetModifiedFlagToTrue="0"
        Supply_ID="S1" ISupplyManifoldLevel_mm="700.5"/>)"),
              0);
    EXPECT_STREQ(manifold->IName, "kept") << "a missing name leaves the field";
    EXPECT_STREQ(manifold->INote, "hall");
    EXPECT_EQ(manifold->IHeighLevel_ID, 0) << "a missing reference is unset";
    EXPECT_EQ(manifold->ICabinetType_ID, 0);
    // A missing type is set to -9999, the same unset marker the other tests write into their XML.
    EXPECT_EQ(manifold->IManifoldType_ID, -9999);
    EXPECT_EQ(manifold->Supply_ID, "S1");
    EXPECT_EQ(manifold->ISupplyManifoldLevel_mm, 700.5);
    // RSetModifiedFlagToTrue="0" leaves the project unmarked; the "1" in the next load marks it.
    EXPECT_FALSE(project()->IsModified());

    ASSERT_EQ(LoadElement(manifold, R"(<manifold_floor RSetModifiedFlagToTrue="1"/>)"), 0);
    EXPECT_TRUE(project()->IsModified()) << "the mark reaches the project";
    ticpp::Element saved("manifold_floor");
    ASSERT_EQ(manifold->Save(&saved), 0);
    EXPECT_EQ(saved.GetAttribute("RModified"), "1");
    EXPECT_EQ(saved.GetAttribute("ISupplyManifoldLevel_mm"), "700.5");
    // A cabinet top level that was never given is saved as -1e+09, the unset level the XML
    // elsewhere writes as -1e9.
    EXPECT_EQ(saved.GetAttribute("ICabinetTopLevel_mm"), "-1e+09");
    EXPECT_EQ(saved.GetAttribute("Supply_ID"), "S1");
    // The load-only flag is not written back, and neither is Locked.
    EXPECT_FALSE(saved.HasAttribute("RSetModifiedFlagToTrue"));
    EXPECT_FALSE(saved.HasAttribute("Locked"));

    LogCapture log;
    // A non-numeric ID makes Load return -1; the logged operation shows that ISystem_ID is read by
    // the Manifold base and IValveType_ID by Manifold_Floor.
    EXPECT_EQ(LoadElement(manifold, R"(<manifold_floor ISystem_ID="two"/>)"), -1);
    EXPECT_EQ(log.Find("two").operation, "Manifold::Load");
    EXPECT_EQ(LoadElement(manifold, R"(<manifold_floor IValveType_ID="one"/>)"), -1);
    EXPECT_EQ(log.Find("one").operation, "Manifold_Floor::Load");
}

TEST_F(ManifoldTest, ANullElementIsRefused)
{
    for (const char* type : {"manifold_floor", "circuit"}) {
        Part* part = engine->PartFactory.CreatePart(type, type, engine);
        LogCapture log;
        EXPECT_EQ(part->Load(nullptr), -1) << type;
        EXPECT_EQ(part->Save(nullptr), -1) << type;
        // One entry per refused call: the first holds the load's message, and the second comes
        // from a Save whose class prefix depends on the type.
        ASSERT_EQ(log.Entries().size(), 2u) << type;
        EXPECT_EQ(log.Entries()[0].message, "(xmlel==NULL) ");
        EXPECT_EQ(log.Entries()[1].operation.substr(log.Entries()[1].operation.size() - 6), "::Save");
    }
}

TEST_F(ManifoldTest, ChoicesOutsideTheirListsTakeTheDefaultsOfTheRebuiltKey)
{
    // The stored type is offered; the stored valve type only for the type
    // the manifold had, not for the one it gets.
    Registry()->WriteInt("IManifoldType_Floor_ID", 2);
    Registry()->WriteInt("IValveType_Floor_ID", 3);
    // Worked case: system 9 and pipe position 7 are outside their lists and fall back to 1. The
    // unset type takes the stored 2, and valve 3 is not offered for type 2, so the valve becomes
    // 1.
    LogCapture log;
    Manifold_Floor* manifold = LoadManifold(ManifoldXml(
        "m", R"(IManifoldType_ID="-9999" IValveType_ID="3" ISystem_ID="9" ISupplyAndReturnPipePosition_ID="7")"));
    EXPECT_EQ(manifold->IManifoldType_ID, 2);
    EXPECT_EQ(manifold->IValveType_ID, 1) << "the first valve type of the WGF list";
    EXPECT_EQ(manifold->ISystem_ID, 1);
    EXPECT_EQ(manifold->ISupplyAndReturnPipePosition_ID, 1);
    // The rebuilt key is also the product code.
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-F-1-1-L-WGF-0-0-*-*-*");
    EXPECT_STREQ(manifold->GetProductCode(), "MANIFOLD-F-1-1-L-WGF-0-0-*-*-*");
    EXPECT_TRUE(manifold->IsModified());
    // The replacement loop settles without reaching its counter cap.
    EXPECT_FALSE(log.Has("(counter > 100) Probably eternal loop"));
    // false from the second check shows that the first one left nothing outside its list.
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false)) << "a second check finds nothing to replace";
}

TEST_F(ManifoldTest, AChoiceNoDefaultCanBringIntoItsListEndsTheLoop)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", R"(IManifoldType_ID="-9999")"));
    // Without the settings key every registry default reads -1.
    PRegistryApp::SetFileOverride(environment.PathOf("missing/registry.db").c_str());
    manifold->IManifoldType_ID = -9999;
    LogCapture log;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    // The default -1 never enters the list, so the loop ends by its counter, logging once, and the
    // type is left at -1.
    EXPECT_EQ(log.Count("(counter > 100) Probably eternal loop"), 1);
    EXPECT_EQ(manifold->IManifoldType_ID, -1);
}

TEST_F(ManifoldTest, AMissingListStopsTheCheck)
{
    // This project text has no host records, unlike ProjectXml, so the system list the check needs
    // is missing.
    ASSERT_EQ(LoadProjectText("<Project id=\"0\">" + ManifoldXml("m", R"(IName="")") + "</Project>"), 0);
    Manifold_Floor* manifold = Find<Manifold_Floor>("m");
    // The load's mark is cleared so that IsModified below shows the stopped check set none.
    manifold->SetModified(false, true);
    LogCapture log;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_TRUE(log.Has("ASSERT(system_combo.p) Can't get Plandor system combo data"));
    // Other tests show an unnamed manifold being given a number as its name; here the name stays
    // empty because the check returned before that step.
    EXPECT_STREQ(manifold->IName, "") << "the check stopped before the name";
    EXPECT_FALSE(manifold->IsModified());

    // A manifold outside a project has no host systems either, and no number.
    Part* loose = engine->PartFactory.CreatePart("loose", "manifold_floor", engine);
    log.Clear();
    EXPECT_FALSE(loose->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    // No project means no number: ROrderNumberInProject stays 0.
    EXPECT_EQ(dynamic_cast<Manifold*>(loose)->ROrderNumberInProject, 0);
    EXPECT_TRUE(log.Has("ASSERT(system_combo.p) Can't get Plandor system combo data"));
}

TEST_F(ManifoldTest, LevelReferenceDefaultsAndTheNoCabinetRule)
{
    struct Case {
        const char* attributes;
        int stored; // IHeighLevel_Floor_ID in the registry; 0 none
        int reference;
    };
    // Without a cabinet (ICabinetType_ID 0), references 3 and 4 fall back to 1 while 2 stays; with
    // cabinet type 1, reference 4 stays. A reference of 0 takes the stored default, or 1 when none
    // is stored.
    const Case cases[] = {
        {R"(IHeighLevel_ID="0")", 0, 1},
        {R"(IHeighLevel_ID="0")", 2, 2},
        {R"(ICabinetType_ID="1" IHeighLevel_ID="4")", 0, 4},
        {R"(ICabinetType_ID="0" IHeighLevel_ID="4")", 0, 1},
        {R"(ICabinetType_ID="0" IHeighLevel_ID="3")", 0, 1},
        {R"(ICabinetType_ID="0" IHeighLevel_ID="2")", 0, 2},
    };
    for (const Case& c : cases) {
        // The registry keeps its values from one case to the next, so each case either writes its
        // value or deletes it.
        if (c.stored)
            Registry()->WriteInt("IHeighLevel_Floor_ID", c.stored);
        else
            Registry()->DeleteValue("IHeighLevel_Floor_ID");
        EXPECT_EQ(LoadManifold(ManifoldXml("m", c.attributes))->IHeighLevel_ID, c.reference) << c.attributes;
    }
}

TEST_F(ManifoldTest, UnsetLevelsTakeTheUserDefaultThenTheDatabaseDefault)
{
    const std::string unset =
        R"(ICabinetType_ID="0" ISupplyManifoldLevel_mm="-1e9" IReturnManifoldLevel_mm="-1e9")";
    // With no user default, the supply level comes from the data's default, 620.
    EXPECT_EQ(LoadManifold(ManifoldXml("m", unset))->ISupplyManifoldLevel_mm, 620) << "the edit field's default";
    // The stored text uses a decimal comma and is still read as 700.5.
    Registry()->WriteString("Manifold_SupplyManifoldLevel_Floor_mm", "700,5");
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", unset));
    EXPECT_EQ(manifold->ISupplyManifoldLevel_mm, 700.5);
    // The return level equals the supply level because the default bars have no drop between them.
    EXPECT_EQ(manifold->IReturnManifoldLevel_mm, 700.5) << "derived: these bars have no drop";

    // Asked for messages, an empty given level is reported, stays empty and
    // places nothing.
    manifold->ISupplyManifoldLevel_mm = NULLDOUBLE;
    Registry()->DeleteValue("Manifold_SupplyManifoldLevel_Floor_mm");
    // With the registry value gone and messages asked for, the check reports the empty supply
    // level instead of filling it, and the return level it derived earlier stays.
    EXPECT_TRUE(manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true));
    EXPECT_EQ(manifold->ISupplyManifoldLevel_mm, NULLDOUBLE);
    EXPECT_EQ(manifold->IReturnManifoldLevel_mm, 700.5);
    ASSERT_EQ(manifold->GetErrorList().size(), 1u);
    const ErrorListItem& item = manifold->GetErrorList().front();
    EXPECT_EQ(item.Level, 1);
    EXPECT_STREQ(item.Text, "Supply level : out of range");
    // An empty level is shown as "no value" with its allowed range.
    EXPECT_STREQ(item.Value, "no value [100.00..2500.00]");
    EXPECT_STREQ(item.Unit, "mm");
}

// Bars whose return lies 210 below the supply, which stands 520 above the
// bottom of a cabinet 710 high.
class ManifoldLevelTest : public ManifoldTest {
protected:
    // The first row gives the bar offsets described above (520 and 210) and the second the
    // 710-high cabinet; the other columns are used as they stand.
    std::string TechSource() const override
    {
        return ManifoldTest::TechSource() + "clA\tMANIFOLD-F-*-*-*-*-*-*-*-*-*\t1617\t520\t50\t210\t80\t95\t50\n"
                                            "clA\tMANIFOLD-F-*-*-*-*-*-*-*-*-*\t1620\tCabinet\t700\t110\t710\t0\n";
    }
    static std::vector<double> Levels(const Manifold_Floor& m)
    {
        // Order: supply, return, cabinet bottom, cabinet top.
        return {m.ISupplyManifoldLevel_mm, m.IReturnManifoldLevel_mm, m.ICabinetBottomLevel_mm, m.ICabinetTopLevel_mm};
    }
    static std::vector<std::string> InputErrors(const Manifold_Floor& m)
    {
        std::vector<std::string> errors;
        for (const ErrorListItem& item : m.GetErrorList()) {
            // Only level-1 items are kept, the level the range messages carry.
            if (item.Level == 1)
                errors.push_back(std::string(item.Text) + " " + item.Value);
        }
        return errors;
    }
};

TEST_F(ManifoldLevelTest, DerivedLevelsStandFromOneCheckToTheNextAndAreReportedOutsideTheirLimits)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", R"(ISupplyManifoldLevel_mm="150")"));
    // Worked case: supply 150 gives return 150 − 210 = −60, cabinet bottom 150 − 520 = −370, and
    // top −370 + 710 = 340.
    const std::vector<double> derived = {150, -60, -370, 340};
    EXPECT_EQ(Levels(*manifold), derived) << "derived by the check after the load";
    // Two further checks without messages keep the derived values instead of deriving them again
    // from something else.
    for (int check = 0; check < 2; ++check) {
        EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
        EXPECT_EQ(Levels(*manifold), derived) << "check " << check;
    }
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true));
    EXPECT_EQ(Levels(*manifold), derived);
    // The derived return level of −60 lies below its range [0..2500] and is reported, but it is
    // kept.
    EXPECT_EQ(InputErrors(*manifold), (std::vector<std::string>{"Return level : out of range -60.00 [0.00..2500.00]"}));

    // A given level that is itself reported places nothing.
    manifold->ISupplyManifoldLevel_mm = 3000;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true));
    EXPECT_EQ(Levels(*manifold), (std::vector<double>{3000, -60, -370, 340}));
    EXPECT_EQ(InputErrors(*manifold),
              (std::vector<std::string>{"Supply level : out of range 3000.00 [100.00..2500.00]"}));
}

TEST_F(ManifoldLevelTest, AReferenceTheManifoldDoesNotKnowIsHandledAsAnUnsetOne)
{
    const struct {
        const char* reference;
        int stored; // IHeighLevel_Floor_ID in the registry; 0 none
        int taken;
    } cases[] = {{"7", 0, 1}, {"-3", 2, 2}, {"-9999", 9, 1}, {"5", 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        if (c.stored)
            Registry()->WriteInt("IHeighLevel_Floor_ID", c.stored);
        else
            Registry()->DeleteValue("IHeighLevel_Floor_ID");
        LogCapture log;
        Manifold_Floor* manifold = LoadManifold(
            ManifoldXml("m", std::string("IHeighLevel_ID=\"") + c.reference + "\" ICabinetTopLevel_mm=\"1000\""));
        EXPECT_EQ(manifold->IHeighLevel_ID, c.taken);
        // An unknown reference is handled silently, like an unset one, with no "Unknown value" log
        // entry.
        EXPECT_EQ(log.Count("Manifold_Floor::UpdateLevelAttributes() : Unknown value."), 0);
        // The given top level of 1000 survives only under reference 4; under references 1 and 2 it
        // is placed at 810, as in AnUnsetGivenLevelPlacesNothing.
        EXPECT_EQ(manifold->ICabinetTopLevel_mm, c.taken == 4 ? 1000 : 810) << "the levels follow the reference";
    }
}

// Data whose supply level has no default, so that an unset one stays unset.
class ManifoldWithoutSupplyDefaultTest : public ManifoldLevelTest {
protected:
    std::string TechSource() const override
    {
        std::string source = ManifoldLevelTest::TechSource();
        // The data row of the supply level ends, after its range 100..2500, with the default.
        const std::string supply = "clB\tManifold_SupplyManifoldLevel_mm\t1603\t100\t2500\t";
        const size_t dflt = source.find(supply) + supply.size();
        // The default's text, up to the end of its line, is replaced by -9999, the unset marker.
        return source.replace(dflt, source.find('\n', dflt) - dflt, "-9999");
    }
};

TEST_F(ManifoldWithoutSupplyDefaultTest, AnUnsetGivenLevelPlacesNothing)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml(
        "m", R"(IHeighLevel_ID="1" ISupplyManifoldLevel_mm="-1e9" IReturnManifoldLevel_mm="300")"));
    // Nothing is derived from the empty supply level: the given return of 300 stays, and the
    // cabinet stands from 100 to 100 + 710 = 810.
    EXPECT_EQ(Levels(*manifold), (std::vector<double>{NULLDOUBLE, 300, 100, 810}));
}

TEST_F(ManifoldTest, CircuitCountMessagesByCabinetType)
{
    struct Case {
        int cabinet;
        int circuits;
        int level; // 0: no message
        int textId;
    };
    const Case cases[] = {
        {1, 1, 3, 10148}, {1, 2, 0, 0}, {1, 6, 0, 0},  {1, 7, 2, 10148}, {2, 6, 3, 10149},
        {2, 7, 0, 0},     {2, 12, 0, 0}, {2, 13, 2, 10149}, {0, 1, 0, 0},     {0, 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cabinet " + std::to_string(c.cabinet) + ", " + std::to_string(c.circuits) + " circuits");
        Manifold_Floor* manifold =
            LoadManifold(ManifoldXml("m", "ICabinetType_ID=\"" + std::to_string(c.cabinet) + "\""));
        AddCircuits(manifold, c.circuits);
        // Flags 1 leave the circuits unchecked.
        manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true);
        // The manifold's own check counts the circuits added after the load.
        EXPECT_EQ(manifold->RNumberOfCircuitsConnected, c.circuits);
        const std::vector<ErrorListItem>& items = manifold->GetErrorList();
        if (c.level == 0) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Level, c.level);
        EXPECT_EQ(items[0].Text, Text(c.textId));
        EXPECT_STREQ(items[0].Value, "");
    }
}

TEST_F(ManifoldTest, DifferentCircuitDiametersAreWarnedOnce)
{
    const std::pair<std::vector<double>, bool> cases[] = {
        {{0, 17, 17, 20}, true}, {{0, 17, 17}, false}, {{17, 20, 16}, true}, {{}, false}};
    for (const auto& c : cases) {
        // Cabinet type 0 keeps the circuit-count messages out of the list.
        Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", R"(ICabinetType_ID="0")"));
        for (double diameter : c.first)
            AddCircuits(manifold, 1, diameter);
        manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true);
        const std::vector<ErrorListItem>& items = manifold->GetErrorList();
        ASSERT_EQ(items.size(), c.second ? 1u : 0u) << c.first.size();
        if (c.second) {
            EXPECT_EQ(items[0].Level, 3);
            EXPECT_EQ(items[0].Text, Text(10206));
        }
    }
}

TEST_F(ManifoldTest, TheKeyTakesTheCountAndTheFirstCircuitsDiameter)
{
    const std::string circuits =
        CircuitXml("b", R"(ROrderNumberInManifold="2" IPipeSeries_ID="2" IPipeOuterDiameter_mm="20")") +
        CircuitXml("a", R"(ROrderNumberInManifold="1")");
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", "", circuits));
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-F-1-1-L-PRO-17-2-*-*-*");
    EXPECT_EQ(manifold->RNumberOfCircuitsConnected, 2);
    // An unset diameter leaves the field open rather than print the unset value.
    dynamic_cast<Circuit*>(project()->FindDbObject("a", true))->IPipeOuterDiameter_mm = NULLDOUBLE;
    // CHECK_SELF leaves the circuit unchecked, so its unset diameter reaches the key as "*".
    manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false);
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-F-1-1-L-PRO-*-2-*-*-*");
}

// Data with an accessory of the manifolds of 17 mm circuits.
class ManifoldAccessoryByDiameterTest : public ManifoldTest {
protected:
    std::string TechSource() const override
    {
        return ManifoldTest::TechSource() +
               BomRule("R-CONN17", "MANIFOLD-F-*-*-*-*-17-*-*-*-*", "CONN17", "MUSTBE", "PERQTY", "1");
    }
};

// The key, and the accessories of the key, follow what the check completes
// or finds changed, and a check that changes the key says so; the next
// check finds nothing to do.
TEST_F(ManifoldAccessoryByDiameterTest, ACheckThatChangesTheKeyReportsItAndLeavesNothingForTheNext)
{
    const struct {
        const char* name;
        std::function<void(Manifold_Floor&, Circuit&)> edit;
        const char* key;
    } cases[] = {
        {"a choice changed since the last check", [](Manifold_Floor& m, Circuit&) { m.IValveType_ID = 2; },
         "MANIFOLD-F-1-2-L-PRO-17-1-*-*-*"},
        {"a circuit the check completes", [](Manifold_Floor&, Circuit& c) { c.IPipeOuterDiameter_mm = NULLDOUBLE; },
         "MANIFOLD-F-1-1-L-PRO-17-1-*-*-*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", "", CircuitXml("c", "")));
        // The load's mark is cleared so that IsModified shows what this check did.
        manifold->SetModified(false, true);
        c.edit(*manifold, *Find<Circuit>("c"));
        // true reports the changed key, and the accessories are rebuilt for it.
        EXPECT_TRUE(project()->CheckAndUpdateAll());
        EXPECT_STREQ(manifold->GetProductKey(), c.key);
        EXPECT_EQ(ChildCodes(manifold), std::vector<std::string>{"CONN17"});
        EXPECT_TRUE(manifold->IsModified());
        // false from the second run shows that the first left nothing to redo.
        EXPECT_FALSE(project()->CheckAndUpdateAll());
        EXPECT_STREQ(manifold->GetProductKey(), c.key);
    }
}

TEST_F(ManifoldTest, AKeyTheFileHeldForOtherChoicesMarksTheManifoldWhenReplaced)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"MANIFOLD-F-1-1-L-PRO-17-1-*-*-*", false}, {"MANIFOLD-F-1-1-L-PRO-*-1-*-*-*", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Named and numbered, so that the load's check has nothing else to do.
        const std::string attributes = std::string(R"(IName="GF" ROrderNumberInProject="1" )") +
                                       R"(RNumberOfCircuitsConnected="1" RProductKey=")" + c.first + "\"";
        Manifold_Floor* manifold = LoadManifold(
            ManifoldXml("m", attributes, CircuitXml("c", R"(IName="1" ROrderNumberInManifold="1")")));
        EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-F-1-1-L-PRO-17-1-*-*-*");
        EXPECT_EQ(manifold->IsModified(), c.second);
    }
}

TEST_F(ManifoldTest, UnnamedManifoldsGetANumberNoOtherCarries)
{
    LoadManifold(ManifoldXml("a", R"(IName="A")") + ManifoldXml("b", R"(IName="B")") + ManifoldXml("m", ""));
    // With three manifolds, the unnamed one takes "3" because no other carries it.
    EXPECT_STREQ(Find<Manifold_Floor>("m")->IName, "3") << "the project's count of manifolds";
    // Here "3" is taken by a, so m moves on to "4".
    LoadManifold(ManifoldXml("a", R"(IName="3")") + ManifoldXml("b", R"(IName="B")") + ManifoldXml("m", ""));
    EXPECT_STREQ(Find<Manifold_Floor>("m")->IName, "4");
    LoadManifold(ManifoldXml("a", "") + ManifoldXml("b", ""));
    // Two manifolds: a takes the count, "2", and b the next free name, "3".
    EXPECT_STREQ(Find<Manifold_Floor>("a")->IName, "2");
    EXPECT_STREQ(Find<Manifold_Floor>("b")->IName, "3");
}

TEST_F(ManifoldTest, ManyUnnamedManifoldsTakeTheFreeNamesAndNumbersInFileOrder)
{
    // Of 150 manifolds every third is named 150, 153 ... 297 and numbered;
    // the others, without name or number, take the free names from the
    // count of manifolds (150) up, and the numbers from 51 up.
    const int count = 150;
    std::string parts;
    for (int i = 0; i < count; ++i)
        parts += ManifoldXml("m" + std::to_string(i),
                             i % 3 ? "" : "IName=\"" + std::to_string(count + i) + "\" ROrderNumberInProject=\"1\"");
    LoadManifold(parts, "m0");
    const auto manifold = [&](int i) { return Find<Manifold_Floor>(("m" + std::to_string(i)).c_str()); };
    int name = count;
    // 50 of the 150 (i = 0, 3, …, 147) are numbered, so the unnumbered ones start at 51.
    int number = count / 3 + 1;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        if (i % 3 == 0) {
            ASSERT_EQ(manifold(i)->GetName(), std::to_string(count + i));
            ASSERT_EQ(manifold(i)->ROrderNumberInProject, 1);
            continue;
        }
        // Skips the names 150 + 3k that the named manifolds carry, below 300; e.g. i = 4 skips 153
        // and takes 154.
        while ((name - count) % 3 == 0 && name < 2 * count)
            ++name;
        ASSERT_EQ(manifold(i)->GetName(), std::to_string(name++));
        ASSERT_EQ(manifold(i)->ROrderNumberInProject, number++);
    }
    EXPECT_EQ(manifold(count - 1)->GetName(), "299");

    // Every later check reads the names and numbers as they are then.
    manifold(1)->IName[0] = 0;
    manifold(2)->IName[0] = 0;
    manifold(2)->ROrderNumberInProject = 0;
    project()->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(manifold(1)->GetName(), "151");
    EXPECT_EQ(manifold(2)->GetName(), "152");
    // 149 manifolds remain numbered, so m2 takes 149 + 1 = 150.
    EXPECT_EQ(manifold(2)->ROrderNumberInProject, count);
    manifold(4)->IName[0] = 0;
    // A manifold's own check names it as well: m4 takes the free 154.
    manifold(4)->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(manifold(4)->GetName(), "154");
}

TEST_F(ManifoldTest, InputsAreSavedAsTheUsersDefaults)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", R"(GUID="{g-1}" ICabinetType_ID="2" IValveType_ID="3")"));
    manifold->ISupplyManifoldLevel_mm = 1234.5;
    manifold->IReturnManifoldLevel_mm = NULLDOUBLE;
    manifold->ICabinetBottomLevel_mm = 100;
    manifold->ICabinetTopLevel_mm = 810;
    EXPECT_EQ(manifold->SaveAsDefaultToRegistry(), 0);
    EXPECT_EQ(StoredInt("ISystem_Floor_ID"), 1);
    EXPECT_EQ(StoredInt("IManifoldType_Floor_ID"), 1);
    EXPECT_EQ(StoredInt("ICabinetType_Floor_ID"), 2);
    EXPECT_EQ(StoredInt("IValveType_Floor_ID"), 3);
    EXPECT_EQ(StoredInt("ISupplyAndReturnPipePosition_Floor_ID"), 1);
    // The control equipment is not set in this test; the stored 2 is the value the loaded manifold
    // carries.
    EXPECT_EQ(StoredInt("IControlEquipment_Floor_ID"), 2);
    EXPECT_EQ(StoredInt("IHeighLevel_Floor_ID"), 1);
    EXPECT_EQ(StoredText("Manifold_SupplyManifoldLevel_Floor_mm"), "1234.500000");
    // The unset return level is written as the number itself, −1e9 with six decimals.
    EXPECT_EQ(StoredText("Manifold_ReturnManifoldLevel_Floor_mm"), "-1000000000.000000");
    EXPECT_EQ(StoredText("Manifold_CabinetBottomLevel_Floor_mm"), "100.000000");
    EXPECT_EQ(StoredText("Manifold_CabinetTopLevel_Floor_mm"), "810.000000");
    EXPECT_EQ(StoredText("LastManifold_GUID"), "{g-1}");

    // The next new manifold reads them back.
    Manifold_Floor* next = LoadManifold(
        ManifoldXml("n", R"(ICabinetType_ID="-9999" IValveType_ID="-9999" ISupplyManifoldLevel_mm="-1e9")"), "n");
    EXPECT_EQ(next->ICabinetType_ID, 2);
    EXPECT_EQ(next->IValveType_ID, 3);
    EXPECT_EQ(next->ISupplyManifoldLevel_mm, 1234.5);

    PRegistryApp::SetFileOverride(environment.PathOf("missing/registry.db").c_str());
    // Without the settings key the save fails with -1.
    EXPECT_EQ(next->SaveAsDefaultToRegistry(), -1);
}

TEST_F(ManifoldTest, DefaultsAreWrittenInTheCLocaleWhateverTheProcessSet)
{
    Manifold_Floor* manifold = LoadManifold(ManifoldXml("m", ""));
    manifold->ISupplyManifoldLevel_mm = 1234.5;
    // The name is copied because the string setlocale returns may be overwritten by the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const int result = manifold->SaveAsDefaultToRegistry();
    // The process locale is restored before any assertion, so a failure cannot leave later tests
    // in the comma locale.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(result, 0);
    // The value is written with a decimal point although the locale used a comma when the save
    // ran.
    EXPECT_EQ(StoredText("Manifold_SupplyManifoldLevel_Floor_mm"), "1234.500000");
}

} // namespace
