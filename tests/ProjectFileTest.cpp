/*
 * Tests how the engine reads and writes project files, using the EngineTest fixture's
 * LoadProjectText, SaveProjectText and project() helpers. Covered: which host records (heating
 * systems, water systems, pipe series) are read but never saved, how an unreadable attribute is
 * reported, and how refused or failed loads and saves report and what project they leave open.
 * Also covered: how the current id and class type are found, how manifolds are ordered and
 * counted, and how the release calls handle null. Each LogCapture collects the engine's log
 * entries while it lives, so a test creates one before the calls whose messages it checks.
 */
#include "EngineTest.h"
#include "LogCapture.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two heating systems share ID 1, k_Heating of pipe series 7 is unreadable, ICurrent_id names
// thermostat t1, and the result attribute holds 9, which the load does not keep.
const char* const kHostProject = R"(<Project id="0" ICurrent_id="t1" IDrawingConfiguration_ID="3" IDrawingConfigurationResult="9">
  <HeatingSystem ID="1" Name="Floor 40/30" TempSupply_C="40" TempReturn_C="30"/>
  <HeatingSystem ID="1" Name="Duplicate" TempSupply_C="55" TempReturn_C="45"/>
  <WaterSystem ID="4" Name="Domestic" TempCold_C="10" TempHot_C="55"/>
  <PipeSerie ID="7" Name="PE-X 16" UserCode="U" Nationalcode="N" k_Heating="bad" k_Water="0.3" IsFlexible="1">
    <PipeSerieSize Name="16x2" Din="12" Dout="16"/>
  </PipeSerie>
  <PipeSerie ID="8" Name="PE-RT 17" k_Heating="0.35" IsFlexible="1">
    <PipeSerieSize Name="17x2" Din="13" Dout="17" Bend_R_D="5"/>
    <PipeSerieSize Name="20x2" Din="16" Dout="20"/>
  </PipeSerie>
  <manifold_floor id="m1"><circuit id="c1"/></manifold_floor>
  <thermostat id="t1"/>
</Project>)";

class ProjectFileTest : public EngineTest {};

TEST_F(ProjectFileTest, HostRecordsAreReadAndNotWritten)
{
    LogCapture log;
    ASSERT_EQ(LoadProjectText(kHostProject), 0);
    ASSERT_EQ(project()->HeatingSystems.size(), 2u);
    // Both systems with ID 1 are kept, but the lookup by id returns the first one's 40, not the
    // duplicate's 55.
    EXPECT_EQ(project()->GetPlandor_WaterTemperatureIn_C(1), 40) << "the first of equal ids";
    EXPECT_EQ(project()->GetPlandor_WaterTemperatureOut_C(1), 30);
    ASSERT_EQ(project()->WaterSystems.size(), 1u);
    EXPECT_EQ(project()->WaterSystems[0].TempHot_C, 55);

    ASSERT_EQ(project()->PipeSeries.size(), 2u);
    const PipeSerie& broken = project()->PipeSeries[0];
    EXPECT_EQ(broken.Nationalcode, "N");
    // The unreadable k_Heating becomes 0 while k_Water, IsFlexible and the size after it are still
    // read.
    EXPECT_EQ(broken.k_Heating, 0);
    EXPECT_EQ(broken.k_Water, 0.3) << "the attributes after the broken one are read";
    EXPECT_EQ(broken.IsFlexible, 1);
    ASSERT_EQ(broken.Sizes.size(), 1u);
    EXPECT_EQ(broken.Sizes[0].Dout, 16);
    const std::string note =
        "pipe series 'PE-X 16': attribute 'k_Heating' cannot be read from \"bad\", so it is taken as 0";
    // The same note goes to the log as a warning from PipeSerie::PipeSerie and to the project's
    // error list at Level 3.
    EXPECT_EQ(log.Find("bad").message, note);
    EXPECT_EQ(log.Find("bad").operation, "PipeSerie::PipeSerie");
    EXPECT_EQ(log.Find("bad").kind, PDebug::KindWarning);
    const std::vector<ErrorListItem>& items = project()->GetErrorList();
    const auto told =
        std::find_if(items.begin(), items.end(), [&](const ErrorListItem& item) { return item.Text == note; });
    ASSERT_NE(told, items.end()) << "the designer is told too";
    EXPECT_EQ(told->Level, 3);
    const PipeSerie& good = project()->PipeSeries[1];
    ASSERT_EQ(good.Sizes.size(), 2u);
    EXPECT_EQ(good.Sizes[0].Bend_R_D, 5);
    EXPECT_EQ(good.Sizes[1].Dout, 20);
    EXPECT_STREQ(project()->ICurrent_id, "t1");
    EXPECT_EQ(project()->IDrawingConfiguration_ID, 3);
    // The 9 in the text is not kept, and the save writes the 0 back.
    EXPECT_EQ(project()->IDrawingConfigurationResult, 0) << "a result is never read";

    const std::string saved = SaveProjectText();
    // rfind with position 0 only matches at the start, so this checks that the saved text opens
    // with the Project element.
    EXPECT_EQ(saved.rfind("<Project id=\"0\"", 0), 0u) << "no XML declaration: " << saved.substr(0, 40);
    EXPECT_NE(saved.find("IDrawingConfiguration_ID=\"3\" IDrawingConfigurationResult=\"0\""), std::string::npos);
    // The host's records and ICurrent_id are read on load but never written back.
    for (const char* absent : {"ICurrent_id", "<HeatingSystem", "<WaterSystem", "<PipeSerie"})
        EXPECT_EQ(saved.find(absent), std::string::npos) << absent;
}

// A size cannot serve without its inner diameter, whichever other attribute
// cannot be read before or after it; its one note names what left it out.
TEST_F(ProjectFileTest, APipeSizeWithTwoAttributesThatCannotBeReadOneOfThemDinIsLeftOut)
{
    // Each case spoils two attributes of size 17x2; causes is the part of the note that names
    // which of them made the size unusable.
    const struct {
        const char* first;
        const char* second;
        const char* causes;
    } cases[] = {
        {"Bend_R_D", "Din", R"(attribute 'Din' cannot be read from "bad")"},
        {"Din", "Dout", R"(attribute 'Din' cannot be read from "bad" and attribute 'Dout' cannot be read from "bad")"},
        {"Din", "DNvalve", R"(attribute 'Din' cannot be read from "bad")"},
        {"Din", "FitOnLength", R"(attribute 'Din' cannot be read from "bad")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " and " + c.second);
        std::string size =
            R"(<PipeSerieSize Name="17x2" Bend_R_D="5" Din="13" Dout="17" DNvalve="15" FitOnLength="22"/>)";
        for (const std::string attribute : {c.first, c.second}) {
            // For Din, find gives the space before ` Din="`, and adding 3 for the name and 3 for
            // the space, equals sign and quote lands on the value's first character.
            const size_t value = size.find(" " + attribute + "=\"") + attribute.size() + 3;
            // The value is replaced up to its closing quote, so `Din="13"` becomes `Din="bad"`.
            size.replace(value, size.find('"', value) - value, "bad");
        }
        const std::string xml = R"(<Project id="0"><PipeSerie ID="8" Name="PE-RT">)" + size +
                                R"(<PipeSerieSize Name="20x2" Din="16" Dout="20"/></PipeSerie></Project>)";
        ASSERT_EQ(LoadProjectText(xml), 0);
        ASSERT_EQ(project()->PipeSeries.size(), 1u);
        const std::vector<PipeSerieSize>& sizes = project()->PipeSeries[0].Sizes;
        // Size 17x2 is dropped whenever Din is spoiled, and only 20x2 remains; the note names Dout
        // as well only when Dout is also spoiled.
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].Name, "20x2");
        std::vector<std::string> notes;
        for (const ErrorListItem& item : project()->GetErrorList()) {
            // Only notes that begin with the spoiled size's name are collected, so exactly one
            // note is expected.
            if (std::string(item.Text).rfind("size '17x2'", 0) == 0)
                notes.push_back(item.Text);
        }
        EXPECT_EQ(notes, std::vector<std::string>{std::string("size '17x2' of pipe series 'PE-RT' left out, as ") +
                                                  c.causes});
    }
}

TEST_F(ProjectFileTest, TheFirstElementIsTheProjectWhateverItsName)
{
    // The root element is named Design and the text starts with a declaration and a comment, yet
    // the root is read as the project with id p9 and is saved as a Project element.
    ASSERT_EQ(LoadProjectText(R"(<?xml version="1.0"?><!-- host --><Design id="p9"><thermostat id="t"/></Design>)"), 0);
    EXPECT_EQ(project()->GetID(), "p9");
    EXPECT_EQ(engine->GetClassType("t"), "class Thermostat");
    EXPECT_EQ(SaveProjectText().rfind("<Project id=\"p9\"", 0), 0u);
}

TEST_F(ProjectFileTest, AProjectAttributeOfTheWrongFormStopsTheHostRecords)
{
    LogCapture log;
    // An unreadable project attribute makes the load return -1 before any host record is read, and
    // Project::Load logs it.
    EXPECT_EQ(LoadProjectText(R"(<Project id="0" IDrawingConfiguration_ID="abc"><HeatingSystem ID="1"/></Project>)"), -1);
    EXPECT_TRUE(project()->HeatingSystems.empty());
    EXPECT_EQ(log.Find("abc").operation, "Project::Load");
}

TEST_F(ProjectFileTest, ANumberFollowedByOtherTextKeepsTheHostRecords)
{
    struct Case {
        const char* text;
        int read;
    } cases[] = {{"1.5", 1}, {"3abc", 3}, {" 7 ", 7}};
    for (const Case& c : cases) {
        const std::string xml = std::string(R"(<Project id="0" IDrawingConfiguration_ID=")") + c.text +
                                R"("><HeatingSystem ID="1.9"/><WaterSystem ID="2"/><PipeSerie ID="3"/></Project>)";
        EXPECT_EQ(LoadProjectText(xml), 0) << c.text;
        EXPECT_EQ(project()->IDrawingConfiguration_ID, c.read) << c.text;
        ASSERT_EQ(project()->HeatingSystems.size(), 1u) << c.text;
        // A heating system ID of "1.9" is likewise read as 1.
        EXPECT_EQ(project()->HeatingSystems[0].ID, 1);
        EXPECT_EQ(project()->WaterSystems.size(), 1u) << c.text;
        EXPECT_EQ(project()->PipeSeries.size(), 1u) << c.text;
    }
}

TEST_F(ProjectFileTest, RefusedAndFailedLoads)
{
    ASSERT_EQ(LoadProjectText(kHostProject), 0);
    Project* open = project();
    LogCapture log;
    // A null or empty file name returns -1 and logs the same message each time, while the project
    // already open stays open.
    EXPECT_EQ(engine->LoadProject(nullptr), -1);
    char empty[] = "";
    EXPECT_EQ(engine->LoadProject(empty), -1);
    EXPECT_EQ(project(), open) << "a refused name keeps the open project";
    EXPECT_EQ(log.Count("(_FileName == NULL || ( _FileName != NULL && *_FileName == 0 )) Wrong parameter"), 2);

    // A directory and a FIFO named like project files must each fail as a load with their own
    // reason.
    ASSERT_EQ(mkdir(environment.PathOf("folder.xml").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(environment.PathOf("pipe.xml").c_str(), 0600), 0);
    struct Case {
        const char* file;
        const char* content;
        const char* why;
    } cases[] = {{"missing.xml", nullptr, "No such file or directory"},
                 {"text.xml", "not xml at all", ""},
                 {"empty.xml", "", ""},
                 {"broken.xml", "<Project id=\"0\"><circuit></Project>", ""},
                 {"folder.xml", nullptr, "it is a directory"},
                 {"pipe.xml", nullptr, "it is not a regular file"}};
    for (const Case& c : cases) {
        if (c.content)
            environment.WriteFile(c.file, c.content);
        std::string path = environment.PathOf(c.file);
        log.Clear();
        // Every case returns -3 and logs from C_BLDll2::LoadProject.
        EXPECT_EQ(engine->LoadProject(&path[0]), -3) << c.file;
        const PDebug::Entry entry = log.Find("Can't load file '" + path + "' ");
        EXPECT_EQ(entry.operation, "C_BLDll2::LoadProject") << c.file;
        // The message must be more than 20 characters longer than the path, so it carries the
        // library's explanation and not just the prefix.
        EXPECT_GT(entry.message.size(), path.size() + 20) << "with the library's text: " << entry.message;
        EXPECT_NE(entry.message.find(c.why), std::string::npos) << entry.message;
        // After each failed load the open project has id "0" and no children, so none of
        // kHostProject's parts remain.
        ASSERT_NE(project(), nullptr);
        EXPECT_EQ(project()->GetID(), "0");
        EXPECT_TRUE(project()->GetChildren().empty());
    }
}

TEST_F(ProjectFileTest, SaveRefusals)
{
    LogCapture log;
    char empty[] = "";
    // With no project the save returns -1; once one exists, an empty or null name gives -2 and a
    // path into a missing folder gives -3 with a "Can't save file" log.
    EXPECT_EQ(engine->SaveProject(empty), -1) << "no project comes first";
    EXPECT_TRUE(log.Has("(Proj == NULL) "));
    ASSERT_EQ(engine->CreateProject(), 0);
    EXPECT_EQ(engine->SaveProject(empty), -2);
    EXPECT_EQ(engine->SaveProject(nullptr), -2);
    std::string intoNowhere = environment.PathOf("no/such/dir/out.xml");
    EXPECT_EQ(engine->SaveProject(&intoNowhere[0]), -3);
    EXPECT_NE(log.Find("Can't save file '" + intoNowhere + "' ").message, "");
}

TEST_F(ProjectFileTest, SavingThroughALinkUpdatesTheLinkedFile)
{
    ASSERT_EQ(LoadProjectText(kHostProject), 0);
    environment.WriteFile("linked.xml", "previous");
    std::string link = environment.PathOf("link.xml");
    // The link is relative, so it points to linked.xml in the same folder.
    ASSERT_EQ(symlink("linked.xml", link.c_str()), 0);
    EXPECT_EQ(engine->SaveProject(&link[0]), 0);
    struct stat status;
    // lstat looks at the link itself, showing that saving through it kept the link instead of
    // replacing it with a plain file.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays";
    EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("linked.xml")).rfind("<Project id=\"0\"", 0), 0u);

    // A linked file in a folder where no file can be made (not even by root).
    std::string intoProc = environment.PathOf("proc.xml");
    // The save must fail with -3, and the message names both the link and the file it points to.
    ASSERT_EQ(symlink("/proc/version", intoProc.c_str()), 0);
    LogCapture log;
    EXPECT_EQ(engine->SaveProject(&intoProc[0]), -3);
    EXPECT_EQ(log.Find("Can't save file").message.rfind("Can't save file '" + intoProc + "' Can't save '/proc/version': ", 0),
              0u)
        << log.Find("Can't save file").message;
}

TEST_F(ProjectFileTest, ASaveThatCannotCompleteLeavesThePreviousFile)
{
    ASSERT_EQ(LoadProjectText(kHostProject), 0);
    const std::string target = environment.PathOf("kept.xml");
    environment.WriteFile("kept.xml", "previous");

    // A full disk: writes beyond a few bytes fail.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    // A 64-byte file size limit makes the write of the whole project fail partway.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string path = target;
    const int result = engine->SaveProject(&path[0]);
    // The original limit and signal handling are restored before the checks, so a failed check
    // cannot leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(result, -3);
    // The failed save leaves kept.xml holding its previous text.
    EXPECT_EQ(TestEnvironment::FileText(target), "previous");
}

TEST_F(ProjectFileTest, CurrentIdAndClassType)
{
    LogCapture log;
    // Without a project, both calls return "" and log an assertion naming the call.
    EXPECT_EQ(engine->GetCurrentID(), "");
    EXPECT_TRUE(log.Has("ASSERT(Proj) C_BLDll2::GetCurrentID() : Project not found!"));
    EXPECT_EQ(engine->GetClassType("x"), "");
    EXPECT_TRUE(log.Has("ASSERT(Proj) C_BLDll2::GetClassType() : Project not found!"));

    ASSERT_EQ(LoadProjectText(kHostProject), 0);
    EXPECT_EQ(engine->GetCurrentID(), "t1") << "a thermostat named as current";
    EXPECT_EQ(engine->GetClassType("c1"), "class Circuit");
    EXPECT_EQ(engine->GetClassType("0"), "class Project");
    log.Clear();
    // An unknown id or a null one gives "" without writing anything to the log.
    EXPECT_EQ(engine->GetClassType("nothing"), "");
    EXPECT_EQ(engine->GetClassType(nullptr), "");
    EXPECT_TRUE(log.Entries().empty());

    // When ICurrent_id names no part, the current id falls back to the first manifold, m7.
    ASSERT_EQ(LoadProjectText(R"(<Project id="0" ICurrent_id="other"><manifold_tap id="m7"/></Project>)"), 0);
    EXPECT_EQ(engine->GetCurrentID(), "m7") << "else the first manifold";
    // With neither manifolds nor circuits, the result is "" and the log says so.
    ASSERT_EQ(LoadProjectText(R"(<Project id="0" ICurrent_id="c"/>)"), 0);
    EXPECT_EQ(engine->GetCurrentID(), "");
    EXPECT_TRUE(log.Has("Project::GetCurrentID() : No manifolds or circuits in the project."));
}

TEST_F(ProjectFileTest, ManifoldsInProjectOrderAndTheirCounts)
{
    ASSERT_EQ(LoadProjectText(R"(<Project id="0">
        <manifold_floor id="a"/><thermostat id="t2"/><manifold_tap id="b"/><manifold_floor id="c"/><thermostat id="t1"/>
      </Project>)"), 0);
    std::vector<Manifold*> manifolds;
    project()->GetManifolds(manifolds, true);
    ASSERT_EQ(manifolds.size(), 3u);
    // With the sort flag, manifolds come back in order of ROrderNumberInProject, so the orders 2,
    // 0 and 1 put the second and third found first.
    manifolds[0]->ROrderNumberInProject = 2;
    manifolds[1]->ROrderNumberInProject = 0;
    manifolds[2]->ROrderNumberInProject = 1;
    const std::string first = manifolds[1]->GetID();
    const std::string second = manifolds[2]->GetID();
    project()->GetManifolds(manifolds, true);
    EXPECT_EQ(manifolds[0]->GetID(), first);
    EXPECT_EQ(manifolds[1]->GetID(), second);
    EXPECT_EQ(project()->GetManifoldCount(), 3);
    // Of the three manifolds, with orders 2, 0 and 1, only two count as numbered.
    EXPECT_EQ(project()->GetNumberedManifoldCount(), 2);

    std::vector<Thermostat*> thermostats;
    project()->GetThermostats(thermostats, true);
    ASSERT_EQ(thermostats.size(), 2u);
    // t1 comes first, although t2 comes before it in the text.
    EXPECT_EQ(thermostats[0]->GetID(), "t1");

    LogCapture log;
    // No heating system with ID 99 exists, so the result is nullopt and a log entry is written.
    EXPECT_EQ(project()->GetPlandor_WaterTemperatureIn_C(99), std::nullopt) << "no record gives it";
    EXPECT_TRUE(log.Has("Supply water temperature not found"));
}

TEST_F(ProjectFileTest, TheReleaseOperationsClearThePointer)
{
    // Each release call accepts a null argument or a pointer to null and returns 0; after freeing,
    // it sets the caller's pointer to null.
    EXPECT_EQ(engine->FreeResults(nullptr), 0);
    CalculationResultItem* rows = nullptr;
    EXPECT_EQ(engine->FreeResults(&rows), 0);
    // This appends one row to the initially empty list, so the next call really has something to
    // free.
    Part::AddCalculationResultItem(&rows, "row", "", "", 3, -1);
    EXPECT_EQ(engine->FreeResults(&rows), 0);
    EXPECT_EQ(rows, nullptr);

    void* array = new char[16];
    EXPECT_EQ(engine->FreeArray(&array), 0);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(engine->FreeArray(nullptr), 0);
    TreeItem* items = nullptr;
    EXPECT_EQ(engine->FreeTreeItems(&items), 0);
    EXPECT_EQ(engine->FreeTreeItems(nullptr), 0);
}

} // namespace
