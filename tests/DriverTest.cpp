// The stand-in user interface runs its switches on the example projects,
// refuses bad command lines and reports what keeps it from loading or saving.
#include "ClipboardText.h"
#include "Driver.h"
#include "DriverCommandLine.h"
#include "ExamplePath.h"
#include "MemoryTracker.h"
#include "ResultRows/ErrorListItem.h"
#include "PDebug.h"
#include "ResultRows.h"
#include "TestEnvironment.h"
#include "Win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test gets its own environment with the project databases copied in, and SetUp fails the
// test if the copy fails.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(environment.CopyProjectDatabases()); }

    int Run(const std::string& commandLine)
    {
        // Both streams are cleared, so each check sees only this run's output.
        out.str("");
        err.str("");
        // The whole command line goes in as one string and is split by the driver.
        return RunDriver(commandLine.c_str(), out, err);
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    TestEnvironment environment;
    std::ostringstream out;
    std::ostringstream err;
};

// printed holds pieces that must each appear somewhere in the standard output.
struct SwitchCase {
    const char* switchText;
    const char* example;
    std::vector<std::string> printed;
};

TEST_F(DriverTest, RunsEachSwitchOnAnExampleAndWritesTheOutput)
{
    // Each case runs a switch on an example project. In the third case the tap-water switch meets
    // a floor-heating manifold: it says so, still exits 0 and still prints the results of all
    // manifolds.
    const SwitchCase cases[] = {
        {"/TarvexManIns",
         "tarvex_in.xml",
         {"Current part: 1561371000_0 (class Manifold_Floor)\nFloor-heating manifold dialog:\n  Name: GF\n"
          "  Note: Ground floor, hall\n  Manifold type: 1 (PRO",
          "  Heating system: 1 (Floor heating 45/35)\n  Supply manifold level: 620 mm\n",
          "  Given level: 3\n  Water temperature difference: 10.0 C\n  Level states: -1 -1 -1 -1\n"
          "  Drawn circuit states: -2 -2 -2 -2\n  Cabinet states: 1 1\n  Manifolds and circuits:\n"
          "    GF (class Manifold_Floor 1561371000_0)\n    Living room 1 (class Circuit 1561371000_1)\n",
          "  Optional accessories:\n    [ ] FDV: ", "  Results:\n  value: Total water flow = ",
          "Results of all manifolds", "Bill of materials"}},
        {"/TarvexTWManIns",
         "tarvex_in_tap.xml",
         {"Current part: 1561372000_0 (class Manifold_Tap)\nTap-water manifold dialog:\n  Name: TW1\n",
          "  Manifold type: 3 (Cold and hot water manifolds)\n",
          "  Hot side (state 1): pipe series 3 (PE-X Tap water), outer diameter 16, pipes down 3, pipes up 0, "
          "valve type 4 (Main shut-off valve), main pipe position 2 (Right)\n",
          "  Cold manifold level: 700 mm\n  Cabinet bottom level: 300 mm\n  Cabinet top level: 900 mm\n"
          "  Given level: 3\n  Manifolds installed: no (state 1)\n  Level states: -1 -1 1 -1\n"
          "  Cabinet states: 1 1\n  Optional accessories:\n    [ ] TWFIX: ",
          "  Results:\n  (none)\n",
          "Results of all manifolds", "Bill of materials"}},
        {"/TarvexTWManIns",
         "tarvex_in.xml",
         {"Current part: 1561371000_0 (class Manifold_Floor)\nThe current part is no tap-water manifold",
          "Results of all manifolds"}},
        {"/TarvexSett",
         "tarvex_in.xml",
         {"Floor-covering materials dialog:\n  Manifold and circuit numbers: shown\n  Circuit lengths: shown\n"
          "  Heating effect: not shown\n  Materials:\n",
          "    Tiles: thickness -, conductivity -, R-value 0.020 m2K/W, computed R-value -, active\n"}},
        {"/TarvexSelectConfig",
         "tarvex_in.xml",
         {"Drawing-configuration dialog:\n  Drawing configuration: 1\n  Choices: 1, 2, 3\n"}},
    };
    // The blank in the name forces every command to quote it.
    const std::string output = environment.PathOf("out put.xml");
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.switchText) + " on " + c.example);
        // The file is removed first, so the file checked below comes from this run.
        std::filesystem::remove(output);
        ASSERT_EQ(Run(std::string(c.switchText) + " \"" + ExamplePath(c.example) + "\" \"" + output + "\""), 0)
            << err.str();
        EXPECT_EQ(err.str(), "");
        const std::string printed = out.str();
        // The output must begin with the Running line followed by the Loaded line, both naming the
        // same paths as the command.
        EXPECT_EQ(printed.rfind("Running " + std::string(c.switchText) + " on " + ExamplePath(c.example) + " into " +
                                    output + "\nLoaded: " + ExamplePath(c.example) + "\n",
                                0),
                  0u)
            << printed;
        for (const std::string& part : c.printed)
            EXPECT_NE(printed.find(part), std::string::npos) << part << " in\n" << printed;
        EXPECT_NE(printed.find("Written: " + output + "\n"), std::string::npos) << printed;
        // The written file must start with the project element of id "0".
        EXPECT_EQ(TestEnvironment::FileText(output).rfind("<Project id=\"0\"", 0), 0u);
    }
}

TEST_F(DriverTest, TheManifoldDialogStepsReleaseEverythingTheyGot)
{
    const std::pair<const char*, const char*> cases[] = {{"/TarvexManIns", "tarvex_in.xml"},
                                                         {"/TarvexTWManIns", "tarvex_in_tap.xml"}};
    for (const auto& [switchText, example] : cases) {
        SCOPED_TRACE(switchText);
        const std::string command = std::string(switchText) + " \"" + ExamplePath(example) + "\" \"" +
                                    environment.PathOf("out.xml") + "\"";
        ASSERT_EQ(Run(command), 0) << err.str();
        // The first run absorbs whatever is allocated only once. A second, identical run must end
        // with the same count of live blocks, so any block a run keeps would raise it.
        const long blocks = MT_LiveBlocks();
        ASSERT_EQ(Run(command), 0) << err.str();
        EXPECT_EQ(MT_LiveBlocks(), blocks);
    }
}

TEST_F(DriverTest, RefusesABadCommandLineSayingWhatIsWrongAboveItsUsageAndWritesNothing)
{
    const std::string input = ExamplePath("tarvex_in.xml");
    const std::string output = environment.PathOf("out.xml");
    // Every case must return DRIVER_USAGE, put its problem on the first line of err followed by
    // the usage, and print nothing on out. The first four cases are empty or blank lines, quoted
    // or not. A wrongly cased known switch gets a hint naming the right one, even without file
    // names, so the switch is checked before the names. A switch without a slash, or with --, is
    // unknown. Empty quoted names, an unclosed quote, a closing quote followed directly by text
    // and a fourth word each have their own message.
    const std::pair<std::string, std::string> cases[] = {
        {"", "No switch given"},
        {"   ", "No switch given"},
        {"\"\"", "No switch given"},
        {"\"   \"", "No switch given"},
        {"/TarvexManIns", "The input and output file names are missing"},
        {"/TarvexManIns " + input, "The output file name is missing"},
        {"/TarvexUnknown " + input + " " + output, "Unknown switch '/TarvexUnknown'"},
        {"TarvexManIns " + input + " " + output, "Unknown switch 'TarvexManIns'"},
        {"/tarvexmanins " + input + " " + output,
         "Unknown switch '/tarvexmanins': switches are case-sensitive, did you mean '/TarvexManIns'?"},
        {"/TARVEXSETT", "Unknown switch '/TARVEXSETT': switches are case-sensitive, did you mean '/TarvexSett'?"},
        {"/TarvexManIns \"\" " + output, "The input file name is empty"},
        {"/TarvexManIns " + input + " \"\"", "The output file name is empty"},
        {"/TarvexManIns \"" + input + " " + output, "A quote is not closed"},
        {"/TarvexManIns \"" + input + "\"" + output, "A closing quote is not followed by a blank"},
        {"/TarvexManIns " + input + " " + output + " more", "More follows the output file name: 'more'"},
        {"--help me", "Unknown switch '--help'"},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), DRIVER_USAGE);
        EXPECT_EQ(err.str().rfind(problem + "\nUsage: Tarvex ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find("without arguments"), std::string::npos) << "the usage tells of the built-in runs";
        EXPECT_EQ(out.str(), "");
        // No case may create the output file.
        EXPECT_FALSE(Exists(output));
    }
}

TEST_F(DriverTest, ShowsItsUsageWhenAskedForHelp)
{
    // Surrounding blanks are ignored, as " -h " shows. Help goes to out with exit 0 and nothing on
    // err.
    for (const char* line : {"--help", " -h ", "/?"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), 0);
        EXPECT_EQ(out.str().rfind("Usage: Tarvex ", 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(DriverCommandLine, TakesNamesQuotedOrBareBetweenAnyBlanks)
{
    // Tabs and runs of blanks separate the words, and quotes let a name hold blanks and are
    // removed.
    const std::pair<const char*, DriverCommand> cases[] = {
        {"/S \"a b.xml\" \"c d.xml\"", {"/S", "a b.xml", "c d.xml"}},
        {"/S a.xml c.xml", {"/S", "a.xml", "c.xml"}},
        {" \t/S\t\"a.xml\"   c.xml  ", {"/S", "a.xml", "c.xml"}},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        DriverCommand command;
        // The allowed switches are passed in, and an empty returned string means the line was
        // accepted.
        ASSERT_EQ(ParseDriverCommandLine(line, {"/T", "/S"}, &command), "");
        EXPECT_EQ(command.switchText, expected.switchText);
        EXPECT_EQ(command.input, expected.input);
        EXPECT_EQ(command.output, expected.output);
    }
}

TEST_F(DriverTest, ReportsAnInputOrOutputItCannotUseAndWritesNothing)
{
    // The project element is unterminated, so the file exists but cannot be read as a project; it
    // gets the same message as a missing file.
    environment.WriteFile("broken.xml", "<Project id=\"0\"");
    const std::string output = environment.PathOf("out.xml");
    // The folder does not exist, and the save must fail rather than create it, as the last check
    // shows.
    const std::string unwritable = environment.PathOf("no such folder/out.xml");
    const std::pair<std::string, std::string> cases[] = {
        {"/TarvexManIns " + environment.PathOf("missing.xml") + " " + output,
         "Cannot load " + environment.PathOf("missing.xml") + ": no readable project file"},
        {"/TarvexSett " + environment.PathOf("broken.xml") + " " + output,
         "Cannot load " + environment.PathOf("broken.xml") + ": no readable project file"},
        {"/TarvexSett " + ExamplePath("tarvex_in.xml") + " \"" + unwritable + "\"",
         "Cannot save " + unwritable + ": the file cannot be written"},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        // DRIVER_FAILED, not the usage code, because the command line itself is valid.
        EXPECT_EQ(Run(line), DRIVER_FAILED);
        EXPECT_EQ(err.str().rfind(reason, 0), 0u) << err.str();
        EXPECT_EQ(out.str().find("Written"), std::string::npos);
        EXPECT_FALSE(Exists(output));
    }
    EXPECT_FALSE(Exists(environment.PathOf("no such folder")));
}

TEST_F(DriverTest, ADialogThatFailsIsAProblemNamedWithTheCauseTheLogGives)
{
    // Without the host's heating systems the manifold has no system to choose.
    std::string project;
    // Keeps every line of the example except those holding a HeatingSystem element.
    std::istringstream example(TestEnvironment::FileText(ExamplePath("tarvex_in.xml")));
    for (std::string line; std::getline(example, line);) {
        if (line.find("<HeatingSystem") == std::string::npos)
            project += line + "\n";
    }
    environment.WriteFile("no systems.xml", project);

    // The dialog's failure is a problem of that step only, so the run still exits 0.
    EXPECT_EQ(Run("/TarvexManIns \"" + environment.PathOf("no systems.xml") + "\" \"" + environment.PathOf("out.xml") +
                  "\""),
              0);
    // The cause is the last error logged during the step, shortened, and it appears on err alone.
    EXPECT_EQ(err.str(), "Floor-heating manifold dialog: failed (-1): Can't get Plandor system combo data (details in "
                         "the log)\n");
    EXPECT_EQ(out.str().find("failed"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Results of all manifolds:"), std::string::npos) << "the steps after it still run";
}

// What the engine changes on its own stands where the designer looks: a
// circuit the host wrote without an id is among the results of all
// manifolds, under the id it is saved with.
TEST_F(DriverTest, APartSavedUnderANewIdIsAWarningOfTheResultsOfAllManifolds)
{
    const std::string example = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    const std::string element = "<circuit id=\"1561371000_2\"";
    ASSERT_NE(example.find(element), std::string::npos);
    // Replaces the opening of the element for circuit 1561371000_2 with a bare "<circuit", which
    // drops its id attribute.
    environment.WriteFile("no id.xml", std::string(example).replace(example.find(element), element.size(), "<circuit"));
    const std::string output = environment.PathOf("out.xml");
    ASSERT_EQ(Run("/TarvexManIns \"" + environment.PathOf("no id.xml") + "\" \"" + output + "\""), 0) << err.str();
    const std::string printed = out.str();
    const std::string warning = "  warning: Living room 2: The circuit has no id: the part is saved under the id '";
    const size_t at = printed.find(warning);
    ASSERT_NE(at, std::string::npos) << printed;
    // The warning must come after the "Results of all manifolds:" header.
    EXPECT_LT(printed.find("Results of all manifolds:\n"), at);
    const size_t id = at + warning.size();
    // The new id runs from the end of the warning text to the quote before the next newline. The
    // saved file must then hold a circuit with that id.
    const std::string saved = printed.substr(id, printed.find("'\n", id) - id);
    EXPECT_NE(TestEnvironment::FileText(output).find("<circuit id=\"" + saved + "\""), std::string::npos) << saved;
}

TEST(DriverOutput, AFailureNamesTheLastErrorLoggedDuringItsStepWithoutItsCondition)
{
    const struct {
        const char* logged; // nullptr: nothing
        const char* printed;
    } cases[] = {
        {nullptr, "Step: failed (-1, details in the log)\n"},
        {"ASSERT(dlg->ISystemCombo) Can't get the list", "Step: failed (-1): Can't get the list (details in the log)\n"},
        {"(_List.size() <= 0) The list is empty.", "Step: failed (-1): The list is empty. (details in the log)\n"},
        {"(xmlel==NULL) ", "Step: failed (-1): (xmlel==NULL) (details in the log)\n"},
        {"Plain text (with brackets)", "Step: failed (-1): Plain text (with brackets) (details in the log)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        // Logged before LoggedCause is constructed, so this error is not part of the step.
        PDebug::Error("before the step", "DriverTest", 1, "DriverTest");
        const LoggedCause cause;
        // Of the errors in the step the last one is named, and the warning logged after it is
        // ignored. The cases show that a leading "ASSERT(...) " or "(...) " condition is dropped
        // when text follows it, kept when nothing follows, and that a bracket inside plain text is
        // left alone. With no error in the step, only the code and a pointer to the log are
        // printed.
        if (c.logged) {
            PDebug::Error("an earlier error of the step", "DriverTest", 2, "DriverTest");
            PDebug::Error(c.logged, "DriverTest", 3, "DriverTest");
        }
        PDebug::Warning("a warning after it", "DriverTest", 4, "DriverTest");
        std::ostringstream err;
        PrintFailure("Step", -1, cause, err);
        EXPECT_EQ(err.str(), c.printed);
    }
}

TEST(DriverWithoutDatabases, ReportsTheEnginesReasonAndWritesNothing)
{
    // This environment has no databases copied, so the engine cannot start; its reason is passed
    // on and no output is written.
    TestEnvironment environment;
    std::ostringstream out;
    std::ostringstream err;
    const std::string output = environment.PathOf("out.xml");
    EXPECT_EQ(RunDriver(("/TarvexManIns " + ExamplePath("tarvex_in.xml") + " " + output).c_str(), out, err),
              DRIVER_FAILED);
    EXPECT_EQ(err.str(), "Cannot start the engine: Fatal error: Can't initialize TextAPI\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(DriverTest, TakesRelativeNamesAgainstTheStartingDirectoryEveryTime)
{
    const std::filesystem::path work = environment.PathOf("work");
    std::filesystem::create_directory(work);
    std::filesystem::copy_file(ExamplePath("tarvex_in.xml"), work / "in.xml");
    // Changes the process's working directory to work, against which the relative names on the
    // command line are taken.
    std::filesystem::current_path(work);

    // Two runs show that the first leaves the working directory as it found it, so the second
    // resolves the names the same way.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Run("/TarvexSett in.xml \"out.xml\""), 0) << err.str();
        EXPECT_EQ(std::filesystem::current_path(), work) << "the engine's program directory is left again";
    }
    EXPECT_TRUE(Exists((work / "out.xml").string()));
    // The output lands in work, not in the environment's own folder.
    EXPECT_FALSE(Exists(environment.PathOf("out.xml")));
}

TEST(DriverOutput, PrintsResultRowsUpToTheEndMarkWithinTheirFields)
{
    // rows[3] stays zeroed with Type 0, and printing stops there.
    CalculationResultItem rows[4] = {};
    rows[0].Type = 2;
    std::strcpy(rows[0].Text, "GF: Pressure drop too high");
    std::strcpy(rows[0].Value, "31.5");
    std::strcpy(rows[0].Unit, "kPa");
    rows[1].Type = 3;
    // Row 1 fills Text up to its last byte, leaving that byte zero, and fills Value and Unit
    // entirely with no terminator. The expected 1023, 128 and 16 characters show that each field
    // is read only within its own size.
    std::memset(rows[1].Text, 'w', sizeof(rows[1].Text) - 1);
    std::memset(rows[1].Value, '9', sizeof(rows[1].Value));
    std::memset(rows[1].Unit, 'u', sizeof(rows[1].Unit));
    rows[2].Type = 2;
    // A row with only a text prints no value part, and the leading ": " left by the missing name
    // is dropped.
    std::strcpy(rows[2].Text, ": The manifold has no circuits"); // a manifold without a name
    std::ostringstream out;
    PrintResultRows(rows, out);
    // Type 2 prints as error and Type 3 as warning.
    EXPECT_EQ(out.str(), "  error: GF: Pressure drop too high = 31.5 kPa\n  warning: " + std::string(1023, 'w') + " = " +
                             std::string(128, '9') + " " + std::string(16, 'u') +
                             "\n  error: The manifold has no circuits\n");

    std::ostringstream none;
    // A null list prints "(none)".
    PrintResultRows(nullptr, none);
    EXPECT_EQ(none.str(), "  (none)\n");
}

TEST(DriverOutput, ReadsTheClipboardTextWithinItsBlock)
{
    // The variable is removed so it plays no part in this read.
    unsetenv("TARVEX_CLIPBOARD");
    const char text[] = "Bill of materials\r\n";
    // The block holds the text without its terminating zero.
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE, sizeof(text) - 1);
    std::memcpy(GlobalLock(block), text, sizeof(text) - 1);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // After SetClipboardData the clipboard owns the block, so the test does not free it.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();

    EXPECT_EQ(ReadClipboardText(), text) << "a block without a terminating zero is read to its end only";
}

} // namespace
