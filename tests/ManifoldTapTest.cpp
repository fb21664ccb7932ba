// Tap-water manifolds: their attributes in the project file, product keys of
// the manifold and its sides, the check against the choice lists with pipe
// counts and levels, the duplicate-name warning, accessory rules of both
// sides and the user's defaults.
#include "BomSource.h"
#include "DialogFields.h"
#include "KeySegments.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"
#include "StoredDefaults.h"
#include "TapWaterData.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tap_water::ManifoldXml;
using tap_water::ProjectXml;
using stored_defaults::Registry;

// The values of the list; releases it.
std::vector<float> Values(ComboListItem* list)
{
    const std::vector<float> values = ListValues(&list);
    FreeComboListDataArray(&list);
    return values;
}

class ManifoldTapTest : public tap_water::TapWaterTest {
protected:
    // A manifold of an empty project (no host records), not checked.
    Manifold_Tap* NewManifold()
    {
        // CreateProject must return 0 before a part is added. EXPECT_EQ is used rather than
        // ASSERT_EQ, so the cast still runs. The result is null if AddPart gives a part that is
        // not a Manifold_Tap.
        EXPECT_EQ(engine->CreateProject(), 0);
        return dynamic_cast<Manifold_Tap*>(project()->AddPart("manifold_tap", "t"));
    }
};

TEST_F(ManifoldTapTest, AnElementWithoutItsAttributesKeepsTheDefaultsAndASaveWritesThemAll)
{
    Manifold_Tap* manifold = NewManifold();
    // An element with no attributes keeps the constructor values: empty text for the side ids,
    // -9999 for integer ids, counts and positions, NULLDOUBLE for millimetre values, and 0 for the
    // installed flag.
    ASSERT_EQ(LoadElement(manifold, "<manifold_tap/>"), 0);
    EXPECT_EQ(manifold->Cold_ID, "");
    EXPECT_EQ(manifold->IPipeSeries_Hot_ID, -9999);
    EXPECT_EQ(manifold->IPipeOuterDiameter_Cold_mm, NULLDOUBLE);
    EXPECT_EQ(manifold->INumberOfPipes_Hot_Up, -9999);
    EXPECT_EQ(manifold->IHotManifoldLevel_mm, NULLDOUBLE);
    EXPECT_EQ(manifold->ISupplyAndReturnPipePosition_ID, -9999);
    EXPECT_EQ(manifold->IManifoldsInstalled_Flag, 0);

    // The save must hold all twenty names in this order. Each search starts where the previous
    // name was found, so an attribute written out of order fails under its own name. The leading
    // space stops " Hot_ID=" from matching inside "IPipeSeries_Hot_ID=".
    const std::string saved = SaveProjectText();
    const char* const names[] = {
        "Cold_ID", "Hot_ID", "IPipeSeries_Cold_ID", "IPipeSeries_Hot_ID", "IPipeSeries_Cold_Plandor_ID",
        "IPipeSeries_Hot_Plandor_ID", "IPipeOuterDiameter_Cold_mm", "IPipeOuterDiameter_Hot_mm",
        "INumberOfPipes_Cold_Down", "INumberOfPipes_Cold_Up", "INumberOfPipes_Hot_Down", "INumberOfPipes_Hot_Up",
        "IValveType_Cold_ID", "IValveType_Hot_ID", "IMainPipePosition_Cold_ID", "IMainPipePosition_Hot_ID",
        "IColdManifoldLevel_mm", "IHotManifoldLevel_mm", "ISupplyAndReturnPipePosition_ID",
        "IManifoldsInstalled_Flag"};
    // If ROrderNumberInProject is absent, at is npos, and a find from npos also gives npos, so the
    // first name fails.
    size_t at = saved.find("ROrderNumberInProject=");
    for (const char* name : names) {
        const size_t next = saved.find(std::string(" ") + name + "=\"", at);
        ASSERT_NE(next, std::string::npos) << name << " after the one before it";
        at = next;
    }
    // With no side keys resolved, both host series ids are still written, as "0", one after the
    // other.
    EXPECT_NE(saved.find(R"(IPipeSeries_Cold_Plandor_ID="0" IPipeSeries_Hot_Plandor_ID="0")"), std::string::npos);
}

TEST_F(ManifoldTapTest, TheHostSeriesIdsOfTheSidesAreWrittenFromTheirKeys)
{
    // The loaded 99 is not what comes back: both sides derive "21" from their own key's pipe
    // series.
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(IPipeSeries_Cold_Plandor_ID="99")"));
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(manifold->GetPlandorPipeSerieID_Circuit(nullptr, Manifold_Tap::SIDE_COLD), "21");
    EXPECT_EQ(manifold->GetPlandorPipeSerieID_Circuit(nullptr, Manifold_Tap::SIDE_HOT), "21");
    // The host series of a side key's own pipe series of the database.
    const std::string saved = SaveProjectText();
    // The save writes the derived ids, not the value that was read from the element.
    EXPECT_NE(saved.find(R"(IPipeSeries_Cold_Plandor_ID="21" IPipeSeries_Hot_Plandor_ID="21")"), std::string::npos);

    // A series the host does not hold, and a manifold outside a project.
    manifold->IPipeSeries_Hot_ID = 7;
    EXPECT_EQ(manifold->GetPlandorPipeSerieID_Circuit(nullptr, Manifold_Tap::SIDE_HOT), "0");
    Manifold_Tap* loose =
        dynamic_cast<Manifold_Tap*>(engine->PartFactory.CreatePart("loose", "manifold_tap", engine));
    // A factory-made part outside any project logs an ASSERT naming this method and answers "0"
    // instead of failing.
    LogCapture log;
    EXPECT_EQ(loose->GetPlandorPipeSerieID_Circuit(nullptr, Manifold_Tap::SIDE_COLD), "0");
    EXPECT_TRUE(log.Has("ASSERT(Proj) Proj == NULL"));
    EXPECT_EQ(log.Find("Proj == NULL").operation, "Manifold_Tap::GetPlandorPipeSerieID_Circuit");
}

TEST_F(ManifoldTapTest, AValueThatIsNoNumberStopsTheLoadThere)
{
    Manifold_Tap* manifold = NewManifold();
    LogCapture log;
    // The load returns -1 at the first integer attribute that does not parse. Cold_ID, read before
    // it, is kept, and INumberOfPipes_Cold_Up after it keeps -9999.
    EXPECT_EQ(LoadElement(manifold, R"(<manifold_tap Cold_ID="c" INumberOfPipes_Cold_Down="four"
        INumberOfPipes_Cold_Up="2"/>)"),
              -1);
    EXPECT_EQ(log.Find("four").operation, "Manifold_Tap::Load");
    EXPECT_EQ(manifold->Cold_ID, "c");
    EXPECT_EQ(manifold->INumberOfPipes_Cold_Up, -9999) << "nothing after the failing attribute is read";
    // Load and Save both return -1 on a null element and log the "(xmlel==NULL)" check.
    EXPECT_EQ(manifold->Load(nullptr), -1);
    EXPECT_EQ(manifold->Save(nullptr), -1);
    EXPECT_TRUE(log.Has("(xmlel==NULL) "));
}

TEST_F(ManifoldTapTest, ProductKeysOfTheManifoldAndItsSides)
{
    Manifold_Tap* manifold = NewManifold();
    // Cold side: cabinet 2, valve 2, position 1, diameter 20, up 2, down 4. Hot side: valve 5,
    // position 2, diameter 16, up 0, down 3.
    ASSERT_EQ(LoadElement(manifold, R"(<manifold_tap IManifoldType_ID="1" ICabinetType_ID="2" IValveType_Cold_ID="2"
        IMainPipePosition_Cold_ID="1" IPipeOuterDiameter_Cold_mm="20" INumberOfPipes_Cold_Up="2"
        INumberOfPipes_Cold_Down="4" IValveType_Hot_ID="5" IMainPipePosition_Hot_ID="2"
        IPipeOuterDiameter_Hot_mm="16" INumberOfPipes_Hot_Up="0" INumberOfPipes_Hot_Down="3"/>)"),
              0);
    struct Case {
        int type;
        std::string key;
        std::string code;
    };
    // Worked case 1, cold only: MANIFOLD, T, cabinet 2, valve 2, position 1 as L, side C, 20 mm,
    // up 2 then down 4, then C and *. Case 2 takes the hot fields, with position 2 shown as R. In
    // all three cases the key and the code are equal.
    const Case cases[] = {
        {1, "MANIFOLD-T-2-2-L-C-20-2-4-C-*", "MANIFOLD-T-2-2-L-C-20-2-4-C-*"},
        {2, "MANIFOLD-T-2-5-R-H-16-0-3-C-*", "MANIFOLD-T-2-5-R-H-16-0-3-C-*"},
        // Both sides: no valve, the side fields left to the side keys.
        {3, "MANIFOLD-T-2-0-*-*-*-*-*-C-*", "MANIFOLD-T-2-0-*-*-*-*-*-C-*"},
    };
    for (const Case& c : cases) {
        manifold->IManifoldType_ID = c.type;
        // CHECK_SELF rebuilds the key after each type change; without it the key of the previous
        // type would be compared.
        manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false);
        EXPECT_EQ(manifold->GetProductKey(), c.key) << c.type;
        EXPECT_EQ(manifold->GetProductCode(), c.code) << c.type;
    }
    // The second argument picks the tenth segment: 2 gives C on the cold key and 1 gives M on the
    // hot key. Both side keys end in 50, where the manifold's own key has *.
    const std::vector<std::string> cold = KeySegments(manifold->GetSideProductKey(Manifold_Tap::SIDE_COLD, 2));
    const std::vector<std::string> hot = KeySegments(manifold->GetSideProductKey(Manifold_Tap::SIDE_HOT, 1));
    // The manifold's key is built just after it was cleared, so only the side
    // keys find its bar's outlet spacing.
    EXPECT_EQ(cold, (std::vector<std::string>{"MANIFOLD", "T", "2", "2", "L", "C", "20", "2", "4", "C", "50"}));
    EXPECT_EQ(hot, (std::vector<std::string>{"MANIFOLD", "T", "2", "5", "R", "H", "16", "0", "3", "M", "50"}));
    // Segment 3 is the valve type, and 5 is the hot side's valve, so side 7 is not rejected.
    EXPECT_EQ(KeySegments(manifold->GetSideProductKey(7, 2))[3], "5") << "any side but 1 takes the hot side's values";
}

TEST_F(ManifoldTapTest, AnUnchangedManifoldPassesItsCheckWithoutChange)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    ASSERT_NE(manifold, nullptr);
    // The flag is cleared first, so IsModified afterwards shows only what this check changed.
    manifold->SetModified(false, true);
    LogCapture log;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_FALSE(manifold->IsModified());
    // The message is only streamed when the expectation fails, and then the log is not empty, so
    // front() is valid.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;

    // A new cold level in range changes no input; the others follow it.
    manifold->IColdManifoldLevel_mm = 800;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_EQ(manifold->IHotManifoldLevel_mm, 650);
    EXPECT_EQ(manifold->ICabinetBottomLevel_mm, 400);
    EXPECT_EQ(manifold->ICabinetTopLevel_mm, 1000);
}

TEST_F(ManifoldTapTest, ANewManifoldTakesEveryDefaultAndThenItsReferenceLevelInOneCheck)
{
    // Defaults are written before loading, so the first check reads them. Hot valve 6 is not in
    // the hot list, so that side ends at 1 further down.
    Registry()->WriteInt("ICabinetType_Tap_ID", 4);
    Registry()->WriteInt("INumberOfPipes_Cold_Down_Tap", 11);
    Registry()->WriteInt("INumberOfPipes_Cold_Up_Tap", 8);
    Registry()->WriteInt("IValveType_Hot_Tap_ID", 6); // not offered on the hot side
    // Manifold u is already named "2", so t, named by the count of manifolds, must skip past it to
    // "3".
    Manifold_Tap* manifold = LoadManifold("<manifold_tap id=\"t\"/><manifold_tap id=\"u\" IName=\"2\"/>");
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(manifold->ISystem_ID, 1);
    EXPECT_EQ(manifold->IManifoldType_ID, 1);
    EXPECT_EQ(manifold->ICabinetType_ID, 4);
    EXPECT_EQ(manifold->IPipeSeries_Cold_ID, 3);
    EXPECT_EQ(manifold->IPipeOuterDiameter_Hot_mm, 16);
    EXPECT_EQ(manifold->INumberOfPipes_Cold_Down, 11);
    // The cold up count 8 is only accepted because the down count 11 was set earlier in the same
    // pass; the up list is built from it.
    EXPECT_EQ(manifold->INumberOfPipes_Cold_Up, 8) << "its list is built from the count down of the same pass";
    EXPECT_EQ(manifold->INumberOfPipes_Hot_Down, 2);
    EXPECT_EQ(manifold->INumberOfPipes_Hot_Up, 0);
    EXPECT_EQ(manifold->IValveType_Cold_ID, 1);
    EXPECT_EQ(manifold->IValveType_Hot_ID, 1);
    EXPECT_EQ(manifold->IMainPipePosition_Hot_ID, 1);
    EXPECT_EQ(manifold->IHeighLevel_ID, 5);
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 700) << "the edit field's default";
    EXPECT_EQ(manifold->ISupplyAndReturnPipePosition_ID, 1);
    EXPECT_STREQ(manifold->IName, "3") << "the count of manifolds, past the name another carries";
    // Traced: cabinet 4, cold valve 1, position L, side C, 16 mm, up 8 then down 11, then C and *.
    EXPECT_STREQ(manifold->GetProductKey(), "MANIFOLD-T-4-1-L-C-16-8-11-C-*");
    EXPECT_TRUE(project()->IsModified());
    // The levels follow the reference in the same check; cabinet L has no
    // size in these data.
    EXPECT_EQ(manifold->IHotManifoldLevel_mm, 550);
    EXPECT_EQ(manifold->ICabinetTopLevel_mm, 300);
    // The second check returns false, and both derived levels stay the same; the first check
    // already left consistent values.
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false)) << "a second check finds nothing to replace";
    EXPECT_EQ(manifold->IHotManifoldLevel_mm, 550);
    EXPECT_EQ(manifold->ICabinetTopLevel_mm, 300);
}

TEST_F(ManifoldTapTest, TheReferenceLevelFollowsTheCabinetAndTheSides)
{
    struct Case {
        const char* attributes;
        int reference;
    };
    // Reference levels 0, 1 and -9999 are replaced, and so are ones that do not fit the cabinet or
    // side. For example, type 2 with 5 becomes 6, and cabinet 2 with 4 stays 4.
    const Case cases[] = {
        {R"(ICabinetType_ID="0" IHeighLevel_ID="4")", 5},
        {R"(ICabinetType_ID="2" IHeighLevel_ID="4")", 4},
        {R"(IManifoldType_ID="2" IHeighLevel_ID="5")", 6},
        {R"(IManifoldType_ID="1" IHeighLevel_ID="6")", 5},
        {R"(IManifoldType_ID="3" IHeighLevel_ID="6")", 6},
        {R"(ICabinetType_ID="0" IManifoldType_ID="2" IHeighLevel_ID="3")", 6},
        {R"(IHeighLevel_ID="0")", 5},
        // The floor-heating manifold's references are unknown here: unset.
        {R"(IHeighLevel_ID="1")", 5},
        {R"(IManifoldType_ID="2" IHeighLevel_ID="-9999")", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadManifold(ManifoldXml("t", c.attributes))->IHeighLevel_ID, c.reference) << c.attributes;
    // Once a registry default exists, the replacement comes from it: 0 becomes 3 rather than 5.
    Registry()->WriteInt("IHeighLevel_Tap_ID", 3);
    EXPECT_EQ(LoadManifold(ManifoldXml("t", R"(IHeighLevel_ID="0")"))->IHeighLevel_ID, 3);
}

TEST_F(ManifoldTapTest, TheSupplyAndReturnPositionIsTheColdSidesUnlessOnlyHot)
{
    // Pairs are (manifold type, expected position): types 1 and 3 take 1, and only type 2 takes 2.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 1}};
    for (const auto& c : cases) {
        Manifold_Tap* manifold =
            LoadManifold(ManifoldXml("t", "IManifoldType_ID=\"" + std::to_string(c.first) + "\""));
        EXPECT_EQ(manifold->ISupplyAndReturnPipePosition_ID, c.second) << c.first;
    }
}

TEST_F(ManifoldTapTest, WithoutWaterSystemsTheCheckStopsAtItsFirstList)
{
    // A project with no water systems and an empty name, and a cold valve of 9 that a full check
    // would replace.
    ASSERT_EQ(LoadProjectText("<Project id=\"0\">" + ManifoldXml("t", R"(IName="" IValveType_Cold_ID="9")") +
                              "</Project>"),
              0);
    Manifold_Tap* manifold = Tap("t");
    manifold->SetModified(false, true);
    LogCapture log;
    // The check stops at the missing system list. The valve stays 9, the empty name is not filled,
    // nothing is marked modified, and the result is false.
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_TRUE(log.Has("ASSERT(system_combo.p) Can't get Plandor system combo data"));
    EXPECT_EQ(manifold->IValveType_Cold_ID, 9) << "nothing after the list is checked";
    EXPECT_STREQ(manifold->IName, "");
    EXPECT_FALSE(manifold->IsModified());

    // Outside a project the same, and no side list is asked for.
    Part* loose = engine->PartFactory.CreatePart("loose", "manifold_tap", engine);
    log.Clear();
    // A part outside any project fails at the same first list with the same ASSERT text.
    EXPECT_FALSE(loose->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_TRUE(log.Has("ASSERT(system_combo.p) Can't get Plandor system combo data"));
}

TEST_F(ManifoldTapTest, AChoiceNoDefaultCanBringIntoItsListEndsTheLoop)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    // Without the settings key every registry default reads -1.
    PRegistryApp::SetFileOverride(environment.PathOf("missing/registry.db").c_str());
    manifold->IMainPipePosition_Hot_ID = 3;
    manifold->SetModified(false, true);
    LogCapture log;
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    // Hot position 3 is not in its list, and -1 is not in it either, so the retry loop passes 100
    // rounds. It logs once, leaves -1 behind and still returns false and unmodified.
    EXPECT_EQ(log.Count("(counter > 100) Probably eternal loop"), 1);
    EXPECT_EQ(manifold->IMainPipePosition_Hot_ID, -1);
    EXPECT_FALSE(manifold->IsModified());
}

TEST_F(ManifoldTapTest, LevelsOutOfRangeAreReportedOrReplaced)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    manifold->IColdManifoldLevel_mm = 3000;
    // With the third argument true, the out-of-range level is reported instead of replaced. The
    // report is a level-1 entry with two-decimal value and range [100..2500] in mm, and the field
    // keeps 3000.
    EXPECT_FALSE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true));
    ASSERT_EQ(manifold->GetErrorList().size(), 1u);
    const ErrorListItem& item = manifold->GetErrorList().front();
    EXPECT_EQ(item.Level, 1);
    EXPECT_STREQ(item.Text, "Cold level : out of range");
    EXPECT_STREQ(item.Value, "3000.00 [100.00..2500.00]");
    EXPECT_STREQ(item.Unit, "mm");
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 3000);

    // With false, the same level is replaced by the edit field's default of 700, and the check
    // returns true.
    EXPECT_TRUE(manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 700);
}

TEST_F(ManifoldTapTest, PipeCountListsByCabinetValveAndCountDown)
{
    struct Case {
        int cabinet;
        int valve;
        int down;
        std::vector<float> downList;
        std::vector<float> upList;
    };
    const std::vector<float> upTo12 = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<float> upTo8 = {2, 3, 4, 5, 6, 7, 8};
    // Each row sets both sides the same, so the cold and hot lists must match. With cabinet 1 and
    // valve 3, down 2 allows up {0,2} but down 3 only {0}. The rows cover cabinets 0 to 7.
    const Case cases[] = {
        {0, 4, 12, upTo12, {0}},
        {1, 1, 4, {2, 3, 4, 5}, {0, 2, 4}},
        {5, 4, 5, {2, 3, 4}, {0}},
        {1, 3, 2, {2, 3, 4, 5}, {0, 2}},
        {1, 3, 3, {2, 3, 4, 5}, {0}},
        {2, 4, 6, upTo8, {0, 2, 4, 6}},
        {3, 4, 7, upTo8, {0, 2, 4}},
        {6, 4, 8, upTo8, {0, 2, 4, 6, 8}},
        {4, 4, 11, upTo12, {0, 2, 4, 6, 8}},
        {7, 4, 12, upTo12, {0, 2, 4, 6, 8, 10, 12}},
        {4, 4, 3, upTo12, {0}},
    };
    Manifold_Tap* manifold = NewManifold();
    for (const Case& c : cases) {
        SCOPED_TRACE("cabinet " + std::to_string(c.cabinet) + ", valve " + std::to_string(c.valve) + ", " +
                     std::to_string(c.down) + " down");
        manifold->ICabinetType_ID = c.cabinet;
        manifold->IValveType_Cold_ID = c.valve;
        manifold->IValveType_Hot_ID = c.valve;
        manifold->INumberOfPipes_Cold_Down = c.down;
        manifold->INumberOfPipes_Hot_Down = c.down;
        EXPECT_EQ(Values(manifold->GetNumberOfPipesCombo_Cold_Down()), c.downList);
        EXPECT_EQ(Values(manifold->GetNumberOfPipesCombo_Hot_Down()), c.downList);
        EXPECT_EQ(Values(manifold->GetNumberOfPipesCombo_Cold_Up()), c.upList);
        EXPECT_EQ(Values(manifold->GetNumberOfPipesCombo_Hot_Up()), c.upList);
    }
    // The tenth entry of 2..12 is 11, so the text matches the value; the last row left cabinet 4
    // with valve 4.
    ComboListItem* list = manifold->GetNumberOfPipesCombo_Cold_Down();
    EXPECT_STREQ(list[9].Text, "11");
    FreeComboListDataArray(&list);

    // Cabinets outside the table, including -9999, give no list and exactly one log line that
    // names the value and the getter.
    for (int cabinet : {-1, 8, -9999}) {
        manifold->ICabinetType_ID = cabinet;
        LogCapture log;
        EXPECT_EQ(manifold->GetNumberOfPipesCombo_Hot_Up(), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Unknown cabinet type: '" + std::to_string(cabinet) + "'");
        EXPECT_EQ(log.Entries()[0].operation, "Manifold_Tap::GetNumberOfPipesCombo_Hot_Up");
    }
}

TEST_F(ManifoldTapTest, ARepeatedNameIsWarnedBetweenTapWaterManifoldsOnly)
{
    // The second argument of LoadManifold names a; c differs only in case, and d shares its name
    // with a floor-heating manifold.
    LoadManifold(ManifoldXml("a", R"(IName="Bath")") + ManifoldXml("b", R"(IName="Bath")") +
                     ManifoldXml("c", R"(IName="bath")") + ManifoldXml("d", R"(IName="Hall")") +
                     floor_heating::ManifoldXml("f", R"(IName="Hall")"),
                 "a");
    // Only a and b are warned: the comparison is case-sensitive, and f is not among the tap
    // manifolds compared.
    const std::pair<const char*, size_t> cases[] = {{"a", 1}, {"b", 1}, {"c", 0}, {"d", 0}};
    for (const auto& c : cases) {
        Manifold_Tap* manifold = Tap(c.first);
        // Errors are cleared first, so the count holds only this calculation's entries.
        manifold->ClearErrorList(true);
        EXPECT_EQ(manifold->Calculate(), 0);
        ASSERT_EQ(manifold->GetErrorList().size(), c.second) << c.first;
        if (c.second) {
            EXPECT_EQ(manifold->GetErrorList()[0].Level, 3);
            EXPECT_STREQ(manifold->GetErrorList()[0].Text, "Same name");
            // The warning is level 3 and carries no value text.
            EXPECT_STREQ(manifold->GetErrorList()[0].Value, "");
        }
    }
    Part* loose = engine->PartFactory.CreatePart("loose", "manifold_tap", engine);
    // Outside a project there is nothing to compare, and Calculate still returns 0.
    EXPECT_EQ(loose->Calculate(), 0);
}

TEST_F(ManifoldTapTest, InputsAreSavedAsTheUsersDefaultsUnderTapNames)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(IPipeOuterDiameter_Cold_mm="20")"));
    // 19.9 is stored under an integer name and reads back as 19.
    manifold->IPipeOuterDiameter_Cold_mm = 19.9;
    manifold->IColdManifoldLevel_mm = 700;
    // An unset hot level is still written, as the text of the null value, rather than skipped.
    manifold->IHotManifoldLevel_mm = NULLDOUBLE;
    manifold->ICabinetBottomLevel_mm = 1250;
    manifold->ICabinetTopLevel_mm = 810;
    EXPECT_EQ(manifold->SaveAsDefaultToRegistry(), 0);
    // The remaining values come from the manifold's first check: type 3, cabinet 2, valves 4,
    // series 3, and the counts and positions of the default sides.
    const std::pair<const char*, int> integers[] = {
        {"ISystem_Tap_ID", 1},           {"IManifoldType_Tap_ID", 3},           {"ICabinetType_Tap_ID", 2},
        {"IValveType_Cold_Tap_ID", 4},   {"IValveType_Hot_Tap_ID", 4},          {"IHeighLevel_Tap_ID", 5},
        {"IPipeOuterDiameter_Cold_Tap_mm", 19}, {"IPipeOuterDiameter_Hot_Tap_mm", 16},
        {"IPipeSeries_Cold_Tap_ID", 3},  {"IPipeSeries_Hot_Tap_ID", 3},         {"INumberOfPipes_Cold_Down_Tap", 4},
        {"INumberOfPipes_Cold_Up_Tap", 2}, {"INumberOfPipes_Hot_Down_Tap", 3},  {"INumberOfPipes_Hot_Up_Tap", 0},
        {"IMainPipePosition_Cold_Tap_ID", 1}, {"IMainPipePosition_Hot_Tap_ID", 2},
    };
    for (const auto& integer : integers) {
        unsigned value = 0;
        EXPECT_EQ(Registry()->ReadInt(integer.first, &value, 0), 0) << integer.first;
        EXPECT_EQ(static_cast<int>(value), integer.second) << integer.first;
    }
    // Levels are stored as text with six decimals rather than as integers.
    const std::pair<const char*, const char*> texts[] = {
        {"Manifold_ColdManifoldLevel_Tap_mm", "700.000000"},
        {"Manifold_HotManifoldLevel_Tap_mm", "-1000000000.000000"},
        {"Manifold_CabinetBottomLevel_Tap_mm", "1250.000000"},
        {"Manifold_CabinetTopLevel_Tap_mm", "810.000000"},
    };
    for (const auto& text : texts) {
        char stored[256] = {};
        EXPECT_EQ(Registry()->ReadString(text.first, stored, sizeof(stored), 0), 0) << text.first;
        EXPECT_STREQ(stored, text.second) << text.first;
    }
    EXPECT_NE(Registry()->GetValueType("LastManifold_GUID"), 1) << "only the floor-heating manifold writes it";

    // Without the registry file the save returns -1.
    PRegistryApp::SetFileOverride(environment.PathOf("missing/registry.db").c_str());
    EXPECT_EQ(manifold->SaveAsDefaultToRegistry(), -1);
}

// Rules of the cold side, the hot side and both; an optional rule that each
// side key matches.
class TapAccessoryTest : public ManifoldTapTest {
protected:
    // Segment 5 is the side letter, segment 9 must be C as in a side key, and valve type 4 in
    // segment 3 selects a side's main valve. MUSTBE rules are compulsory; CANBE ones are optional.
    std::string ExtraTechSource() const override
    {
        return BomRule("R-CAB", "MANIFOLD-T-2-*-*-*-*-*-*-*-*", "CAB", "MUSTBE", "PERQTY", "1") +
               BomRule("R-BARC", "MANIFOLD-T-*-*-*-C-*-*-*-C-*", "BARC", "MUSTBE", "PERQTY", "1") +
               BomRule("R-BARH", "MANIFOLD-T-*-*-*-H-*-*-*-C-*", "BARH", "MUSTBE", "PERQTY", "1") +
               BomRule("R-VALVEC", "MANIFOLD-T-*-4-*-C-*-*-*-C-*", "VALVE", "MUSTBE", "PERQTY", "1") +
               BomRule("R-VALVEH", "MANIFOLD-T-*-4-*-H-*-*-*-C-*", "VALVE", "MUSTBE", "PERQTY", "1") +
               BomRule("R-HOOKC", "MANIFOLD-T-*-*-*-C-*-*-*-C-*", "HOOKC", "CANBE", "PERQTY", "1") +
               BomRule("R-HOOKH", "MANIFOLD-T-*-*-*-H-*-*-*-C-*", "HOOKH", "CANBE", "PERQTY", "1") +
               BomRule("R-FIX", "MANIFOLD-T-*-*-*-*-*-*-*-*-*", "FIX", "CANBE", "PERQTY", "1");
    }
};

TEST_F(TapAccessoryTest, BothSidesTakeTheirCompulsoryAccessoriesOnceAndKeepThem)
{
    // The default manifold has both sides, cabinet 2 and valve 4 on each side, so it matches every
    // compulsory rule.
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    // In the table's order of the rules.
    const std::vector<std::string> both = {"BARC", "BARH", "VALVE", "VALVE", "CAB"};
    EXPECT_EQ(ChildCodes(manifold), both) << "a main valve for each side, one cabinet";
    for (int pass = 0; pass < 2; ++pass) {
        manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
        // Repeated checks neither add a second copy nor remove one side's accessories as excess of
        // the other.
        EXPECT_EQ(ChildCodes(manifold), both) << "an accessory of one side is no excess";
    }
    std::vector<BomItem> lines;
    LogCapture log;
    manifold->GetBomAccessories(lines, false, true, 0);
    EXPECT_FALSE(log.Has("excessList.size()>0 indicating that update not ok!"));
    // Five compulsory lines plus the optional HOOKC, HOOKH and FIX give eight.
    EXPECT_EQ(ItemCodes(lines).size(), both.size() + 3) << "and the three optional ones missing";

    // Cold only (type 1) drops the hot bar and the hot valve and keeps the cabinet.
    manifold->IManifoldType_ID = 1;
    manifold->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(ChildCodes(manifold), (std::vector<std::string>{"BARC", "VALVE", "CAB"}));
}

TEST_F(TapAccessoryTest, AFloorManifoldOfBothSidesEvaluatesNoRule)
{
    LoadManifold(floor_heating::ManifoldXml("f", ""));
    Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(project()->FindDbObject("f", false));
    // Type 3 asks for both sides, which a floor-heating manifold cannot give. The update returns
    // false, logs the failed cast and adds no children.
    manifold->IManifoldType_ID = 3;
    LogCapture log;
    EXPECT_FALSE(manifold->UpdateBomAccessories());
    EXPECT_TRUE(log.Has("manifold->IManifoldType_ID==COLDANDHOT but could not cast to Manifold_Tap *!"));
    EXPECT_TRUE(ChildCodes(manifold).empty());
}

TEST_F(TapAccessoryTest, TheDialogItemsOfBothSidesComeInOneListUnderTheManifoldsOwnKey)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    const std::string key = manifold->GetProductKey();
    // A caller's item that is already present must stay first, untouched.
    std::vector<BomItem> items(1);
    CopyTextField(items[0].Code, "FIX");
    manifold->GetBomItems(items);
    // FIX matches both side keys but is listed once, with the ACC- prefix; each item is tagged
    // with the manifold's id.
    EXPECT_EQ(ItemCodes(items), (std::vector<std::string>{"FIX", "ACC-FIX", "ACC-HOOKC", "ACC-HOOKH"}))
        << "the cold side's rules, then the hot side's; the caller's items stay";
    // Building the side keys for the rules must not leave the manifold's own key changed.
    EXPECT_EQ(manifold->GetProductKey(), key);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i].PartID, std::string("t"));

    // Hot only (type 2) keeps FIX and the hot hook and drops the cold hook.
    manifold->IManifoldType_ID = 2;
    manifold->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false);
    items.clear();
    manifold->GetBomItems(items);
    EXPECT_EQ(ItemCodes(items), (std::vector<std::string>{"ACC-FIX", "ACC-HOOKH"}));
}

} // namespace
