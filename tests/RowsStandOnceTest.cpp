// No row stands twice: not in the output of any launcher switch, not in the
// rows of either manifold dialog whichever way it is shown, sent back or
// calculated, not in the rows of the commands, on the examples and on edits
// of them that give the checks rows of their own.
#include "DialogBlocks.h"
#include "Driver.h"
#include "HostRowsTest.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = HostRowsTest::Texts;
using Edits = HostRowsTest::Edits;

// One example file with text replacements applied before it is loaded.
struct Variant {
    const char* name;
    const char* example;
    Edits edits;
    // Rows the shown and calculated dialog of the current manifold gives.
    Texts dialogRows;
};

const char* const FLOOR = HostRowsTest::FLOOR_EXAMPLE;
const char* const TAP = HostRowsTest::TAP_EXAMPLE;
const char* const CABINET_ROW = "3:GF: This cabinet takes 7 to 12 circuits";
const char* const DIAMETERS_ROW = "3:GF: The circuits of this manifold have different pipe outer diameters";
const char* const ORDER_ROW =
    "2:GF: A circuit's order number is too large: the manifold is saved without its geometry for the drawing";

// Renames both WaterSystem elements so the example has none, and sets 14 cold pipes down.
const Edits TAP_WITHOUT_SYSTEMS = {{"<WaterSystem ID=\"1\"", "<Ignored ID=\"1\""},
                                   {"<WaterSystem ID=\"2\"", "<Ignored ID=\"2\""},
                                   {"INumberOfPipes_Cold_Down=\"4\"", "INumberOfPipes_Cold_Down=\"14\""}};

// FLOOR variants run with the GF floor dialog and TAP variants with the TW1 tap dialog. The
// example pointer, compared by identity, decides which.
const Variant VARIANTS[] = {
    {"the floor-heating example", FLOOR, {}, {}},
    {"GF in a cabinet for 7 to 12 circuits",
     FLOOR,
     {{"ICabinetType_ID=\"1\" ISystem_ID=\"1\"", "ICabinetType_ID=\"2\" ISystem_ID=\"1\""}},
     {CABINET_ROW}},
    {"Hall on 20 mm", FLOOR, {{"IPipeOuterDiameter_mm=\"17\" IInstallation_ID=\"2\"",
                               "IPipeOuterDiameter_mm=\"20\" IInstallation_ID=\"2\""}},
     {DIAMETERS_ROW}},
    {"Hall numbered 106", FLOOR, {{"ROrderNumberInManifold=\"5\"", "ROrderNumberInManifold=\"106\""}}, {ORDER_ROW}},
    {"all three",
     FLOOR,
     {{"ICabinetType_ID=\"1\" ISystem_ID=\"1\"", "ICabinetType_ID=\"2\" ISystem_ID=\"1\""},
      {"IPipeOuterDiameter_mm=\"17\" IInstallation_ID=\"2\"", "IPipeOuterDiameter_mm=\"20\" IInstallation_ID=\"2\""},
      {"ROrderNumberInManifold=\"5\"", "ROrderNumberInManifold=\"106\""}},
     {ORDER_ROW}},
    {"a 17 mm size whose Din cannot be read",
     FLOOR,
     {{"Name=\"17x2.0\" Bend_R_D=\"5\" Din=\"13\"", "Name=\"17x2.0\" Bend_R_D=\"5\" Din=\"abc\""}},
     {}},
    {"the tap-water example", TAP, {}, {}},
    {"a water system whose cold temperature cannot be read",
     TAP,
     {{"TempCold_C=\"10\" TempHot_C=\"55\"", "TempCold_C=\"ten\" TempHot_C=\"55\""}},
     {}},
    {"TW1 of the cold side only", TAP, {{"IManifoldType_ID=\"3\"", "IManifoldType_ID=\"1\""}}, {}},
    {"no water systems and 14 cold pipes down", TAP, TAP_WITHOUT_SYSTEMS, {}},
};

// The rows that stand more than once in one run of rows.
Texts Repeated(const Texts& rows)
{
    // Each repeated row is listed once, when it appears for the second time.
    std::map<std::string, int> counts;
    Texts repeated;
    for (const std::string& row : rows) {
        if (++counts[row] == 2)
            repeated.push_back(row);
    }
    return repeated;
}

// The rows printed in each section of the launcher's output: a section is a
// run of row lines ("  value: ...", "  warning: ...").
std::vector<Texts> PrintedSections(const std::string& output)
{
    // Starts with one open section. A non-row line closes it only if it has rows, so runs of other
    // lines make no empty sections in between.
    std::vector<Texts> sections(1);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests whether the line starts with the prefix.
        const bool row = line.rfind("  value: ", 0) == 0 || line.rfind("  warning: ", 0) == 0 ||
                         line.rfind("  error: ", 0) == 0 || line.rfind("  input: ", 0) == 0;
        if (row)
            sections.back().push_back(line);
        else if (!sections.back().empty())
            sections.emplace_back();
    }
    return sections;
}

class RowsStandOnceTest : public HostRowsTest {
protected:
    void Load(const Variant& variant) { LoadEdited(variant.example, variant.edits); }

    template <class Block>
    void Exchange(Block& dlg, const char* id, bool check, bool recalc, Texts* rows)
    {
        // Releases the lists and rows a previous exchange left in the block, so the same block can
        // be passed again.
        ReleaseListsAndRows(*engine, dlg);
        CopyTextField(dlg.PartID, id);
        engine->DialogVarUpdate(&dlg, check, check, true, recalc);
        *rows = RowTexts(ReadPackedPointer<CalculationResultItem>(&dlg.Results));
    }
    // Each way of taking the dialog after each other (shown or sent back,
    // with or without the calculation), then the commands twice: no row
    // stands twice in any of their rows.
    template <class Block>
    void TakeEveryRoute(const Variant& variant, const char* id)
    {
        struct Route {
            bool check;
            bool recalc;
        };
        // Every pair of the four routes is taken, 16 runs in all, each on a freshly loaded
        // example.
        const Route routes[] = {{false, false}, {false, true}, {true, false}, {true, true}};
        for (const Route& first : routes) {
            for (const Route& second : routes) {
                SCOPED_TRACE(::testing::Message() << "check " << first.check << ", recalc " << first.recalc
                                                  << ", then check " << second.check << ", recalc " << second.recalc);
                // Reloading for each pair makes the second exchange see only what the first one
                // left.
                Load(variant);
                // A zeroed block, so the first release finds no rows or lists.
                Block dlg = {};
                Texts rows;
                Exchange(dlg, id, first.check, first.recalc, &rows);
                EXPECT_EQ(Repeated(rows), Texts{}) << "the first";
                Exchange(dlg, id, second.check, second.recalc, &rows);
                EXPECT_EQ(Repeated(rows), Texts{}) << "the second";
                ReleaseDialogBlock(*engine, dlg);
            }
        }
        // The commands run twice, so rows a first run leaves behind would show up as repeats in
        // the second.
        for (int round = 0; round < 2; ++round) {
            CalculationResultItem* results = nullptr;
            engine->UpdateAndCalculateManifold(id, &results);
            EXPECT_EQ(Repeated(RowTexts(results)), Texts{}) << "the command for the manifold";
            engine->FreeResults(&results);
            EXPECT_EQ(Repeated(AllManifoldRows()), Texts{}) << "the command for all manifolds";
        }
    }
};

TEST_F(RowsStandOnceTest, NeitherManifoldDialogNorACommandShowsARowTwiceOnAnyRoute)
{
    for (const Variant& variant : VARIANTS) {
        SCOPED_TRACE(variant.name);
        // Compares the pointers: VARIANTS stores FLOOR itself, so identity is enough to tell the
        // two examples apart.
        if (variant.example == FLOOR)
            TakeEveryRoute<ManifoldFloorDialogVars>(variant, GF);
        else
            TakeEveryRoute<ManifoldTapDialogVars>(variant, TW1);
    }
}

TEST_F(RowsStandOnceTest, TheShownAndCalculatedManifoldDialogGivesEachRowOfItsCheckOnce)
{
    for (const Variant& variant : VARIANTS) {
        if (variant.dialogRows.empty())
            continue;
        SCOPED_TRACE(variant.name);
        Load(variant);
        const Texts rows = DialogRows<ManifoldFloorDialogVars>(GF);
        for (const std::string& expected : variant.dialogRows) {
            // Matches by prefix, so a row with more text after the expected one still counts.
            // Exactly one match is required.
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                    [&](const std::string& row) { return row.rfind(expected, 0) == 0; }),
                      1)
                << expected;
        }
    }
}

class LauncherRowsStandOnceTest : public ::testing::Test {
protected:
    // Each test starts with fresh copies of the project databases. If the copy fails, the test
    // stops.
    void SetUp() override { ASSERT_TRUE(environment.CopyProjectDatabases()); }
    TestEnvironment environment;
};

TEST_F(LauncherRowsStandOnceTest, NoSwitchPrintsARowTwiceInOneSection)
{
    const char* const switches[] = {"/TarvexManIns", "/TarvexTWManIns", "/TarvexSett", "/TarvexSelectConfig"};
    for (const Variant& variant : VARIANTS) {
        // The edits are applied to the file text and written as in.xml, so the launcher reads the
        // same variant that the dialog tests load.
        std::string text = TestEnvironment::FileText(ExamplePath(variant.example));
        for (const auto& edit : variant.edits)
            text = Replaced(text, edit.first, edit.second);
        environment.WriteFile("in.xml", text);
        for (const char* switchText : switches) {
            SCOPED_TRACE(std::string(switchText) + " on " + variant.name);
            std::ostringstream out;
            std::ostringstream err;
            // The input and output paths are quoted in the command line. Exit code 0 is expected,
            // and stderr is shown if it is not.
            EXPECT_EQ(RunDriver((std::string(switchText) + " \"" + environment.PathOf("in.xml") + "\" \"" +
                                 environment.PathOf("out.xml") + "\"")
                                    .c_str(),
                                out, err),
                      0)
                << err.str();
            // Repeats are checked only within one section, so the same row may appear again in a
            // later section.
            for (const Texts& section : PrintedSections(out.str()))
                EXPECT_EQ(Repeated(section), Texts{}) << out.str();
        }
    }
}

} // namespace
