/*
 * Tests three platform helpers: cutting a text into fields at a separator, finding the program
 * directory with and without an override, and capturing PDebug log entries. Each test feeds fixed
 * inputs and compares results. The directory test resets the override to null at its end, and the
 * logging test stops capture and clears the break request, so later tests start from the default
 * state.
 */
#include "PDebug.h"
#include "ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case takes field index of source split at '-' into a buffer of size bytes. Index 3 of
// "MANIFOLD-F-1" is past its three fields and gives "". "A--B" has an empty field 1. Size 5 cuts
// "LONGFIELD" to "LONG" plus the terminator.
TEST(Substring, FieldsBySeparator)
{
    struct Case {
        const char* source;
        int index;
        int size;
        const char* expected;
    } cases[] = {
        {"MANIFOLD-F-1", 0, 64, "MANIFOLD"},
        {"MANIFOLD-F-1", 2, 64, "1"},
        {"MANIFOLD-F-1", 3, 64, ""},
        {"A--B", 1, 64, ""},
        {"A--B", 2, 64, "B"},
        {"LONGFIELD-X", 0, 5, "LONG"},
        {"", 0, 64, ""},
    };
    for (const Case& c : cases) {
        // The buffer starts non-empty, so an expected "" shows that the helper wrote the
        // terminator itself.
        char field[64] = "garbage";
        EXPECT_STREQ(gwgetsubstring(field, c.source, '-', c.index, c.size), c.expected) << c.source << " " << c.index;
    }
}

TEST(ProgramDirectory, OverrideAndTooSmallBuffer)
{
    char directory[260];
    ASSERT_EQ(GetProgramDirectory(nullptr, directory, sizeof(directory)), 0);
    EXPECT_NE(directory[0], 0);
    EXPECT_NE(directory[std::string(directory).size() - 1], '/');

    SetProgramDirectoryOverride("/tmp/some/where");
    EXPECT_EQ(GetProgramDirectory(nullptr, directory, sizeof(directory)), 0);
    EXPECT_STREQ(directory, "/tmp/some/where");

    // The 15-character override cannot fit in 8 bytes, so the call fails with -1 and leaves an
    // empty text rather than a cut path.
    char small[8] = "x";
    EXPECT_EQ(GetProgramDirectory(nullptr, small, sizeof(small)), -1);
    EXPECT_STREQ(small, "");
    // Clears the override so later tests see the real directory.
    SetProgramDirectoryOverride(nullptr);
}

TEST(Logging, CapturedEntriesKeepMessageAsText)
{
    PDebug::StartCapture();
    // The format is applied once, so the percent signs inside the argument reach the entry as
    // plain text.
    const std::string message = PDebug::FormatOutputString("(%s) %s", "p == NULL", "100% wrong %s");
    // The bit with value 2 in the result stays clear unless a break was requested, as the final
    // check shows.
    EXPECT_EQ(PDebug::Error(message, ".\\Bl\\Interface", 12, "C_BLDll2::LoadProject") & 2, 0);
    EXPECT_EQ(PDebug::Warning("second", "File", 3, "Op"), 0);
    const auto entries = PDebug::CapturedEntries();
    PDebug::StopCapture();

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, PDebug::KindError);
    EXPECT_EQ(entries[0].message, "(p == NULL) 100% wrong %s");
    EXPECT_EQ(entries[0].file, ".\\Bl\\Interface");
    EXPECT_EQ(entries[0].line, 12);
    EXPECT_EQ(entries[0].operation, "C_BLDll2::LoadProject");
    EXPECT_EQ(entries[1].kind, PDebug::KindWarning);
    EXPECT_FALSE(PDebug::DoInDefine());

    PDebug::SetBreakRequested(true);
    EXPECT_EQ(PDebug::Error("x", "f", 1, "o") & 2, 2);
    PDebug::SetBreakRequested(false);
}

} // namespace
