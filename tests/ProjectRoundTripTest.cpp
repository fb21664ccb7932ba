// A project saved and loaded again, with the host's records put back as the
// host writes them, comes back as it was saved: what the designer typed
// survives, and the second save writes the same file.
#include "BomSource.h"
#include "ClipboardContents.h"
#include "DialogFields.h"
#include "DialogTest.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "ExampleEngineTest.h"
#include "FloorHeatingData.h"
#include "HostRecords.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Thermostat.h"
#include "XmlLint.h"
#include "ticpp.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using floor_heating::CircuitXml;
using floor_heating::ManifoldXml;
using floor_heating::ProjectXml;

// Where the second text departs from the first: its attribute there and
// what follows; empty when the texts are the same.
std::string FirstDifference(const std::string& before, const std::string& after)
{
    if (before == after)
        return "";
    const auto differs = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const size_t at = static_cast<size_t>(differs.second - after.begin());
    const size_t attribute = after.rfind(' ', at);
    return after.substr(attribute == std::string::npos ? 0 : attribute + 1, 100);
}

// Floor-heating data with accessory rules by area and by length.
class RoundTripTest : public floor_heating::FloorHeatingTest {
protected:
    std::string TechSource() const override
    {
        return floor_heating::kTechSource +
               BomRule("R-AREA", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYAREA", "MUSTBE", "AREA", "0.3") +
               BomRule("R-LENGTH", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYLENGTH", "MUSTBE", "LENGTH", "1.5") +
               BomRule("R-PLATES", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "PLATES", "MUSTBE", "AREA", "4");
    }
    Accessory* Child(const char* code)
    {
        std::vector<Accessory*> accessories;
        Find<Circuit>("c")->GetChildAccessories(accessories, false, true);
        for (Accessory* accessory : accessories) {
            if (accessory->RID == std::string(code))
                return accessory;
        }
        ADD_FAILURE() << "no accessory " << code;
        return nullptr;
    }
};

TEST_F(RoundTripTest, ATypedQuantityOfARuleOfMoreThanSixDigitsSurvivesSaveAndReload)
{
    const struct {
        const char* name;
        const char* code;
        double computed; // what the rule gives; the file keeps six digits of it
    } cases[] = {
        {"a factor not exact in binary", "BYAREA", 0.3f * 12.0},
        {"seven digits", "BYLENGTH", 1.5 * 123457},
    };
    const std::string source =
        ProjectXml(ManifoldXml("m", "", CircuitXml("c", "IPipesDrawn_Flag=\"1\" ILength_m=\"123457\"")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadProjectText(source), 0);
        Accessory* accessory = Child(c.code);
        ASSERT_NE(accessory, nullptr);
        EXPECT_EQ(accessory->RQuantity, c.computed);
        accessory->IQuantity = 7;
        const std::string saved = SaveProjectText();
        ASSERT_EQ(LoadProjectText(WithHostRecords(saved, source), "reloaded.xml"), 0);
        accessory = Child(c.code);
        ASSERT_NE(accessory, nullptr);
        EXPECT_EQ(accessory->IQuantity, 7) << "the quantity typed";
        EXPECT_EQ(WithoutModifiedFlags(SaveProjectText("again.xml")), WithoutModifiedFlags(saved));
    }
}

TEST_F(RoundTripTest, AnAreaTheCompletionMakesNoNumberOfLeavesItsResultsUnsetAndTheFileLoadable)
{
    const struct {
        const char* attributes;
        std::vector<double Circuit::*> unset;
    } cases[] = {
        {R"(IArea_m2="1e308")", {&Circuit::ILength_m, &Circuit::IHeatingDemand_W}},
        {R"(IArea_m2="-1e308")", {&Circuit::IHeatingDemand_W}},
        {R"(IArea_m2="1e308" ICalcMethodHeating_ID="2")", {&Circuit::ILength_m}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string source = ProjectXml(ManifoldXml("m", "", CircuitXml("c", c.attributes)));
        LogCapture log;
        ASSERT_EQ(LoadProjectText(source), 0);
        Circuit* circuit = Find<Circuit>("c");
        for (double Circuit::*field : c.unset)
            EXPECT_EQ(circuit->*field, NULLDOUBLE);
        for (double value : {circuit->ILength_m, circuit->IHeatingDemand_W, circuit->IHeatingDemandPerArea_W_m2,
                             Child("PLATES")->IQuantity, Child("PLATES")->RQuantity, Child("BYLENGTH")->IQuantity})
            EXPECT_TRUE(std::isfinite(value)) << value;
        const std::string area = ticpp::conversion::ToText(circuit->IArea_m2);
        EXPECT_NE(log.Find(area + " gives no finite number").message, "") << "the input is named";

        const std::string saved = SaveProjectText();
        log.Clear();
        ASSERT_EQ(LoadProjectText(WithHostRecords(saved, source), "reloaded.xml"), 0);
        EXPECT_EQ(log.Count("Can't convert"), 0);
        EXPECT_EQ(WithoutModifiedFlags(SaveProjectText("again.xml")), WithoutModifiedFlags(saved));

        Find<Circuit>("c")->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true);
        ASSERT_FALSE(Find<Circuit>("c")->GetErrorList().empty());
        const ErrorListItem& error = Find<Circuit>("c")->GetErrorList().front();
        EXPECT_EQ(error.Level, 1);
        EXPECT_STREQ(error.Text, "Room area : out of range");
        EXPECT_EQ(error.Value, area);
        EXPECT_STREQ(error.Unit, "m2");
    }
}

// Data in which the spacing picks the installations and a rule: at 200 mm
// only installation 9 is offered, and clips come with it.
class SpacingRoundTripTest : public RoundTripTest {
protected:
    std::string TechSource() const override
    {
        const char* const spaced = "CIRCUIT-*-*-200-*-*-*-*-*-*-*";
        return RoundTripTest::TechSource() + "clC\t" + spaced + "\t1614\t9\t0\t\n" +
               BomRule("R-CLIPS", spaced, "CLIPS", "MUSTBE", "AREA", "2");
    }
};

TEST_F(SpacingRoundTripTest, ASpacingTheLoadCompletesPicksTheInstallationAndAccessoriesOfItsKey)
{
    // The spacing of a circuit read without one, which the check completes.
    const std::string source = ProjectXml(ManifoldXml("m", "", CircuitXml("c", R"(IPipeSpacing_mm="-1")")));
    ASSERT_EQ(LoadProjectText(source), 0);
    const Circuit* circuit = Find<Circuit>("c");
    EXPECT_EQ(circuit->IPipeSpacing_mm, 200);
    EXPECT_EQ(circuit->IInstallation_ID, 9);
    EXPECT_STREQ(circuit->GetProductKey(), "CIRCUIT-PRO-9-200-17-*-1-*-2-*-*");
    EXPECT_NE(Child("CLIPS"), nullptr);

    const std::string saved = SaveProjectText();
    ASSERT_EQ(LoadProjectText(WithHostRecords(saved, source), "reloaded.xml"), 0);
    EXPECT_EQ(FirstDifference(WithoutModifiedFlags(saved), WithoutModifiedFlags(SaveProjectText("again.xml"))), "");
}

// What one session leaves: the saved file, the bill of materials, the rows
// the calculation of all manifolds gives (what the launcher prints) and the
// result rows of every manifold with its circuits.
struct Session {
    std::string file;
    std::string bill;
    std::vector<std::string> calculated;
    std::vector<std::string> rows;
};

// Each row of the array as its type, text, value and unit.
std::vector<std::string> RowTexts(const CalculationResultItem* rows)
{
    std::vector<std::string> texts;
    for (const CalculationResultItem* row = rows; row && row->Text[0]; ++row)
        texts.push_back(std::to_string(row->Type) + " " + row->Text + " " + row->Value + " " + row->Unit);
    return texts;
}

// What the engine says of a part it saves under a new id: in the log, and
// as a warning of the part's rows led by its name.
const char* const NEW_ID = ": the part is saved under the id '";

std::string NewIdNote(const std::string& reason, const std::string& id) { return reason + NEW_ID + id + "'"; }

std::string WarningRow(Part& part, const std::string& text)
{
    const std::string name = part.GetName();
    return "3 " + (name == "?" ? text : name + ": " + text) + "  ";
}

// The rows less those that tell of a new id: a reload has no part to move.
std::vector<std::string> WithoutNewIdRows(std::vector<std::string> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const std::string& row) { return row.find(NEW_ID) != std::string::npos; }),
               rows.end());
    return rows;
}

// An attribute taken out of the element of a part.
struct Removed {
    std::string id;
    std::string attribute;
};

// The project text without the attributes.
std::string WithoutAttributes(std::string text, const std::vector<Removed>& removed)
{
    for (const Removed& r : removed) {
        const size_t element = text.find(" id=\"" + r.id + "\"");
        const size_t at = text.find(" " + r.attribute + "=\"", element);
        EXPECT_LT(at, text.find('>', element)) << r.id << " has no " << r.attribute;
        text.erase(at, text.find('"', at + r.attribute.size() + 3) + 1 - at);
    }
    return text;
}

// The elements of the parts; the host's records and the geometry a save
// writes are not the designer's to lose.
bool IsPartElement(const std::string& name)
{
    for (const char* part : {"Project", "manifold_floor", "manifold_tap", "circuit", "thermostat", "accessory"}) {
        if (name == part)
            return true;
    }
    return false;
}

// A part element of an example project: its name, its id and the names of its attributes.
struct ExamplePart {
    std::string example;
    std::string element;
    std::string id;
    std::vector<std::string> attributes;
};

void CollectParts(const std::string& example, const TiXmlElement& element, std::vector<ExamplePart>& out)
{
    if (!IsPartElement(element.ValueStr()))
        return;
    const char* id = element.Attribute("id");
    ExamplePart part = {example, element.ValueStr(), id ? id : "", {}};
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        part.attributes.push_back(attribute->Name());
    out.push_back(part);
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        CollectParts(example, *child, out);
}

void PrintTo(const ExamplePart& part, std::ostream* out) { *out << part.example << " " << part.id; }

// The example's name and the part's id, in the letters, digits and
// underscores of a test name.
std::string PartTestName(const ::testing::TestParamInfo<ExamplePart>& info)
{
    std::string name = info.param.example.substr(0, info.param.example.find('.')) + "_" + info.param.id;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Every part element of both examples, in document order.
std::vector<ExamplePart> ExampleParts()
{
    std::vector<ExamplePart> parts;
    for (const char* example : {"tarvex_in.xml", "tarvex_in_tap.xml"}) {
        TiXmlDocument document;
        document.Parse(TestEnvironment::FileText(ExamplePath(example)).c_str());
        if (document.RootElement())
            CollectParts(example, *document.RootElement(), parts);
    }
    return parts;
}

class ExampleRoundTripTest : public DialogExchangeTest<CircuitDialogVars, ExampleEngineTest> {
protected:
    // The check after the load left nothing for a second one to do.
    void ExpectASecondCheckChangesNothing()
    {
        ClearModified();
        const std::string loaded = Save("loaded.xml");
        EXPECT_FALSE(engine->GetOpenProject()->CheckAndUpdateAll());
        EXPECT_FALSE(AnyModified());
        EXPECT_EQ(FirstDifference(loaded, Save("checked.xml")), "") << "no value changed, levels and keys included";
    }
    // The source loaded and saved, given its host's records back, loaded and
    // saved again: both saves the same, and neither load left a second
    // check anything to do.
    void ExpectTheReloadSavesTheSameFile(const std::string& source)
    {
        ASSERT_EQ(LoadProjectText(source, "source.xml"), 0);
        const std::string first = Save("first.xml");
        ExpectASecondCheckChangesNothing();
        ASSERT_EQ(LoadProjectText(WithHostRecords(first, source), "reloaded.xml"), 0);
        EXPECT_EQ(FirstDifference(WithoutModifiedFlags(first), WithoutModifiedFlags(Save("second.xml"))), "");
        ExpectASecondCheckChangesNothing();
    }
    std::string Save(const std::string& name)
    {
        std::string path = environment.PathOf(name);
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return TestEnvironment::FileText(path);
    }
    // Updates and calculates the open project and saves it under the name.
    Session CalculateAndSave(const std::string& name)
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        Session session;
        session.calculated = RowTexts(results);
        engine->FreeResults(&results);
        session.file = Save(name);
        EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
        session.bill = ClipboardText();
        std::vector<Manifold*> manifolds;
        engine->GetOpenProject()->GetManifolds(manifolds, true);
        for (Manifold* manifold : manifolds) {
            CalculationResultItem* rows = nullptr;
            manifold->GetCalculationResults(&rows, 5, 7, 5);
            const std::vector<std::string> texts = RowTexts(rows);
            session.rows.insert(session.rows.end(), texts.begin(), texts.end());
            engine->FreeResults(&rows);
        }
        return session;
    }
    // A circuit of the floor-heating example through its dialog, as a
    // designer edits it: a new area, then an optional accessory of a rule
    // by area (factor 0.3) ticked, then its quantity typed.
    void EditCircuit()
    {
        CopyTextField(dlg.PartID, "1561371000_1");
        ASSERT_EQ(Show(), 0);
        CopyTextField(dlg.IArea_m2, "14");
        ASSERT_EQ(Send(true), 0);
        Line("ACC-EJP")->Exists = 1;
        ASSERT_EQ(Send(true), 0);
        CopyTextField(Line("ACC-EJP")->Quantity, "5");
        ASSERT_EQ(Send(true), 0);
        Circuit* circuit = dynamic_cast<Circuit*>(engine->GetOpenProject()->FindDbObject("1561371000_1", true));
        ASSERT_NE(circuit, nullptr);
        EXPECT_EQ(circuit->IArea_m2, 14);
        std::vector<Accessory*> accessories;
        circuit->GetChildAccessories(accessories, false, true);
        const auto joint = std::find_if(accessories.begin(), accessories.end(), [](const Accessory* accessory) {
            return accessory->RID == std::string("EJP");
        });
        ASSERT_NE(joint, accessories.end());
        EXPECT_EQ((*joint)->IQuantity, 5);
        EXPECT_EQ((*joint)->RQuantity, 0.3f * 14.0);
    }
    AccItem* Line(const char* code)
    {
        for (AccItem* line = ReadPackedPointer<AccItem>(&dlg.AccItems); line && line->PartID[0]; ++line) {
            if (ReadTextField(line->Code) == code)
                return line;
        }
        ADD_FAILURE() << "no line " << code;
        static AccItem none;
        return &none;
    }
    // The example's material list with a new R-value of Laminate, sent back.
    void EditMaterials()
    {
        FloorCoveringMaterialDialogVars materials = {};
        ASSERT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&materials, false, false, true, false), 0);
        for (auto* item = ReadPackedPointer<FloorCoveringMaterialItem>(&materials.Materials); item->Name[0]; ++item) {
            if (ReadTextField(item->Name) == "Laminate")
                CopyTextField(item->RValue, "0,06");
        }
        EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&materials, true, true, true, false), 0);
        void* items = ReadPackedPointer<void>(&materials.Materials);
        engine->FreeArray(&items);
    }
    // Every part of the open project unmarked.
    void ClearModified()
    {
        std::vector<Part*> parts;
        engine->GetOpenProject()->CollectChildren(parts, true, true);
        parts.push_back(engine->GetOpenProject());
        for (Part* part : parts)
            part->SetModified(false, false);
    }
    // The part's dialog shown, sent back as its OK sends it and closed.
    template <class Block>
    void SendBackUnchanged(const std::string& id)
    {
        Block block = {};
        CopyTextField(block.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&block, false, false, true, false), 0) << "shown";
        ReleaseListsAndRows(*engine, block);
        EXPECT_EQ(engine->DialogVarUpdate(&block, true, true, true, false), 0) << "sent back";
        ReleaseDialogBlock(*engine, block);
    }
    // The dialog of the part's class, when it has one.
    void SendBackUnchanged(Part& part)
    {
        const std::string id = part.GetID();
        if (dynamic_cast<Circuit*>(&part))
            SendBackUnchanged<CircuitDialogVars>(id);
        else if (dynamic_cast<Manifold_Floor*>(&part))
            SendBackUnchanged<ManifoldFloorDialogVars>(id);
        else if (dynamic_cast<Manifold_Tap*>(&part))
            SendBackUnchanged<ManifoldTapDialogVars>(id);
        else if (dynamic_cast<Thermostat*>(&part))
            SendBackUnchanged<ThermostatDialogVars>(id);
    }
    bool AnyModified()
    {
        std::vector<Part*> parts;
        engine->GetOpenProject()->CollectChildren(parts, true, true);
        parts.push_back(engine->GetOpenProject());
        return std::any_of(parts.begin(), parts.end(), [](Part* part) { return part->IsModified(); });
    }
};

TEST_F(ExampleRoundTripTest, AProjectLoadedAgainWithItsHostRecordsSavesTheSameFileBillAndRows)
{
    // The floor-heating example's first manifold and its first circuit,
    // Living room 1, placed 1.4 m from it.
    const char* const manifold = "1561371000_0";
    const char* const circuit = "1561371000_1";
    const struct {
        const char* name;
        const char* example;
        bool rows;                  // the tap-water manifold has none
        std::function<void()> edit; // empty: as the example stands
        std::vector<Removed> removed;
        std::pair<std::string, std::string> hostRecord; // a text of the host's records and what it becomes
        // The rows of the first session that hold this text are not the
        // second's: what a choice of the file, or a circuit's floor covering
        // in the material list sent back, became is said once.
        const char* firstOnly = nullptr;
    } cases[] = {
        {"floor heating", "tarvex_in.xml", true, nullptr, {}, {}},
        {"tap water", "tarvex_in_tap.xml", false, nullptr, {}, {}},
        {"floor heating edited in the dialogs", "tarvex_in.xml", true,
         [this] {
             EditCircuit();
             EditMaterials();
         },
         {},
         {},
         "floor covering 'Laminate' (R 0.050) has another R-value"},
        // A part without a direction is saved without its position.
        {"a circuit without a direction", "tarvex_in.xml", true, nullptr, {{circuit, "direction"}}, {}},
        {"a manifold without a direction", "tarvex_in.xml", true, nullptr, {{manifold, "direction"}}, {}},
        // The manifold's key takes the diameter of its first circuit.
        {"a circuit without a pipe diameter", "tarvex_in.xml", true, nullptr, {{circuit, "IPipeOuterDiameter_mm"}},
         {}},
        // Host records that cannot be read whole, put back as they were.
        {"a heating system temperature that cannot be read", "tarvex_in.xml", true, nullptr, {},
         {R"(TempSupply_C="45")", R"(TempSupply_C="abc")"}},
        // The saved file has the circuits on the size they took instead.
        {"a pipe size that cannot be read", "tarvex_in.xml", true, nullptr, {},
         {R"(Din="13" Dout="17")", R"(Din="13" Dout="abc")"}, "size '17x2.0' of pipe series 'PE-X Heating' left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = WithoutAttributes(TestEnvironment::FileText(ExamplePath(c.example)), c.removed);
        if (!c.hostRecord.first.empty())
            source = Replaced(source, c.hostRecord.first, c.hostRecord.second);
        ASSERT_EQ(LoadProjectText(source, "source.xml"), 0);
        ExpectASecondCheckChangesNothing();
        if (c.edit)
            c.edit();
        const Session first = CalculateAndSave("first.xml");

        ASSERT_EQ(LoadProjectText(WithHostRecords(first.file, source), "reloaded.xml"), 0);
        ExpectASecondCheckChangesNothing();

        const Session second = CalculateAndSave("second.xml");
        if (c.edit)
            EXPECT_EQ(WithoutModifiedFlags(second.file), WithoutModifiedFlags(first.file));
        else
            EXPECT_EQ(second.file, first.file);
        EXPECT_EQ(second.bill, first.bill);
        std::vector<std::string> firstRows = first.rows;
        if (c.firstOnly) {
            const auto said = std::remove_if(firstRows.begin(), firstRows.end(), [&](const std::string& row) {
                return row.find(c.firstOnly) != std::string::npos;
            });
            EXPECT_NE(said, firstRows.end()) << "the first session says it";
            firstRows.erase(said, firstRows.end());
        }
        EXPECT_EQ(second.rows, firstRows);
        EXPECT_EQ(!first.rows.empty(), c.rows);
    }
}

// One test per part, so that the parts' sweeps run side by side.
class AttributeSweepTest : public ExampleRoundTripTest, public ::testing::WithParamInterface<ExamplePart> {};

TEST_P(AttributeSweepTest, TheExampleWithoutAnyOneAttributeOfThePartSavesTheSameFileWhenLoadedAgain)
{
    const ExamplePart& part = GetParam();
    const std::string text = TestEnvironment::FileText(ExamplePath(part.example));
    for (const std::string& attribute : part.attributes) {
        SCOPED_TRACE(part.id + " without " + attribute);
        ExpectTheReloadSavesTheSameFile(WithoutAttributes(text, {{part.id, attribute}}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPartOfTheExamples, AttributeSweepTest, ::testing::ValuesIn(ExampleParts()),
                         PartTestName);

TEST(AttributeSweep, TakesThePartsOfBothExamples)
{
    const std::vector<ExamplePart> parts = ExampleParts();
    for (const char* example : {"tarvex_in.xml", "tarvex_in_tap.xml"}) {
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                [&](const ExamplePart& part) { return part.example == example; }))
            << example;
    }
}

// The project text with the id of every part's element blanked: what the
// parts hold but their ids.
std::string WithoutPartIds(const std::string& text)
{
    static const std::regex id(R"re((<[A-Za-z_]+) id="[^"]*")re");
    return std::regex_replace(text, id, "$1 id=\"\"");
}

// The id the warning names as the one the part is saved under; empty when it names none.
std::string NewIdOf(const std::string& warning)
{
    const size_t at = warning.find(NEW_ID);
    if (at == std::string::npos || warning.back() != '\'')
        return "";
    const size_t from = at + std::strlen(NEW_ID);
    return warning.substr(from, warning.size() - 1 - from);
}

// The rows of the part's dialog, as the dialog shows them when asked for its results.
std::vector<std::string> DialogRows(C_BLDll2& engine, Part& part)
{
    CalculationResultItem* rows = nullptr;
    part.GetDialogCalculationResults(&rows, true);
    std::vector<std::string> texts = RowTexts(rows);
    engine.FreeResults(&rows);
    return texts;
}

class IdSweepTest : public ExampleRoundTripTest, public ::testing::WithParamInterface<ExamplePart> {};

// Any part of the examples whose element gives no id, an empty one, one of
// control characters only, or another part's: nothing is lost, the part that
// cannot keep its id is saved under a new one, and the designer is told in
// the log and in the part's rows, which the calculation of all manifolds
// gives for the parts under a manifold. The reload with the host's records
// gives the same file, and the same rows less that warning.
TEST_P(IdSweepTest, APartWhoseIdCannotServeIsSavedUnderANewOneAndTheDesignerIsTold)
{
    const ExamplePart& part = GetParam();
    const std::string example = TestEnvironment::FileText(ExamplePath(part.example));
    std::vector<ExamplePart> parts = ExampleParts();
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [&](const ExamplePart& p) { return p.example != part.example; }),
                parts.end());
    const auto at = std::find_if(parts.begin(), parts.end(), [&](const ExamplePart& p) { return p.id == part.id; });
    ASSERT_NE(at, parts.end());
    // The part before it in the file, or the root's first part: of two parts
    // with one id the later gives way.
    const ExamplePart& other = at == parts.begin() ? at[1] : at[-1];
    const ExamplePart& later = at == parts.begin() ? other : part;
    ASSERT_EQ(LoadProjectText(example, "example.xml"), 0);
    const Session unchanged = CalculateAndSave("unchanged.xml");
    const struct {
        const char* name;
        std::string attribute; // in place of the part's id; empty: none
        const ExamplePart& moved;
        std::string reason;
    } cases[] = {
        {"no id", "", part, "The " + part.element + " has no id"},
        {"an empty id", R"( id="")", part, "The id of " + part.element + " is empty"},
        {"an id of control characters only", " id=\"&#x1;\x02\"", part,
         "The id of " + part.element + " '' holds no character a project file can carry"},
        {"another part's id", " id=\"" + other.id + "\"", later,
         "The id of " + later.element + " '" + other.id + "' is held by another part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(part.id + " with " + c.name);
        const std::string element = "<" + part.element;
        const std::string source = Replaced(example, element + " id=\"" + part.id + "\"", element + c.attribute);
        LogCapture log;
        ASSERT_EQ(LoadProjectText(source, "source.xml"), 0);
        const PDebug::Entry warning = log.Find(NEW_ID);
        const std::string newId = NewIdOf(warning.message);
        EXPECT_EQ(warning.message, NewIdNote(c.reason, newId));
        EXPECT_EQ(warning.kind, PDebug::KindWarning);
        EXPECT_EQ(log.Count(warning.message), 1);
        EXPECT_FALSE(newId.empty() || ticpp::HoldsUnwritable(newId)) << newId;
        // The root keeps the id it was made with, which the example gives it too.
        for (const ExamplePart& kept : parts) {
            if (kept.id == c.moved.id)
                continue;
            EXPECT_NE(kept.id, newId);
            if (kept.id != part.id) {
                EXPECT_NE(engine->GetOpenProject()->FindDbObject(kept.id.c_str(), true), nullptr) << kept.id;
            }
        }

        const Session first = CalculateAndSave("first.xml");
        EXPECT_EQ(FirstDifference(WithoutPartIds(unchanged.file), WithoutPartIds(first.file)), "")
            << "nothing is lost";
        Part* moved = dynamic_cast<Part*>(engine->GetOpenProject()->FindDbObject(newId.c_str(), true));
        ASSERT_NE(moved, nullptr);
        const std::string row = WarningRow(*moved, warning.message);
        EXPECT_EQ(std::count(first.calculated.begin(), first.calculated.end(), row), moved->GetManifold() ? 1 : 0);
        const std::vector<std::string> dialog = DialogRows(*engine, *moved);
        EXPECT_EQ(std::count(dialog.begin(), dialog.end(), row), 1);

        log.Clear();
        ASSERT_EQ(LoadProjectText(WithHostRecords(first.file, source), "reloaded.xml"), 0);
        EXPECT_EQ(log.Find(NEW_ID).message, "");
        EXPECT_NE(engine->GetOpenProject()->FindDbObject(newId.c_str(), true), nullptr);
        const Session second = CalculateAndSave("second.xml");
        EXPECT_EQ(FirstDifference(first.file, second.file), "");
        EXPECT_EQ(second.bill, first.bill);
        EXPECT_EQ(second.calculated, WithoutNewIdRows(first.calculated));
        EXPECT_EQ(second.rows, WithoutNewIdRows(first.rows));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPartOfTheExamples, IdSweepTest, ::testing::ValuesIn(ExampleParts()), PartTestName);

TEST_F(ExampleRoundTripTest, AnUnchangedOkInAnyPartDialogChangesNeitherThePartsNorTheSavedFile)
{
    const struct {
        const char* name;
        const char* example;
        const char* replaced; // its first place in the example's text; empty: the example as it stands
        const char* by;
    } cases[] = {
        {"floor heating", "tarvex_in.xml", "", ""},
        {"tap water", "tarvex_in_tap.xml", "", ""},
        {"Living room 1 without its area", "tarvex_in.xml", R"( IArea_m2="12")", ""},
        {"Living room 1 without its pipe spacing", "tarvex_in.xml", R"( IPipeSpacing_mm="150")", ""},
        {"its accessory EIS with a quantity of 0", "tarvex_in.xml", R"(IQuantity_ID="18")", R"(IQuantity_ID="0")"},
        {"its accessory EIS without a quantity", "tarvex_in.xml", R"( IQuantity_ID="18")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string example = TestEnvironment::FileText(ExamplePath(c.example));
        ASSERT_EQ(LoadProjectText(c.replaced[0] ? Replaced(example, c.replaced, c.by) : example, "edited.xml"), 0);
        ClearModified();
        const std::string saved = Save("saved.xml");
        std::vector<Part*> parts;
        engine->GetOpenProject()->CollectChildren(parts, true, true);
        for (Part* part : parts) {
            SCOPED_TRACE(part->GetID());
            SendBackUnchanged(*part);
            EXPECT_FALSE(AnyModified());
            const std::string difference = FirstDifference(saved, Save("after.xml"));
            EXPECT_EQ(difference, "");
            if (!difference.empty())
                break; // the parts after it would show the same
        }
    }
}

// A part whose id the file cannot carry, or whose id another part holds
// once its control character is left out, is saved under a new id named in
// a warning. The host's current part and the dialogs follow it, a strict
// parser reads the file, and the reload with the host's records gives back
// every part under the same id, and the same file, bill and rows.
TEST_F(ExampleRoundTripTest, APartWhoseIdTheFileCannotCarryIsSavedUnderANewOneAndNothingIsLost)
{
    const std::string source = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    // The upper floor's manifold has an id of control characters only, and
    // the host names it current; Living room 2 has the id of Living room 1
    // and a control character; the kitchen has one of its own.
    std::string held = Replaced(source, R"(ICurrent_id="1561371000_0")", R"(ICurrent_id="&#x1;&#x2;")");
    held = Replaced(held, R"(<manifold_floor id="1561371000_9")", R"(<manifold_floor id="&#x1;&#x2;")");
    held = Replaced(held, R"(<circuit id="1561371000_2")", R"(<circuit id="1561371000_1&#x14;")");
    held = Replaced(held, R"(<circuit id="1561371000_3")", "<circuit id=\"1561371000_3\x14\"");
    LogCapture log;
    ASSERT_EQ(LoadProjectText(held, "held.xml"), 0);
    Project* project = engine->GetOpenProject();
    const std::string upperFloor = project->FindDbObject("1561371000_10", true)->GetParent()->GetID();
    const std::string livingRoom2 = project->FindDbObject("1561371000_3", true)->GetParent()->GetChildren()[1]->GetID();
    EXPECT_EQ(log.Count("The id of manifold_floor '' holds no character a project file can carry: the part is saved "
                        "under the id '" + upperFloor + "'"),
              1);
    EXPECT_EQ(log.Count("The id of circuit '1561371000_1' is held by another part: the part is saved under the id '" +
                        livingRoom2 + "'"),
              1);
    EXPECT_EQ(engine->GetCurrentID(), upperFloor);
    EXPECT_EQ(engine->GetClassType("1561371000_3"), "class Circuit") << "found under the id its save writes";
    CopyTextField(dlg.PartID, livingRoom2);
    ASSERT_EQ(Show(), 0);
    EXPECT_EQ(ReadTextField(dlg.IName), "Living room 2");

    const Session first = CalculateAndSave("first.xml");
    EXPECT_EQ(first.calculated.size(), WithoutNewIdRows(first.calculated).size() + 2) << "both are told of";
    const std::string path = environment.PathOf("first.xml");
    ASSERT_EQ(XmlLintStatus(path), 0);
    EXPECT_EQ(XmlLintString(path, "string(count(//*[@id = '' or @id = preceding::*/@id or @id = ancestor::*/@id]))"),
              "0")
        << "every id is given once";
    EXPECT_EQ(XmlLintString(path, "string(count(//manifold_floor[@id = '" + upperFloor + "']/circuit))"), "3");
    EXPECT_EQ(XmlLintString(path, "string(//circuit[@id = '1561371000_3']/@IName)"), "Kitchen");

    log.Clear();
    ASSERT_EQ(LoadProjectText(WithHostRecords(first.file, source), "reloaded.xml"), 0);
    EXPECT_EQ(log.Find("saved under the id").message, "");
    EXPECT_EQ(engine->GetClassType(upperFloor.c_str()), "class Manifold_Floor");
    EXPECT_EQ(engine->GetClassType(livingRoom2.c_str()), "class Circuit");
    const Session second = CalculateAndSave("second.xml");
    EXPECT_EQ(second.file, first.file);
    EXPECT_EQ(second.bill, first.bill);
    EXPECT_EQ(second.rows, WithoutNewIdRows(first.rows)) << "the reload moves no part";
    EXPECT_EQ(second.calculated, WithoutNewIdRows(first.calculated));
}

// What the log says of a note left without its control characters.
std::string NoteLeftOut(const std::string& part, const char* done)
{
    return "Attribute 'INote' of " + part + " holds control characters a project file cannot carry: " + done +
           " without them";
}

// A control character typed into a note, or held by the file as a byte or a
// reference, is left out with a warning naming the note and its part: the
// file is one a strict parser reads, and it comes back with every text less
// that character, a character the file held as a reference included.
TEST_F(ExampleRoundTripTest, AControlCharacterInANoteIsLeftOutWithAWarningAndTheRestComesBack)
{
    const std::string source = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    const struct {
        const char* name;
        std::function<void()> enter;
        const char* circuitNote; // as saved
        const char* manifoldNote;
        std::vector<std::string> warnings;
    } cases[] = {
        {"typed into the circuit dialog",
         [this] {
             ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
             CopyTextField(dlg.PartID, "1561371000_1");
             ASSERT_EQ(Show(), 0);
             CopyTextField(dlg.INote, "a\x14" "b");
             ASSERT_EQ(Send(), 0);
         },
         "ab",
         "Ground floor, hall",
         {NoteLeftOut("circuit '1561371000_1'", "written")}},
        {"held by the file",
         [&] {
             const std::string held = Replaced(Replaced(source, "INote=\"South side\"", "INote=\"South&#x14; side\""),
                                               "INote=\"Ground floor, hall\"", "INote=\"Ground floor,\x01 hall\"");
             ASSERT_EQ(LoadProjectText(held, "held.xml"), 0);
         },
         "South side",
         "Ground floor, hall",
         {NoteLeftOut("circuit '1561371000_1'", "read"), NoteLeftOut("manifold_floor '1561371000_0'", "read")}},
        {"held by the file beside a reference to a character past U+00FF",
         [&] {
             const std::string held = Replaced(source, "INote=\"South side\"", "INote=\"South&#x14; &#x1F600; side\"");
             ASSERT_EQ(LoadProjectText(held, "held.xml"), 0);
         },
         "South \xF0\x9F\x98\x80 side",
         "Ground floor, hall",
         {NoteLeftOut("circuit '1561371000_1'", "read")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.enter();
        const std::string saved = Save("first.xml");
        for (const std::string& warning : c.warnings)
            EXPECT_EQ(log.Find(warning).kind, PDebug::KindWarning) << warning;
        EXPECT_EQ(log.Entries().size(), c.warnings.size());
        const std::string path = environment.PathOf("first.xml");
        ASSERT_EQ(XmlLintStatus(path), 0) << "xmllint --noout " << path << " (scripts/setup installs xmllint)";
        EXPECT_EQ(XmlLintString(path, "string(//circuit[@id='1561371000_1']/@INote)"), c.circuitNote);

        log.Clear();
        environment.WriteFile("reloaded.xml", WithHostRecords(saved, source));
        std::string reloaded = environment.PathOf("reloaded.xml");
        ASSERT_EQ(engine->LoadProject(&reloaded[0]), 0);
        Project* project = engine->GetOpenProject();
        EXPECT_STREQ(dynamic_cast<Circuit*>(project->FindDbObject("1561371000_1", true))->INote, c.circuitNote);
        EXPECT_STREQ(dynamic_cast<Manifold*>(project->FindDbObject("1561371000_0", true))->INote, c.manifoldNote);
        EXPECT_EQ(WithoutModifiedFlags(Save("again.xml")), WithoutModifiedFlags(saved));
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}

// The id and position of every part that the project text places.
std::vector<std::pair<std::string, std::string>> PlacedParts(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> parts;
    const std::regex placed(R"re( id="([^"]+)"[^>]* position="([^"]+)")re");
    for (std::sregex_iterator part(text.begin(), text.end(), placed), end; part != end; ++part)
        parts.emplace_back((*part)[1], (*part)[2]);
    return parts;
}

// The project text with the part's position, direction and normal replaced
// by the placement attributes given.
std::string WithPlacement(const std::string& text, const std::string& id, const std::string& placement)
{
    const std::string element = " id=\"" + id + "\"";
    return Replaced(WithoutAttributes(text, {{id, "position"}, {id, "direction"}, {id, "normal"}}), element,
                    element + placement);
}

// A placement, as a host may write it, of a part placed at the position.
struct OddPlacement {
    const char* name;
    std::string attributes;
};

std::vector<OddPlacement> OddPlacements(const std::string& at)
{
    const auto placed = [](const std::string& position, const char* direction) {
        return " position=\"" + position + "\" direction=\"" + direction + "\" normal=\"0 0 1\"";
    };
    const auto matrix = [](const char* x, const char* last) {
        return std::string(" transformation_matrix=\"1 0 0 ") + x + " 0 1 0 500 0 0 1 0 0 0 0 " + last + "\"";
    };
    return {
        {"a direction too small to print", placed(at, "1e-25 0 0")},
        {"a direction too small to print beside a matrix", placed(at, "1e-25 0 0") + matrix("1500", "1")},
        {"a matrix holding nan", matrix("1500", "nan")},
        {"a matrix holding nan beside a direction", placed("0 0 0", "1 0 0") + matrix("1500", "nan")},
        {"a translation holding nan", placed("0 0 0", "1 0 0") + matrix("nan", "1")},
        {"a translation too small in a matrix holding nan", placed("0 0 0", "1 0 0") + matrix("5e-8", "nan")},
        {"a matrix too small to print", R"( transformation_matrix="1e-25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")"},
        {"a matrix partly unreadable", R"( transformation_matrix="1 0 0 1500 0 1 0 abc")"},
        {"an infinite matrix element", matrix("1500", "1e400")},
        {"a position holding nan", placed("nan 500 0", "1 0 0")},
        {"a huge position", placed("1e300 0 0", "1 0 0")},
    };
}

// The first load places a part as the reload of its saved file does,
// whatever placement the host wrote: the lengths, the geometry, the rows and
// the file are the same after the reload.
TEST_F(ExampleRoundTripTest, AnOddPlacementOfAnyPartGivesTheSameProjectAfterTheReload)
{
    const struct {
        const char* name;
        const char* example;
        const char* replaced; // empty: the example as it stands
        const char* by;
    } examples[] = {
        {"floor heating", "tarvex_in.xml", "", ""},
        {"tap water", "tarvex_in_tap.xml", "", ""},
        // A hot side alone stands where its manifold is placed.
        {"tap water, hot side only", "tarvex_in_tap.xml", R"(IManifoldType_ID="3")", R"(IManifoldType_ID="2")"},
    };
    for (const auto& e : examples) {
        const std::string example = TestEnvironment::FileText(ExamplePath(e.example));
        const std::string source = e.replaced[0] ? Replaced(example, e.replaced, e.by) : example;
        const auto parts = PlacedParts(source);
        ASSERT_FALSE(parts.empty()) << e.name;
        for (const auto& [id, at] : parts) {
            for (const OddPlacement& placement : OddPlacements(at)) {
                SCOPED_TRACE(std::string(e.name) + ", " + id + ": " + placement.name);
                ASSERT_EQ(LoadProjectText(WithPlacement(source, id, placement.attributes), "odd.xml"), 0);
                const Session first = CalculateAndSave("first.xml");
                ASSERT_EQ(LoadProjectText(WithHostRecords(first.file, source), "reloaded.xml"), 0);
                const Session second = CalculateAndSave("second.xml");
                EXPECT_EQ(FirstDifference(first.file, second.file), "");
                EXPECT_EQ(second.rows, first.rows);
                EXPECT_EQ(second.bill, first.bill);
            }
        }
    }
}

} // namespace
