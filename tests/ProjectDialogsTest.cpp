// The project's own dialogs: drawing configuration, the floor-covering
// material list with its display settings, editing or adding one material,
// and deleting one.
#include "Dialogs/DrawingConfiguration.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "EngineTest.h"
#include "Support/FreeArrayBlock.h"
#include "LogCapture.h"
#include "Support/PackedPointer.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/Project.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Builds one dialog row from texts. Zero-initialising first leaves unused bytes zero; each text
// must fit its field for strcpy.
FloorCoveringMaterialItem Item(const char* name, const char* thickness, const char* lambda, const char* rValue,
                               bool active)
{
    FloorCoveringMaterialItem item = {};
    std::strcpy(item.Name, name);
    std::strcpy(item.Thickness_mm, thickness);
    std::strcpy(item.Lambda, lambda);
    std::strcpy(item.RValue, rValue);
    item.Active = active ? 1 : 0;
    return item;
}

class ProjectDialogsTest : public EngineTest {
protected:
    // Adds the texts the dialogs combine into messages, such as "Name" with "Value missing or out
    // of range", and the names of the two stored materials.
    std::string TextSource() const override
    {
        return EngineTest::TextSource() +
               "10082\tName\n10087\tThickness\n10088\tThermal conductivity\n10089\tR-value\n"
               "10099\tValue missing or out of range\n10100\tNo value\n"
               "8017\tmm\n8032\tm2K/W\n8034\tW/mK\n20001\tTiles\n20002\tParquet\n";
    }
    // The clB rows bound the edit fields; the edit test's cases fall on both sides, refusing
    // thickness 200 and R-value 0.5 and accepting 10 and 0.15. The two clC rows give the project's
    // default materials, Tiles with R-value 0.02 and Parquet with 0.07.
    std::string TechSource() const override
    {
        return "clB\tFloorCoveringMaterial_EditThickness_mm\t1603\t1\t100\t10\n"
               "clB\tFloorCoveringMaterial_EditLambda\t1603\t0.01\t5\t0.2\n"
               "clB\tFloorCoveringMaterial_EditRValue\t1603\t0.001\t0.3\t0.1\n"
               "clC\tFLOORCOVER-*\t1615\t0.02\t20001\t\n"
               "clC\tFLOORCOVER-*\t1615\t0.07\t20002\t\n";
    }
    // A bare project, then the modified flag cleared, so each test's IsModified checks see only
    // its own calls.
    void Load()
    {
        ASSERT_EQ(LoadProjectText("<Project id=\"0\" IDrawingConfiguration_ID=\"1\"/>"), 0);
        project()->SetModified(false, false);
    }
    // The texts of the rows the block got; releases them.
    std::vector<std::string> TakeErrors(EditFloorCoveringMaterialDialogVars& dlg)
    {
        // Reads rows up to a null pointer or the first row with empty text. They are released
        // through the engine and the block's field is set to null so it points at nothing freed.
        CalculationResultItem* rows = ReadPackedPointer<CalculationResultItem>(&dlg.Errors);
        std::vector<std::string> texts;
        for (const CalculationResultItem* row = rows; row && row->Text[0]; ++row) {
            EXPECT_EQ(row->Type, 1);
            texts.push_back(ReadTextField(row->Text));
        }
        engine->FreeResults(&rows);
        WritePackedPointer<CalculationResultItem>(&dlg.Errors, nullptr);
        return texts;
    }
    // The names of the list the block got; releases it.
    std::vector<std::string> TakeMaterials(FloorCoveringMaterialDialogVars& dlg)
    {
        // The list ends at the first unnamed item. The array is released through the engine and
        // the field is nulled, as for the errors.
        void* items = ReadPackedPointer<void>(&dlg.Materials);
        std::vector<std::string> names;
        for (auto* item = static_cast<const FloorCoveringMaterialItem*>(items); item && item->Name[0]; ++item)
            names.push_back(ReadTextField(item->Name));
        engine->FreeArray(&items);
        WritePackedPointer<FloorCoveringMaterialItem>(&dlg.Materials, nullptr);
        return names;
    }
};

// No project is loaded here, so every operation fails even with a valid block. Delete takes no
// block, so only it logs no block assertion.
TEST_F(ProjectDialogsTest, EveryDialogOperationRefusesANullBlockAndAMissingProject)
{
    LogCapture log;
    const struct {
        const char* operation;
        const char* file;
        int (*call)(C_BLDll2&, bool withBlock);
    } entries[] = {
        {"C_BLDll2::FloorCoveringMaterialDialogVarUpdate", ".\\Dialogs\\FloorCoveringMaterial",
         [](C_BLDll2& e, bool withBlock) {
             FloorCoveringMaterialDialogVars dlg = {};
             return e.FloorCoveringMaterialDialogVarUpdate(withBlock ? &dlg : nullptr, true, true, true, true);
         }},
        {"C_BLDll2::DrawingConfigurationDialogVarUpdate", ".\\Dialogs\\DrawingConfiguration",
         [](C_BLDll2& e, bool withBlock) {
             DrawingConfigurationDialogVars dlg = {};
             return e.DrawingConfigurationDialogVarUpdate(withBlock ? &dlg : nullptr, true, true, true, true);
         }},
        {"C_BLDll2::EditFloorCoveringMaterialDialogVarUpdate", ".\\Dialogs\\FloorCoveringMaterial",
         [](C_BLDll2& e, bool withBlock) {
             EditFloorCoveringMaterialDialogVars dlg = {};
             return e.EditFloorCoveringMaterialDialogVarUpdate(withBlock ? &dlg : nullptr, true, true, true, true);
         }},
        {"C_BLDll2::DeleteFloorCoveringMaterial", ".\\Dialogs\\FloorCoveringMaterial",
         [](C_BLDll2& e, bool) { return e.DeleteFloorCoveringMaterial(0); }},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.operation);
        log.Clear();
        EXPECT_EQ(entry.call(*engine, false), -1);
        EXPECT_EQ(entry.call(*engine, true), -1);
        const bool takesBlock = std::strcmp(entry.operation, "C_BLDll2::DeleteFloorCoveringMaterial") != 0;
        EXPECT_EQ(log.Count("ASSERT(dlg) Wrong parameter"), takesBlock ? 1 : 0);
        const PDebug::Entry noProject = log.Find("(Proj == NULL) Project is NULL");
        EXPECT_EQ(noProject.operation, entry.operation);
        EXPECT_EQ(noProject.file, entry.file);
    }
    log.Clear();
    // Index -1 is refused before the project is looked up, so nothing is logged.
    EXPECT_EQ(engine->DeleteFloorCoveringMaterial(-1), -1);
    EXPECT_TRUE(log.Entries().empty()) << "the index is checked before the project";
}

TEST_F(ProjectDialogsTest, DrawingConfigurationIsTruncatedAndMarksOnlyAChange)
{
    Load();
    // Floats are truncated into the project's ints: 2.9 becomes 2 and 4.0 becomes 4.
    DrawingConfigurationDialogVars dlg = {2.9f, {}, 4.0f};
    EXPECT_EQ(engine->DrawingConfigurationDialogVarUpdate(&dlg, false, true, false, false), 0);
    EXPECT_EQ(project()->IDrawingConfiguration_ID, 2);
    EXPECT_EQ(project()->IDrawingConfigurationResult, 4);
    EXPECT_TRUE(project()->IsModified());

    project()->SetModified(false, false);
    // With only the third flag set, the call shows the stored ID and choices 1 to 3 but leaves the
    // result field as the dialog had it.
    DrawingConfigurationDialogVars shown = {0, {}, 7.0f};
    EXPECT_EQ(engine->DrawingConfigurationDialogVarUpdate(&shown, false, false, true, false), 0);
    EXPECT_EQ(shown.IDrawingConfiguration_ID, 2.0f);
    EXPECT_EQ(shown.Choices[0], 1.0f);
    EXPECT_EQ(shown.Choices[1], 2.0f);
    EXPECT_EQ(shown.Choices[2], 3.0f);
    EXPECT_EQ(shown.IDrawingConfigurationResult, 7.0f) << "the result only comes from the dialog";

    // 4.5 truncates to the stored 4, so nothing changes and the project stays unmodified.
    shown.IDrawingConfigurationResult = 4.5f;
    EXPECT_EQ(engine->DrawingConfigurationDialogVarUpdate(&shown, false, true, false, false), 0);
    EXPECT_FALSE(project()->IsModified());
    EXPECT_NE(SaveProjectText().find("IDrawingConfiguration_ID=\"2\" IDrawingConfigurationResult=\"4\""),
              std::string::npos);
}

TEST_F(ProjectDialogsTest, MaterialListCheckWantsAnActiveMaterial)
{
    Load();
    // Each list ends with an unnamed item. The check passes only when some item is active; a null
    // list fails as well.
    FloorCoveringMaterialItem inactive[] = {Item("Cork", "", "", "0.1", false), Item("Felt", "", "", "0.2", false),
                                            Item("", "", "", "", true)};
    FloorCoveringMaterialItem oneActive[] = {Item("Cork", "", "", "0.1", false), Item("Felt", "", "", "0.2", true),
                                             Item("", "", "", "", false)};
    const struct {
        FloorCoveringMaterialItem* items;
        int result;
    } cases[] = {{nullptr, -1}, {inactive, -1}, {oneActive, 0}};
    for (const auto& c : cases) {
        FloorCoveringMaterialDialogVars dlg = {};
        WritePackedPointer(&dlg.Materials, c.items);
        EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, true, false, false, false), c.result);
        // A check leaves the block's pointer as given.
        EXPECT_EQ(ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials), c.items);
    }
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Parquet"})) << "a check alone changes nothing";
}

TEST_F(ProjectDialogsTest, MaterialListRoundTripWithDisplaySettings)
{
    Load();
    // The dialog's old array is released by the library.
    auto* items = NewFreeArrayBlock<FloorCoveringMaterialItem>(3);
    items[0] = Item("Cork", "", "", "0,1", false);
    items[1] = Item("Felt", "5", "0.05", "", false);
    // The three ints are the display settings that a show later returns as
    // DataCircle_ManifoldAndCircuitNumber, DataCircle_CircuitLength and DataCircle_HeatingEffect.
    FloorCoveringMaterialDialogVars dlg = {{}, 1, 1, 0, nullptr};
    WritePackedPointer(&dlg.Materials, items);
    const std::vector<std::string> before = MaterialNames();
    // Neither item is active, so the check fails and the list is not stored. The show still
    // replaces the array with the stored Tiles and Parquet.
    EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, true, true, true, false), -1)
        << "a failed check still fills the block";
    EXPECT_EQ(MaterialNames(), before) << "a list the check refuses is not taken";
    EXPECT_EQ(TakeMaterials(dlg), before);

    items = NewFreeArrayBlock<FloorCoveringMaterialItem>(3);
    items[0] = Item("Cork", "", "", "0,1", false);
    items[1] = Item("Felt", "5", "0.05", "", false);
    WritePackedPointer(&dlg.Materials, items);
    // Without the check the list is stored, and the comma in "0,1" is read as a decimal point.
    EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, true, true, false), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Cork", "Felt"}));
    EXPECT_DOUBLE_EQ(project()->FloorCoveringMaterials[0].RValue, 0.1);
    EXPECT_FALSE(project()->IsModified()) << "a changed list alone does not mark the project";
    EXPECT_EQ(TakeMaterials(dlg), (std::vector<std::string>{"Cork", "Felt"}));

    // A changed display setting, unlike a changed list, marks the project.
    dlg.DataCircle_HeatingEffect = 1;
    EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, true, false, false), 0);
    EXPECT_TRUE(project()->DataCircle_HeatingEffect);
    EXPECT_TRUE(project()->IsModified());

    // With no materials, the show releases the given block and writes null instead of an empty
    // array.
    project()->FloorCoveringMaterials.clear();
    project()->DataCircle_CircuitLength = false;
    FloorCoveringMaterialDialogVars shown = {};
    WritePackedPointer(&shown.Materials, NewFreeArrayBlock<FloorCoveringMaterialItem>(1));
    EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&shown, false, false, true, false), 0);
    EXPECT_EQ(ReadPackedPointer<FloorCoveringMaterialItem>(&shown.Materials), nullptr) << "an empty list";
    EXPECT_EQ(shown.DataCircle_ManifoldAndCircuitNumber, 1);
    EXPECT_EQ(shown.DataCircle_CircuitLength, 0);
    EXPECT_EQ(shown.DataCircle_HeatingEffect, 1);
}

// With only the check flag, each call returns 1 when errors are found and 0 otherwise, and stores
// nothing. "0,15" is accepted and echoed as "0.15"; a refused "0.5" is echoed with three decimals.
// Empty fields for thickness, lambda and R-value give all three errors. A name of control
// characters or blanks counts as empty.
TEST_F(ProjectDialogsTest, EditChecksTheNameAndEitherTheRValueOrThicknessAndLambda)
{
    Load();
    const std::string name = "Name : Value missing or out of range";
    const std::string thickness = "Thickness : Value missing or out of range";
    const std::string lambda = "Thermal conductivity : Value missing or out of range";
    const std::string rValue = "R-value : Value missing or out of range";
    const struct {
        const char* name;
        const char* thickness;
        const char* lambda;
        const char* rValue;
        std::vector<std::string> errors;
        const char* rValueShown; // the R-value text after the call
    } cases[] = {
        {"Cork", "", "", "0,15", {}, "0.15"},
        {"Cork", "", "", "0.5", {rValue}, "0.500"},
        {"Cork", "200", "0.2", "", {thickness}, ""},
        {"Cork", "", "", "", {thickness, lambda, rValue}, ""},
        {"", "10", "0.2", "", {name}, ""},
        {"\x01\x1f", "10", "0.2", "", {name}, ""},
        {"   ", "10", "0.2", "", {name}, ""},
        {" \t\x01 ", "10", "0.2", "", {name}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.thickness) + "/" + c.lambda + "/" + c.rValue);
        EditFloorCoveringMaterialDialogVars dlg = {};
        dlg.AddNew = 1;
        dlg.Material = Item(c.name, c.thickness, c.lambda, c.rValue, true);
        EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, true, false, false, false),
                  c.errors.empty() ? 0 : 1);
        EXPECT_EQ(TakeErrors(dlg), c.errors);
        EXPECT_EQ(ReadTextField(dlg.Material.RValue), c.rValueShown);
    }
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Parquet"}));
    EXPECT_FALSE(project()->IsModified());
}

TEST_F(ProjectDialogsTest, AnEditWithErrorsStoresNothing)
{
    Load();
    EditFloorCoveringMaterialDialogVars dlg = {};
    dlg.AddNew = 1;
    dlg.Material = Item("", "12", "0.2", "", true);
    // Even with the store and show flags set, errors stop the store and leave the typed texts in
    // the block.
    EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, true, true, true, false), 1);
    EXPECT_EQ(TakeErrors(dlg), (std::vector<std::string>{"Name : Value missing or out of range"}));
    EXPECT_EQ(ReadTextField(dlg.Material.Thickness_mm), "12") << "the block is not cleared";
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Parquet"}));
}

// Without the check of the edit, and in the list sent back, as with the
// check: a name of blanks only is refused as an empty one.
TEST_F(ProjectDialogsTest, ANameOfBlanksOnlyNamesNoMaterialWhereverItIsTyped)
{
    Load();
    const std::vector<std::string> names = {"Tiles", "Parquet"};
    for (const bool addNew : {true, false}) {
        SCOPED_TRACE(addNew ? "added" : "edited");
        EditFloorCoveringMaterialDialogVars dlg = {};
        dlg.AddNew = addNew ? 1 : 0;
        dlg.EditExisting = addNew ? 0 : 1;
        dlg.Material = Item("  ", "10", "0.2", "", true);
        LogCapture log;
        // Without the check, the store still refuses the blank name through a logged parameter
        // assertion, yet the call returns 0.
        EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, false, true, false, false), 0);
        EXPECT_TRUE(log.Has("(_Name==NULL||(_Name&&*_Name==0)) Wrong parameter"));
        EXPECT_EQ(MaterialNames(), names);
        EXPECT_FALSE(project()->IsModified());
    }

    // A blank-named first row fails the list check: Tiles keeps its place, and one error is kept
    // in the project's error list.
    auto* items = NewFreeArrayBlock<FloorCoveringMaterialItem>(3);
    items[0] = Item(" ", "", "", "0.02", true);
    items[1] = Item("Parquet", "", "", "0.07", true);
    FloorCoveringMaterialDialogVars dlg = {};
    WritePackedPointer(&dlg.Materials, items);
    EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, true, true, false, false), -1);
    EXPECT_EQ(MaterialNames(), names) << "the row keeps its material";
    ASSERT_EQ(project()->GetErrorList().size(), 1u);
    EXPECT_STREQ(project()->GetErrorList()[0].Text, "Name : Value missing or out of range");
    // The block still holds the array made here, and it is released through the engine.
    void* sent = ReadPackedPointer<void>(&dlg.Materials);
    engine->FreeArray(&sent);
}

TEST_F(ProjectDialogsTest, AddingAppendsAnActiveMaterialAndClearsTheBlock)
{
    Load();
    EditFloorCoveringMaterialDialogVars dlg = {};
    dlg.AddNew = 1;
    // Added with Active 0, the material is stored active. Its computed R-value is 10 mm, that is
    // 0.01 m, divided by lambda 0.05, giving 0.2.
    dlg.Material = Item("Cork 10 mm", "10", "0,05", "", false);
    EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, true, true, true, false), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Parquet", "Cork 10 mm"}));
    const FloorCoveringMaterial& added = project()->FloorCoveringMaterials[2];
    EXPECT_TRUE(added.Active);
    EXPECT_DOUBLE_EQ(added.Lambda, 0.05);
    EXPECT_DOUBLE_EQ(added.ComputedRValue, 0.2);
    EXPECT_TRUE(project()->IsModified());
    // After an add the whole material block is zeroed.
    const FloorCoveringMaterialItem cleared = {};
    EXPECT_EQ(std::memcmp(&dlg.Material, &cleared, sizeof(cleared)), 0);
}

TEST_F(ProjectDialogsTest, EditingShowsAndChangesAStoredMaterial)
{
    Load();
    // Oak with 14 mm and lambda 0.2 shows a computed R-value of 0.014 / 0.2 = 0.070, and lambda
    // with three decimals.
    ASSERT_EQ(project()->FloorCoveringMaterials[1].Set("Oak", 14, 0.2, NULLDOUBLE, false), 0);
    EditFloorCoveringMaterialDialogVars dlg = {};
    dlg.EditExisting = 1;
    dlg.Index = 1;
    EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false), 0);
    EXPECT_EQ(ReadTextField(dlg.Material.Name), "Oak");
    EXPECT_EQ(ReadTextField(dlg.Material.Thickness_mm), "14");
    EXPECT_EQ(ReadTextField(dlg.Material.Lambda), "0.200");
    EXPECT_EQ(ReadTextField(dlg.Material.RValue), "");
    EXPECT_EQ(ReadTextField(dlg.Material.ComputedRValue), "0.070");
    EXPECT_EQ(dlg.Material.Active, 0);
    EXPECT_FALSE(project()->IsModified());

    // The eight digits fill the field with no terminator; they are read within the field's width
    // as 12.
    std::memcpy(dlg.Material.Thickness_mm, "00000012", 8); // a full field, read within its width
    dlg.Material.Active = 1;
    EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, true, true, false, false), 0);
    const FloorCoveringMaterial& oak = project()->FloorCoveringMaterials[1];
    EXPECT_EQ(oak.Thickness_mm, 12);
    EXPECT_TRUE(oak.Active);
    EXPECT_TRUE(project()->IsModified());

    project()->SetModified(false, false);
    dlg.Index = -1; // outside the list: nothing stored, nothing shown
    EXPECT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&dlg, false, true, true, false), 0);
    EXPECT_FALSE(project()->IsModified());
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Oak"}));
    EXPECT_EQ(ReadTextField(dlg.Material.Name), "Oak") << "the typed material as it was set";
}

TEST_F(ProjectDialogsTest, MaterialTextsSentBackAsShownKeepWhatTheyCannotShow)
{
    Load();
    FloorCoveringMaterial& oak = project()->FloorCoveringMaterials[1];
    ASSERT_EQ(oak.Set("Oak", 14.4, 0.20049, NULLDOUBLE, true), 0);
    EditFloorCoveringMaterialDialogVars edit = {};
    edit.EditExisting = 1;
    edit.Index = 1;
    // 14.4 and 0.20049 are shown rounded; sending the same texts back keeps the stored values and
    // leaves the project unmodified.
    ASSERT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&edit, false, false, true, false), 0);
    EXPECT_EQ(ReadTextField(edit.Material.Thickness_mm), "14");
    EXPECT_EQ(ReadTextField(edit.Material.Lambda), "0.200");
    ASSERT_EQ(engine->EditFloorCoveringMaterialDialogVarUpdate(&edit, true, true, false, false), 0);
    EXPECT_EQ(oak.Thickness_mm, 14.4);
    EXPECT_EQ(oak.Lambda, 0.20049);
    EXPECT_FALSE(project()->IsModified());

    // The list checks no ranges: a thickness too long for its field.
    ASSERT_EQ(oak.Set("Oak", 123456789.4, 0.20049, NULLDOUBLE, true), 0);
    const double tiles = project()->FloorCoveringMaterials[0].RValue; // a float of the database
    FloorCoveringMaterialDialogVars list = {};
    ASSERT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&list, false, false, true, false), 0);
    const FloorCoveringMaterialItem& item = ReadPackedPointer<FloorCoveringMaterialItem>(&list.Materials)[1];
    // The long thickness is shown in a short exponent form, and storing that text back keeps
    // 123456789.4.
    EXPECT_EQ(ReadTextField(item.Thickness_mm), "1.235e8");
    ASSERT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&list, true, true, true, false), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Tiles", "Oak"}));
    EXPECT_EQ(project()->FloorCoveringMaterials[1].Thickness_mm, 123456789.4);
    EXPECT_EQ(project()->FloorCoveringMaterials[1].Lambda, 0.20049);
    EXPECT_EQ(project()->FloorCoveringMaterials[0].RValue, tiles);
    TakeMaterials(list);
}

TEST_F(ProjectDialogsTest, DeletingChecksTheIndexAndMarksTheProject)
{
    Load();
    // Index -1 is refused before anything happens. Index 2 is past the two materials, yet the
    // project is still marked.
    EXPECT_EQ(engine->DeleteFloorCoveringMaterial(-1), -1);
    EXPECT_FALSE(project()->IsModified());
    EXPECT_EQ(engine->DeleteFloorCoveringMaterial(2), -1);
    EXPECT_TRUE(project()->IsModified()) << "marked whatever the delete gave";
    EXPECT_EQ(engine->DeleteFloorCoveringMaterial(0), 0);
    EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"Parquet"}));
}

TEST_F(ProjectDialogsTest, DeletingAMaterialKeepsEveryOtherCircuitOnItsOwn)
{
    Load();
    // Circuits refer to materials by index: deleting index 0 moves the Parquet circuit from 1 to 0
    // and sets the Tiles circuit to UNSET_INT.
    Part* manifold = project()->AddPart("manifold_floor", nullptr);
    auto addCircuit = [&](int material) {
        Circuit* circuit = static_cast<Circuit*>(manifold->AddPart("circuit", nullptr));
        circuit->IFloorMaterial_ID = material;
        return circuit;
    };
    Circuit* onTiles = addCircuit(0);
    Circuit* onParquet = addCircuit(1);
    ASSERT_EQ(engine->DeleteFloorCoveringMaterial(0), 0);
    EXPECT_EQ(onParquet->IFloorMaterial_ID, 0) << "still parquet";
    EXPECT_EQ(onTiles->IFloorMaterial_ID, UNSET_INT) << "takes the default at its next check";
}

TEST_F(ProjectDialogsTest, CircuitsFollowTheirMaterialsThroughTheListSentBack)
{
    // A refused item keeps its material as before and adds one error. When two items share a name,
    // the later item's values win, so a rename of Parquet onto Tiles leaves Tiles with R-value
    // 0.07 and moves Parquet's circuit to it. A left-out item's circuit falls back to UNSET_INT. A
    // reorder keeps each circuit on its own material.
    const std::string refused = "Tiles : R-value : Value missing or out of range";
    const struct {
        const char* name;
        void (*edit)(std::vector<FloorCoveringMaterialItem>& items);
        int result;
        std::vector<std::string> materials;
        std::vector<std::string> circuits; // "" when it fell back to the default
        std::vector<std::string> errors;
        double firstRValue;
    } cases[] = {
        {"a refused number keeps the material as it was",
         [](std::vector<FloorCoveringMaterialItem>& items) { std::strcpy(items[0].RValue, "-0,02"); },
         -1,
         {"Tiles", "Parquet", "Cork"},
         {"Tiles", "Parquet", "Cork"},
         {refused},
         0.02},
        {"a refused item after one of its name leaves that one",
         [](std::vector<FloorCoveringMaterialItem>& items) {
             std::strcpy(items[0].RValue, "0,05");
             items.push_back(items[0]);
             std::strcpy(items.back().RValue, "-0,02");
         },
         -1,
         {"Tiles", "Parquet", "Cork"},
         {"Tiles", "Parquet", "Cork"},
         {refused},
         0.05},
        {"a rename onto another's name merges into it with its circuits",
         [](std::vector<FloorCoveringMaterialItem>& items) { std::strcpy(items[1].Name, "Tiles"); },
         0,
         {"Tiles", "Cork"},
         {"Tiles", "Tiles", "Cork"},
         {},
         0.07},
        {"an item left out is gone",
         [](std::vector<FloorCoveringMaterialItem>& items) { items.erase(items.begin()); },
         0,
         {"Parquet", "Cork"},
         {"", "Parquet", "Cork"},
         {},
         0.07},
        {"a new order",
         [](std::vector<FloorCoveringMaterialItem>& items) { std::swap(items[0], items[2]); },
         0,
         {"Cork", "Parquet", "Tiles"},
         {"Tiles", "Parquet", "Cork"},
         {},
         0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over with Cork added as the third material and one circuit on each of
        // the three.
        Load();
        FloorCoveringMaterial cork;
        ASSERT_EQ(cork.Set("Cork", NULLDOUBLE, NULLDOUBLE, 0.1, true), 0);
        project()->AddFloorCoveringMaterial(cork);
        Part* manifold = project()->AddPart("manifold_floor", nullptr);
        std::vector<Circuit*> circuits;
        for (int material = 0; material < 3; ++material) {
            circuits.push_back(static_cast<Circuit*>(manifold->AddPart("circuit", nullptr)));
            circuits.back()->IFloorMaterial_ID = material;
        }

        FloorCoveringMaterialDialogVars dlg = {};
        // The shown array is copied into a vector, edited, given a zeroed item as its terminator,
        // and sent back through the block.
        ASSERT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false), 0);
        auto* shown = ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials);
        std::vector<FloorCoveringMaterialItem> items(shown, shown + 3);
        c.edit(items);
        items.push_back(FloorCoveringMaterialItem());
        WritePackedPointer(&dlg.Materials, items.data());
        EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, true, false, false), c.result);
        // The library's shown array is put back in the block so TakeMaterials releases it and not
        // the vector's storage.
        WritePackedPointer(&dlg.Materials, shown);
        TakeMaterials(dlg);

        EXPECT_EQ(MaterialNames(), c.materials);
        std::vector<std::string> names;
        for (const Circuit* circuit : circuits) {
            FloorCoveringMaterial material;
            project()->GetFloorCoveringMaterial(circuit->IFloorMaterial_ID, &material);
            EXPECT_TRUE(material.Name[0] || circuit->IFloorMaterial_ID == UNSET_INT) << "falls back as after a delete";
            names.push_back(material.Name);
        }
        EXPECT_EQ(names, c.circuits);
        std::vector<std::string> errors;
        // Errors come only from the refused "-0,02", which is reported at level 1 with the value
        // "-0.02".
        for (const ErrorListItem& item : project()->GetErrorList()) {
            EXPECT_EQ(item.Level, 1);
            EXPECT_STREQ(item.Value, "-0.02");
            errors.push_back(item.Text);
        }
        EXPECT_EQ(errors, c.errors);
        EXPECT_NEAR(project()->FloorCoveringMaterials[0].GetRValue(), c.firstRValue, 1e-6);
    }
}

} // namespace
