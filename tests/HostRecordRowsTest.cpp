// What the host's records of a project file could not give, as the designer
// sees it: named, with the record and the attribute, in the result rows of
// every part that uses the record, in its dialog and in the calculation of
// all manifolds; and no choice of the designer changes on its account.
#include "DialogBlocks.h"
#include "DialogFields.h"
#include "ExampleEngineTest.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Project.h"
#include "TextAPI.h"
#include "TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const char* const FLOOR_EXAMPLE = "tarvex_in.xml";
const char* const TAP_EXAMPLE = "tarvex_in_tap.xml";
const char* const GF = "1561371000_0";
const char* const LIVING_ROOM_1 = "1561371000_1";
const char* const TW1 = "1561372000_0";
// The circuits of GF, in their order; those of UF use other host records.
const Texts GF_CIRCUITS = {"Living room 1", "Living room 2", "Kitchen", "Bathroom", "Hall"};

constexpr int TEXT_DIFFERENCE_NOT_COMPARED = 10213;
constexpr int TEXT_SUPPLY_NOT_COMPARED = 10214;
constexpr int TEXT_TOO_LONG_FOR_12_MM = 10094;
// The comparisons that an unknown temperature must not run.
const int COMPARISONS[] = {10153, 10199, 10200};

class HostRecordRowsTest : public ExampleEngineTest {
protected:
    // The example with each text of the pairs replaced, loaded.
    void LoadEdited(const char* example, const std::vector<std::pair<std::string, std::string>>& edits)
    {
        std::string text = TestEnvironment::FileText(ExamplePath(example));
        for (const auto& edit : edits)
            text = Replaced(text, edit.first, edit.second);
        ASSERT_EQ(LoadProjectText(text, "host.xml"), 0);
    }
    std::string Text(int id) const { return TextAPI_Str(engine->GetTextDbHandle(), id); }
    // The rows of the calculation of all manifolds, as the launcher shows them.
    Texts AllManifoldRows()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        const Texts rows = RowTexts(results);
        engine->FreeResults(&results);
        return rows;
    }
    // The rows of the part's dialog, shown and calculated as the launcher shows it.
    template <class Block>
    Texts DialogRows(const char* id)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, true), 0);
        const Texts rows = RowTexts(ReadPackedPointer<CalculationResultItem>(&dlg.Results));
        ReleaseDialogBlock(*engine, dlg);
        return rows;
    }
    // Rows as "type:text", value rows with " = value".
    static Texts RowTexts(const CalculationResultItem* rows)
    {
        Texts texts;
        for (const CalculationResultItem* row = rows; row && row->Text[0]; ++row) {
            const std::string value = row->Type == 5 ? " = " + ReadTextField(row->Value) : "";
            texts.push_back(std::to_string(row->Type) + ":" + ReadTextField(row->Text) + value);
        }
        return texts;
    }
    // The warning row of the part named name.
    static std::string Warning(const std::string& name, const std::string& text) { return "3:" + name + ": " + text; }
    static bool Holds(const Texts& rows, const std::string& row)
    {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    Manifold* FindManifold(const char* id) const
    {
        return dynamic_cast<Manifold*>(engine->GetOpenProject()->FindDbObject(id, false));
    }
    std::string SavedText()
    {
        std::string path = environment.PathOf("saved.xml");
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return TestEnvironment::FileText(path);
    }
};

TEST_F(HostRecordRowsTest, AHeatingSystemTemperatureThatCannotBeReadKeepsTheChoiceAndIsNamedWhereItIsLacking)
{
    LoadEdited(FLOOR_EXAMPLE, {{R"(TempSupply_C="45")", R"(TempSupply_C="abc")"}});
    const std::string note =
        R"(HeatingSystem 'Floor heating 45/35': attribute 'TempSupply_C' cannot be read from "abc": left unknown)";
    ASSERT_NE(FindManifold(GF), nullptr);
    EXPECT_EQ(FindManifold(GF)->ISystem_ID, 1);

    // GF and its circuits use system 1; UF and its circuits system 2.
    Texts expected = {Warning("GF", Text(TEXT_DIFFERENCE_NOT_COMPARED)), Warning("GF", note)};
    for (const std::string& circuit : GF_CIRCUITS) {
        expected.push_back(Warning(circuit, Text(TEXT_SUPPLY_NOT_COMPARED)));
        expected.push_back(Warning(circuit, note));
    }
    EXPECT_EQ(AllManifoldRows(), expected);

    const Texts manifoldRows = DialogRows<ManifoldFloorDialogVars>(GF);
    EXPECT_TRUE(Holds(manifoldRows, Warning("GF", note)));
    EXPECT_TRUE(Holds(manifoldRows, Warning("GF", Text(TEXT_DIFFERENCE_NOT_COMPARED))));
    const Texts circuitRows = DialogRows<CircuitDialogVars>(LIVING_ROOM_1);
    EXPECT_TRUE(Holds(circuitRows, Warning("Living room 1", note)));
    EXPECT_TRUE(Holds(circuitRows, "5:" + Text(10151) + " = ")) << "the unknown supply shows as not set";
    EXPECT_TRUE(Holds(circuitRows, "5:" + Text(10152) + " = 35.0"));
    for (const Texts& rows : {manifoldRows, circuitRows}) {
        for (int comparison : COMPARISONS) {
            EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
                return row.find(Text(comparison)) != std::string::npos;
            })) << comparison;
        }
    }

    const std::string saved = SavedText();
    const size_t element = saved.find(std::string("<manifold_floor id=\"") + GF + "\"");
    ASSERT_NE(element, std::string::npos);
    const std::string tag = saved.substr(element, saved.find('>', element) - element);
    EXPECT_NE(tag.find(R"( ISystem_ID="1")"), std::string::npos) << tag;
}

// The size is left out, as it cannot serve without its diameter: GF's
// circuits on its series take another, and each says why.
TEST_F(HostRecordRowsTest, APipeSizeLeftOutIsNamedInTheRowsOfThePartsOnItsSeries)
{
    LoadEdited(FLOOR_EXAMPLE, {{R"(Name="17x2.0" Bend_R_D="5" Din="13" Dout="17")",
                                R"(Name="17x2.0" Bend_R_D="5" Din="13" Dout="abc")"}});
    const std::string note = "PipeSerieSize '17x2.0' of PipeSerie 'PE-X Heating': attribute 'Dout' cannot be read "
                             "from \"abc\": the PipeSerieSize is left out";
    Texts expected = {Warning("GF", note)};
    for (const std::string& circuit : GF_CIRCUITS) {
        expected.push_back(Warning(circuit, Text(TEXT_TOO_LONG_FOR_12_MM)));
        expected.push_back(Warning(circuit, note));
    }
    EXPECT_EQ(AllManifoldRows(), expected);
    const Circuit* circuit =
        dynamic_cast<Circuit*>(engine->GetOpenProject()->FindDbObject(LIVING_ROOM_1, true));
    ASSERT_NE(circuit, nullptr);
    EXPECT_EQ(circuit->IPipeOuterDiameter_mm, 12);

    EXPECT_TRUE(Holds(DialogRows<ManifoldFloorDialogVars>(GF), Warning("GF", note)));
    EXPECT_TRUE(Holds(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), Warning("Living room 1", note)));
}

// A system left out for an id that cannot be read may have been any
// manifold's choice of its kind (a manifold that had chosen it takes another
// and is checked against that): each of them names it, and no circuit does.
TEST_F(HostRecordRowsTest, ASystemLeftOutIsNamedInTheRowsOfEveryManifoldOfItsKind)
{
    const struct {
        const char* example;
        const char* record;
        const char* note;
        Texts manifolds;
    } cases[] = {
        {FLOOR_EXAMPLE, R"(<HeatingSystem ID="2")",
         R"(HeatingSystem 'Floor heating 35/28': attribute 'ID' cannot be read from "abc": )"
         "the HeatingSystem is left out",
         {"GF", "UF"}},
        {TAP_EXAMPLE, R"(<WaterSystem ID="2")",
         R"(WaterSystem 'Domestic water 10/60': attribute 'ID' cannot be read from "abc": the WaterSystem is left out)",
         {"TW1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        std::string unreadable = c.record;
        unreadable.replace(unreadable.find("\"2\""), 3, "\"abc\"");
        LoadEdited(c.example, {{c.record, unreadable}});
        Texts expected;
        for (const std::string& manifold : c.manifolds)
            expected.push_back(Warning(manifold, c.note));
        Texts named;
        for (const std::string& row : AllManifoldRows()) {
            if (row.find(c.note) != std::string::npos)
                named.push_back(row);
        }
        EXPECT_EQ(named, expected);
    }
}

TEST_F(HostRecordRowsTest, ATapWaterManifoldNamesItsWaterSystemAndTheSeriesOfItsSides)
{
    LoadEdited(TAP_EXAMPLE,
               {{R"(TempHot_C="55")", R"(TempHot_C="abc")"},
                {R"(Name="16x2.2" Bend_R_D="5" Din="11.6" Dout="16" DNvalve="15" FitOnLength="24")",
                 R"(Name="16x2.2" Bend_R_D="5" Din="11.6" Dout="16" DNvalve="15" FitOnLength="abc")"},
                // Neither its system nor its series.
                {R"(TempHot_C="60")", R"(TempHot_C="-")"},
                {R"(Name="PE-RT Heating" UserCode="PERTH" Nationalcode="EN ISO 22391" k_Heating="0.007")",
                 R"(Name="PE-RT Heating" UserCode="PERTH" Nationalcode="EN ISO 22391" k_Heating="abc")"}});
    const Texts expected = {
        Warning("TW1", R"(WaterSystem 'Domestic water 10/55': attribute 'TempHot_C' cannot be read from "abc": )"
                       "taken as 0"),
        Warning("TW1", R"(PipeSerieSize '16x2.2' of PipeSerie 'PE-X Tap water': attribute 'FitOnLength' cannot )"
                       R"(be read from "abc": taken as 0)"),
    };
    EXPECT_EQ(AllManifoldRows(), expected);
    const Texts dialogRows = DialogRows<ManifoldTapDialogVars>(TW1);
    for (const std::string& row : expected)
        EXPECT_TRUE(Holds(dialogRows, row)) << row;
}

} // namespace
