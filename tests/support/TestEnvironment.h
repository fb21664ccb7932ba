#pragma once
// A program directory of its own for one test: a temporary folder that holds
// only the databases the test builds from its own source text, made the
// program directory, with a registry file of its own. Everything is removed
// and the overrides undone at the end.
//
//     TestEnvironment environment;
//     ASSERT_TRUE(environment.BuildDatabases(textSource, techSource));
//     ... C_BLDll::Create() now opens these databases ...
#include <string>

class TestEnvironment {
public:
    static constexpr const char* TextDatabase = "Tarvex_Text.db";
    static constexpr const char* TextDefinition = "Tarvex_Text.ddz";
    static constexpr const char* TechDatabase = "Tarvex_Tech.db";
    static constexpr const char* TechDefinition = "Tarvex_Tech.ddz";

    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::string& Directory() const { return directory; }
    std::string PathOf(const std::string& fileName) const;

    // Tarvex_Text.db from the source (lines id<TAB>text), with the project's
    // Tarvex_Text.ddz beside it. False, with a test failure naming the
    // builder's message, when the source is refused.
    bool BuildTextDatabase(const std::string& source);
    // Tarvex_Tech.db from the source (see tools/DbBuilder.h) packed by the
    // definition, and that definition as Tarvex_Tech.ddz beside it.
    bool BuildTechDatabase(const std::string& source, const std::string& definition = ProjectTechDefinition());
    bool BuildDatabases(const std::string& textSource, const std::string& techSource);
    // The databases the build generated from data/, with their definition
    // files, copied from the test program's own directory.
    bool CopyProjectDatabases();

    void WriteFile(const std::string& fileName, const std::string& content) const;
    // The whole content of a file anywhere; empty when it cannot be read.
    static std::string FileText(const std::string& path);

    // The folder of the running test program, where the build puts every
    // program and the generated databases.
    static std::string TestProgramDirectory();
    // The definition files of the project (data/).
    static std::string ProjectTechDefinition();
    static std::string ProjectTextDefinition();

private:
    std::string directory;
    std::string previousWorkingDirectory;
};
