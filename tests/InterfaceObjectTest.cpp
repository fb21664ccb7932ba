/*
 * Tests for the engine interface object. C_BLDll::Create opens the text and technical databases in
 * the program directory and ignores its arguments, and it calls the library's startup entries. If
 * either database fails, Create throws a text and leaves neither database open. GuardedOperation
 * turns any escaping exception into the caller's failure value plus one logged error. Dispose
 * gives back every memory block of a loaded project. The counters TextAPI_OpenCount,
 * Tech_OpenCount and MT_LiveBlocks are read before and after each action and must match.
 */
#include "Bl/OperationGuard.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "MemoryTracker.h"
#include "ProgramEnvironment.h"
#include "TechAPI.h"
#include "TextAPI.h"
#include "ZORIM310.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// Tab-separated id/text lines; the title and program file name expected in the first test contain
// these texts.
const char* const kTexts = "1\tTarvex\n2\tManifold design\n3\tTarvex.exe\n";

std::string CurrentDirectory()
{
    char buffer[4096];
    // getcwd yields null when the path does not fit the 4096-byte buffer; "" is returned then, so
    // a comparison fails instead of reading an unfilled buffer.
    return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

// The text Create throws, or "" when it returns an object (which is disposed).
std::string CreateFailure()
{
    try {
        // When Create throws, Dispose is skipped, because there is no object to release.
        C_BLDll::Dispose(C_BLDll::Create(7, nullptr));
    } catch (const char* text) {
        return text;
    }
    return "";
}

class InterfaceObjectTest : public EngineTest {};

TEST_F(InterfaceObjectTest, OpensBothDatabasesInTheProgramDirectory)
{
    EXPECT_EQ(CurrentDirectory(), environment.Directory());
    EXPECT_STREQ(engine->GetProgramTitle(), "Tarvex - Manifold design 2019.6.1");
    EXPECT_EQ(engine->GetProgramFilePath(), environment.Directory() + "/Tarvex.exe");
    EXPECT_GT(engine->GetTextDbHandle(), 0);
    EXPECT_GT(engine->GetTechDbHandle(), 0);
    EXPECT_EQ(engine->Initialize(), 0);
    EXPECT_EQ(engine->NoOp(), 0);
    EXPECT_EQ(engine->GetOpenProject(), nullptr);
}

TEST_F(InterfaceObjectTest, ArgumentsOfCreateHaveNoEffect)
{
    char text[] = "anything";
    // A negative number and a writable text are passed only to show that Create ignores them: the
    // second object reports the same title as the fixture's engine.
    C_BLDll* other = C_BLDll::Create(-5, text);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->GetProgramTitle(), engine->GetProgramTitle());
    EXPECT_EQ(C_BLDll::Dispose(other), 0);
    EXPECT_EQ(C_BLDll::Dispose(nullptr), 0);
}

TEST_F(InterfaceObjectTest, LibraryLoadAndCreationCallTheStartupEntries)
{
    // Ordinal 69 is expected once per process, at library load, while ordinal 1 is expected once
    // per Create.
    EXPECT_EQ(ZORIM310_Ordinal69Calls(), 1);
    const int before = ZORIM310_Ordinal1Calls();
    C_BLDll::Dispose(C_BLDll::Create(0, nullptr));
    EXPECT_EQ(ZORIM310_Ordinal1Calls(), before + 1);
}

TEST(InterfaceObjectFailure, EachDatabaseFailureThrowsItsTextAndLeavesNothingOpen)
{
    struct Case {
        bool text;
        bool tech;
        const char* thrown;
    } cases[] = {
        {false, true, "Fatal error: Can't initialize TextAPI"},
        {true, false, "Cannot init technical database."},
    };
    // Each case gets a fresh environment, so a database built for one case cannot satisfy the
    // next.
    for (const Case& c : cases) {
        TestEnvironment environment;
        if (c.text) {
            ASSERT_TRUE(environment.BuildTextDatabase(kTexts));
        }
        if (c.tech) {
            ASSERT_TRUE(environment.BuildTechDatabase(""));
        }
        // The open counts taken here catch a database opened before the other one failed and then
        // left open.
        const int texts = TextAPI_OpenCount();
        const int techs = Tech_OpenCount();
        EXPECT_EQ(CreateFailure(), c.thrown);
        EXPECT_EQ(TextAPI_OpenCount(), texts);
        EXPECT_EQ(Tech_OpenCount(), techs);
    }
}

TEST(InterfaceObjectFailure, AProgramDirectoryThatDoesNotFitFailsLikeTheTextDatabase)
{
    TestEnvironment environment;
    ASSERT_TRUE(environment.BuildDatabases(kTexts, ""));
    const std::string before = CurrentDirectory();
    const int texts = TextAPI_OpenCount();
    // A 300-character directory name makes the program directory too long; Create then fails with
    // the text database's message, restores the working directory and logs the reason under the
    // constructor's name.
    SetProgramDirectoryOverride((environment.Directory() + "/" + std::string(300, 'd')).c_str());
    LogCapture log;
    EXPECT_EQ(CreateFailure(), "Fatal error: Can't initialize TextAPI");
    EXPECT_EQ(CurrentDirectory(), before);
    EXPECT_EQ(TextAPI_OpenCount(), texts);
    EXPECT_EQ(log.Find("program directory").operation, "C_BLDll2::C_BLDll2");
    // Find yields an entry with an empty message when nothing matches, so this checks that no log
    // text names a /Tarvex_ path.
    EXPECT_EQ(log.Find("/Tarvex_").message, "") << "no database is looked for at the root";
}

TEST(OperationGuard, AnEscapingExceptionBecomesTheFailureResultAndAnError)
{
    struct Case {
        void (*body)();
        const char* logged;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "Unexpected exception: std::bad_alloc"},
        {[] { throw std::runtime_error("disk gone"); }, "Unexpected exception: disk gone"},
        {[] { throw "a text"; }, "Unexpected exception: a text"},
        {[] { throw 7; }, "Unexpected exception: of unknown type"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Arguments are file, line, operation name, failure value and body; the line and name
        // reappear in the single logged entry.
        EXPECT_EQ(GuardedOperation("file", 12, "C_BLDll2::Op", -3, [&] {
                      c.body();
                      return 0;
                  }),
                  -3);
        ASSERT_EQ(log.Entries().size(), 1u) << c.logged;
        EXPECT_EQ(log.Entries()[0].message, c.logged);
        EXPECT_EQ(log.Entries()[0].kind, PDebug::KindError);
        EXPECT_EQ(log.Entries()[0].operation, "C_BLDll2::Op");
        EXPECT_EQ(log.Entries()[0].line, 12);
    }
    // When the body returns normally, its own value comes back rather than the failure value, and
    // a std::string result works as well as an int.
    EXPECT_EQ(GuardedOperation("file", 1, "op", std::string("failed"), [] { return std::string("done"); }), "done");
}

TEST_F(InterfaceObjectTest, DisposeReleasesEveryBlockOfALoadedTree)
{
    const std::string project = R"(<Project id="0">
        <manifold_floor id="m1"><circuit id="c1"><accessory id="a1"/></circuit><circuit id="c2"/></manifold_floor>
        <thermostat id="t1"/>
      </Project>)";
    environment.WriteFile("p.xml", project);
    std::string path = environment.PathOf("p.xml");
    auto cycle = [&] {
        C_BLDll* other = C_BLDll::Create(0, nullptr);
        ASSERT_EQ(other->LoadProject(&path[0]), 0);
        // An ASSERT failure inside the lambda returns only from the lambda, so Dispose is skipped
        // in that case.
        C_BLDll::Dispose(other);
    };
    cycle(); // first use builds the library's lasting state
    // The baseline is taken after one full cycle. A second cycle that ends at the same counts
    // shows that Dispose freed the whole tree: the project, manifold, both circuits, the accessory
    // and the thermostat.
    const long blocks = MT_LiveBlocks();
    const int texts = TextAPI_OpenCount();
    const int techs = Tech_OpenCount();
    cycle();
    EXPECT_EQ(MT_LiveBlocks(), blocks);
    EXPECT_EQ(TextAPI_OpenCount(), texts);
    EXPECT_EQ(Tech_OpenCount(), techs);
}

} // namespace
