// The example projects load into the engine on the generated databases and
// save back without losing what the engine reads.
#include "BusinessLogic2.h"
#include "LogCapture.h"
#include "PRegistryApp.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class ExampleProjectTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tarvex-example-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        PRegistryApp::SetFileOverride((directory + "/registry.db").c_str());
        engine = static_cast<C_BLDll2*>(C_BLDll::Create(0, nullptr));
    }
    void TearDown() override
    {
        C_BLDll::Dispose(engine);
        PRegistryApp::SetFileOverride(nullptr);
        std::system(("rm -rf '" + directory + "'").c_str());
    }
    std::string Save(const char* name)
    {
        std::string path = directory + "/" + name;
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return path;
    }
    std::string directory;
    C_BLDll2* engine = nullptr;
};

TEST_P(ExampleProjectTest, LoadsAndSavesBack)
{
    std::string example = std::string(TARVEX_SOURCE_DIR) + "/examples/" + GetParam();
    LogCapture log;
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    for (const PDebug::Entry& entry : log.Entries())
        EXPECT_NE(entry.kind, PDebug::KindError) << entry.message;
    Project* project = engine->GetOpenProject();
    EXPECT_FALSE(project->HeatingSystems.empty());
    EXPECT_FALSE(project->WaterSystems.empty());
    EXPECT_FALSE(project->PipeSeries.empty());
    EXPECT_FALSE(project->FloorCoveringMaterials.empty());
    EXPECT_FALSE(project->GetChildren().empty());

    const std::string first = Save("first.xml");
    const size_t parts = engine->PartFactory.GetPartCount();
    EXPECT_FALSE(project->CheckAndUpdateAll()) << "the check after the load left nothing to complete";
    EXPECT_EQ(TestEnvironment::FileText(Save("second.xml")), TestEnvironment::FileText(first));
    // The host records are not written back, so the saved file is checked
    // against none; its parts still load.
    ASSERT_EQ(engine->LoadProject(&std::string(first)[0]), 0);
    EXPECT_EQ(engine->PartFactory.GetPartCount(), parts);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest, ::testing::Values("tarvex_in.xml", "tarvex_in_tap.xml"));

} // namespace
