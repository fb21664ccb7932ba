// No dialog and no command calculates a manifold while an input error (level
// 1) stands in it or below it, wherever the error stands and wherever the
// calculation starts: the circuit's dialog, the manifold's, the commands for
// one and for all manifolds. Their rows say why: the errors that stand.
#include "DialogFields.h"
#include "DialogTest.h"
#include "ExampleEngineTest.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using calculation::ManifoldXml;
using floor_heating::CircuitXml;
using Texts = std::vector<std::string>;

// Results that no calculation of the test data gives.
constexpr double EARLIER_MANIFOLD_FLOW = 0.25;
constexpr double EARLIER_CIRCUIT_FLOW = 0.125;

// Where an input error stands: a bit for each part of the manifold.
enum Standing { MANIFOLD = 1, LIVING = 2, KITCHEN = 4, EVERY_PLACEMENT = 8 };

// The row each part's error gives, as its dialog and the commands name it.
const struct Error {
    Standing part;
    const char* row;
} ERRORS[] = {
    {MANIFOLD, "1:GF: Return level : out of range"},
    {LIVING, "1:Living: Room temperature : out of range"},
    {KITCHEN, "1:Kitchen: Room temperature : out of range"},
};

// Where a calculation starts.
enum class Start { CircuitDialog, ManifoldDialog, ManifoldCommand, AllManifoldsCommand };

struct Route {
    const char* name;
    Start start;
    Standing part; // whose dialog: its own error the dialog's check finds first
    bool check;    // sent back with the check (OK), or only shown and calculated
};

const Route ROUTES[] = {
    {"Living's dialog, sent back", Start::CircuitDialog, LIVING, true},
    {"Living's dialog, shown and calculated", Start::CircuitDialog, LIVING, false},
    {"Kitchen's dialog, sent back", Start::CircuitDialog, KITCHEN, true},
    {"the manifold's dialog, sent back", Start::ManifoldDialog, MANIFOLD, true},
    {"the manifold's dialog, shown and calculated", Start::ManifoldDialog, MANIFOLD, false},
    {"the command for the manifold", Start::ManifoldCommand, MANIFOLD, false},
    {"the command for all manifolds", Start::AllManifoldsCommand, MANIFOLD, false},
};

const char* PartId(Standing part) { return part == MANIFOLD ? "m" : part == LIVING ? "c1" : "c2"; }

// What a route must give, worked out from where the errors stand alone.
struct Outcome {
    bool calculated;
    int result;     // of a dialog
    Texts errors;   // the input-error rows, sorted
    bool errorPart; // the block names its part as the one with the error
};

Outcome Expected(const Route& route, int standing)
{
    Outcome outcome{standing == 0, 0, {}, false};
    const bool dialog = route.start == Start::CircuitDialog || route.start == Start::ManifoldDialog;
    // The dialog's check stops at the part's own error, before anything else is checked.
    const bool ownFirst = dialog && route.check && (standing & route.part) != 0;
    for (const Error& error : ERRORS) {
        if ((standing & error.part) != 0 && (!ownFirst || error.part == route.part))
            outcome.errors.push_back(error.row);
    }
    std::sort(outcome.errors.begin(), outcome.errors.end());
    if (ownFirst) {
        outcome.result = 1;
        outcome.errorPart = true;
    }
    return outcome;
}

class InputErrorCalculationTest : public DialogTest<CircuitDialogVars> {
protected:
    void TearDown() override
    {
        ReleaseDialogBlock(*engine, manifoldDlg);
        DialogTest::TearDown();
    }

    // Manifold "m" named GF, its return level the given one, with Living and Kitchen.
    void Load()
    {
        LoadManifolds(ManifoldXml("m", R"(IName="GF" IHeighLevel_ID="2")",
                                  CircuitXml("c1", R"(IName="Living")") + CircuitXml("c2", R"(IName="Kitchen")")));
    }
    Manifold_Floor* manifold() const { return Find<Manifold_Floor>("m"); }
    Circuit* circuit(Standing part) const { return Find<Circuit>(PartId(part)); }

    // The error of the part: typed into the shown block of its own dialog, else set in the part.
    void PlaceError(Standing part, const Route& route)
    {
        const bool typed = route.check && route.part == part;
        if (part == MANIFOLD) {
            if (typed)
                CopyTextField(manifoldDlg.IReturnManifoldLevel_mm, "5000");
            else
                manifold()->IReturnManifoldLevel_mm = 5000;
        } else if (typed) {
            CopyTextField(dlg.IRoomTemperature_C, "50");
        } else {
            circuit(part)->IRoomTemperature_C = 50;
        }
    }

    int ExchangeManifold(bool check, bool recalc)
    {
        ReleaseListsAndRows(*engine, manifoldDlg);
        return engine->DialogVarUpdate(&manifoldDlg, check, check, true, recalc);
    }
    int ExchangeCircuit(bool check, bool recalc)
    {
        ReleaseListsAndRows(*engine, dlg);
        return engine->DialogVarUpdate(&dlg, check, check, true, recalc);
    }

    // The dialog of the route shown, the errors placed, then the route
    // taken; its result and all of its rows.
    int Take(const Route& route, int standing, Texts* rows)
    {
        std::strcpy(dlg.PartID, PartId(route.part));
        std::strcpy(manifoldDlg.PartID, "m");
        if (route.start == Start::CircuitDialog) {
            EXPECT_EQ(ExchangeCircuit(false, false), 0);
        }
        if (route.start == Start::ManifoldDialog) {
            EXPECT_EQ(ExchangeManifold(false, false), 0);
        }
        for (const Error& error : ERRORS) {
            if ((standing & error.part) != 0)
                PlaceError(error.part, route);
        }
        // Results of an earlier calculation, which the route renews or empties.
        manifold()->RWaterFlow_l_s = EARLIER_MANIFOLD_FLOW;
        circuit(LIVING)->RWaterFlow_l_s = EARLIER_CIRCUIT_FLOW;
        circuit(KITCHEN)->RWaterFlow_l_s = EARLIER_CIRCUIT_FLOW;
        int result = 0;
        CalculationResultItem* results = nullptr;
        switch (route.start) {
        case Start::CircuitDialog:
            result = ExchangeCircuit(route.check, true);
            *rows = Rows(&dlg.Results);
            break;
        case Start::ManifoldDialog:
            result = ExchangeManifold(route.check, true);
            *rows = Rows(&manifoldDlg.Results);
            break;
        case Start::ManifoldCommand:
            result = engine->UpdateAndCalculateManifold("m", &results);
            break;
        case Start::AllManifoldsCommand:
            result = engine->UpdateAndCalculateAllManifolds(&results);
            break;
        }
        if (results) {
            *rows = Rows(&results);
            engine->FreeResults(&results);
        }
        return result;
    }
    // A calculation renews the results, one held back empties them: no
    // earlier result stays.
    bool Calculated() const
    {
        const bool manifoldCalculated = manifold()->RWaterFlow_l_s != 0.0;
        EXPECT_NE(manifold()->RWaterFlow_l_s, EARLIER_MANIFOLD_FLOW);
        for (Standing part : {LIVING, KITCHEN}) {
            EXPECT_EQ(circuit(part)->RWaterFlow_l_s != 0.0, manifoldCalculated);
            EXPECT_NE(circuit(part)->RWaterFlow_l_s, EARLIER_CIRCUIT_FLOW);
        }
        return manifoldCalculated;
    }
    std::string ErrorPartID(const Route& route) const
    {
        return route.start == Start::ManifoldDialog ? ReadTextField(manifoldDlg.ErrorPartID)
                                                    : ReadTextField(dlg.ErrorPartID);
    }

    ManifoldFloorDialogVars manifoldDlg = {};
};

Texts InputErrorRows(const Texts& rows)
{
    Texts errors;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(errors),
                 [](const std::string& row) { return row.rfind("1:", 0) == 0; });
    std::sort(errors.begin(), errors.end());
    return errors;
}

// Every placement of the errors (none, the manifold's own, the circuit's of
// the dialog, another circuit's, and each combination) on every route.
TEST_F(InputErrorCalculationTest, NoRouteCalculatesWhileAnInputErrorStandsAndItsRowsSayWhich)
{
    for (const Route& route : ROUTES) {
        for (int standing = 0; standing < EVERY_PLACEMENT; ++standing) {
            SCOPED_TRACE(std::string(route.name) + ", errors standing " + std::to_string(standing));
            Load();
            const Outcome expected = Expected(route, standing);
            Texts rows;
            EXPECT_EQ(Take(route, standing, &rows), expected.result);
            EXPECT_EQ(Calculated(), expected.calculated);
            EXPECT_EQ(InputErrorRows(rows), expected.errors);
            const bool dialog = route.start == Start::CircuitDialog || route.start == Start::ManifoldDialog;
            if (dialog) {
                if (expected.calculated) {
                    EXPECT_FALSE(rows.empty()) << "the results";
                } else {
                    EXPECT_EQ(rows.size(), expected.errors.size()) << "the errors are all the dialog shows";
                }
                EXPECT_EQ(ErrorPartID(route), expected.errorPart ? PartId(route.part) : "");
            }
            ReleaseDialogBlock(*engine, dlg);
            ReleaseDialogBlock(*engine, manifoldDlg);
            dlg = {};
            manifoldDlg = {};
        }
    }
}

// On the example: a room temperature of 99 typed into
// Child's room, then Bedroom's dialog confirmed with the calculation.
class InputErrorCalculationExampleTest : public ExampleEngineTest {
protected:
    void TearDown() override
    {
        ReleaseDialogBlock(*engine, dlg);
        ExampleEngineTest::TearDown();
    }
    int Exchange(const char* id, bool check, bool recalc)
    {
        ReleaseListsAndRows(*engine, dlg);
        CopyTextField(dlg.PartID, id);
        return engine->DialogVarUpdate(&dlg, check, check, true, recalc);
    }
    // The start tag of the part's element in the file saved now.
    std::string SavedTag(const char* element, const char* id)
    {
        std::string path = environment.PathOf("saved.xml");
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        const std::string text = TestEnvironment::FileText(path);
        const size_t start = text.find("<" + std::string(element) + " id=\"" + id + "\"");
        EXPECT_NE(start, std::string::npos) << id;
        return start == std::string::npos ? "" : text.substr(start, text.find('>', start) - start);
    }
    // The results UF is saved with: its attributes of a result name.
    Texts SavedResults()
    {
        const std::string element = SavedTag("manifold_floor", UF);
        Texts results;
        for (size_t at = element.find(" R"); at != std::string::npos; at = element.find(" R", at + 1)) {
            const std::string attribute = element.substr(at + 1, element.find('"', element.find('"', at) + 1) - at);
            if (attribute.rfind("RModified", 0) != 0 && attribute.rfind("ROrderNumber", 0) != 0)
                results.push_back(attribute);
        }
        return results;
    }
    static constexpr const char* GF = "1561371000_0";
    static constexpr const char* UF = "1561371000_9";
    static constexpr const char* BEDROOM = "1561371000_10";
    static constexpr const char* CHILDS_ROOM = "1561371000_11";
    static constexpr const char* STUDY = "1561371000_12";
    CircuitDialogVars dlg = {};
};

TEST_F(InputErrorCalculationExampleTest, AnotherCircuitsRoomTemperatureOf99KeepsTheManifoldFromCalculating)
{
    ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
    const Texts before = SavedResults();
    ASSERT_GE(before.size(), 8u);
    const std::string error = "1:Child's room: Room temperature : Value missing or out of range";

    ASSERT_EQ(Exchange(CHILDS_ROOM, false, false), 0);
    CopyTextField(dlg.IRoomTemperature_C, "99");
    EXPECT_EQ(Exchange(CHILDS_ROOM, true, true), 1);
    EXPECT_EQ(Rows(&dlg.Results), Texts{error});
    ReleaseDialogBlock(*engine, dlg);
    dlg = {};

    ASSERT_EQ(Exchange(BEDROOM, false, false), 0);
    EXPECT_EQ(Exchange(BEDROOM, true, true), 0) << "Bedroom's own inputs are fine";
    EXPECT_EQ(Rows(&dlg.Results), Texts{error});
    EXPECT_EQ(dlg.ErrorPartID[0], 0);
    EXPECT_EQ(SavedResults(), before) << "saved with the results it had";
}

const char* const CIRCUIT_RESULTS[] = {"RHeatResistance_m2K_W",    "RWaterTempIn_C",
                                       "RWaterTempOut_C",          "RFloorTemp_C",
                                       "RWaterFlow_l_s",           "RPressureDropCircuitAndValve_kPa",
                                       "RPressureDropCircuit_kPa", "RPressureDropMax_kPa",
                                       "RHeatingDemand_W",         "RWaterVolyme_m3"};
const char* const MANIFOLD_RESULTS[] = {"RPressureDrop_kPa", "RPressureDropWithValve_kPa", "RPressureDropMax_kPa",
                                        "RWaterFlow_l_s",    "RWaterTempIn_C",             "RFloorTemp_C",
                                        "RWaterVolyme_m3",   "RHeatingDemand_W"};

// The texts the start tag gives the attributes of the names.
template <size_t N>
Texts Values(const std::string& tag, const char* const (&names)[N])
{
    Texts values;
    for (const char* name : names) {
        const size_t at = tag.find(" " + std::string(name) + "=\"");
        const size_t start = at + std::strlen(name) + 3;
        values.push_back(at == std::string::npos ? "(none)" : tag.substr(start, tag.find('"', start) - start));
    }
    return values;
}

// An input error in Child's room holds back the calculation of UF on every
// route: the results it would have renewed, of UF and each of its circuits,
// are emptied as before a first calculation, in the parts and in the saved
// file, while GF's calculation stands as it ran.
TEST_F(InputErrorCalculationExampleTest, ACalculationHeldBackEmptiesTheResultsItWouldHaveRenewed)
{
    enum class Start { BedroomDialog, ChildsRoomDialog, ManifoldDialog, ManifoldCommand, AllManifoldsCommand };
    const struct {
        const char* name;
        Start start;
    } routes[] = {
        {"Bedroom's dialog sent back with a new demand", Start::BedroomDialog},
        {"Child's room's own dialog sent back", Start::ChildsRoomDialog},
        {"UF's dialog shown and calculated", Start::ManifoldDialog},
        {"the command for UF", Start::ManifoldCommand},
        {"the command for all manifolds", Start::AllManifoldsCommand},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        CalculationResultItem* results = nullptr;
        ASSERT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        engine->FreeResults(&results);
        Project& project = *engine->GetOpenProject();
        Circuit& bedroom = *dynamic_cast<Circuit*>(project.FindDbObject(BEDROOM, true));
        ASSERT_EQ(bedroom.RHeatingDemand_W, 480) << "calculated";
        const std::string gfBefore = SavedTag("manifold_floor", GF);

        ASSERT_EQ(Exchange(CHILDS_ROOM, false, false), 0);
        CopyTextField(dlg.IRoomTemperature_C, "99");
        switch (route.start) {
        case Start::BedroomDialog:
            EXPECT_EQ(Exchange(CHILDS_ROOM, true, false), 1);
            ReleaseDialogBlock(*engine, dlg);
            dlg = {};
            ASSERT_EQ(Exchange(BEDROOM, false, false), 0);
            CopyTextField(dlg.IHeatingDemandPerArea_W_m2, "80");
            EXPECT_EQ(Exchange(BEDROOM, true, true), 0);
            break;
        case Start::ChildsRoomDialog:
            EXPECT_EQ(Exchange(CHILDS_ROOM, true, true), 1);
            break;
        case Start::ManifoldDialog:
        case Start::ManifoldCommand:
        case Start::AllManifoldsCommand:
            EXPECT_EQ(Exchange(CHILDS_ROOM, true, false), 1);
            if (route.start == Start::ManifoldDialog) {
                ManifoldFloorDialogVars manifoldDlg = {};
                CopyTextField(manifoldDlg.PartID, UF);
                EXPECT_EQ(engine->DialogVarUpdate(&manifoldDlg, false, false, true, true), 0);
                ReleaseDialogBlock(*engine, manifoldDlg);
            } else if (route.start == Start::ManifoldCommand) {
                EXPECT_EQ(engine->UpdateAndCalculateManifold(UF, &results), 0);
            } else {
                EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
            }
            engine->FreeResults(&results);
            break;
        }
        for (const char* circuit : {BEDROOM, CHILDS_ROOM, STUDY})
            EXPECT_EQ(Values(SavedTag("circuit", circuit), CIRCUIT_RESULTS), Texts(10, "0")) << circuit;
        EXPECT_EQ(Values(SavedTag("manifold_floor", UF), MANIFOLD_RESULTS), Texts(8, "0"));
        if (route.start == Start::BedroomDialog) {
            EXPECT_NE(SavedTag("circuit", BEDROOM).find(R"( IHeatingDemand_W="960")"), std::string::npos);
        }
        EXPECT_EQ(SavedTag("manifold_floor", GF), gfBefore) << "GF's calculation stands";
        ReleaseDialogBlock(*engine, dlg);
        dlg = {};
    }
}

} // namespace
