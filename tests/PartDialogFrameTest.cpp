// The frame of the part dialogs: the part is found by the block's id and
// class, its error lists are cleared, and reading and checking go together.
#include "EngineTest.h"
#include "LogCapture.h"
#include "Support/PackedPointer.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Fixture whose product data offers two thermostat type entries, with ids 3 and 5 in that order,
// so the first entry of the type list is 3.
class PartDialogFrameTest : public EngineTest {
protected:
    std::string TechSource() const override
    {
        return "clC\tTHE-*-*-*-*-*-*-*\t1613\t3\t0\tThree\n"
               "clC\tTHE-*-*-*-*-*-*-*\t1613\t5\t0\tFive\n";
    }
    int Load()
    {
        return LoadProjectText(R"(<Project id="0">
            <manifold_floor id="m1"><thermostat id="deep"/></manifold_floor>
            <thermostat id="t1"/>
          </Project>)");
    }
    Part* PartOf(const char* id) const { return static_cast<Part*>(engine->GetOpenProject()->FindDbObject(id, true)); }
    // Builds a zeroed block with only the id copied in, so any id shorter than the field stays
    // terminated; an id at least as long as the field gets no terminator.
    static ThermostatDialogVars Block(const std::string& id)
    {
        ThermostatDialogVars dlg = {};
        std::memcpy(dlg.PartID, id.data(), std::min(id.size(), sizeof(dlg.PartID)));
        return dlg;
    }
    // Each update that built the type list leaves its pointer packed in the block, and the engine
    // must free it, once per update.
    void ReleaseList(ThermostatDialogVars& dlg)
    {
        ComboListItem* list = ReadPackedPointer<ComboListItem>(&dlg.IThermostatTypeCombo);
        engine->FreeComboListData(&list);
    }
};

TEST_F(PartDialogFrameTest, FailsWithoutBlockProjectOrPartOfTheClassAndTouchesNothing)
{
    LogCapture log;
    ThermostatDialogVars dlg = Block("t1");
    // A null block is refused before the project is looked up, and no project is loaded yet, so
    // the second call fails on the project.
    EXPECT_EQ(engine->DialogVarUpdate(static_cast<ThermostatDialogVars*>(nullptr), true, true, true, true), -1);
    EXPECT_TRUE(log.Has("(_dlg == NULL) Wrong parameter"));
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, true), -1);
    EXPECT_TRUE(log.Has("(Proj == NULL) Project is NULL"));
    EXPECT_EQ(log.Find("Project is NULL").operation, "C_BLDll2::DialogVarUpdate");

    ASSERT_EQ(Load(), 0);
    // This error must outlive every failed call below, because a failed lookup clears nothing.
    PartOf("m1")->AddErrorListItem(3, "kept", "", "");
    const std::string full(32, 'x');
    const struct {
        std::string id;
        std::string message;
    } cases[] = {
        {"m1", "(part == NULL) Can't find part with id=m1"},
        {"0", "(part == NULL) Can't find part with id=0"},
        {"nobody", "(part == NULL) Can't find part with id=nobody"},
        {full, "(part == NULL) Can't find part with id=" + full}, // read within the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        // Bytes after the id that a read past the field would take in.
        ThermostatDialogVars block;
        // Filling with 'y' means a read past the id's terminator or past the field would change
        // the id in the logged message, so the count check below would fail.
        std::memset(&block, 'y', sizeof(block));
        std::memcpy(block.PartID, c.id.c_str(), std::min(c.id.size() + 1, sizeof(block.PartID)));
        const ThermostatDialogVars before = block;
        EXPECT_EQ(engine->DialogVarUpdate(&block, true, true, true, true), -1);
        EXPECT_EQ(log.Count(c.message), 1);
        // A failed call writes nothing back into the block.
        EXPECT_EQ(std::memcmp(&block, &before, sizeof(block)), 0);
    }
    EXPECT_EQ(PartOf("m1")->GetErrorList().size(), 1u);

    ProjectDialogVars project = {"t1"};
    // The part exists but is of another class than the block's, so the lookup fails just as for an
    // unknown id.
    EXPECT_EQ(engine->DialogVarUpdate(&project, false, false, false, false), -1) << "a thermostat is no project";
    std::strcpy(project.PartID, "0");
    EXPECT_EQ(engine->DialogVarUpdate(&project, true, true, true, true), 0);
}

// The clearing reaches "deep", two levels below the project, and happens even with every flag
// false.
TEST_F(PartDialogFrameTest, ClearsTheErrorListsBelowThePartWhateverTheFlags)
{
    ASSERT_EQ(Load(), 0);
    PartOf("deep")->AddErrorListItem(1, "input", "", "");
    PartOf("t1")->AddErrorListItem(3, "warning", "", "");
    ProjectDialogVars project = {"0"};
    EXPECT_EQ(engine->DialogVarUpdate(&project, false, false, false, false), 0);
    EXPECT_TRUE(PartOf("deep")->GetErrorList().empty());
    EXPECT_TRUE(PartOf("t1")->GetErrorList().empty());

    PartOf("t1")->AddErrorListItem(3, "warning", "", "");
    ThermostatDialogVars dlg = Block("t1");
    const ThermostatDialogVars before = dlg;
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, false, false), 0);
    EXPECT_TRUE(PartOf("t1")->GetErrorList().empty());
    EXPECT_EQ(std::memcmp(&dlg, &before, sizeof(dlg)), 0) << "no flag reads or writes the block";
}

// Trace: the part holds 5 and the block 0; reading copies 0 into the part, and checking finds 0 in
// no list entry and puts in the first entry, 3, which goes back to the block. With either flag
// alone both steps still run, so both cases end at 3.
TEST_F(PartDialogFrameTest, EitherReadOrCheckDoesBoth)
{
    ASSERT_EQ(Load(), 0);
    const struct {
        bool check, fromDialog;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        auto* thermostat = static_cast<Thermostat*>(PartOf("deep"));
        thermostat->IRoomThermostatType_ID = 5;
        ThermostatDialogVars dlg = Block("deep");
        dlg.IRoomThermostatType_ID = 0; // read, then checked into the list's first
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, c.check, c.fromDialog, true, false), 0);
        EXPECT_EQ(thermostat->IRoomThermostatType_ID, 3);
        EXPECT_EQ(dlg.IRoomThermostatType_ID, 3.0f);
        // Freed inside the loop because every pass builds a new list.
        ReleaseList(dlg);
    }
}

} // namespace
