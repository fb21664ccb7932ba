// A circuit whose floor covering the engine changed on its own, by a list
// sent back from the floor-covering dialog or by a name of blanks only in
// the project file, says so in its rows with what it takes now: in its
// dialog, its manifold's dialog and the calculation of all manifolds.
#include "DialogBlocks.h"
#include "DialogFields.h"
#include "LogCapture.h"
#include "MaterialListFixture.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "Notes/FloorCoveringNotes.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/RegistrySettings.h"
#include "PRegistryApp.h"
#include "TextAPI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const char* const GF = "1561371000_0";
const char* const UF = "1561371000_9";
const char* const HALL = "1561371000_5";
const char* const BEDROOM = "1561371000_10";

class FloorCoveringNotesTest : public MaterialListFixture {
protected:
    // The notes on floor coverings among the rows of all manifolds calculated, sorted.
    Texts AllManifoldNotes()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        const Texts notes = Notes(Rows(&results));
        engine->FreeResults(&results);
        return notes;
    }
    // The same of the part's dialog, shown and calculated; with send, sent
    // back as shown first, as the dialog's OK does.
    template <class Block>
    Texts DialogNotes(const char* id, bool send = false)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, true), 0);
        if (send) {
            ReleaseListsAndRows(*engine, dlg);
            EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, true), 0);
        }
        const Texts notes = Notes(Rows(&dlg.Results));
        ReleaseDialogBlock(*engine, dlg);
        return notes;
    }
    // The rows whose text after the part's name is about its floor covering.
    static Texts Notes(const Texts& rows)
    {
        Texts notes;
        for (const std::string& row : rows) {
            const size_t name = row.find(": ");
            if (name != std::string::npos && row.compare(name + 2, 15, "floor covering ") == 0)
                notes.push_back(row);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    static std::string Warning(const char* circuit, const std::string& text)
    {
        return std::string("3:") + circuit + ": " + text;
    }
    // The user's default floor covering: the material of the name; none for NULL.
    void StoreDefaultMaterial(const char* name)
    {
        const std::unique_ptr<PRegistryApp> registry = OpenRegistrySettings();
        ASSERT_TRUE(registry);
        if (name)
            registry->WriteInt("IFloorMaterial_ID", MaterialIndex(name));
        else
            registry->DeleteValue("IFloorMaterial_ID");
    }
};

// What the example's Hall and Bedroom, both on Laminate, take after the
// send: the note and what the saved file gives them (name, heat resistance).
struct SentBackCase {
    const char* name;
    std::function<void(Items&)> edit;
    const char* defaultMaterial; // the user's default after the send, or NULL
    std::string note;            // without the circuit's name; empty: none
    std::pair<std::string, std::string> taken;
};

TEST_F(FloorCoveringNotesTest, ACircuitWhoseFloorCoveringASendBackChangesNamesItWithWhatItTakesInEveryRowsItShows)
{
    const std::pair<std::string, std::string> laminate = {"Laminate", "0.05"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.0234"};
    const SentBackCase cases[] = {
        {"left out", [](Items& items) { LeaveOut(items, "Laminate"); }, nullptr,
         "floor covering 'Laminate' is no longer offered: the circuit takes 'Tiles' (R 0.023)", tiles},
        {"left out, the user's default on Carpet", [](Items& items) { LeaveOut(items, "Laminate"); }, "Carpet",
         "floor covering 'Laminate' is no longer offered: the circuit takes 'Carpet' (R 0.100)", {"Carpet", "0.1"}},
        {"unticked", [](Items& items) { Named(items, "Laminate").Active = 0; }, nullptr,
         "floor covering 'Laminate' is no longer active: the circuit takes 'Tiles' (R 0.023)", tiles},
        {"renamed", [](Items& items) { Renamed(items, "Laminate", "Laminate 8mm"); }, nullptr,
         "floor covering 'Laminate' was renamed: the circuit takes 'Laminate 8mm' (R 0.050)", {"Laminate 8mm", "0.05"}},
        {"R-value retyped", [](Items& items) { std::strcpy(Named(items, "Laminate").RValue, "0,06"); }, nullptr,
         "floor covering 'Laminate' (R 0.050) has another R-value: the circuit takes 'Laminate' (R 0.060)",
         {"Laminate", "0.06"}},
        {"sent back as shown, numbers shown cut included", [](Items&) {}, nullptr, "", laminate},
        {"other materials edited, one of them used, with the same R-value",
         [](Items& items) {
             Renamed(items, "Carpet", "Carpet x");
             LeaveOut(items, "Natural stone");
             std::strcpy(Named(items, "Oak parquet 14 mm").Thickness_mm, "36");
             std::strcpy(Named(items, "Oak parquet 14 mm").Lambda, "0,5");
         },
         nullptr, "", laminate},
    };
    for (const SentBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadExampleWithCutNumbers();
        StoreDefaultMaterial(nullptr);
        ASSERT_EQ(AllManifoldNotes(), Texts());
        Items items = Show();
        c.edit(items);
        const LogCapture log;
        ASSERT_EQ(Send(items), 0);
        StoreDefaultMaterial(c.defaultMaterial);
        const Texts hall = c.note.empty() ? Texts() : Texts{Warning("Hall", c.note)};
        const Texts bedroom = c.note.empty() ? Texts() : Texts{Warning("Bedroom", c.note)};
        Texts both = bedroom;
        both.insert(both.end(), hall.begin(), hall.end());
        EXPECT_EQ(AllManifoldNotes(), both);
        EXPECT_EQ(DialogNotes<ManifoldFloorDialogVars>(GF), hall);
        EXPECT_EQ(DialogNotes<ManifoldFloorDialogVars>(UF), bedroom);
        EXPECT_EQ(DialogNotes<CircuitDialogVars>(HALL), hall);
        const CircuitMaterials saved = CalculateAndSave();
        EXPECT_EQ(saved.at("Hall"), c.taken);
        EXPECT_EQ(saved.at("Bedroom"), c.taken);
        // Logged once, however often the circuit is checked after.
        EXPECT_EQ(log.Count("Hall: " + c.note), c.note.empty() ? 0 : 1);
    }
}

// 7 mm at 0.035 W/mK computes to a hair below 0.2.
TEST_F(FloorCoveringNotesTest, AnRValueTypedAsTheThicknessAndConductivityGaveItChangesNothingForTheCircuits)
{
    std::string text = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    for (int oak = 0; oak < 3; ++oak)
        text = Replaced(text, R"(Thickness_mm="14" IFloorCoveringMaterial_Lambda="0.2")",
                        R"(Thickness_mm="7" IFloorCoveringMaterial_Lambda="0.035")");
    ASSERT_EQ(LoadProjectText(text, "oak.xml"), 0);
    Items items = Show();
    FloorCoveringMaterialItem& oak = Named(items, "Oak parquet 14 mm");
    oak.Thickness_mm[0] = oak.Lambda[0] = 0;
    std::strcpy(oak.RValue, "0.200");
    ASSERT_EQ(Send(items), 0);
    EXPECT_EQ(AllManifoldNotes(), Texts());
}

// A circuit on an inactive material calculated before a check takes the
// first active one, the check the user's default: each note names the one
// its circuit calculates with.
TEST_F(FloorCoveringNotesTest, TheNoteNamesTheMaterialTheCircuitCalculatesWithWhicheverStepReplacedIt)
{
    LoadExampleWithCutNumbers();
    Items items = Show();
    Named(items, "Laminate").Active = 0;
    ASSERT_EQ(Send(items), 0);
    StoreDefaultMaterial("Carpet");
    auto* hall = dynamic_cast<Circuit*>(engine->GetOpenProject()->FindDbObject(HALL, true));
    ASSERT_NE(hall, nullptr);
    hall->Calculate();
    EXPECT_DOUBLE_EQ(hall->RHeatResistance_m2K_W, 0.0234);
    const std::string cause = "floor covering 'Laminate' is no longer active: the circuit takes ";
    CalculationResultItem* rows = nullptr;
    ASSERT_EQ(hall->GetCalculationResults(&rows, 1, 7, 5), 0);
    EXPECT_EQ(Notes(Rows(&rows)), Texts{Warning("Hall", cause + "'Tiles' (R 0.023)")}) << "before any check";
    engine->FreeResults(&rows);
    EXPECT_EQ(AllManifoldNotes(), (Texts{Warning("Bedroom", cause + "'Carpet' (R 0.100)"),
                                         Warning("Hall", cause + "'Tiles' (R 0.023)")}));
    const CircuitMaterials saved = CalculateAndSave();
    EXPECT_EQ(saved.at("Hall"), std::make_pair(std::string("Tiles"), std::string("0.0234")));
    EXPECT_EQ(saved.at("Bedroom"), std::make_pair(std::string("Carpet"), std::string("0.1")));
}

// The designer who sends back the circuit's dialog has chosen its floor
// covering; a later send-back that changes nothing for a circuit brings no
// note back and leaves another circuit's as it stood.
TEST_F(FloorCoveringNotesTest, ANoteEndsWhenTheDesignerChoosesTheFloorCoveringAgain)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    Items items = Show();
    LeaveOut(items, "Laminate");
    ASSERT_EQ(Send(items), 0);
    const std::string bedroom =
        Warning("Bedroom", "floor covering 'Laminate' is no longer offered: the circuit takes 'Tiles' (R 0.020)");
    ASSERT_EQ(AllManifoldNotes().size(), 2u);
    EXPECT_EQ(DialogNotes<CircuitDialogVars>(HALL, true), Texts());
    EXPECT_EQ(DialogNotes<ManifoldFloorDialogVars>(GF), Texts());
    EXPECT_EQ(AllManifoldNotes(), Texts{bedroom});
    ASSERT_EQ(Send(Show()), 0);
    EXPECT_EQ(AllManifoldNotes(), Texts{bedroom});
    EXPECT_EQ(DialogNotes<CircuitDialogVars>(BEDROOM, true), Texts());
    EXPECT_EQ(AllManifoldNotes(), Texts());
}

// A name of blanks only is no material, as an empty name is: the circuit
// takes the default material whatever numbers the file gave; only the
// blanks, which the designer may not see, are named.
TEST_F(FloorCoveringNotesTest, AFloorCoveringNamedWithBlanksOnlyInTheFileIsTakenAsAnEmptyNameAndNamed)
{
    std::string text = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    const std::string laminate = R"(IFloorCoveringMaterial_Name="Laminate" IFloorCoveringMaterial_RValue="0.05")";
    text = Replaced(text, laminate, R"(IFloorCoveringMaterial_Name="   " IFloorCoveringMaterial_RValue="0.05")");
    text = Replaced(text, laminate, R"(IFloorCoveringMaterial_Name="   " IFloorCoveringMaterial_RValue="0.15")");
    text = Replaced(text, R"(IFloorCoveringMaterial_Name="Vinyl")", R"(IFloorCoveringMaterial_Name="")");
    const LogCapture log;
    ASSERT_EQ(LoadProjectText(text, "blanks.xml"), 0);
    const std::string note =
        "floor covering '   ' of the project file names no material: the circuit takes 'Tiles' (R 0.020)";
    EXPECT_EQ(AllManifoldNotes(), (Texts{Warning("Bedroom", note), Warning("Hall", note)}));
    EXPECT_EQ(log.Count("Hall: " + note), 1);
    const Texts names = Names(Show());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return IsBlankName(name); }),
              0);
    const CircuitMaterials saved = CalculateAndSave();
    for (const char* circuit : {"Hall", "Bedroom", "Child's room"})
        EXPECT_EQ(saved.at(circuit), std::make_pair(std::string("Tiles"), std::string("0.02"))) << circuit;
}

// The notes' words are display texts; a database without them gives the
// same words built in.
TEST_F(FloorCoveringNotesTest, TheTextDatabaseHoldsTheBuiltInWordsOfTheNotes)
{
    for (const auto& text : floor_covering_text::BuiltInTexts())
        EXPECT_STREQ(TextAPI_Str(engine->GetTextDbHandle(), text.first), text.second) << text.first;
}

} // namespace
