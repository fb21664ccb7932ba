#include "EngineTest.h"
#include "LogCapture.h"
#include "MemoryTracker.h"
#include "TechAPI.h"
#include "TextAPI.h"
#include "ZORIM310.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* const kTexts = "1\tTarvex\n2\tManifold design\n3\tTarvex.exe\n";

std::string CurrentDirectory()
{
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

// The text Create throws, or "" when it returns an object (which is disposed).
std::string CreateFailure()
{
    try {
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
    C_BLDll* other = C_BLDll::Create(-5, text);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->GetProgramTitle(), engine->GetProgramTitle());
    EXPECT_EQ(C_BLDll::Dispose(other), 0);
    EXPECT_EQ(C_BLDll::Dispose(nullptr), 0);
}

TEST_F(InterfaceObjectTest, LibraryLoadAndCreationCallTheStartupEntries)
{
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
    for (const Case& c : cases) {
        TestEnvironment environment;
        if (c.text) {
            ASSERT_TRUE(environment.BuildTextDatabase(kTexts));
        }
        if (c.tech) {
            ASSERT_TRUE(environment.BuildTechDatabase(""));
        }
        const int texts = TextAPI_OpenCount();
        const int techs = Tech_OpenCount();
        EXPECT_EQ(CreateFailure(), c.thrown);
        EXPECT_EQ(TextAPI_OpenCount(), texts);
        EXPECT_EQ(Tech_OpenCount(), techs);
    }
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
        C_BLDll::Dispose(other);
    };
    cycle(); // first use builds the library's lasting state
    const long blocks = MT_LiveBlocks();
    const int texts = TextAPI_OpenCount();
    const int techs = Tech_OpenCount();
    cycle();
    EXPECT_EQ(MT_LiveBlocks(), blocks);
    EXPECT_EQ(TextAPI_OpenCount(), texts);
    EXPECT_EQ(Tech_OpenCount(), techs);
}

} // namespace
