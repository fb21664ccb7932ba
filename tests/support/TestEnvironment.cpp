/*
 * Gives each test a fresh temporary folder as the program directory, with its own registry file
 * there, and on destruction undoes both overrides, returns to the working directory it found and
 * deletes the folder. Each database builder first writes the definition file into that folder,
 * then builds the database there from one named source and turns a refusal into a test failure.
 * CopyProjectDatabases instead takes all four files from the test program's own folder.
 */
#include "TestEnvironment.h"

#include "DbBuilder.h"
#include "PRegistryApp.h"
#include "ProgramEnvironment.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string ProjectFile(const std::string& relativePath)
{
    std::string text;
    if (!ReadTextFile(std::string(TARVEX_SOURCE_DIR) + "/" + relativePath, &text))
        ADD_FAILURE() << "cannot read " << relativePath << " of the project";
    return text;
}

std::string WorkingDirectory()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

} // namespace

// The working directory is recorded before any engine code can change it.
TestEnvironment::TestEnvironment() : previousWorkingDirectory(WorkingDirectory())
{
    // mkdtemp replaces the trailing XXXXXX in place with a unique suffix, so the pattern then
    // names the created folder; on failure directory stays empty, no override is set and the
    // destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-test-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) {
        ADD_FAILURE() << "cannot make a temporary program directory";
        return;
    }
    directory = pattern;
    SetProgramDirectoryOverride(directory.c_str());
    PRegistryApp::SetFileOverride(PathOf("registry.db").c_str());
}

TestEnvironment::~TestEnvironment()
{
    // Both overrides are undone even when the folder could not be made.
    PRegistryApp::SetFileOverride(nullptr);
    SetProgramDirectoryOverride(nullptr);
    // The engine makes the program directory the current one; leave it first.
    if (!previousWorkingDirectory.empty() && chdir(previousWorkingDirectory.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousWorkingDirectory;
    if (!directory.empty()) {
        std::error_code error;
        // The error_code overload reports a failed removal instead of throwing it out of the
        // destructor.
        std::filesystem::remove_all(directory, error);
    }
}

std::string TestEnvironment::PathOf(const std::string& fileName) const
{
    return directory + "/" + fileName;
}

bool TestEnvironment::BuildTextDatabase(const std::string& source)
{
    std::string error;
    // The definition is written even when the build then refuses the source.
    WriteFile(TextDefinition, ProjectTextDefinition());
    // The leading :: selects the free builder declared in DbBuilder.h, not this member of the same
    // name.
    if (::BuildTextDatabase({SourceFile{"text source", source}}, PathOf(TextDatabase), &error))
        return true;
    ADD_FAILURE() << error;
    return false;
}

bool TestEnvironment::BuildTechDatabase(const std::string& source, const std::string& definition)
{
    std::string error;
    WriteFile(TechDefinition, definition);
    if (::BuildTechDatabase(definition, {SourceFile{"tech source", source}}, PathOf(TechDatabase), &error))
        return true;
    ADD_FAILURE() << error;
    return false;
}

bool TestEnvironment::BuildDatabases(const std::string& textSource, const std::string& techSource)
{
    // && stops at the first failure, so a refused text source leaves the tech database unbuilt.
    return BuildTextDatabase(textSource) && BuildTechDatabase(techSource);
}

bool TestEnvironment::CopyProjectDatabases()
{
    for (const char* name : {TextDatabase, TextDefinition, TechDatabase, TechDefinition}) {
        std::error_code error;
        // overwrite_existing lets this replace databases a test built earlier; the first file that
        // fails ends the loop and leaves those already copied in place.
        std::filesystem::copy_file(TestProgramDirectory() + "/" + name, PathOf(name),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            ADD_FAILURE() << "cannot copy " << name << ": " << error.message();
            return false;
        }
    }
    return true;
}

void TestEnvironment::WriteFile(const std::string& fileName, const std::string& content) const
{
    std::ofstream file(PathOf(fileName), std::ios::binary | std::ios::trunc);
    file << content;
    // flush returns the stream, whose failed state covers a file that could not be opened as well
    // as a failed write.
    if (!file.flush())
        ADD_FAILURE() << "cannot write " << PathOf(fileName);
}

std::string TestEnvironment::TestProgramDirectory()
{
    std::error_code error;
    // /proc/self/exe is the link Linux keeps to the running executable; if it cannot be read the
    // path is empty and so is the result.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string TestEnvironment::ProjectTechDefinition()
{
    return ProjectFile("data/Tarvex_Tech.ddz");
}

std::string TestEnvironment::ProjectTextDefinition()
{
    return ProjectFile("data/Tarvex_Text.ddz");
}

std::string TestEnvironment::FileText(const std::string& path)
{
    std::string text;
    // A failed read is not reported; the text then stays empty.
    ReadTextFile(path, &text);
    return text;
}
