// The floor-covering material list of the floor-heating example sent back
// from its dialog as a designer edits it: every circuit stays on the
// material it was shown on, and the calculation and the saved file follow.
#include "Dialogs/FloorCoveringMaterial.h"
#include "ExampleEngineTest.h"
#include "ObjectModel/ErrorListItem.h"
#include "ObjectModel/Project.h"
#include "PackedPointer.h"
#include "TextField.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<FloorCoveringMaterialItem>;

// What the saved file gives a circuit: its material's name and the
// heat resistance the calculation took from it.
using CircuitMaterials = std::map<std::string, std::pair<std::string, std::string>>;

class MaterialListTest : public ExampleEngineTest {
protected:
    // The example, with stored numbers that the list shows cut: Tiles'
    // R-value 0.0234 as "0.023", the oak parquet's thickness 14.4 as "14".
    void LoadExampleWithCutNumbers()
    {
        std::string text = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
        for (const char* order : {"3", "4"}) {
            const std::string tail = std::string("\" ROrderNumberInManifold=\"") + order + "\"";
            text = Replaced(text, "IFloorCoveringMaterial_RValue=\"0.02" + tail,
                            "IFloorCoveringMaterial_RValue=\"0.0234" + tail);
        }
        for (int oak = 0; oak < 3; ++oak)
            text = Replaced(text, "Thickness_mm=\"14\"", "Thickness_mm=\"14.4\"");
        ASSERT_EQ(LoadProjectText(text, "cut.xml"), 0);
    }

    // The list as the dialog shows it.
    Items Show()
    {
        FloorCoveringMaterialDialogVars dlg = {};
        EXPECT_EQ(engine->FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false), 0);
        Items items;
        auto* shown = ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials);
        for (const FloorCoveringMaterialItem* item = shown; item && item->Name[0]; ++item)
            items.push_back(*item);
        void* block = shown;
        engine->FreeArray(&block);
        return items;
    }
    // The items sent back with the check, as the dialog's OK does; the result.
    int Send(Items items)
    {
        items.push_back(FloorCoveringMaterialItem());
        FloorCoveringMaterialDialogVars dlg = {};
        WritePackedPointer(&dlg.Materials, items.data());
        const int result = engine->FloorCoveringMaterialDialogVarUpdate(&dlg, true, true, false, false);
        EXPECT_EQ(ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials), items.data());
        return result;
    }
    // "text (value)" of every error of the project's own list.
    std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (const ErrorListItem& item : engine->GetOpenProject()->GetErrorList())
            errors.push_back(std::string(item.Text) + " (" + item.Value + ")");
        return errors;
    }
    CircuitMaterials CalculateAndSave()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        engine->FreeResults(&results);
        std::string path = environment.PathOf("saved.xml");
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        ticpp::Document saved(path);
        saved.LoadFile();
        CircuitMaterials materials;
        ticpp::Iterator<ticpp::Element> manifold;
        for (manifold = manifold.begin(saved.FirstChildElement()); manifold != manifold.end(); ++manifold) {
            ticpp::Iterator<ticpp::Element> circuit("circuit");
            for (circuit = circuit.begin(manifold.Get()); circuit != circuit.end(); ++circuit)
                materials[circuit->GetAttribute("IName")] = {circuit->GetAttribute("IFloorCoveringMaterial_Name"),
                                                             circuit->GetAttribute("RHeatResistance_m2K_W")};
        }
        return materials;
    }
};

FloorCoveringMaterialItem& Named(Items& items, const char* name)
{
    for (FloorCoveringMaterialItem& item : items) {
        if (ReadTextField(item.Name) == name)
            return item;
    }
    ADD_FAILURE() << "no item " << name;
    static FloorCoveringMaterialItem none;
    return none;
}

TEST_F(MaterialListTest, EveryCircuitStaysOnTheMaterialItWasShownOnWhateverTheEdit)
{
    const std::pair<std::string, std::string> oak = {"Oak parquet 14 mm", "0.072"};
    const std::pair<std::string, std::string> tiles = {"Tiles", "0.0234"};
    const std::pair<std::string, std::string> laminate = {"Laminate", "0.05"};
    const std::pair<std::string, std::string> vinyl = {"Vinyl", "0.02"};
    const CircuitMaterials asLoaded = {
        {"Living room 1", oak}, {"Living room 2", oak},  {"Kitchen", tiles}, {"Bathroom", tiles},
        {"Hall", laminate},     {"Bedroom", laminate},   {"Child's room", vinyl}, {"Study", oak},
    };
    auto with = [&](std::map<std::string, std::pair<std::string, std::string>> changes) {
        CircuitMaterials materials = asLoaded;
        for (const auto& change : changes)
            materials[change.first] = change.second;
        return materials;
    };
    const struct {
        const char* name;
        std::function<void(Items&)> edit;
        int result;
        CircuitMaterials circuits;
        std::vector<std::string> errors;
    } cases[] = {
        {"unchanged, the last material included", [](Items&) {}, 0, asLoaded, {}},
        {"a rename",
         [](Items& items) { std::strcpy(Named(items, "Laminate").Name, "Laminate 8mm"); },
         0,
         with({{"Hall", {"Laminate 8mm", "0.05"}}, {"Bedroom", {"Laminate 8mm", "0.05"}}}),
         {}},
        {"two renames, one of a number shown cut",
         [](Items& items) {
             std::strcpy(Named(items, "Laminate").Name, "Laminate 8mm");
             std::strcpy(Named(items, "Tiles").Name, "Ceramic tiles");
         },
         0,
         with({{"Hall", {"Laminate 8mm", "0.05"}},
               {"Bedroom", {"Laminate 8mm", "0.05"}},
               {"Kitchen", {"Ceramic tiles", "0.0234"}},
               {"Bathroom", {"Ceramic tiles", "0.0234"}}}),
         {}},
        {"a rename with a refused number",
         [](Items& items) {
             FloorCoveringMaterialItem& item = Named(items, "Laminate");
             std::strcpy(item.Name, "Laminate X");
             std::strcpy(item.RValue, "-0,02");
         },
         -1,
         asLoaded,
         {"Laminate X : R-value : Value missing or out of range (-0.02)"}},
        {"a refused item named as another",
         [](Items& items) {
             FloorCoveringMaterialItem& item = Named(items, "Tiles");
             std::strcpy(item.Name, "Vinyl");
             std::strcpy(item.RValue, "-1");
         },
         -1,
         asLoaded,
         {"Vinyl : R-value : Value missing or out of range (-1)"}},
        {"a refused conductivity",
         [](Items& items) { std::strcpy(Named(items, "Oak parquet 14 mm").Lambda, "-0,2"); },
         -1,
         asLoaded,
         {"Oak parquet 14 mm : Thermal conductivity : Value missing or out of range (-0.2)"}},
        {"two rows swapped, each with a number shown cut",
         [](Items& items) { std::swap(Named(items, "Tiles"), Named(items, "Oak parquet 14 mm")); },
         0,
         asLoaded,
         {}},
        {"a row left out falls back to the first material",
         [](Items& items) { items.erase(items.begin() + (&Named(items, "Laminate") - items.data())); },
         0,
         with({{"Hall", tiles}, {"Bedroom", tiles}}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadExampleWithCutNumbers();
        ASSERT_EQ(CalculateAndSave(), asLoaded);
        Items items = Show();
        ASSERT_EQ(ReadTextField(items.back().Name), "Oak parquet 14 mm");
        c.edit(items);
        EXPECT_EQ(Send(items), c.result);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(CalculateAndSave(), c.circuits);
    }
}

TEST_F(MaterialListTest, AMendedListSentAgainLeavesNoErrorOfTheFirst)
{
    LoadExampleWithCutNumbers();
    Items items = Show();
    std::strcpy(Named(items, "Laminate").RValue, "-0,06");
    ASSERT_EQ(Send(items), -1);
    ASSERT_EQ(Errors().size(), 1u);
    std::strcpy(Named(items, "Laminate").RValue, "0,06");
    EXPECT_EQ(Send(items), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>());
    EXPECT_EQ(CalculateAndSave().at("Hall"), std::make_pair(std::string("Laminate"), std::string("0.06")));
}

} // namespace
