// The project's walks for the user interface: the tree of floor-heating
// manifolds and circuits, and the bill of materials on the clipboard.
#include "Bl/Interface.h"
#include "BomSource.h"
#include "ClipboardContents.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "MemoryTracker.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/TreeItem.h"
#include "Support/TextField.h"
#include "Win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The clipboard text always begins with the title, a blank line and the tab-separated column names
// from texts 10187 to 10192, each line ending in CRLF, so an empty bill equals HEADER alone.
const std::string HEADER = "Bill of materials\r\n\r\nProduct\tArticle\tPackages\tUnit\tRemarks\r\n";

// Each test starts from a newly created open project, with the text and tech sources extended by
// the unit words, the header words and five packages.
class BillOfMaterialsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // ASSERT in SetUp ends the test on failure, so every test body can rely on project being
        // set.
        ASSERT_EQ(engine->CreateProject(), 0);
        project = engine->GetOpenProject();
    }
    std::string TextSource() const override
    {
        // Texts 10164 to 10166 are the unit words written into bill lines; 12000 replaces the
        // description of package D.
        return EngineTest::TextSource() +
               "10164\tbag(s)\n10165\troll(s)\n10166\tpiece(s)\n10187\tBill of materials\n10188\tProduct\n"
               "10189\tArticle\n10190\tPackages\n10191\tUnit\n10192\tRemarks\n12000\tD by its text\n";
    }
    std::string TechSource() const override
    {
        // As the expected bill shows, "B" holds 4 per package and "1" holds 1, so a code "B-1" can
        // be split into bags of B plus single pieces.
        return BomPackage("A", "100", "0", "Part A", "pcs", "1") + BomPackage("B", "200", "0", "Bag of B", "bags", "4") +
               BomPackage("1", "201", "0", "Single B", "pcs", "1") + BomPackage("C", "300", "0", "Roll C", "rolls", "1") +
               BomPackage("D", "400", "12000", "D", "kpl", "1");
    }
    // The cast is unchecked, so the type string must create a part of class T.
    template <class T>
    T* Add(Part* parent, const char* type, const char* id)
    {
        return static_cast<T*>(parent->AddPart(type, id));
    }
    // The code goes into RID and the count into IQuantity; the accessory is returned so it can be
    // the parent of another accessory.
    Accessory* AddAccessory(Part* parent, const char* code, double quantity)
    {
        Accessory* accessory = Add<Accessory>(parent, "accessory", nullptr);
        CopyTextField(accessory->RID, code);
        accessory->IQuantity = quantity;
        return accessory;
    }
    Project* project = nullptr;
};

// Only floor manifolds appear, ordered by ROrderNumberInProject, each followed by its circuits in
// ROrderNumberInManifold order; the tap manifold, its circuit and the thermostat are left out.
TEST_F(BillOfMaterialsTest, TreeItemsListFloorManifoldsInOrderEachWithItsCircuits)
{
    // A 40-character id shows that the item's id keeps only the first 31 characters.
    const std::string longId(40, 'm');
    Manifold* second = Add<Manifold>(project, "manifold_floor", "m2");
    second->ROrderNumberInProject = 2;
    Add<Circuit>(second, "circuit", "c2b")->ROrderNumberInManifold = 2;
    Add<Circuit>(second, "circuit", "c2a")->ROrderNumberInManifold = 1;
    Add<Manifold>(project, "manifold_tap", "tap")->AddPart("circuit", "tap-circuit");
    Manifold* first = Add<Manifold>(project, "manifold_floor", longId.c_str());
    first->ROrderNumberInProject = 1;
    // c1 keeps its default order number, being the only circuit of its manifold.
    Add<Circuit>(first, "circuit", "c1");
    project->AddPart("thermostat", "t");

    struct Expected {
        std::string id;
        const char* className;
        Part* part;
    } expected[] = {
        {longId.substr(0, 31), "class Manifold_Floor", first},
        {"c1", "class Circuit", static_cast<Part*>(first->FindDbObject("c1", false))},
        {"m2", "class Manifold_Floor", second},
        {"c2a", "class Circuit", static_cast<Part*>(second->FindDbObject("c2a", false))},
        {"c2b", "class Circuit", static_cast<Part*>(second->FindDbObject("c2b", false))},
    };
    // The live-block count is taken before filling so the test can prove FreeTreeItems releases
    // every block it allocated.
    const long blocks = MT_LiveBlocks();
    TreeItem* items = nullptr;
    ASSERT_EQ(project->FillTreeItems(&items), 0);
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadTextField(items[i].id), expected[i].id) << i;
        EXPECT_EQ(ReadTextField(items[i].ClassName), expected[i].className) << i;
        EXPECT_EQ(ReadTextField(items[i].Name), expected[i].part->GetName().substr(0, 127)) << i;
    }
    // A value-initialized item stands for the terminator, which is compared byte for byte.
    const TreeItem end{};
    EXPECT_EQ(std::memcmp(&items[5], &end, sizeof(end)), 0) << "the end item is all zero";
    EXPECT_EQ(engine->FreeTreeItems(&items), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(MT_LiveBlocks(), blocks);
}

// With no floor manifold, the call still returns 0 and allocates no array at all.
TEST_F(BillOfMaterialsTest, TreeItemsWithoutFloorManifoldsLeaveTheArrayAlone)
{
    Add<Manifold>(project, "manifold_tap", "tap");
    TreeItem* items = nullptr;
    EXPECT_EQ(project->FillTreeItems(&items), 0);
    EXPECT_EQ(items, nullptr);
}

// The first tracked allocation is the manifold's item and the second is the circuit's; either
// failure returns -1, leaves items null and frees what was already taken, but only the second
// writes the log line.
TEST_F(BillOfMaterialsTest, TreeItemsWhenMemoryRunsOut)
{
    Manifold* manifold = Add<Manifold>(project, "manifold_floor", "m");
    Add<Circuit>(manifold, "circuit", "c");
    struct Case {
        int failingAllocation;
        bool logged;
    } cases[] = {{1, false}, {2, true}}; // the manifold's item, then the circuit's
    auto fill = [&](int failingAllocation) {
        TreeItem* items = nullptr;
        MT_FailNthTrackedAllocation(failingAllocation);
        EXPECT_EQ(project->FillTreeItems(&items), -1);
        // Failure injection is switched off again right away so the checks and later allocations
        // succeed.
        MT_FailNthTrackedAllocation(0);
        EXPECT_EQ(items, nullptr);
    };
    for (const Case& c : cases) {
        const long blocks = MT_LiveBlocks();
        fill(c.failingAllocation);
        EXPECT_EQ(MT_LiveBlocks(), blocks) << "nothing left behind";
        // The capture starts after the first run, so only the repeated failure is recorded.
        LogCapture log;
        fill(c.failingAllocation);
        EXPECT_EQ(log.Has("(*Items == NULL) Project::FillTreeItems() : Unable to allocate memory for Items."),
                  c.logged);
    }
}

// Accessories count under manifolds of either kind, their circuits, thermostats and other counted
// accessories, but not directly under the project or under a loose circuit; B-1 sums to 2+3=5,
// written as one bag of 4 plus one single piece, and C sums to 2 rolls.
TEST_F(BillOfMaterialsTest, TheBillSumsTheCountedAccessoriesByCodeOntoTheClipboard)
{
    Manifold* manifold = Add<Manifold>(project, "manifold_floor", "m");
    // A-2 hangs under accessory B-1 and is still counted.
    AddAccessory(AddAccessory(manifold, "B-1", 2), "A-2", 1);
    AddAccessory(Add<Circuit>(manifold, "circuit", "c"), "B-1", 3);
    AddAccessory(Add<Manifold>(project, "manifold_tap", "tap"), "D", 1);
    Part* thermostat = project->AddPart("thermostat", "t");
    AddAccessory(thermostat, "C", 2);
    // NULLDOUBLE marks an unset quantity, so this C adds nothing to the 2 above.
    AddAccessory(thermostat, "C", NULLDOUBLE); // not set: not counted
    AddAccessory(project, "A-2", 100); // only under manifolds, their circuits and thermostats
    AddAccessory(Add<Circuit>(project, "circuit", "loose"), "A-2", 100);

    EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
    EXPECT_EQ(ClipboardText(), HEADER + "Part A\t100\t1\tpiece(s)\r\n"
                                        "Bag of B\t200\t1\tbag(s)\r\n"
                                        "Single B\t201\t1\tpiece(s)\r\n"
                                        "Roll C\t300\t2\troll(s)\r\n"
                                        "D by its text\t400\t1\tpiece(s)\r\n");
}

TEST_F(BillOfMaterialsTest, AProjectWithoutAccessoriesGivesTheTitleAndTheHeader)
{
    EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
    EXPECT_EQ(ClipboardText(), HEADER);
}

// While this test holds the clipboard open, copying returns -1, but the bill command still returns
// 0 and the earlier text survives.
TEST_F(BillOfMaterialsTest, AHeldClipboardKeepsItsTextAndTheCommandStillSucceeds)
{
    ASSERT_EQ(CopyTextToClipboard("before", nullptr), 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(CopyTextToClipboard("after", nullptr), -1);
    EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
    // The clipboard is closed before ClipboardText reads it.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(ClipboardText(), "before");
    // A null text is refused with -1.
    EXPECT_EQ(CopyTextToClipboard(nullptr, nullptr), -1);
}

// Without an open project the command returns -1 and logs one entry naming itself.
TEST_F(BillOfMaterialsTest, NoProjectNoBill)
{
    engine->DisposeProject();
    LogCapture log;
    EXPECT_EQ(engine->CreateBillOfMaterials(), -1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "(Proj == NULL) ");
    EXPECT_EQ(log.Entries()[0].operation, "C_BLDll2::CreateBillOfMaterials");
}

} // namespace
