// The tap-water manifold's dialog through the exported interface: what it
// shows with its lists, states and accessory lines, what it reads back, and
// how a check that finds input errors or a list that cannot be built ends it.
#include "BomSource.h"
#include "DialogFields.h"
#include "DialogTest.h"
#include "LogCapture.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "TapWaterData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using tap_water::ManifoldXml;

// The list fields of a block in the block's order, each with its value field.
std::vector<std::pair<void*, void*>> ListFields(ManifoldTapDialogVars& dlg)
{
    // Pointers into the packed block rather than values, so each list goes to ListValues or
    // ReadPackedPointer and each value to FloatAt. The hot side comes before the cold side, and
    // the order must match the expected table row by row, because the test pairs entries by index.
    return {{&dlg.ISystemCombo, &dlg.ISystem_ID},
            {&dlg.IManifoldTypeCombo, &dlg.IManifoldType_ID},
            {&dlg.ICabinetTypeCombo, &dlg.ICabinetType_ID},
            {&dlg.IPipeSeries_Hot_Combo, &dlg.IPipeSeries_Hot_ID},
            {&dlg.IPipeOuterDiameter_Hot_Combo, &dlg.IPipeOuterDiameter_Hot_mm},
            {&dlg.INumberOfPipes_Hot_Down_Combo, &dlg.INumberOfPipes_Hot_Down},
            {&dlg.INumberOfPipes_Hot_Up_Combo, &dlg.INumberOfPipes_Hot_Up},
            {&dlg.IValveType_Hot_Combo, &dlg.IValveType_Hot_ID},
            {&dlg.IMainPipePositionCombo_Hot_Combo, &dlg.IMainPipePosition_Hot_ID},
            {&dlg.IPipeSeries_Cold_Combo, &dlg.IPipeSeries_Cold_ID},
            {&dlg.IPipeOuterDiameter_Cold_Combo, &dlg.IPipeOuterDiameter_Cold_mm},
            {&dlg.INumberOfPipes_Cold_Down_Combo, &dlg.INumberOfPipes_Cold_Down},
            {&dlg.INumberOfPipes_Cold_Up_Combo, &dlg.INumberOfPipes_Cold_Up},
            {&dlg.IValveType_Cold_Combo, &dlg.IValveType_Cold_ID},
            {&dlg.IMainPipePositionCombo_Cold_Combo, &dlg.IMainPipePosition_Cold_ID}};
}

// A float of the packed block, copied out.
float FloatAt(const void* field)
{
    float value = 0;
    // Copied with memcpy rather than read through a float pointer, because the block is packed and
    // a field may not be aligned for float.
    std::memcpy(&value, field, sizeof(value));
    return value;
}

class ManifoldTapDialogTest : public DialogExchangeTest<ManifoldTapDialogVars, tap_water::TapWaterTest> {
protected:
    void SetUp() override
    {
        DialogExchangeTest::SetUp();
        // Every test loads its manifold with the id "t", so the block's PartID names the part that
        // Show and Send exchange with.
        std::strcpy(dlg.PartID, "t");
    }
};

TEST_F(ManifoldTapDialogTest, ShowsTheManifoldWithTheListsOfEachSideHotSideFirst)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(INote="Bathroom")"));
    ASSERT_NE(manifold, nullptr);
    // Cleared before showing, so the IsModified check at the end proves that the show itself marks
    // nothing.
    manifold->SetModified(false, true);
    ASSERT_EQ(Show(true), 0);
    EXPECT_STREQ(dlg.IName, "t");
    EXPECT_STREQ(dlg.INote, "Bathroom");
    const std::vector<float> cabinets = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<float> upTo8 = {2, 3, 4, 5, 6, 7, 8};
    const struct {
        float value;
        std::vector<float> list;
    } expected[] = {
        {1, {1, 2}}, {3, {1, 2, 3}}, {2, cabinets},
        // The hot side offers no valve type 6; its 3 pipes down leave no pair up.
        {3, {3}}, {16, {16, 20}}, {3, upTo8}, {0, {0}}, {4, {1, 2, 3, 4, 5}}, {2, {1, 2}},
        {3, {3}}, {16, {16, 20}}, {4, upTo8}, {2, {0, 2, 4}}, {4, {1, 2, 3, 4, 5, 6}}, {1, {1, 2}},
    };
    // Each row pairs a shown value with its whole list. Row 6, the hot pipes up, holds only 0
    // because its 3 pipes down leave no pair up, while the cold side's 4 pipes down offer 0, 2 and
    // 4.
    const auto fields = ListFields(dlg);
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FloatAt(fields[i].second), expected[i].value);
        EXPECT_EQ(ListValues(fields[i].first), expected[i].list);
    }
    EXPECT_STREQ(dlg.IHotManifoldLevel_mm, "550");
    EXPECT_STREQ(dlg.IColdManifoldLevel_mm, "700");
    EXPECT_STREQ(dlg.ICabinetBottomLevel_mm, "300");
    EXPECT_STREQ(dlg.ICabinetTopLevel_mm, "900");
    // Reference 5 is shown, from choices listed in the order 6, 5, 3, 4. The states test below
    // shows that 5 marks the cold level, 6 the hot level, 3 the cabinet bottom and 4 the cabinet
    // top.
    EXPECT_EQ(float{dlg.IHeighLevel_ID}, 5.0f);
    float choices[4];
    std::memcpy(choices, dlg.IHeighLevelChoices, sizeof(choices));
    EXPECT_EQ(std::vector<float>(choices, choices + 4), (std::vector<float>{6, 5, 3, 4}));
    EXPECT_EQ(int{dlg.IManifoldsInstalled_Flag}, 0);
    EXPECT_FALSE(manifold->IsModified()) << "showing the manifold changes nothing";
}

TEST_F(ManifoldTapDialogTest, ControlStatesFollowTypeReferenceCabinetAndInstallation)
{
    struct Case {
        const char* attributes;
        std::vector<int> installedAlwaysHotCold;
        std::vector<int> levels; // hot, cold, cabinet bottom, cabinet top
        std::vector<int> cabinet;
    };
    // Only the level field that the reference names gets 1 and the rest get -1; for example,
    // reference 6 gives 1 to the hot level. Type 1 sets the hot state to -2, type 2 sets the
    // installed and cold states to -2, and cabinet 0 sets both cabinet states to -2.
    const Case cases[] = {
        {R"(IManifoldType_ID="1" IHeighLevel_ID="5" ICabinetType_ID="0")", {1, 1, -2, 1}, {-1, 1, -1, -1}, {-2, -2}},
        {R"(IHeighLevel_ID="4")", {1, 1, 1, 1}, {-1, -1, -1, 1}, {1, 1}},
        {R"(IHeighLevel_ID="3")", {1, 1, 1, 1}, {-1, -1, 1, -1}, {1, 1}},
        {R"(IManifoldType_ID="2" IHeighLevel_ID="6" IManifoldsInstalled_Flag="1")", {-2, 1, 1, -2}, {1, -1, -1, -1},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_NE(LoadManifold(ManifoldXml("t", c.attributes)), nullptr);
        ASSERT_EQ(Show(), 0);
        EXPECT_EQ(States(&dlg.InstalledState, 4), c.installedAlwaysHotCold);
        EXPECT_EQ(States(&dlg.LevelStates, 4), c.levels);
        EXPECT_EQ(States(&dlg.CabinetStates, 2), c.cabinet);
    }
}

TEST_F(ManifoldTapDialogTest, ReadsTheBlockBackAndMarksTheManifoldOnlyForARealChange)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    // No list may stay behind after the load alone, before the first Show has built any.
    EXPECT_EQ(BlocksLeftByARound(), 0) << "the exchange keeps no list of its own";
    ASSERT_EQ(Show(), 0);

    // Sent back as shown, with numbers that read as the stored ones.
    manifold->SetModified(false, true);
    // The comma form and the fractional pipe count below both read as the stored values: 4.9 is
    // truncated to the stored 4. So no change is seen, and neither the manifold nor the project is
    // marked.
    std::strcpy(dlg.IColdManifoldLevel_mm, "700,4");
    dlg.INumberOfPipes_Cold_Down = 4.9f;
    EXPECT_EQ(Send(), 0);
    EXPECT_FALSE(manifold->IsModified());
    EXPECT_FALSE(project()->IsModified());
    EXPECT_EQ(manifold->INumberOfPipes_Cold_Down, 4);

    // A diameter of 0 keeps the stored one; the other change still counts.
    dlg.IPipeOuterDiameter_Cold_mm = 0;
    // A cold diameter of 0 leaves the stored 16 in place, and the block shows 16 again after the
    // send. The hot 20 alone is the change that marks both the manifold and the project.
    dlg.IPipeOuterDiameter_Hot_mm = 20;
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(manifold->IPipeOuterDiameter_Cold_mm, 16);
    EXPECT_EQ(manifold->IPipeOuterDiameter_Hot_mm, 20);
    EXPECT_TRUE(manifold->IsModified());
    EXPECT_TRUE(project()->IsModified());
    EXPECT_EQ(FloatAt(&dlg.IPipeOuterDiameter_Cold_mm), 16.0f) << "shown again";

    // Name and note are taken within their fields.
    manifold->SetModified(false, true);
    // Every byte of each field is filled and none is a terminator. The stored name ends after 127
    // characters and the note after 1023, and the block is written back with the shortened name.
    std::memset(dlg.IName, 'n', sizeof(dlg.IName));
    std::memset(dlg.INote, 'o', sizeof(dlg.INote));
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(std::string(manifold->IName), std::string(127, 'n'));
    EXPECT_EQ(std::string(manifold->INote), std::string(1023, 'o'));
    EXPECT_TRUE(project()->IsModified());
    EXPECT_EQ(ReadTextField(dlg.IName), std::string(127, 'n'));
}

TEST_F(ManifoldTapDialogTest, LevelsSentBackAsShownKeepTheDecimalsTheyDoNotShow)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(IColdManifoldLevel_mm="700.4")"));
    ASSERT_EQ(Show(), 0);
    EXPECT_STREQ(dlg.IColdManifoldLevel_mm, "700");
    // The stored 700.4 is shown as "700". Sending that unchanged text back keeps 700.4 and marks
    // nothing.
    manifold->SetModified(false, true);
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 700.4);
    EXPECT_FALSE(manifold->IsModified());
}

TEST_F(ManifoldTapDialogTest, AnInputErrorNamesTheManifoldAndKeepsTheCalculationFromRunning)
{
    // Two of one name: a calculation would warn of the other.
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(IName="Bath")") + ManifoldXml("u", R"(IName="Bath")"));
    ASSERT_EQ(Show(), 0);
    // The bytes after "t" and its terminator are filled, so the memcmp below proves that
    // ErrorPartID is copied over the whole field, not just up to the terminator.
    std::memset(dlg.PartID + 2, 'y', sizeof(dlg.PartID) - 2); // bytes after the id's end

    std::strcpy(dlg.IColdManifoldLevel_mm, "3000");
    // Send(true) runs the check and returns 1 on an input error. It gives one row, prefixed 1,
    // naming the manifold and the field, and the out-of-range 3000 stays both stored and shown.
    EXPECT_EQ(Send(true), 1);
    EXPECT_EQ(std::memcmp(dlg.ErrorPartID, dlg.PartID, sizeof(dlg.PartID)), 0);
    EXPECT_EQ(Rows(&dlg.Results), (std::vector<std::string>{"1:Bath: Cold level : out of range"}));
    EXPECT_EQ(manifold->IColdManifoldLevel_mm, 3000) << "an input error keeps its value";
    EXPECT_STREQ(dlg.IColdManifoldLevel_mm, "3000");

    // Zeroed, so that an empty ErrorPartID after the next send shows the clean send did not set it
    // again.
    std::memset(dlg.ErrorPartID, 0, sizeof(dlg.ErrorPartID));
    // The other levels followed the one given; all four are sent in range.
    std::strcpy(dlg.IColdManifoldLevel_mm, "700");
    std::strcpy(dlg.IHotManifoldLevel_mm, "550");
    std::strcpy(dlg.ICabinetBottomLevel_mm, "300");
    std::strcpy(dlg.ICabinetTopLevel_mm, "900");
    EXPECT_EQ(Send(true), 0);
    EXPECT_STREQ(dlg.ErrorPartID, "");
    // With no input error left, the calculation runs and reports the two manifolds named Bath in
    // one row prefixed 3.
    EXPECT_EQ(Rows(&dlg.Results), (std::vector<std::string>{"3:Bath: Same name"}));
}

// Shown and calculated without the dialog's check, as the launcher shows it:
// the calculation checks first, and an input error standing keeps it from
// running (it would warn of the other manifold of the same name).
TEST_F(ManifoldTapDialogTest, AShownDialogCalculatesNothingWhileAnInputErrorStands)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", R"(IName="Bath")") + ManifoldXml("u", R"(IName="Bath")"));
    // Set on the object directly, so the input error already stands before Show runs the
    // calculation.
    manifold->IColdManifoldLevel_mm = 3000;
    EXPECT_EQ(Show(true), 0);
    EXPECT_EQ(Rows(&dlg.Results), (std::vector<std::string>{"1:Bath: Cold level : out of range"}));
}

TEST_F(ManifoldTapDialogTest, CabinetFiveOffersAFifthPipeDownOnlyBesideTheSmallValves)
{
    // With cabinet 5, valve type 4 allows at most 4 pipes down on each side and valve type 2
    // allows 5.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"4", {2, 3, 4}},
        {"2", {2, 3, 4, 5}},
    };
    for (const auto& [valve, pipesDown] : cases) {
        SCOPED_TRACE(valve);
        ASSERT_NE(LoadManifold(ManifoldXml("t", std::string(R"(ICabinetType_ID="5" IValveType_Cold_ID=")") + valve +
                                                    R"(" IValveType_Hot_ID=")" + valve + "\"")),
                  nullptr);
        ASSERT_EQ(Show(), 0);
        EXPECT_EQ(ListValues(&dlg.INumberOfPipes_Cold_Down_Combo), pipesDown);
        EXPECT_EQ(ListValues(&dlg.INumberOfPipes_Hot_Down_Combo), pipesDown);
    }
}

TEST_F(ManifoldTapDialogTest, WithoutWaterSystemsTheDialogStopsAtItsFirstList)
{
    // The project defines no water system, so the first list, the system list, cannot be built.
    ASSERT_EQ(LoadProjectText("<Project id=\"0\">" + ManifoldXml("t", R"(INote="Hall")") + "</Project>"), 0);
    // Byte 7 is written into all ten words, so the checks below can tell which words Show
    // overwrote.
    std::memset(&dlg.InstalledState, 7, 10 * sizeof(int32_t)); // the eight words and the cabinet's
    LogCapture log;
    // Show returns -1 after logging the assertion once, under DialogVarUpdate.
    EXPECT_EQ(Show(true), -1);
    EXPECT_EQ(log.Count("ASSERT(dlg->ISystemCombo) Can't get Plandor system combo data"), 1);
    EXPECT_EQ(log.Find("dlg->ISystemCombo").operation, "Manifold_Tap::DialogVarUpdate");
    // The state words before the lists are set, the cabinet words written after them keep their
    // fill, name and note are filled but the cold level is empty, and every list pointer stays
    // null.
    EXPECT_EQ(States(&dlg.InstalledState, 8), std::vector<int>(8, 1)) << "the eight words before the lists";
    EXPECT_EQ(States(&dlg.CabinetStates, 2), std::vector<int>(2, 0x07070707)) << "written only after the lists";
    EXPECT_STREQ(dlg.IName, "t");
    EXPECT_STREQ(dlg.INote, "Hall");
    EXPECT_STREQ(dlg.IColdManifoldLevel_mm, "");
    for (const auto& field : ListFields(dlg))
        EXPECT_EQ(ReadPackedPointer<ComboListItem>(field.first), nullptr);
}

TEST_F(ManifoldTapDialogTest, TheExchangeRefusesANullBlock)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    LogCapture log;
    // A null block gets -1 and an assertion logged under the exchange's own name.
    EXPECT_EQ(manifold->DialogVarUpdate(nullptr, true, true, true, true), -1);
    EXPECT_EQ(log.Find("Wrong parameter").message, "ASSERT(dlg) Wrong parameter");
    EXPECT_EQ(log.Find("Wrong parameter").operation, "Manifold_Tap::DialogVarUpdate");
}

// Optional accessories of the cold side, the hot side and both.
class ManifoldTapDialogLinesTest : public ManifoldTapDialogTest {
protected:
    std::string ExtraTechSource() const override
    {
        // The keys use "*" wildcards. HOOKC and HOOKH differ from FIX in requiring C or H in the
        // sixth part and C in the tenth; all three rules are CANBE, so each line is optional.
        return BomRule("R-HOOKC", "MANIFOLD-T-*-*-*-C-*-*-*-C-*", "HOOKC", "CANBE", "PERQTY", "1") +
               BomRule("R-HOOKH", "MANIFOLD-T-*-*-*-H-*-*-*-C-*", "HOOKH", "CANBE", "PERQTY", "1") +
               BomRule("R-FIX", "MANIFOLD-T-*-*-*-*-*-*-*-*-*", "FIX", "CANBE", "PERQTY", "1");
    }
    std::vector<std::string> LineCodes() const
    {
        std::vector<std::string> codes;
        for (const AccItem& line : Lines(&dlg.Accessories))
            codes.push_back(ReadTextField(line.AccessoryCode) + (line.Exists ? "+" : ""));
        return codes;
    }
    AccItem& Line(size_t i) { return ReadPackedPointer<AccItem>(&dlg.Accessories)[i]; }
};

TEST_F(ManifoldTapDialogLinesTest, ListsTheLinesOfBothSidesAndAddsATickedOne)
{
    Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", ""));
    ASSERT_EQ(Show(), 0);
    // FIX comes first, then the cold side's line, then the hot side's line.
    ASSERT_EQ(LineCodes(), (std::vector<std::string>{"FIX", "HOOKC", "HOOKH"}));

    // This ticks HOOKH, the third line. The send adds it as the only child accessory, optional
    // because its rule is CANBE, and the lines rebuilt after the send show it ticked.
    Line(2).Exists = 1;
    ASSERT_EQ(Send(), 0);
    std::vector<Accessory*> accessories;
    manifold->GetChildAccessories(accessories, false, true);
    ASSERT_EQ(accessories.size(), 1u);
    EXPECT_STREQ(accessories[0]->RID, "HOOKH");
    EXPECT_FALSE(accessories[0]->MustBe);
    EXPECT_EQ(LineCodes(), (std::vector<std::string>{"FIX", "HOOKC", "HOOKH+"}));

    // Type 1 keeps only the cold side, so the rebuilt list drops the hot side's HOOKH.
    dlg.IManifoldType_ID = 1;
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(LineCodes(), (std::vector<std::string>{"FIX", "HOOKC"})) << "a cold manifold: the cold side's lines";
}

} // namespace
