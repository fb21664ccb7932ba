// Room thermostats: their element of the project file, their check against
// the type list of their product key, and their dialog.
#include "Bl/ComboListData.h"
#include "DialogFields.h"
#include "DialogTest.h"
#include "EngineTest.h"
#include "ExamplePath.h"
#include "LogCapture.h"
#include "Support/PackedPointer.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Type lists: 3 and 5 in general, 5 alone with a floor sensor.
const char* const kTypeLists = "clC\tTHE-*-*-*-*-*-*-*\t1613\t3\t0\tThree\n"
                               "clC\tTHE-*-*-*-*-*-*-*\t1613\t5\t0\tFive\n"
                               "clC\tTHE-*-1-*-*-*-*-*\t1613\t5\t0\tFive\n";

class ThermostatTest : public EngineTest {
protected:
    // Replaces EngineTest's tech source with the type lists, so checks and dialogs draw their
    // types from them.
    std::string TechSource() const override { return kTypeLists; }
    void SetUp() override
    {
        EngineTest::SetUp();
        // Every test starts from an empty open project.
        ASSERT_EQ(LoadProjectText("<Project id=\"0\"/>"), 0);
    }

    // A thermostat of the project that no check has seen yet.
    Thermostat* NewThermostat(const char* id = "t1")
    {
        // Created through the part factory and added directly, so no load or check has set its
        // type.
        auto* thermostat = static_cast<Thermostat*>(engine->PartFactory.CreatePart(id, "thermostat", engine));
        project()->AddDbObject(thermostat);
        return thermostat;
    }
    // A thermostat loaded and checked with the project.
    Thermostat* Loaded(const std::string& attributes)
    {
        // The whole project is replaced by one holding thermostat t1 with the given attributes.
        EXPECT_EQ(LoadProjectText("<Project id=\"0\"><thermostat id=\"t1\" " + attributes + "/></Project>"), 0);
        return static_cast<Thermostat*>(project()->FindDbObject("t1", false));
    }
    // Zeroed block whose PartID tells the engine which part to exchange with.
    static ThermostatDialogVars Block(const char* id)
    {
        ThermostatDialogVars dlg = {};
        std::strcpy(dlg.PartID, id);
        return dlg;
    }
    // The values of the list the block got; releases it.
    std::vector<float> TakeList(ThermostatDialogVars& dlg)
    {
        // Reads the list's values, frees it through the engine and clears the packed pointer, so
        // the block keeps no freed address for the next exchange.
        const std::vector<float> values = ListValues(&dlg.IThermostatTypeCombo);
        ComboListItem* list = ReadPackedPointer<ComboListItem>(&dlg.IThermostatTypeCombo);
        engine->FreeComboListData(&list);
        WritePackedPointer<ComboListItem>(&dlg.IThermostatTypeCombo, nullptr);
        return values;
    }
};

TEST_F(ThermostatTest, LoadsAndSavesItsAttributes)
{
    const std::string note(1100, 'n');
    ASSERT_EQ(LoadProjectText("<Project id=\"0\"><thermostat id=\"t1\" IRoomThermostatType_ID=\"5\" "
                              "IFloorSensor_Flag=\"1\" IRoomThermostatNote=\"" +
                              note + "\"/><thermostat id=\"t2\"/></Project>"),
              0);
    auto* loaded = static_cast<Thermostat*>(project()->FindDbObject("t1", false));
    EXPECT_EQ(loaded->IRoomThermostatType_ID, 5);
    EXPECT_TRUE(loaded->IFloorSensor_Flag);
    // A 1100-character note keeps only its first 1023 characters.
    EXPECT_EQ(std::string(loaded->IRoomThermostatNote), note.substr(0, 1023));
    // The key carries type 5 in its second field and the floor sensor flag in its third.
    EXPECT_STREQ(loaded->GetProductKey(), "THE-5-1-*-*-*-*-*");

    const std::string saved = SaveProjectText();
    EXPECT_NE(saved.find("IRoomThermostatType_ID=\"5\" IFloorSensor_Flag=\"1\" IRoomThermostatNote=\"" +
                         note.substr(0, 1023) + "\""),
              std::string::npos);
    // t2 had no attributes and received type 3, the first type of the general list.
    EXPECT_NE(saved.find("IRoomThermostatType_ID=\"3\" IFloorSensor_Flag=\"0\" IRoomThermostatNote=\"\""),
              std::string::npos)
        << "a thermostat without attributes takes the list's first type";

    LogCapture log;
    // A non-numeric type id fails the whole load, and the log names Thermostat::Load.
    EXPECT_EQ(LoadProjectText("<Project id=\"0\"><thermostat id=\"t1\" IRoomThermostatType_ID=\"three\"/></Project>"),
              -1);
    EXPECT_EQ(log.Find("three").operation, "Thermostat::Load");

    Thermostat* thermostat = NewThermostat("t3");
    EXPECT_EQ(thermostat->Load(nullptr), -1);
    EXPECT_EQ(thermostat->Save(nullptr), -1);
    // Both calls with a null element log the same check.
    EXPECT_EQ(log.Count("(xmlel==NULL) "), 2);
}

TEST_F(ThermostatTest, ATypeNotInTheListBecomesItsFirstOnceAndStaysUnmodified)
{
    Thermostat* thermostat = NewThermostat();
    // Key THE-3-0 matches only the general record, whose list {3, 5} lacks the default type, so
    // the check takes 3.
    EXPECT_TRUE(thermostat->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    EXPECT_EQ(thermostat->IRoomThermostatType_ID, 3);
    EXPECT_STREQ(thermostat->GetProductKey(), "THE-3-0-*-*-*-*-*");
    EXPECT_FALSE(thermostat->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false)) << "a second check changes nothing";
    EXPECT_FALSE(thermostat->IsModified());
    // This first correction marks neither the thermostat nor the project as modified.
    EXPECT_FALSE(project()->IsModified());

    thermostat->IFloorSensor_Flag = true;
    // With the flag set, the key THE-3-1 also matches THE-*-1-*, which has one literal field
    // against none. That list is {5}, so 3 is replaced.
    EXPECT_TRUE(thermostat->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true)) << "the key with a floor sensor offers 5 only";
    EXPECT_EQ(thermostat->IRoomThermostatType_ID, 5);
    EXPECT_STREQ(thermostat->GetProductKey(), "THE-5-1-*-*-*-*-*");
}

TEST_F(ThermostatTest, DialogShowsTheStoredValuesWithoutACheck)
{
    Thermostat* thermostat = Loaded("IRoomThermostatNote=\"Bedroom north\"");
    thermostat->IRoomThermostatType_ID = 7;
    thermostat->IFloorSensor_Flag = true;
    ThermostatDialogVars dlg = Block("t1");
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
    // Fields assigned directly and shown without a check: the type stays 7 and the list is still
    // {3, 5}.
    EXPECT_EQ(dlg.IRoomThermostatType_ID, 7.0f) << "a type outside the list is shown as stored";
    // The note reaches the block cut to six characters.
    EXPECT_STREQ(dlg.IRoomThermostatNote, "Bedroo");
    EXPECT_EQ(dlg.IFloorSensor_Flag, 1);
    EXPECT_EQ(TakeList(dlg), (std::vector<float>{3, 5}));
    EXPECT_EQ(thermostat->IRoomThermostatType_ID, 7);
}

TEST_F(ThermostatTest, ARoundTripKeepsALongNoteUnlessTheUserEditedIt)
{
    Thermostat* thermostat = Loaded("IRoomThermostatNote=\"Bathroom 1\"");
    ThermostatDialogVars dlg = Block("t1");
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
    TakeList(dlg);
    ASSERT_STREQ(dlg.IRoomThermostatNote, "Bathro");

    // Sending back the unchanged six-character note leaves the longer stored note intact and marks
    // nothing modified.
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, true, true, false), 0);
    TakeList(dlg);
    EXPECT_STREQ(thermostat->IRoomThermostatNote, "Bathroom 1");
    EXPECT_FALSE(thermostat->IsModified());
    EXPECT_FALSE(project()->IsModified());

    std::memcpy(dlg.IRoomThermostatNote, "Kitchen", 7); // a full field without its terminator
    // A changed note overwrites the stored one, still cut to six characters, and marks the
    // thermostat and the project modified.
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, true, false, false), 0);
    EXPECT_STREQ(thermostat->IRoomThermostatNote, "Kitche");
    EXPECT_TRUE(thermostat->IsModified());
    EXPECT_TRUE(project()->IsModified());
}

TEST_F(ThermostatTest, TheFloorSensorFromTheDialogMarksItAndChangesTheKey)
{
    Thermostat* thermostat = NewThermostat();
    ASSERT_TRUE(thermostat->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    ThermostatDialogVars dlg = Block("t1");
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
    TakeList(dlg);
    dlg.IFloorSensor_Flag = 1;
    // After the floor sensor arrives from the block, the key gains the sensor field, the type
    // moves to 5 and the block receives that key's list {5}.
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, false), 0);
    EXPECT_TRUE(thermostat->IsModified());
    EXPECT_STREQ(thermostat->GetProductKey(), "THE-5-1-*-*-*-*-*");
    EXPECT_EQ(dlg.IRoomThermostatType_ID, 5.0f);
    EXPECT_EQ(TakeList(dlg), (std::vector<float>{5}));

    dlg.IRoomThermostatType_ID = 3.9f;
    dlg.IFloorSensor_Flag = 0;
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, true, false, false), 0);
    // The block's float type is truncated when stored, so 3.9 becomes 3.
    EXPECT_EQ(thermostat->IRoomThermostatType_ID, 3) << "a block float is truncated";
}

TEST_F(ThermostatTest, TheExchangeRefusesANullBlock)
{
    Thermostat* thermostat = NewThermostat();
    LogCapture log;
    // A null block returns -1 before any exchange.
    EXPECT_EQ(thermostat->DialogVarUpdate(nullptr, true, true, true, true), -1);
    EXPECT_EQ(log.Find("Wrong parameter").message, "ASSERT(dlg) Wrong parameter");
    EXPECT_EQ(log.Find("Wrong parameter").operation, "Thermostat::DialogVarUpdate");
}

// Type lists that the check cannot settle on.
class ThermostatDialogTest : public DialogExchangeTest<ThermostatDialogVars, ThermostatTest> {};

TEST_F(ThermostatDialogTest, ShowingSendingAndClosingTheDialogLeavesNoBlockBehind)
{
    Loaded("IRoomThermostatNote=\"Bathroom\"");
    std::strcpy(dlg.PartID, "t1");
    // A round on thermostat t1 with its note loaded must leave no allocated block behind.
    EXPECT_EQ(BlocksLeftByARound(), 0);
}

class ThermostatBrokenListTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Each parameter is the whole tech source.
    std::string TechSource() const override { return GetParam(); }
};

TEST_P(ThermostatBrokenListTest, TheCheckGivesUp)
{
    ASSERT_EQ(LoadProjectText("<Project id=\"0\"><thermostat id=\"t1\"/></Project>"), 0);
    Thermostat* thermostat = static_cast<Thermostat*>(engine->GetOpenProject()->FindDbObject("t1", false));
    LogCapture log;
    EXPECT_FALSE(thermostat->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false));
    // The empty source yields no list, so the check logs the NULL list once. With a first type of
    // 2.5 the check instead stops at its loop limit, and either way it reports no change.
    const bool noList = std::strlen(GetParam()) == 0;
    EXPECT_EQ(log.Count("ASSERT(thermostattype_combo.p) GetRoomThermostatComboItems() returned NULL"), noList ? 1 : 0);
    EXPECT_EQ(log.Count("(counter > 100) Probably eternal loop"), noList ? 0 : 1);
}

// Without lists, and with a first type that is no whole number.
INSTANTIATE_TEST_SUITE_P(Lists, ThermostatBrokenListTest,
                         ::testing::Values("", "clC\tTHE-*-*-*-*-*-*-*\t1613\t2.5\t0\tHalf\n"));

// Uses EngineTest's own tech source, which provides no thermostat type list to this test.
class ThermostatWithoutTypesTest : public EngineTest {};

TEST_F(ThermostatWithoutTypesTest, TheDialogGetsNoListAndFails)
{
    ASSERT_EQ(LoadProjectText("<Project id=\"0\"><thermostat id=\"t1\"/></Project>"), 0);
    ThermostatDialogVars dlg = {};
    std::strcpy(dlg.PartID, "t1");
    LogCapture log;
    // The exchange fails and leaves the block's list pointer null.
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), -1);
    EXPECT_EQ(ReadPackedPointer<ComboListItem>(&dlg.IThermostatTypeCombo), nullptr);
    EXPECT_TRUE(log.Has("ASSERT(dlg->IThermostatTypeCombo) Can't get Room thermostat combo data"));
}

TEST(ThermostatExample, TheExampleProjectSavesItsThermostat)
{
    TestEnvironment environment;
    ASSERT_TRUE(environment.CopyProjectDatabases());
    // Builds an engine directly on copied project databases rather than through EngineTest.
    C_BLDll* engine = C_BLDll::Create(0, nullptr);
    std::string input = ExamplePath("tarvex_in.xml");
    std::string output = environment.PathOf("out.xml");
    // &input[0] passes a writable character buffer to LoadProject.
    ASSERT_EQ(engine->LoadProject(&input[0]), 0);
    ASSERT_EQ(engine->SaveProject(&output[0]), 0);
    C_BLDll::Dispose(engine);
    const std::string saved = TestEnvironment::FileText(output);
    // Loading and saving the example keeps the thermostat's key and its attributes in the output
    // file.
    EXPECT_NE(saved.find("RProductKey=\"THE-1-1-*-*-*-*-*\""), std::string::npos);
    EXPECT_NE(saved.find("IRoomThermostatType_ID=\"1\" IFloorSensor_Flag=\"1\" IRoomThermostatNote=\"Bathroom\""),
              std::string::npos);
}

} // namespace
