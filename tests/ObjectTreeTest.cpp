/*
 * Tests the engine's part factory and the DbObject tree. Parts are created by exact type name and
 * given ids from a replaceable clock. The factory registers them so they can be found by id or
 * address, and disposes them together with their subtrees. Trees are searched, collected, walked
 * upward and edited, CheckAndUpdate stamps versions, and number lists are turned to text and back.
 * Most tests build parts through Make, and some load a project from XML text instead.
 */
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Fixed clocks for SetClock. Past2038 returns 0x90000000 = 2415919104 seconds, which lies beyond
// the signed 32-bit range.
long long FixedClock() { return 1700000000; }
long long NextSecond() { return 1700000001; }
long long Past2038() { return 0x90000000LL; }

class ObjectTreeTest : public EngineTest {
protected:
    void TearDown() override
    {
        // Removes any clock a test installed, so the next test does not inherit it.
        CPartFactory::SetClock(nullptr);
        EngineTest::TearDown();
    }
    // Creates a part registered with the engine's factory, keeping the given id unless the factory
    // replaces it.
    Part* Make(const char* type, const char* id) { return engine->PartFactory.CreatePart(id, type, engine); }
};

TEST_F(ObjectTreeTest, FactoryMakesEveryTypeByItsExactName)
{
    // Each lower-case file name maps to a class whose type name reads "class X", and GetPartType
    // maps it back to the same name.
    struct Case {
        const char* type;
        const char* classText;
    } cases[] = {
        {"project", "class Project"},       {"manifold_floor", "class Manifold_Floor"},
        {"manifold_tap", "class Manifold_Tap"}, {"circuit", "class Circuit"},
        {"thermostat", "class Thermostat"}, {"accessory", "class Accessory"},
    };
    for (const Case& c : cases) {
        Part* part = Make(c.type, c.type);
        ASSERT_NE(part, nullptr) << c.type;
        EXPECT_EQ(part->GetTypeName(), c.classText);
        EXPECT_EQ(engine->PartFactory.GetPartType(part), c.type);
        EXPECT_EQ(engine->PartFactory.DisposePart(part), 0);
    }
}

TEST_F(ObjectTreeTest, FactoryRefusals)
{
    // These five refusals log nothing: two unknown types, an empty id, a null id and a null
    // engine.
    LogCapture log;
    EXPECT_EQ(Make("PipeSerie", "1"), nullptr);
    EXPECT_EQ(Make("HeatingSystem", "1"), nullptr);
    EXPECT_EQ(Make("circuit", ""), nullptr);
    EXPECT_EQ(engine->PartFactory.CreatePart(nullptr, "circuit", engine), nullptr);
    EXPECT_EQ(engine->PartFactory.CreatePart("1", "circuit", nullptr), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "silent refusals";

    // A name that differs only in case, like Project, counts as unknown and is logged once under
    // CreatePart.
    EXPECT_EQ(Make("Project", "1"), nullptr);
    EXPECT_EQ(Make("WaterSystem", "1"), nullptr);
    EXPECT_EQ(log.Count("Can't create object: unknown type Type='Project'"), 1);
    EXPECT_EQ(log.Count("Can't create object: unknown type Type='WaterSystem'"), 1);
    EXPECT_EQ(log.Entries()[0].operation, "CPartFactory::CreatePart");
}

TEST_F(ObjectTreeTest, NewIdsFromTheClock)
{
    // Within one clock second the suffix counts up from 0, and a new second resets it.
    CPartFactory::SetClock(FixedClock);
    EXPECT_EQ(engine->PartFactory.GetNewID(nullptr), "1700000000_0");
    EXPECT_EQ(engine->PartFactory.GetNewID(nullptr), "1700000000_1");
    EXPECT_EQ(engine->PartFactory.GetNewID(nullptr), "1700000000_2");
    CPartFactory::SetClock(NextSecond);
    EXPECT_EQ(engine->PartFactory.GetNewID(nullptr), "1700000001_0");
    CPartFactory::SetClock(Past2038);
    // The low 32 bits of 2415919104 read as signed give 2415919104 - 4294967296 = -1879048192.
    EXPECT_EQ(engine->PartFactory.GetNewID(nullptr), "-1879048192_0") << "low 32 bits, signed";

    // An id in use is replaced; without such a part the id is kept.
    CPartFactory::SetClock(FixedClock);
    Part* first = Make("project", "0");
    // Id 0 is already taken, so the second project gets a clock id, and the switch back to
    // FixedClock is a new second that restarts the suffix at 0.
    Part* second = Make("project", "0");
    EXPECT_EQ(first->GetID(), "0");
    EXPECT_EQ(second->GetID(), "1700000000_0");
}

TEST_F(ObjectTreeTest, DisposingAPartDisposesItsSubtreeOnce)
{
    // Four parts in all, including one accessory added with a null id, which is still counted.
    Part* manifold = Make("manifold_floor", "m");
    Part* circuit = manifold->AddPart("circuit", "c");
    circuit->AddPart("accessory", "a");
    manifold->AddPart("accessory", nullptr);
    const size_t before = engine->PartFactory.GetPartCount();
    EXPECT_EQ(engine->PartFactory.DisposePart(manifold), 0);
    // The whole subtree leaves the registry, so the count drops by four and neither an id nor an
    // address of its members is found.
    EXPECT_EQ(engine->PartFactory.GetPartCount(), before - 4);
    EXPECT_EQ(engine->PartFactory.FindPartById("a"), nullptr);
    EXPECT_EQ(engine->PartFactory.FindPart(circuit), nullptr);

    LogCapture log;
    // The address is no longer registered, so a second dispose fails with -1 and logs.
    EXPECT_EQ(engine->PartFactory.DisposePart(manifold), -1);
    EXPECT_NE(log.Find("Object do not exists").message, "");
}

TEST_F(ObjectTreeTest, FindByIdIgnoresEmptyIds)
{
    Make("circuit", "x");
    // Lookups with an empty or null id return null rather than matching anything.
    EXPECT_EQ(engine->PartFactory.FindPartById(""), nullptr);
    EXPECT_EQ(engine->PartFactory.FindPartById(nullptr), nullptr);
    EXPECT_NE(engine->PartFactory.FindPartById("x"), nullptr);
}

// FindPartById returns the earliest registered part that holds the id, and SetPartID updates the
// lookup at once.
TEST_F(ObjectTreeTest, FindByIdGivesTheFirstListedPartAcrossIdChanges)
{
    CPartFactory& factory = engine->PartFactory;
    Part* parts[4];
    for (int i = 0; i < 4; ++i)
        parts[i] = Make("circuit", ("p" + std::to_string(i)).c_str());
    enum Action { Look, Rename, Dispose };
    struct Step {
        Action action;
        int part;
        const char* newId;
        const char* wanted;
        int found;  // index into parts, -1 for none
    } steps[] = {
        {Look, 0, "", "p2", 2},
        {Rename, 3, "p1", "p1", 1},  // a later part takes an id in use: the earlier stays first
        {Rename, 1, "x", "p1", 3},   // the first one's id changes: the later one is found
        {Look, 0, "", "x", 1},
        {Rename, 0, "p1", "p1", 0},  // an earlier part takes the id: it comes first
        {Rename, 2, "p1", "p1", 0},
        {Look, 0, "", "p0", -1},
        {Dispose, 0, "", "p1", 2},
        {Dispose, 2, "", "p1", 3},
        {Look, 0, "", "", -1},
        {Dispose, 3, "", "p1", -1},
    };
    // Each step acts first, then looks up its wanted id and compares the result with the expected
    // index.
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        const Step& step = steps[i];
        if (step.action == Rename)
            factory.SetPartID(parts[step.part], step.newId);
        if (step.action == Dispose) {
            EXPECT_EQ(factory.DisposePart(parts[step.part]), 0) << "step " << i;
            EXPECT_EQ(factory.FindPart(parts[step.part]), nullptr) << "step " << i;
        }
        // Once parts 0, 2 and 3 all hold p1, disposing 0 makes 2 the first match, then 3, then
        // none.
        EXPECT_EQ(factory.FindPartById(step.wanted), step.found < 0 ? nullptr : parts[step.found]) << "step " << i;
    }
    EXPECT_EQ(factory.FindPartById(nullptr), nullptr);
    // Part 1, renamed to x, was never disposed and is still found by its address.
    EXPECT_EQ(factory.FindPart(parts[1]), parts[1]);
}

TEST_F(ObjectTreeTest, ADisposedPartIsForgottenWhenItsAddressIsUsedAgain)
{
    CPartFactory& factory = engine->PartFactory;
    Part* old = Make("circuit", "old");
    ASSERT_EQ(factory.DisposePart(old), 0);
    EXPECT_EQ(factory.FindPart(old), nullptr);
    // The allocator usually hands the same block out again.
    Part* next = Make("circuit", "new");
    // next may sit at old's address, yet the lookup gives next under its own id and old's id no
    // longer resolves.
    EXPECT_EQ(factory.FindPart(next), next);
    EXPECT_EQ(factory.FindPartById("old"), nullptr);
    EXPECT_EQ(factory.FindPartById("new"), next);
    EXPECT_EQ(factory.DisposePart(next), 0);
    EXPECT_EQ(factory.FindPartById("new"), nullptr);
}

TEST_F(ObjectTreeTest, IdsOfTheFactorysOwnFormInAFileNeverMakeTwoPartsShareOne)
{
    // A new second restarts the counter: the next ids are 1700000000_0, _1, ...
    CPartFactory::SetClock(NextSecond);
    // Drawing one id here moves the factory to another second, so FixedClock then hands out
    // exactly the ids the file uses.
    engine->PartFactory.GetNewID(nullptr);
    CPartFactory::SetClock(FixedClock);
    ASSERT_EQ(LoadProjectText(R"(<Project id="0">
        <manifold_floor id="1700000000_0"/>
        <manifold_floor id="1700000000_0"><circuit id="1700000000_1"/></manifold_floor>
        <circuit id="1700000000_1"/><circuit id="1700000000_2"/>
      </Project>)"),
              0);
    std::vector<Part*> parts;
    engine->GetOpenProject()->CollectChildren<Part>(parts, true, true);
    ASSERT_EQ(parts.size(), 5u);
    std::set<std::string> ids;
    for (Part* part : parts) {
        ids.insert(part->GetID());
        EXPECT_EQ(engine->PartFactory.FindPartById(part->GetID().c_str()), part) << part->GetID();
    }
    // Duplicate ids in the file are replaced with fresh ones, never shared, so there are as many
    // distinct ids as parts, each resolving to its own part.
    EXPECT_EQ(ids.size(), parts.size());
    EXPECT_EQ(parts[0]->GetID(), "1700000000_0") << "the first keeps the file's id";
}

TEST_F(ObjectTreeTest, DeletingAChildNamesTheNeighbourToShow)
{
    struct Case {
        int children;
        int removed;
        const char* next;
    } cases[] = {{1, 0, ""}, {3, 0, "c1"}, {3, 1, "c0"}, {3, 2, "c1"}};
    for (const Case& c : cases) {
        Part* manifold = Make("manifold_floor", "m");
        std::vector<Part*> circuits;
        for (int i = 0; i < c.children; ++i)
            circuits.push_back(manifold->AddPart("circuit", ("c" + std::to_string(i)).c_str()));
        EXPECT_EQ(manifold->DeletePart(circuits[static_cast<size_t>(c.removed)]->GetID()), c.next);
        EXPECT_EQ(manifold->GetChildren().size(), static_cast<size_t>(c.children - 1));
        engine->PartFactory.DisposePart(manifold);
    }
}

TEST_F(ObjectTreeTest, DeleteOnlyTouchesDirectChildren)
{
    Part* manifold = Make("manifold_floor", "m");
    Part* circuit = manifold->AddPart("circuit", "c");
    circuit->AddPart("accessory", "a");
    // Only direct children are deleted: a grandchild's id or the manifold's own id returns empty,
    // and the recursive find still shows the grandchild.
    EXPECT_EQ(manifold->DeletePart("a"), "");
    EXPECT_EQ(manifold->DeletePart("m"), "");
    EXPECT_EQ(manifold->FindDbObject("a", true)->GetID(), "a");

    LogCapture log;
    Part* stranger = Make("circuit", "s");
    // A registered part that is not a child is refused with an empty name and a "not found" log.
    EXPECT_EQ(manifold->DeleteDbObject(stranger), "");
    EXPECT_TRUE(log.Has("Object not found"));
}

TEST(DbObjectTree, SearchIsPreOrderDepthFirst)
{
    // Plain DbObjects on the stack, outside the factory. With the flag false, FindDbObject checks
    // the object itself and its direct children only.
    DbObject root("r"), a("a"), b("b"), underA("x"), underB("x"), deep("d");
    root.AddDbObject(&a);
    root.AddDbObject(&b);
    a.AddDbObject(&underA);
    b.AddDbObject(&underB);
    underA.AddDbObject(&deep);

    EXPECT_EQ(root.FindDbObject("r", false), &root);
    EXPECT_EQ(root.FindDbObject("b", false), &b);
    EXPECT_EQ(root.FindDbObject("x", false), nullptr);
    // Both grandchildren are named x, and the one under the earlier child a is met first.
    EXPECT_EQ(root.FindDbObject("x", true), &underA) << "the first met in pre-order";
    EXPECT_EQ(root.FindDbObject("d", true), &deep);
    EXPECT_EQ(root.FindDbObject(nullptr, true), nullptr);

    // Adding does not check for duplicates, and a null child is refused with -1.
    root.AddDbObject(&a);
    EXPECT_EQ(root.GetChildren().size(), 3u) << "added twice, listed twice";
    EXPECT_EQ(root.AddDbObject(nullptr), -1);

    // A grandchild before a later child: depth first, not level by level.
    DbObject top("t"), first("f"), inFirst("x"), second("x");
    top.AddDbObject(&first);
    first.AddDbObject(&inFirst);
    top.AddDbObject(&second);
    EXPECT_EQ(top.FindDbObject("x", true), &inFirst);
    EXPECT_EQ(top.FindDbObject("x", false), &second);
}

TEST_F(ObjectTreeTest, AnEmptyIdFindsNoPartAndAPartsElementWithoutOneIsKeptUnderANewId)
{
    ASSERT_EQ(LoadProjectText(R"(<Project id=""><circuit id=""/><thermostat/></Project>)"), 0);
    // Children with an empty id or no id are loaded under fresh, distinct ids registered with the
    // factory, and the empty id itself never resolves.
    EXPECT_EQ(engine->GetOpenProject()->GetID(), "0") << "an empty id cannot serve: the project keeps its own";
    const std::vector<DbObject*>& children = engine->GetOpenProject()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetTypeName(), "class Circuit");
    EXPECT_EQ(children[1]->GetTypeName(), "class Thermostat");
    for (DbObject* child : children) {
        EXPECT_NE(child->GetID(), "");
        EXPECT_EQ(engine->PartFactory.FindPartById(child->GetID().c_str()), child);
    }
    EXPECT_NE(children[0]->GetID(), children[1]->GetID());
    EXPECT_EQ(engine->PartFactory.FindPartById(""), nullptr);
}

// A project whose own check counts its calls.
class CountingProject : public Project {
public:
    explicit CountingProject(C_BLDll2* owner) : Project("p", owner) {}
    // Counts calls to the project's own override, then defers to Project's check.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override
    {
        ++ownChecks;
        return Project::CheckAndUpdate(flags, options, addMessages);
    }
    int ownChecks = 0;
};

TEST_F(ObjectTreeTest, CheckAndUpdateAllRunsThePartFrameNotTheProjectsOwnCheck)
{
    CountingProject project(engine);
    Part* circuit = project.AddPart("circuit", "c");
    project.CheckAndUpdateAll();
    // CheckAndUpdateAll stamps the version on the project and its children without calling the
    // overridden check, which only a direct call reaches.
    EXPECT_EQ(project.ownChecks, 0);
    EXPECT_EQ(project.GetVersion(), "2019.6.1");
    EXPECT_EQ(circuit->GetVersion(), "2019.6.1") << "the children are checked";
    project.CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(project.ownChecks, 1);
}

TEST_F(ObjectTreeTest, CollectChildrenAppendsInPreOrder)
{
    Part* project = Make("project", "p");
    Part* first = project->AddPart("manifold_floor", "m1");
    Part* second = project->AddPart("manifold_floor", "m2");
    first->AddPart("accessory", "a1")->AddPart("accessory", "a1a");
    second->AddPart("accessory", "a2");

    // The null entry is kept and results follow it in pre-order. With the flags swapped, the
    // vector ends empty, since no direct child of the project is an accessory.
    std::vector<Accessory*> accessories{nullptr};
    project->CollectChildren<Accessory>(accessories, true, false);
    ASSERT_EQ(accessories.size(), 4u);
    EXPECT_EQ(accessories[1]->GetID(), "a1");
    EXPECT_EQ(accessories[2]->GetID(), "a1a");
    EXPECT_EQ(accessories[3]->GetID(), "a2");
    project->CollectChildren<Accessory>(accessories, false, true);
    EXPECT_TRUE(accessories.empty());
}

TEST_F(ObjectTreeTest, GetProjectAndManifoldWalkUpTheTree)
{
    Part* project = Make("project", "p");
    Part* manifold = project->AddPart("manifold_tap", "m");
    Part* accessory = manifold->AddPart("accessory", "a");
    // GetProject and GetManifold walk up the parents from the accessory, and the project has no
    // manifold above it.
    EXPECT_EQ(static_cast<Part*>(accessory->GetProject()), project);
    EXPECT_EQ(static_cast<Part*>(accessory->GetManifold()), manifold);
    EXPECT_EQ(project->GetManifold(), nullptr);

    // The modified flag, set on the accessory with its second argument true, reaches up to the
    // project.
    accessory->SetModified(true, true);
    EXPECT_TRUE(project->IsModified());

    LogCapture log;
    Part* loose = Make("circuit", "loose");
    // A part with no project above it gives null and logs its id.
    EXPECT_EQ(loose->GetProject(), nullptr);
    EXPECT_TRUE(log.Has("Can't find parent project for part 'loose'"));
}

TEST_F(ObjectTreeTest, CheckStampsTheVersionOnce)
{
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "2019.6.1"},
        {"2018.1.0", "2018.1.0,2019.6.1"},
        {"2018.1.0,2019.6.1", "2018.1.0,2019.6.1"},
        {"019.6.1", "019.6.1,2019.6.1"},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<Project id=\"0\" Version=\"") + c.before + "\"/>";
        ASSERT_EQ(LoadProjectText(xml), 0);
        EXPECT_EQ(engine->GetOpenProject()->GetVersion(), c.after) << c.before;
    }
}

TEST_F(ObjectTreeTest, OnlyFlagBit4ReachesTheChildren)
{
    Part* project = Make("project", "p");
    Part* circuit = project->AddPart("circuit", "c");
    // The child is stamped only when the flags passed are CHECK_ALL, not CHECK_SELF.
    project->Part::CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false);
    EXPECT_EQ(circuit->GetVersion(), "");
    project->Part::CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    EXPECT_EQ(circuit->GetVersion(), "2019.6.1");
}

TEST_F(ObjectTreeTest, NumberListsAsText)
{
    const double values[] = {1.5, -2};
    // Each number is printed with twenty decimals and joined by single spaces, and a zero count or
    // a null array gives empty text.
    EXPECT_EQ(engine->DoubleArrayToString(values, 2), "1.50000000000000000000 -2.00000000000000000000");
    EXPECT_EQ(engine->DoubleArrayToString(values, 0), "");
    EXPECT_EQ(engine->DoubleArrayToString(nullptr, 2), "");
    const double huge[] = {1e300};
    // 1e300 prints as 301 digits, a point and 20 decimals: 322 characters.
    EXPECT_EQ(engine->DoubleArrayToString(huge, 1).size(), 301u + 21u) << "no fixed buffer to overflow";

    double v[3] = {9, 9, 9};
    // Reads at most the given count, skipping runs of spaces, so v[2] keeps 9.
    EXPECT_EQ(engine->StringToDoubleArray("  1 2   3 ", v, 2), 2);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 9);
    EXPECT_EQ(engine->StringToDoubleArray("", v, 3), 0);
    // A piece that is not a number still counts and is stored as 0, and the trailing letters after
    // 4.5 are ignored.
    EXPECT_EQ(engine->StringToDoubleArray("x 4.5abc", v, 3), 2);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 4.5);
    // Each bad argument has its own code: -1 for null text, -2 for a null array, -3 for a zero
    // count.
    EXPECT_EQ(engine->StringToDoubleArray(nullptr, v, 3), -1);
    EXPECT_EQ(engine->StringToDoubleArray("1", nullptr, 3), -2);
    EXPECT_EQ(engine->StringToDoubleArray("1", v, 0), -3);
}

TEST_F(ObjectTreeTest, PlacementNumbersKeepTheirPrintfText)
{
    // The texts files have always held: "%.20f" in the C locale.
    const double values[] = {0.1, -0.0, 1e-7, 123456789.123456789, 2.5e-21, 1e21, 5e-324, -1.7976931348623157e308};
    // Each value must match snprintf with "%.20f", including negative zero, the subnormal 5e-324,
    // values too small to show in 20 decimals and the largest magnitude.
    for (double value : values) {
        char expected[400];
        std::snprintf(expected, sizeof(expected), "%.20f", value);
        EXPECT_EQ(engine->DoubleArrayToString(&value, 1), expected);
    }
}

TEST_F(ObjectTreeTest, EachPieceOfANumberListReadsItsLongestNumber)
{
    struct Case {
        const char* text;
        double first;
        double second;
    } cases[] = {
        {"1e 1.5e+", 1, 1.5},
        {"-2.5E2x .5", -250, 0.5},
        {"\t \t7", 0, 7},
        {"abc 3,5", 0, 3},
    };
    for (const Case& c : cases) {
        double v[2] = {9, 9};
        EXPECT_EQ(engine->StringToDoubleArray(c.text, v, 2), 2) << c.text;
        EXPECT_EQ(v[0], c.first) << c.text;
        EXPECT_EQ(v[1], c.second) << c.text;
    }
}

TEST_F(ObjectTreeTest, TokenizeSplitsAtRunsOfSeparators)
{
    using Pieces = std::vector<std::string>;
    // Any character of the separator set splits, a run of them counts as one, and leading or
    // trailing separators give no empty pieces.
    EXPECT_EQ(C_BLDll2::Tokenize("  a b--c ", " -"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(C_BLDll2::Tokenize("abc", " "), Pieces{"abc"});
    EXPECT_EQ(C_BLDll2::Tokenize(" - ", " -"), Pieces{});
    EXPECT_EQ(C_BLDll2::Tokenize("", " "), Pieces{});
}

} // namespace
