/*
 * Tests PRegistryApp, which keeps typed named values under keys in an SQLite file. Each test gets
 * its own registry file from TestEnvironment, and Open makes a registry object and opens a key on
 * it, the step that reads and writes need first. The tests cover values surviving into a new
 * object, the codes for missing values and keys, replacing, truncating and deleting values, how a
 * locked, damaged or unmakeable file fails with warnings, and how the file's location is found
 * from environment variables.
 */
#include "LogCapture.h"
#include "PRegistryApp.h"
#include "SqliteDatabase.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char* const kKey = "Software\\Tarvex\\Tarvex\\General\\Settings";

// The environment gives every test a registry file of its own.
class RegistryTest : public ::testing::Test {
protected:
    // The caller owns the object; a failed OpenKey is reported but the object is still returned.
    static std::unique_ptr<PRegistryApp> Open(const char* key = kKey)
    {
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        EXPECT_EQ(registry->OpenKey(key), 0);
        return registry;
    }
    TestEnvironment environment;
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAcrossObjects)
{
    {
        // This object is gone at the end of the block, so the reads below come from the file
        // through a new one.
        auto registry = Open();
        EXPECT_EQ(registry->WriteInt("Flag", -9999), 0);
        // Line breaks, quotes, a backslash and a %s check that the text is stored and read back
        // unchanged.
        EXPECT_EQ(registry->WriteString("Name", "line one\r\nline \"two\" 'x' \\ %s"), 0);
    }
    auto registry = Open();
    EXPECT_EQ(registry->GetValueType("Flag"), PRegistryApp::TypeInteger);
    EXPECT_EQ(registry->GetValueType("Name"), PRegistryApp::TypeString);

    unsigned number = 0;
    // ReadInt fills an unsigned; the cast back gives the signed -9999 that was written.
    EXPECT_EQ(registry->ReadInt("Flag", &number, 0), 0);
    EXPECT_EQ(static_cast<int>(number), -9999);

    char text[256];
    EXPECT_EQ(registry->ReadString("Name", text, sizeof(text), 0), 0);
    EXPECT_STREQ(text, "line one\r\nline \"two\" 'x' \\ %s");

    // A value is read only as its own type.
    EXPECT_LT(registry->ReadInt("Name", &number, 0), 0);
    EXPECT_LT(registry->ReadString("Flag", text, sizeof(text), 0), 0);
}

TEST_F(RegistryTest, MissingValuesAndKeys)
{
    // Without OpenKey, reads and writes both return NoKey.
    std::unique_ptr<PRegistryApp> closed(PRegistryApp::Get());
    EXPECT_EQ(closed->GetValueType("Flag"), PRegistryApp::NoKey);
    EXPECT_EQ(closed->WriteInt("Flag", 1), PRegistryApp::NoKey);

    auto registry = Open();
    EXPECT_EQ(registry->GetValueType("Absent"), PRegistryApp::NoValue);
    unsigned number = 7;
    // A missing value returns NoValue and leaves the output at its earlier 7.
    EXPECT_EQ(registry->ReadInt("Absent", &number, 0), PRegistryApp::NoValue);
    EXPECT_EQ(number, 7u);

    EXPECT_EQ(registry->WriteInt("Other", 1), 0);
    // Values belong to their key, so another key does not see Other.
    auto otherKey = Open("Software\\Elsewhere");
    EXPECT_EQ(otherKey->GetValueType("Other"), PRegistryApp::NoValue);
}

TEST_F(RegistryTest, ReplaceCutAndDelete)
{
    auto registry = Open();
    ASSERT_EQ(registry->WriteString("Value", "abcdef"), 0);
    // Writing an integer over a text replaces the value and its type.
    ASSERT_EQ(registry->WriteInt("Value", 42), 0);
    EXPECT_EQ(registry->GetValueType("Value"), PRegistryApp::TypeInteger);

    ASSERT_EQ(registry->WriteString("Text", "abcdef"), 0);
    char small[4];
    // A buffer of 4 holds three characters and the terminator, so the text is cut to abc.
    EXPECT_EQ(registry->ReadString("Text", small, sizeof(small), 0), 0);
    EXPECT_STREQ(small, "abc");

    EXPECT_EQ(registry->DeleteValue("Text"), 0);
    EXPECT_EQ(registry->GetValueType("Text"), PRegistryApp::NoValue);
}

TEST_F(RegistryTest, UnwritableFileFailsToOpen)
{
    // A file inside a folder that does not exist cannot be created, so OpenKey fails and later
    // calls get NoKey.
    PRegistryApp::SetFileOverride(environment.PathOf("missing/dir/registry.db").c_str());
    std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
    EXPECT_LT(registry->OpenKey(kKey), 0);
    EXPECT_EQ(registry->GetValueType("Flag"), PRegistryApp::NoKey);
}

// The warnings of the registry's own file failures.
int FileWarnings(const LogCapture& log, const std::string& file)
{
    int count = 0;
    for (const PDebug::Entry& entry : log.Entries())
        count += entry.kind == PDebug::KindWarning && entry.message.rfind("Registry '" + file + "' cannot be ", 0) == 0;
    return count;
}

TEST_F(RegistryTest, AFileHeldByAnotherProcessWarnsOncePerObject)
{
    const std::string file = environment.PathOf("registry.db");
    Open()->WriteInt("Flag", 1);
    SqliteDatabase other;
    ASSERT_TRUE(other.Open(file, SqliteDatabase::CreateNew));

    // A writer elsewhere does not keep the values from being read.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    {
        LogCapture log;
        auto registry = Open();
        unsigned flag = 0;
        EXPECT_EQ(registry->ReadInt("Flag", &flag, 0), 0);
        EXPECT_EQ(flag, 1u);
        EXPECT_EQ(registry->WriteInt("Flag", 2), PRegistryApp::Failed);
        EXPECT_EQ(registry->WriteString("Name", "x"), PRegistryApp::Failed);
        EXPECT_EQ(registry->DeleteValue("Flag"), PRegistryApp::Failed);
        EXPECT_EQ(FileWarnings(log, file), 1);
        EXPECT_TRUE(log.Has("Registry '" + file + "' cannot be written: database is locked"));
    }
    ASSERT_TRUE(other.Execute("COMMIT"));

    // Held for a write of its own, the file cannot even be read.
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    LogCapture log;
    for (int operation = 0; operation < 2; ++operation) {
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        EXPECT_LT(registry->OpenKey(kKey), 0);
        EXPECT_EQ(registry->GetValueType("Flag"), PRegistryApp::NoKey);
    }
    EXPECT_EQ(FileWarnings(log, file), 2);
    EXPECT_TRUE(log.Has("Registry '" + file + "' cannot be opened: database is locked"));
    ASSERT_TRUE(other.Execute("ROLLBACK"));
}

TEST_F(RegistryTest, AFileThatIsNoDatabaseOrCannotBeMadeWarns)
{
    struct Case {
        std::string file;
        const char* warning;
    } cases[] = {
        {environment.PathOf("damaged.db"), "cannot be opened: file is not a database"},
        {environment.PathOf("missing/dir/registry.db"), "cannot be opened: unable to open database file"},
    };
    // 4096 bytes of x carry no SQLite header, so opening reports a file that is not a database and
    // leaves its content as it was.
    environment.WriteFile("damaged.db", std::string(4096, 'x'));
    for (const Case& c : cases) {
        PRegistryApp::SetFileOverride(c.file.c_str());
        LogCapture log;
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        EXPECT_LT(registry->OpenKey(kKey), 0);
        EXPECT_EQ(FileWarnings(log, c.file), 1);
        EXPECT_TRUE(log.Has("Registry '" + c.file + "' " + c.warning)) << c.file;
    }
    EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("damaged.db")), std::string(4096, 'x'))
        << "a damaged file is left as it is";
}

// Sets an environment variable, or unsets it for NULL, until the end of the scope.
class ScopedVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the earlier value
    // is copied so the destructor can put it back.
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        const char* previous = std::getenv(name);
        wasSet = previous != nullptr;
        if (wasSet)
            before = previous;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { wasSet ? setenv(name, before.c_str(), 1) : unsetenv(name); }
    // Copying is deleted so that only one object restores the variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    bool wasSet;
    std::string before;
};

TEST_F(RegistryTest, AFolderThatCannotBeMadeWarnsNamingTheFileAndNoFileWarnsWithoutAName)
{
    // A plain file as XDG_CONFIG_HOME means the folder under it cannot be made, and the warning
    // names the file that would have been used.
    environment.WriteFile("plain file", "");
    const std::string config = environment.PathOf("plain file");
    const struct {
        const char* config; // XDG_CONFIG_HOME; HOME is unset
        std::string warning;
    } cases[] = {
        {config.c_str(), "Registry '" + config + "/Tarvex/registry.db' cannot be found: " + config +
                             "/Tarvex: Not a directory"},
        {nullptr, "Registry cannot be found: neither TARVEX_REGISTRY, XDG_CONFIG_HOME nor HOME is set"},
    };
    // Clearing the override makes the location come from the environment; the registry-file
    // variable and HOME stay unset for the whole test, XDG_CONFIG_HOME per case.
    PRegistryApp::SetFileOverride(nullptr);
    const ScopedVariable registryFile("TARVEX_REGISTRY", nullptr);
    const ScopedVariable home("HOME", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.config);
        LogCapture log;
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        EXPECT_LT(registry->OpenKey(kKey), 0);
        // Each case logs exactly one warning.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, c.warning);
    }
}

} // namespace
