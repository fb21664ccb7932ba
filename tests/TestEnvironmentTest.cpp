/*
 * Checks that a TestEnvironment sets up and then undoes its surroundings. While it lives, its own
 * directory is the program directory and holds the four database files and the registry file. Once
 * it ends, the directory is gone and the previous program and working directories are back.
 */
#include "PRegistryApp.h"
#include "ProgramEnvironment.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Gives an empty string when getcwd fails.
std::string CurrentDirectory()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof(path)) ? path : "";
}

TEST(TestEnvironmentTest, OwnsProgramDirectoryAndRegistryUntilItEnds)
{
    char before[4096];
    ASSERT_EQ(GetProgramDirectory(nullptr, before, sizeof(before)), 0);
    const std::string workingDirectory = CurrentDirectory();
    std::string directory;
    {
        TestEnvironment environment;
        directory = environment.Directory();
        char programDirectory[4096];
        ASSERT_EQ(GetProgramDirectory(nullptr, programDirectory, sizeof(programDirectory)), 0);
        EXPECT_EQ(programDirectory, directory);

        ASSERT_TRUE(environment.BuildDatabases("1\tTarvex\n", "clC\tKEY\t1604\t1\t0\tx\n"));
        for (const char* file : {TestEnvironment::TextDatabase, TestEnvironment::TextDefinition,
                                 TestEnvironment::TechDatabase, TestEnvironment::TechDefinition})
            EXPECT_EQ(access(environment.PathOf(file).c_str(), R_OK), 0) << file;

        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        // Registry writes go to registry.db inside the environment's directory.
        ASSERT_EQ(registry->OpenKey("Software\\Tarvex"), 0);
        EXPECT_EQ(registry->WriteInt("Value", 1), 0);
        EXPECT_EQ(access(environment.PathOf("registry.db").c_str(), F_OK), 0);
        // The engine makes the program directory the current one.
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    // The working directory was inside the deleted directory, so destruction must also change back
    // to the original one.
    EXPECT_NE(access(directory.c_str(), F_OK), 0);
    EXPECT_EQ(CurrentDirectory(), workingDirectory);
    char after[4096];
    ASSERT_EQ(GetProgramDirectory(nullptr, after, sizeof(after)), 0);
    EXPECT_STREQ(after, before);
}

} // namespace
