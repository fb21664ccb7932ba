#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "EngineTest.h"
#include "HostRecords.h"
#include "LogCapture.h"
#include "ObjectModel/Project.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class PartFileTest : public EngineTest {
protected:
    // Loads the element text into a new part of the type.
    Part* LoadPart(const char* type, const std::string& xml, int* result)
    {
        Part* part = engine->PartFactory.CreatePart("new", type, engine);
        *result = LoadElement(part, xml);
        return part;
    }
    // The check after a load keeps only the accessories that a rule of
    // their part wants: circuits want X1 (2.5 of it), whether or not they build a key.
    std::string TechSource() const override
    {
        return "clE\tKEEP-X1\t1621\t\tX1\t\t0\t\tCANBE\t\t\t1\t\t\n"
               "clE\tKEEP-X1-CIRCUIT\t1621\tCIRCUIT-*-*-*-*-*-*-*-*-*-*\tX1\t\t0\t\tCANBE\t\tPERQTY\t2.5\t\t\n";
    }
};

TEST_F(PartFileTest, CommonAttributesAndPlacement)
{
    int result = 1;
    const std::string key(50, 'K');
    Part* part = LoadPart("accessory",
                         "<accessory id=\"a7\" Version=\"2018.1\" RProductKey=\"" + key +
                             "\" GUID=\"{g}\" position=\"0 0 0\" normal=\"1 2\""
                             " transformation_matrix=\"1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 1\"/>",
                         &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(part->GetID(), "a7");
    EXPECT_EQ(part->GetVersion(), "2018.1");
    EXPECT_EQ(std::string(part->GetProductKey()), key.substr(0, 39));
    EXPECT_STREQ(part->GetProductCode(), "");
    EXPECT_STREQ(part->GetGUID(), "{g}");
    EXPECT_EQ(part->GetPosition()[0], 10) << "an unset position comes from the matrix";
    EXPECT_EQ(part->GetPosition()[1], 20);
    EXPECT_EQ(part->GetPosition()[2], 30);
}

TEST_F(PartFileTest, ShortPlacementTextsKeepTheValue)
{
    int result = 1;
    Part* part = LoadPart("accessory", "<accessory position=\"1 2 3\" direction=\"1 0\"/>", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(part->GetID(), "new") << "no id attribute keeps the given id";
    EXPECT_EQ(part->GetPosition()[0], 1);
    EXPECT_EQ(part->GetPosition()[2], 3);

    // A direction of zeros writes no placement; a zero matrix writes none.
    ticpp::Element saved("accessory");
    ASSERT_EQ(part->Save(&saved), 0);
    EXPECT_FALSE(saved.HasAttribute("position"));
    EXPECT_FALSE(saved.HasAttribute("direction"));
    EXPECT_FALSE(saved.HasAttribute("normal"));
    EXPECT_FALSE(saved.HasAttribute("transformation_matrix"));
    EXPECT_TRUE(saved.HasAttribute("RProductKey"));
}

const char* const PLACEMENT_ATTRIBUTES[] = {"position", "direction", "normal", "transformation_matrix"};

// The placement attributes of the element, as they stand in an element's text.
std::string PlacementOf(const ticpp::Element& element)
{
    std::string text;
    for (const char* name : PLACEMENT_ATTRIBUTES) {
        if (element.HasAttribute(name))
            text += std::string(" ") + name + "=\"" + element.GetAttribute(name) + "\"";
    }
    return text;
}

// Twenty decimals cannot hold every number a host may write, and the save
// leaves out a matrix whose sum is no number: a part is placed by what its
// save writes, so that the reload of the saved element places it alike and
// saves it again as it was.
TEST_F(PartFileTest, APartIsPlacedByWhatItsSaveWrites)
{
    const std::string matrix = R"( transformation_matrix="1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 )";
    using Names = std::vector<std::string>;
    const Names placement = {"position", "direction", "normal"};
    const struct {
        std::string attributes;
        Part::Point placed;
        Names saved;
    } cases[] = {
        // Any coordinate of the direction places the part.
        {R"( position="5 6 7" direction="0 0 1")", {5, 6, 7}, placement},
        {R"( position="5 6 7" direction="1e-25 0 0")", {0, 0, 0}, {}},
        {R"( position="5 6 7" direction="1e-25 0 0")" + matrix + "1\"", {10, 20, 30}, {"transformation_matrix"}},
        {R"( position="5 6 7")" + matrix + "nan\"", {0, 0, 0}, {}},
        // The translation taken into the position is kept by the position.
        {R"( direction="1 0 0")" + matrix + "nan\"", {10, 20, 30}, placement},
        {R"( direction="1 0 0" transformation_matrix="1 0 0 nan 0 1 0 0 0 0 1 0 0 0 0 1")", {0, 0, 0}, placement},
        {R"( direction="1 0 0" transformation_matrix="1 0 0 5e-8 0 1 0 0 0 0 1 0 0 0 0 nan")", {0, 0, 0}, placement},
        {R"( transformation_matrix="1e-25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")", {0, 0, 0}, {}},
        {R"( transformation_matrix="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1e-25")", {0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        int result = 1;
        Part* part = LoadPart("accessory", "<accessory" + c.attributes + "/>", &result);
        EXPECT_EQ(part->SavedPosition(), c.placed);
        ticpp::Element saved("accessory");
        ASSERT_EQ(part->Save(&saved), 0);
        Names written;
        for (const char* name : PLACEMENT_ATTRIBUTES) {
            if (saved.HasAttribute(name))
                written.push_back(name);
        }
        EXPECT_EQ(written, c.saved);

        Part* reloaded = LoadPart("accessory", "<accessory" + PlacementOf(saved) + "/>", &result);
        EXPECT_EQ(reloaded->SavedPosition(), c.placed);
        ticpp::Element again("accessory");
        ASSERT_EQ(reloaded->Save(&again), 0);
        EXPECT_EQ(PlacementOf(again), PlacementOf(saved));
    }
}

TEST_F(PartFileTest, AHugePlacementTextGivesItsFirstNumbers)
{
    std::string numbers = "1 2 3";
    numbers.reserve(2000010);
    for (int i = 0; i < 1000000; ++i)
        numbers += " 9";
    int result = 1;
    Part* part = LoadPart("accessory", "<accessory position=\"" + numbers + "\"/>", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(part->GetPosition()[0], 1);
    EXPECT_EQ(part->GetPosition()[1], 2);
    EXPECT_EQ(part->GetPosition()[2], 3);
}

TEST_F(PartFileTest, ChildrenRoundTripWithTheirIds)
{
    const std::string xml = R"(<Project id="0">
        <manifold_floor id="m1" direction="1 0 0" position="5 6 7" normal="0 0 1" ROrderNumberInProject="1">
          <circuit id="c1"><accessory id="a1" RID_ID="X1" IQuantity_ID="2.5"/></circuit>
        </manifold_floor>
        <thermostat id="t1"/>
        <HeatingSystem ID="1" Name="H"/>
        <geometry/>
      </Project>)";
    LogCapture log;
    ASSERT_EQ(LoadProjectText(xml), 0);
    // Without product data the checks that follow the load report missing lists.
    for (const PDebug::Entry& entry : log.Entries()) {
        if (entry.operation.find("Load") != std::string::npos) {
            EXPECT_NE(entry.kind, PDebug::KindError) << entry.message;
        }
    }

    const std::string saved = SaveProjectText();
    ASSERT_EQ(LoadProjectText(saved, "again.xml"), 0);
    EXPECT_EQ(SaveProjectText("again-saved.xml"), saved);
    Project* project = engine->GetOpenProject();
    Accessory* accessory = dynamic_cast<Accessory*>(project->FindDbObject("a1", true));
    ASSERT_NE(accessory, nullptr);
    EXPECT_EQ(accessory->GetParent()->GetID(), "c1");
    EXPECT_EQ(accessory->IQuantity, 2.5);
    EXPECT_STREQ(accessory->GetProductKey(), "ACC-X1");
    EXPECT_NE(saved.find("position=\"5.00000000000000000000 6.00000000000000000000 7.00000000000000000000\""),
              std::string::npos);
    EXPECT_EQ(saved.find("HeatingSystem"), std::string::npos);
}

// Only a part's element is kept without an id: the geometry a manifold
// saves and the host's records make no part, and neither the factory nor
// the part's load tells of them.
TEST_F(PartFileTest, AnElementOfNoPartWithoutAnIdMakesNothingInSilence)
{
    for (const char* name : {"manifoldg", "pipeg", "valveg", "mainpipeg", "cabinetg", "HeatingSystem", "WaterSystem",
                             "PipeSerie", "PipeSerieSize"}) {
        SCOPED_TRACE(name);
        const std::string element = std::string("<") + name + " ID=\"1\"/>";
        LogCapture log;
        ASSERT_EQ(LoadProjectText("<Project id=\"0\">" + element + "<manifold_floor id=\"m\">" + element +
                                  "<circuit/></manifold_floor></Project>"),
                  0);
        const auto& children = engine->GetOpenProject()->GetChildren();
        ASSERT_EQ(children.size(), 1u);
        ASSERT_EQ(children[0]->GetChildren().size(), 1u);
        EXPECT_EQ(children[0]->GetChildren()[0]->GetTypeName(), "class Circuit") << "a part's element is kept";
        for (const PDebug::Entry& entry : log.Entries()) {
            EXPECT_NE(entry.operation, "CPartFactory::CreatePart") << entry.message;
            EXPECT_TRUE(entry.operation != "Part::Load" || entry.message.find("The circuit has no id") == 0)
                << entry.message;
        }
    }
}

TEST_F(PartFileTest, AChildThatFailsToLoadDoesNotStopItsSiblings)
{
    LogCapture log;
    int result = 0;
    Part* manifold = LoadPart("manifold_floor", R"(<manifold_floor id="m">
        <accessory id="a1"/><accessory id="a2" IQuantity_ID="many"/><accessory id="a3"/>
      </manifold_floor>)",
                              &result);
    EXPECT_EQ(result, -1);
    EXPECT_NE(manifold->FindDbObject("a1", true), nullptr);
    EXPECT_NE(manifold->FindDbObject("a2", true), nullptr);
    EXPECT_NE(manifold->FindDbObject("a3", true), nullptr);
    EXPECT_EQ(log.Find("many").operation, "Accessory::Load");
}

TEST_F(PartFileTest, ASecondElementWithAnIdInUseKeepsItsNewId)
{
    LogCapture log;
    ASSERT_EQ(LoadProjectText(R"(<Project id="0"><thermostat id="a"/><thermostat id="a"/></Project>)"), 0);
    const auto& children = engine->GetOpenProject()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetID(), "a");
    EXPECT_NE(children[1]->GetID(), "a");
    EXPECT_EQ(engine->GetOpenProject()->FindDbObject(children[1]->GetID().c_str(), true), children[1]);
    EXPECT_EQ(log.Find("The id of thermostat 'a'").message,
              "The id of thermostat 'a' is held by another part: the part is saved under the id '" +
                  children[1]->GetID() + "'");
}

// The parts of the sweep's project, in file order.
std::vector<Part*> PartsInFileOrder(Project* project)
{
    const auto& children = project->GetChildren();
    std::vector<Part*> parts = {static_cast<Part*>(children.at(0))};
    std::vector<Circuit*> circuits;
    children.at(0)->CollectChildren(circuits, false, true);
    parts.insert(parts.end(), circuits.begin(), circuits.end());
    parts.push_back(static_cast<Part*>(children.at(1)));
    return parts;
}

// The ids a file may give a part: one of its own, one with a control
// character, control characters only, the project's, an empty one, and none
// (NULL).
const char* const FILE_IDS[] = {"a", "a&#x14;", "&#x1;&#x2;", "0", "", nullptr};

// The attribute of the file id in an element; none for NULL.
std::string IdAttribute(const char* name, const char* id)
{
    return id ? std::string(" ") + name + "=\"" + id + "\"" : "";
}

// Why the part cannot keep the file id, as its warning gives it.
std::string WhyNotKept(const std::string& type, const char* id, const std::string& withoutControls)
{
    if (!id)
        return "The " + type + " has no id";
    if (!*id)
        return "The id of " + type + " is empty";
    return "The id of " + type + " '" + withoutControls + "' " +
           (withoutControls.empty() ? "holds no character a project file can carry" : "is held by another part");
}

// One test per id of the manifold, so that the combinations run side by side.
class FileIdCombinationTest : public PartFileTest, public ::testing::WithParamInterface<size_t> {};

// Every id a file may give a part, in every place: a part that cannot keep
// its file's id (less the control characters) is saved under a new one,
// named in a warning and in a note of its rows, and the reload gives back
// every part under the id its save wrote. The first part of each id keeps
// it; the thermostat's file id names the current part, and an empty one
// names none, not a part whose element has none.
TEST_P(FileIdCombinationTest, EveryPartIsSavedUnderAUniqueIdItsReloadGivesBack)
{
    const auto withoutControls = [](const char* id) {
        const std::string text = id ? id : "";
        return ticpp::WithoutUnwritable(text.substr(0, text.find('&')));
    };
    const char* const types[] = {"class Manifold_Floor", "class Circuit", "class Circuit", "class Thermostat"};
    const size_t count = std::size(FILE_IDS);
    for (size_t combination = 0; combination < count * count * count; ++combination) {
        const char* in[4] = {FILE_IDS[GetParam()]};
        for (size_t place = 1, rest = combination; place < 4; ++place, rest /= count)
            in[place] = FILE_IDS[rest % count];
        const std::string xml = "<Project id=\"0\"" + IdAttribute("ICurrent_id", in[3]) + "><manifold_floor" +
                                IdAttribute("id", in[0]) + "><circuit" + IdAttribute("id", in[1]) + "/><circuit" +
                                IdAttribute("id", in[2]) + "/></manifold_floor><thermostat" +
                                IdAttribute("id", in[3]) + "/></Project>";
        SCOPED_TRACE(xml);
        LogCapture log;
        ASSERT_EQ(LoadProjectText(xml), 0);
        std::vector<Part*> parts = PartsInFileOrder(engine->GetOpenProject());
        ASSERT_EQ(parts.size(), 4u) << "no part is lost";
        std::set<std::string> held = {"0"};
        std::vector<std::string> loaded;
        for (size_t place = 0; place < 4; ++place) {
            const std::string id = parts[place]->GetID();
            const std::string fileId = withoutControls(in[place]);
            EXPECT_FALSE(id.empty() || ticpp::HoldsUnwritable(id)) << place;
            EXPECT_EQ(engine->GetClassType(id.c_str()), types[place]) << id;
            EXPECT_EQ(engine->PartFactory.FindPartById(id.c_str()), parts[place]) << id;
            const bool keeps = !fileId.empty() && !held.count(fileId);
            EXPECT_EQ(id == fileId, keeps) << place << ": " << id;
            const std::string note = WhyNotKept(engine->PartFactory.GetPartType(parts[place]), in[place], fileId) +
                                     ": the part is saved under the id '" + id + "'";
            EXPECT_EQ(log.Count(note), keeps ? 0 : 1) << place;
            // Led by the name, empty for these circuits.
            const std::string name = parts[place]->GetName();
            const std::string row = name == "?" ? note : name + ": " + note;
            CalculationResultItem* rows = nullptr;
            parts[place]->AddErrorsToCalculationResults(&rows, 3);
            EXPECT_EQ(rows && rows[0].Text == row && rows[0].Type == 3 && !rows[1].Text[0], !keeps) << place;
            engine->FreeResults(&rows);
            EXPECT_TRUE(held.insert(id).second) << id << " is unique";
            loaded.push_back(id);
        }
        const char* const* current =
            in[3] && *in[3] ? std::find_if(in, in + 4, [&](const char* id) { return id && !std::strcmp(id, in[3]); })
                            : in + 4;
        // Where the file names no part, the manifold stands in for it.
        EXPECT_EQ(engine->GetCurrentID(), loaded[current == in + 4 ? 0 : static_cast<size_t>(current - in)]);

        const std::string saved = SaveProjectText();
        log.Clear();
        ASSERT_EQ(LoadProjectText(saved, "again.xml"), 0);
        parts = PartsInFileOrder(engine->GetOpenProject());
        for (size_t place = 0; place < 4; ++place)
            EXPECT_EQ(parts[place]->GetID(), loaded[place]);
        EXPECT_EQ(log.Find("saved under the id").message, "") << "the saved ids all serve";
        EXPECT_EQ(WithoutModifiedFlags(SaveProjectText("again-saved.xml")), WithoutModifiedFlags(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(ByTheManifoldsId, FileIdCombinationTest, ::testing::Range<size_t>(0, std::size(FILE_IDS)));

TEST_F(PartFileTest, NullArgumentsAndFailedCreationsAreRefusedWithTheirMessages)
{
    ASSERT_EQ(engine->CreateProject(), 0);
    Project* project = engine->GetOpenProject();
    Part* accessory = project->AddPart("accessory", "a");
    Part plain("plain", engine);
    DbObject object("o");
    CalculationResultItem* rows = nullptr;
    struct Case {
        const char* what;
        std::function<int()> call;
        int result;
        const char* message;
        const char* operation;
    } cases[] = {
        {"DbObject load", [&] { return object.Load(nullptr); }, -1, "(xmlel==NULL) ", "DbObject::Load"},
        {"DbObject save", [&] { return object.Save(nullptr); }, -1, "(xmlel==NULL) ", "DbObject::Save"},
        {"Part load", [&] { return plain.Load(nullptr); }, -1, "(xmlel==NULL) ", "Part::Load"},
        {"Part save", [&] { return plain.Save(nullptr); }, -1, "(xmlel==NULL) ", "Part::Save"},
        {"Project load", [&] { return project->Load(nullptr); }, -1, "(xmlel==NULL) ", "Project::Load"},
        {"Project save", [&] { return project->Save(nullptr); }, -1, "(xmlel==NULL) ", "Part::Save"},
        {"Accessory load", [&] { return accessory->Load(nullptr); }, -1, "(xmlel==NULL) ", "Accessory::Load"},
        {"Accessory save", [&] { return accessory->Save(nullptr); }, -1, "(xmlel==NULL) ", "Accessory::Save"},
        {"AddPart of an unknown type", [&] { return project->AddPart("pump", "p") ? 0 : -1; }, -1,
         "ASSERT(p) Can't create part", "Part::AddPart"},
        {"error item", [&] { return plain.AddErrorListItem(1, nullptr, "", ""); }, -1,
         "(_Text == NULL) Wrong parameter", "Part::AddErrorListItem"},
        {"row", [&] { return Part::AddCalculationResultItem(nullptr, "t", "", "", "", 3, 0); }, -1,
         "(_Results == NULL || _Text == NULL) Wrong parameters", "Part::AddCalculationResultItem"},
        {"row without text", [&] { return Part::AddCalculationResultItem(&rows, nullptr, "", "", 3, 0); }, -1,
         "(_Results == NULL || _Text == NULL) Wrong parameters", "Part::AddCalculationResultItem"},
        {"value row", [&] { return plain.AddCalculationResultItem(nullptr, 1, 1.0, 8017, 5, -1, 0); }, -1,
         "(_Results == NULL) Wrong parameters", "Part::AddCalculationResultItem"},
        {"error rows", [&] { return plain.AddErrorsToCalculationResults(nullptr, 3); }, -1,
         "(_Results == NULL) Wrong parameters", "Part::AddErrorsToCalculationResults"},
        {"results", [&] { return plain.GetCalculationResults(nullptr, 5, 7, 3); }, -1,
         "(_Results == NULL) Wrong parameters", "Part::GetCalculationResults"},
        {"dialog results", [&] { return plain.GetDialogCalculationResults(nullptr, true); }, -1,
         "(_CalculationResults == NULL) Wrong parameter", "Part::GetDialogCalculationResults"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.call(), c.result) << c.what;
        const PDebug::Entry entry = log.Find(c.message);
        EXPECT_EQ(entry.message, c.message) << c.what;
        EXPECT_EQ(entry.operation, c.operation) << c.what;
        EXPECT_EQ(entry.kind, PDebug::KindError) << c.what;
    }
    EXPECT_EQ(rows, nullptr);
    EXPECT_EQ(project->AddPart(nullptr, "x"), nullptr) << "no type: refused without a message";
    EXPECT_EQ(project->GetChildren().size(), 1u);
}

} // namespace
