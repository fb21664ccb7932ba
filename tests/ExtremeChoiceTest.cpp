// Choices and ids of the example projects set to values that no list offers
// and no field of a product key or a choice holds: each is refused or
// replaced where it enters, and no check runs to its pass limit on them.
#include "DialogBlocks.h"
#include "ExampleEngineTest.h"
#include "LogCapture.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Replacements = std::vector<std::pair<std::string, std::string>>;

// The floor-heating example, which holds the manifold and circuit parts used by the dialog test.
const char* const FLOOR_EXAMPLE = "tarvex_in.xml";
const char* const TAP_EXAMPLE = "tarvex_in_tap.xml";
// The log text for a check that has run past 100 passes; no case may log it.
const char* const PASS_LIMIT = "(counter > 100) Probably eternal loop";

// Every attribute of the name in the text set to the value.
std::string WithAttribute(std::string text, const std::string& name, const std::string& value)
{
    // The leading blank keeps a longer name that merely ends in this one from matching, so
    // "XIValveType_ID" is not taken for "IValveType_ID".
    const std::string start = " " + name + "=\"";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const size_t begin = at + start.size();
        // Replaces only what stands between the opening quote and the next quote, so `
        // IPipeSpacing_mm="150"` becomes ` IPipeSpacing_mm="2147483647"`; the rest of the record
        // stays as it was.
        text.replace(begin, text.find('"', begin) - begin, value);
    }
    return text;
}

// Works for any system type with an int-convertible ID member, so heating and water systems share
// it.
template <class System>
std::vector<int> SystemIds(const std::vector<System>& systems)
{
    std::vector<int> ids;
    for (const System& system : systems)
        ids.push_back(system.ID);
    return ids;
}

// Fixture that loads an example with edited text, saves the open project and lists its manifolds.
class ExtremeChoiceTest : public ExampleEngineTest {
protected:
    // Loads the example with the texts replaced, each wherever it stands.
    int LoadEdited(const char* example, const Replacements& replacements)
    {
        std::string text = TestEnvironment::FileText(ExamplePath(example));
        for (const auto& replacement : replacements) {
            // The search resumes past the inserted text, so a replacement that contains its own
            // search text is not matched again.
            for (size_t at = text.find(replacement.first); at != std::string::npos;
                 at = text.find(replacement.first, at + replacement.second.size()))
                text.replace(at, replacement.first.size(), replacement.second);
        }
        return LoadText(text);
    }
    // Each load overwrites the same edited.xml in the test environment before the engine reads it.
    int LoadText(const std::string& text)
    {
        environment.WriteFile("edited.xml", text);
        std::string path = environment.PathOf("edited.xml");
        // The engine takes a mutable char pointer, so the path goes in as the address of the
        // string's first character.
        return engine->LoadProject(&path[0]);
    }
    std::string SavedText()
    {
        std::string path = environment.PathOf("saved.xml");
        // A failed save is recorded without stopping the test, and the file is still read.
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return TestEnvironment::FileText(path);
    }
    std::vector<Manifold*> Manifolds() const
    {
        std::vector<Manifold*> manifolds;
        engine->GetOpenProject()->GetManifolds(manifolds, true);
        return manifolds;
    }
};

// For each example, the host system's id and every manifold reference to it are set to a value a
// choice cannot hold.
TEST_F(ExtremeChoiceTest, AHostSystemWhoseIdNoChoiceHoldsIsSkippedWithAWarning)
{
    const struct {
        const char* example;
        const char* record;
        // Captureless lambdas convert to this plain function pointer, so each row picks its own
        // system list.
        std::vector<int> (*ids)(const Project& project);
    } examples[] = {
        {FLOOR_EXAMPLE, "HeatingSystem", [](const Project& project) { return SystemIds(project.HeatingSystems); }},
        {TAP_EXAMPLE, "WaterSystem", [](const Project& project) { return SystemIds(project.WaterSystems); }},
    };
    for (const auto& example : examples) {
        // 16777217 is 2^24+1, the first integer that a float cannot represent exactly; 2147483647
        // is the largest int.
        for (const std::string id : {"16777217", "2147483647"}) {
            SCOPED_TRACE(std::string(example.record) + " " + id);
            const std::string record = std::string(example.record) + " ID=\"";
            LogCapture log;
            // The record's `ID="1"` and every `ISystem_ID="1"` are both edited, so the manifolds
            // still point at the edited system.
            ASSERT_EQ(LoadEdited(example.example, {{"<" + record + "1\"", "<" + record + id + "\""},
                                                   {"ISystem_ID=\"1\"", "ISystem_ID=\"" + id + "\""}}),
                      0);
            EXPECT_FALSE(log.Has(PASS_LIMIT));
            // The log names the system by kind, for example "heating system 2147483647 '".
            const std::string kind = std::string(example.record) == "HeatingSystem" ? "heating" : "water";
            const PDebug::Entry warning = log.Find(kind + " system " + id + " '");
            EXPECT_EQ(warning.kind, PDebug::KindWarning);
            EXPECT_NE(warning.message.find("left out, as a choice cannot hold its ID"), std::string::npos)
                << warning.message;
            const std::vector<ErrorListItem>& items = engine->GetOpenProject()->GetErrorList();
            // The warning also reaches the project's error list as exactly one item at level 3
            // with the same text.
            ASSERT_EQ(items.size(), 1u) << "the designer is told too";
            EXPECT_EQ(items[0].Level, 3);
            EXPECT_EQ(items[0].Text, warning.message);

            const std::vector<int> ids = example.ids(*engine->GetOpenProject());
            // The system with the edited id is gone, yet each manifold references exactly one
            // system that remains, so it was moved to another system of the host.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), std::stoi(id)), 0);
            for (const Manifold* manifold : Manifolds())
                EXPECT_EQ(std::count(ids.begin(), ids.end(), manifold->ISystem_ID), 1)
                    << manifold->IName << " keeps a system of the host";
            // Neither the dropped id nor any reference to it is written back.
            EXPECT_EQ(SavedText().find(id), std::string::npos);
        }
    }
}

// A number that does not fit its field of a product key would cut the key,
// so that no record matches it: it is reported, and the check replaces it as
// a value that its list does not offer.
TEST_F(ExtremeChoiceTest, AValueThatDoesNotFitItsProductKeyFieldIsReportedAndReplaced)
{
    // The tap example's four pipe counts are edited together; the floor cases edit one id each.
    const struct {
        const char* example;
        std::vector<std::string> attributes;
        const char* value;
    } cases[] = {
        {TAP_EXAMPLE,
         {"INumberOfPipes_Cold_Down", "INumberOfPipes_Cold_Up", "INumberOfPipes_Hot_Down", "INumberOfPipes_Hot_Up"},
         "1000000"},
        {FLOOR_EXAMPLE, {"IControlEquipment_ID"}, "2147483647"},
        {FLOOR_EXAMPLE, {"IInstallation_ID"}, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes[0] + " " + c.value);
        std::string text = TestEnvironment::FileText(ExamplePath(c.example));
        // Every occurrence is edited, so all manifolds or circuits carrying the attribute get the
        // value.
        for (const std::string& attribute : c.attributes)
            text = WithAttribute(text, attribute, c.value);
        LogCapture log;
        ASSERT_EQ(LoadText(text), 0);
        EXPECT_FALSE(log.Has(PASS_LIMIT));
        EXPECT_EQ(log.Find(std::string("Cannot fit '") + c.value + "' into field").kind, PDebug::KindWarning);

        std::vector<Part*> parts;
        engine->GetOpenProject()->CollectChildren(parts, true, true);
        for (const Part* part : parts) {
            if (!dynamic_cast<const Manifold*>(part) && !dynamic_cast<const Circuit*>(part))
                continue;
            const std::string key = part->GetProductKey();
            // Ten dashes mean the key still has all eleven of its fields; a cut key would have
            // fewer.
            EXPECT_EQ(std::count(key.begin(), key.end(), '-'), 10) << key;
        }
        // The replaced value appears in no attribute of the saved file.
        EXPECT_EQ(SavedText().find(std::string("=\"") + c.value + "\""), std::string::npos);
    }
}

// Whatever a file gives a choice, the checks of the load converge.
class ExtremeFileChoiceTest : public ExtremeChoiceTest,
                              public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ExtremeFileChoiceTest, NoCheckRunsToItsPassLimit)
{
    const char* const example = GetParam().first;
    const char* const attribute = GetParam().second;
    const std::string text = TestEnvironment::FileText(ExamplePath(example));
    // Covers the int limits, 2^24+1, a large count and a small negative, each loaded from the
    // unedited text.
    for (const char* value : {"2147483647", "-2147483647", "16777217", "1000000", "-5"}) {
        SCOPED_TRACE(value);
        LogCapture log;
        ASSERT_EQ(LoadText(WithAttribute(text, attribute, value)), 0);
        EXPECT_FALSE(log.Has(PASS_LIMIT));
    }
}

// Pairs of an example and an attribute; WithAttribute sets the attribute in every record of that
// example that has it.
const std::pair<const char*, const char*> FILE_CHOICES[] = {
    {FLOOR_EXAMPLE, "IManifoldType_ID"},
    {FLOOR_EXAMPLE, "ICabinetType_ID"},
    {FLOOR_EXAMPLE, "IValveType_ID"},
    {FLOOR_EXAMPLE, "ISupplyAndReturnPipePosition_ID"},
    {FLOOR_EXAMPLE, "IControlEquipment_ID"},
    {FLOOR_EXAMPLE, "ISystem_ID"},
    {FLOOR_EXAMPLE, "IHeighLevel_ID"},
    {FLOOR_EXAMPLE, "IPipeSeries_ID"},
    {FLOOR_EXAMPLE, "IPipeOuterDiameter_mm"},
    {FLOOR_EXAMPLE, "IInstallation_ID"},
    {FLOOR_EXAMPLE, "IPipeSpacing_mm"},
    {FLOOR_EXAMPLE, "ICalcMethodHeating_ID"},
    {FLOOR_EXAMPLE, "IRoomThermostatType_ID"},
    {TAP_EXAMPLE, "IManifoldType_ID"},
    {TAP_EXAMPLE, "ICabinetType_ID"},
    {TAP_EXAMPLE, "ISystem_ID"},
    {TAP_EXAMPLE, "IHeighLevel_ID"},
    {TAP_EXAMPLE, "IPipeSeries_Cold_ID"},
    {TAP_EXAMPLE, "IPipeOuterDiameter_Hot_mm"},
    {TAP_EXAMPLE, "INumberOfPipes_Cold_Down"},
    {TAP_EXAMPLE, "INumberOfPipes_Hot_Up"},
    {TAP_EXAMPLE, "IValveType_Cold_ID"},
    {TAP_EXAMPLE, "IMainPipePosition_Hot_ID"},
};
INSTANTIATE_TEST_SUITE_P(Examples, ExtremeFileChoiceTest, ::testing::ValuesIn(FILE_CHOICES),
                         [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& info) {
                             // The pointer comparison works because FILE_CHOICES uses the same
                             // constants, giving names such as "TapISystem_ID".
                             return std::string(info.param.first == TAP_EXAMPLE ? "Tap" : "Floor") +
                                    info.param.second;
                         });

// The same for a choice a dialog sends: its float truncated to an integer.
class ExtremeDialogChoiceTest : public ExtremeChoiceTest {
protected:
    // Shows the part's dialog, writes the value into the float at the
    // offset of the block and sends it back with the check.
    template <class Block>
    void SendChoice(const char* id, size_t offset, float value)
    {
        // The block starts zeroed apart from the part id, which names the part whose dialog is
        // shown.
        Block dlg = {};
        std::strcpy(dlg.PartID, id);
        ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
        // What the engine handed out with the shown dialog is released before the block is sent
        // back.
        ReleaseListsAndRows(*engine, dlg);
        // The raw float bytes go at the field's offset, so one routine serves any float field of
        // any block.
        std::memcpy(reinterpret_cast<char*>(&dlg) + offset, &value, sizeof(value));
        // Only -1 counts as failure; other codes may report a replaced value.
        EXPECT_NE(engine->DialogVarUpdate(&dlg, true, true, true, false), -1);
        // Releases what the send put into the block.
        ReleaseDialogBlock(*engine, dlg);
    }
};

TEST_F(ExtremeDialogChoiceTest, NoCheckRunsToItsPassLimit)
{
    const char* const manifold = "1561371000_0";
    const char* const circuit = "1561371000_5"; // spaced 200 mm: the longest key
    // 2147483520 is the largest float below 2^31, so it truncates to an int without overflow;
    // 16777218 is the nearest float above 2^24.
    for (const float value : {2147483520.0f, -2147483520.0f, 16777218.0f, 1e6f}) {
        SCOPED_TRACE(value);
        LogCapture log;
        // Each value starts from a freshly loaded example, so earlier sends do not carry over.
        ASSERT_EQ(LoadExample(FLOOR_EXAMPLE), 0);
        SendChoice<ManifoldFloorDialogVars>(manifold, offsetof(ManifoldFloorDialogVars, IControlEquipment_ID), value);
        SendChoice<CircuitDialogVars>(circuit, offsetof(CircuitDialogVars, IInstallation_ID), value);
        SendChoice<CircuitDialogVars>(circuit, offsetof(CircuitDialogVars, IControlEquipment_ID), value);
        // Loading the tap example replaces the floor project, whose parts are no longer addressed.
        ASSERT_EQ(LoadExample(TAP_EXAMPLE), 0);
        for (const size_t offset : {offsetof(ManifoldTapDialogVars, INumberOfPipes_Cold_Down),
                                    offsetof(ManifoldTapDialogVars, IValveType_Cold_ID)})
            SendChoice<ManifoldTapDialogVars>("1561372000_0", offset, value);
        // Checked once after all five sends, so the message must come from none of them.
        EXPECT_FALSE(log.Has(PASS_LIMIT));
    }
}

} // namespace
