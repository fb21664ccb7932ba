/*
 * Checks how a project gets its floor-covering materials and a few data-circle flags from two
 * sources: combo rows named FLOORCOVER-* in the database, and numbered values in the settings
 * registry. The fixture adds two material names as texts and two combo rows that point at them.
 * Its helpers write the five registry values of one material at an index, test whether a
 * material's name value exists, and reload a project that has no content of its own. Loading reads
 * registry materials from index 0 up to the first missing index, and when at least one exists they
 * replace the database list.
 */
#include "EngineTest.h"
#include "LogCapture.h"
#include "PRegistryApp.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "SqliteDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class ProjectSettingsTest : public EngineTest {
protected:
    std::string TextSource() const override
    {
        // The texts 20001 and 20002 are the names that the two combo rows below point to by their
        // fifth column.
        return EngineTest::TextSource() + "20001\tCeramic tiles\n20002\tParquet 14 mm\n";
    }
    std::string TechSource() const override
    {
        // The fourth column becomes the material's R value; the load test sees 0.07 as the float
        // 0.07f, so it passes through single precision.
        return "clC\tFLOORCOVER-*\t1615\t0.02\t20001\t\n"
               "clC\tFLOORCOVER-*\t1615\t0.07\t20002\t\n";
    }

    std::unique_ptr<PRegistryApp> Registry() const
    {
        // The caller owns the returned object; EXPECT_EQ is used because a gtest ASSERT cannot sit
        // in a function that returns a value, and reads and writes need the key opened first.
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        EXPECT_EQ(registry->OpenKey(RegistrySettingsKey().c_str()), 0);
        return registry;
    }
    void StoreMaterial(int index, const char* name, const char* rValue = "0.050000") const
    {
        auto registry = Registry();
        const std::string i = std::to_string(index);
        registry->WriteString(("FloorCoveringMaterial_Name_" + i).c_str(), name);
        // This thickness text reads back as NULLDOUBLE and "nan" as an unset Lambda, as the load
        // test checks, so only the R value carries a number.
        registry->WriteString(("FloorCoveringMaterial_Thickness_mm_" + i).c_str(), "-1000000000.000000");
        registry->WriteString(("FloorCoveringMaterial_Lambda_" + i).c_str(), "nan");
        registry->WriteString(("FloorCoveringMaterial_RValue_" + i).c_str(), rValue);
        registry->WriteInt(("FloorCoveringMaterial_Active_" + i).c_str(), 1);
    }
    bool Stored(int index) const
    {
        // A positive type means the name value exists; a missing value or an unopened key gives
        // another code, so this tells whether an index was saved or removed.
        return Registry()->GetValueType(("FloorCoveringMaterial_Name_" + std::to_string(index)).c_str()) > 0;
    }
    // A project element with no children, so every material comes from the database or the
    // registry.
    int Load() { return LoadProjectText("<Project id=\"0\"/>"); }
};

// In the first row, 10 mm over lambda 1.0 gives 0.010 m / 1.0 = 0.01 as ComputedRValue, and an R
// of 0 is stored as NULLDOUBLE, so GetRValue falls back to the computed 0.01. The second keeps R
// 0.05 with no lambda, so nothing is computed and 0.05 is used. The third stores a zero thickness
// as NULLDOUBLE and computes 0.0, which GetRValue does not use.
TEST(FloorCoveringMaterialSet, ChecksAndDerivedValues)
{
    struct Case {
        double thickness, lambda, rValue;
        double storedThickness, storedR, computed, used;
    } cases[] = {
        {10, 1.0, 0, 10, NULLDOUBLE, 0.01, 0.01},
        {10, NULLDOUBLE, 0.05, 10, 0.05, NULLDOUBLE, 0.05},
        {0, 1.0, NULLDOUBLE, NULLDOUBLE, NULLDOUBLE, 0.0, NULLDOUBLE},
    };
    for (const Case& c : cases) {
        FloorCoveringMaterial m;
        ASSERT_EQ(m.Set("Tiles", c.thickness, c.lambda, c.rValue, true), 0);
        EXPECT_EQ(m.Thickness_mm, c.storedThickness);
        EXPECT_EQ(m.RValue, c.storedR);
        EXPECT_DOUBLE_EQ(m.ComputedRValue, c.computed);
        EXPECT_DOUBLE_EQ(m.GetRValue(), c.used);
    }

    // Each refused call below returns -1 and logs its own message.
    LogCapture log;
    FloorCoveringMaterial m;
    EXPECT_EQ(m.Set("", 1, 1, 1, true), -1);
    EXPECT_EQ(m.Set("x", -1, 1, 1, true), -1);
    EXPECT_EQ(m.Set("x", 1, -0.5, 1, true), -1);
    EXPECT_EQ(m.Set("x", 1, 1, -2, true), -1);
    EXPECT_STREQ(m.Name, "") << "a refused set changes nothing";
    EXPECT_TRUE(log.Has("(_Name==NULL||(_Name&&*_Name==0)) Wrong parameter"));
    EXPECT_TRUE(log.Has("ASSERT(_Thickness_mm >= 0 || _Thickness_mm == NULLDOUBLE) Wrong parameter"));
    EXPECT_TRUE(log.Has("ASSERT(_Lambda >= 0 || _Lambda == NULLDOUBLE) Wrong parameter"));
    EXPECT_TRUE(log.Has("ASSERT(_RValue >= 0 || _RValue == NULLDOUBLE) Wrong parameter"));
    // The log records the module of the check that failed first, the empty name.
    EXPECT_EQ(log.Entries()[0].file, "..\\BusinessLogic\\ObjectModel\\Project");
}

TEST_F(ProjectSettingsTest, DatabaseMaterialsOnlyWithoutRegistryMaterials)
{
    // With no registry values, the two combo rows give the materials in row order, active, with
    // the row's R value.
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Ceramic tiles", "Parquet 14 mm"}));
    EXPECT_TRUE(project()->FloorCoveringMaterials[1].Active);
    EXPECT_DOUBLE_EQ(project()->FloorCoveringMaterials[1].GetRValue(), static_cast<double>(0.07f));

    // Indexes 0, 1 and 3 are written; reading stops at the missing 2, so the third never loads and
    // the two registry materials replace both database ones.
    StoreMaterial(0, "Own carpet");
    StoreMaterial(1, "Own cork");
    StoreMaterial(3, "After a gap");
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Own carpet", "Own cork"}));
    const FloorCoveringMaterial& carpet = project()->FloorCoveringMaterials[0];
    EXPECT_EQ(carpet.Thickness_mm, NULLDOUBLE) << "NULLDOUBLE survives its %f text";
    EXPECT_EQ(carpet.Lambda, NULLDOUBLE) << "a number that is not finite counts as not set";
    EXPECT_DOUBLE_EQ(carpet.RValue, 0.05);
}

// Without any combo rows, loading still succeeds, logs the missing FLOORCOVER-* data once and adds
// one error of level 3; the engine is made and disposed by hand because this test has no fixture.
TEST(ProjectSettingsWithoutDatabase, MissingFloorCoveringsWarnOnce)
{
    TestEnvironment environment;
    ASSERT_TRUE(environment.BuildDatabases("1\tT\n", ""));
    C_BLDll2* engine = static_cast<C_BLDll2*>(C_BLDll::Create(0, nullptr));
    LogCapture log;
    environment.WriteFile("p.xml", "<Project id=\"0\"/>");
    std::string path = environment.PathOf("p.xml");
    EXPECT_EQ(engine->LoadProject(&path[0]), 0);
    EXPECT_EQ(log.Count("CLCOMBO data missing for FLOORCOVER-*"), 1);
    ASSERT_EQ(engine->GetOpenProject()->GetErrorList().size(), 1u);
    EXPECT_EQ(engine->GetOpenProject()->GetErrorList()[0].Level, 3);
    C_BLDll::Dispose(engine);
}

TEST_F(ProjectSettingsTest, SavingCleansUpStaleMaterials)
{
    // Index 5 is left out, so six materials are stored but only 0 to 4 load.
    for (int i : {0, 1, 2, 3, 4, 6})
        StoreMaterial(i, ("m" + std::to_string(i)).c_str());
    ASSERT_EQ(Load(), 0);
    ASSERT_EQ(project()->FloorCoveringMaterials.size(), 5u);
    // Deleting 4 before 0 keeps index 4 pointing at m4, since removing 0 first would shift the
    // rest down; m1, m2 and m3 remain.
    project()->DeleteFloorCoveringMaterial(4);
    project()->DeleteFloorCoveringMaterial(0);
    project()->DataCircle_HeatingEffect = true;
    project()->DataCircle_CircuitLength = false;
    // The save writes the three materials at 0 to 2 and removes 3 and 4, the indexes left over
    // from the five that were loaded.
    ASSERT_EQ(engine->SaveProjectSettings(), 0);
    EXPECT_TRUE(Stored(2));
    EXPECT_FALSE(Stored(3));
    EXPECT_FALSE(Stored(4));
    EXPECT_TRUE(Stored(6)) << "beyond the first gap nothing is touched";

    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"m1", "m2", "m3"}));
    EXPECT_TRUE(project()->DataCircle_HeatingEffect);
    EXPECT_FALSE(project()->DataCircle_CircuitLength);
    // This flag was not changed here and reads back true after the save and reload.
    EXPECT_TRUE(project()->DataCircle_ManifoldAndCircuitNumber);

    // With an empty list, saving removes every stored index, so neither 0 nor 2 is left.
    while (!project()->FloorCoveringMaterials.empty())
        project()->DeleteFloorCoveringMaterial(0);
    ASSERT_EQ(engine->SaveProjectSettings(), 0);
    EXPECT_FALSE(Stored(0));
    EXPECT_FALSE(Stored(2));
}

TEST_F(ProjectSettingsTest, SaveSettingsNeedsAProjectAndARegistry)
{
    LogCapture log;
    // Before any project is loaded the save returns -1 and logs the missing project.
    EXPECT_EQ(engine->SaveProjectSettings(), -1);
    EXPECT_TRUE(log.Has("(Proj == NULL) "));
    ASSERT_EQ(Load(), 0);
    // A registry file inside a folder that does not exist cannot be opened, so the save fails; the
    // override is then pointed back at the test's own file.
    PRegistryApp::SetFileOverride(environment.PathOf("no/such/dir/registry.db").c_str());
    EXPECT_EQ(engine->SaveProjectSettings(), -1);
    PRegistryApp::SetFileOverride(environment.PathOf("registry.db").c_str());
}

TEST_F(ProjectSettingsTest, ARegistryThatCannotBeReadWarnsOnceAndTheLoadGoesOn)
{
    StoreMaterial(0, "Own carpet");
    const std::string registry = environment.PathOf("registry.db");
    // holder opens the same registry file, so its exclusive transaction in each case keeps other
    // connections from reading it.
    SqliteDatabase holder;
    ASSERT_TRUE(holder.Open(registry, SqliteDatabase::CreateNew));
    environment.WriteFile("damaged.db", "this is no database, just some text long enough to be a header");
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"held by another process", registry, "database is locked"},
        {"damaged", environment.PathOf("damaged.db"), "file is not a database"},
    };
    for (const Case& c : cases) {
        PRegistryApp::SetFileOverride(c.file.c_str());
        // The lock is taken in both cases, but in the damaged case the override points elsewhere,
        // so only the file's content makes that load fail.
        ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
        LogCapture log;
        EXPECT_EQ(Load(), 0) << c.name;
        // Either failure leaves the database materials in place of the stored one, with exactly
        // one warning giving the file and SQLite's reason.
        EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Ceramic tiles", "Parquet 14 mm"})) << c.name;
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].kind, PDebug::KindWarning);
        EXPECT_EQ(log.Entries()[0].message, "Registry '" + c.file + "' cannot be opened: " + c.reason);
        ASSERT_TRUE(holder.Execute("ROLLBACK"));
    }
    PRegistryApp::SetFileOverride(registry.c_str());
    // With the lock rolled back and the override restored, the stored material loads again.
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(MaterialNames(), std::vector<std::string>{"Own carpet"}) << "nothing was lost";
}

TEST_F(ProjectSettingsTest, MaterialListOperations)
{
    ASSERT_EQ(Load(), 0);
    FloorCoveringMaterial m;
    m.Set("Ceramic tiles", 10, 1.0, NULLDOUBLE, false);
    // Adding a material whose name already exists updates that entry and returns its index 0
    // instead of appending.
    EXPECT_EQ(project()->AddFloorCoveringMaterial(m), 0) << "merged by name";
    EXPECT_FALSE(project()->FloorCoveringMaterials[0].Active);

    FloorCoveringMaterial toggled = project()->FloorCoveringMaterials[0];
    toggled.Active = true;
    EXPECT_EQ(project()->SetFloorCoveringMaterial(0, toggled), 0);
    EXPECT_TRUE(project()->FloorCoveringMaterials[0].Active);
    toggled.RValue = 0.3;
    // SetFloorCoveringMaterial returns 0 when only Active differs and 1 once the R value changes;
    // an index past the end also returns 0.
    EXPECT_EQ(project()->SetFloorCoveringMaterial(0, toggled), 1);
    EXPECT_EQ(project()->SetFloorCoveringMaterial(5, toggled), 0);

    FloorCoveringMaterial out;
    // Get and Delete check the index: one past the end or a negative one fails with false or -1.
    EXPECT_TRUE(project()->GetFloorCoveringMaterial(0, &out));
    EXPECT_FALSE(project()->GetFloorCoveringMaterial(2, &out));
    EXPECT_EQ(project()->DeleteFloorCoveringMaterial(2), -1);
    EXPECT_EQ(project()->DeleteFloorCoveringMaterial(1), 0);
    EXPECT_EQ(project()->DeleteFloorCoveringMaterial(-1), -1);
}

TEST_F(ProjectSettingsTest, DialogTextsOfMaterials)
{
    ASSERT_EQ(Load(), 0);
    // Four zero-filled items; the first empty name ends the list the function reads and writes.
    FloorCoveringMaterialItem* items = new FloorCoveringMaterialItem[4]();
    std::strcpy(items[0].Name, "Stone");
    std::memcpy(items[0].Thickness_mm, "12.5", 4);
    std::memcpy(items[0].Lambda, "1,300000", 8); // a full field without its zero
    std::strcpy(items[1].Name, "Cork");
    std::strcpy(items[1].RValue, "0,15");
    std::strcpy(items[2].Name, "Stone");
    std::strcpy(items[2].Thickness_mm, "20");
    std::strcpy(items[2].Lambda, "2");
    items[2].Active = 1;
    // The first flag reads the items into the project, accepting decimal commas and merging the
    // two items named Stone into one entry; the array goes by its address because the call may
    // replace or clear it.
    ASSERT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(&items, 0, true, false, false), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Stone", "Cork"}));
    EXPECT_EQ(project()->FloorCoveringMaterials[0].Thickness_mm, 20) << "the second item of a name wins";
    EXPECT_DOUBLE_EQ(project()->FloorCoveringMaterials[1].RValue, 0.15);

    project()->FloorCoveringMaterials[0].Set("Stone", 12.5, 1.3, NULLDOUBLE, true);
    // The second flag writes the list back into the items: 12.5 mm shows as 13, lambda with three
    // decimals, and the computed R 0.0125 m / 1.3 ≈ 0.0096 as 0.010; an unset R gives an empty
    // text.
    ASSERT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(&items, 0, false, true, false), 0);
    EXPECT_STREQ(items[0].Thickness_mm, "13");
    EXPECT_STREQ(items[0].Lambda, "1.300");
    EXPECT_STREQ(items[0].ComputedRValue, "0.010");
    EXPECT_STREQ(items[0].RValue, "");
    EXPECT_EQ(items[0].Active, 1);
    EXPECT_STREQ(items[1].RValue, "0.150");
    EXPECT_EQ(items[2].Name[0], 0) << "the end item";

    while (!project()->FloorCoveringMaterials.empty())
        project()->DeleteFloorCoveringMaterial(0);
    // With no materials left, writing to the dialog sets the array pointer to null.
    ASSERT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(&items, 0, false, true, false), 0);
    EXPECT_EQ(items, nullptr);

    LogCapture log;
    // A null array address returns -1 and logs the failed check.
    EXPECT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(nullptr, 0, true, true, false), -1);
    EXPECT_TRUE(log.Has("(_fcmItems == NULL) Wrong parameter"));
}

} // namespace
