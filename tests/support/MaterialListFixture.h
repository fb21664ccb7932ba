#pragma once
// The floor-covering material list of the floor-heating example, shown by its
// dialog, edited as a designer edits it and sent back; what the saved file
// then gives each circuit.
#include "Dialogs/FloorCoveringMaterial.h"
#include "ExampleEngineTest.h"
#include "ObjectModel/Circuit.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/Project.h"
#include "Support/PackedPointer.h"
#include "Support/TextField.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

using Items = std::vector<FloorCoveringMaterialItem>;

// What the saved file gives a circuit: its material's name and the
// heat resistance the calculation took from it.
using CircuitMaterials = std::map<std::string, std::pair<std::string, std::string>>;

class MaterialListFixture : public ExampleEngineTest {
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

    // The circuit of the name put on the material of the name.
    void PutOn(const std::string& circuitName, const std::string& materialName)
    {
        Project* project = engine->GetOpenProject();
        std::vector<Circuit*> circuits;
        project->CollectChildren(circuits, true, true);
        const auto circuit = std::find_if(circuits.begin(), circuits.end(),
                                          [&](Circuit* c) { return c->GetName() == circuitName; });
        ASSERT_NE(circuit, circuits.end()) << circuitName;
        (*circuit)->IFloorMaterial_ID = MaterialIndex(materialName);
    }
    int MaterialIndex(const std::string& name)
    {
        const std::vector<FloorCoveringMaterial>& materials = engine->GetOpenProject()->FloorCoveringMaterials;
        for (size_t i = 0; i < materials.size(); ++i) {
            if (name == materials[i].Name)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no material " << name;
        return -1;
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
    int Send(Items items) { return Exchange(std::move(items), true); }
    // The project's list made of the items, sent back without the check.
    void ReplaceList(Items items) { EXPECT_EQ(Exchange(std::move(items), false), 0); }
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

private:
    int Exchange(Items items, bool check)
    {
        items.push_back(FloorCoveringMaterialItem());
        FloorCoveringMaterialDialogVars dlg = {};
        WritePackedPointer(&dlg.Materials, items.data());
        const int result = engine->FloorCoveringMaterialDialogVarUpdate(&dlg, check, true, false, false);
        EXPECT_EQ(ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials), items.data());
        return result;
    }
};

inline FloorCoveringMaterialItem& Named(Items& items, const char* name)
{
    for (FloorCoveringMaterialItem& item : items) {
        if (ReadTextField(item.Name) == name)
            return item;
    }
    ADD_FAILURE() << "no item " << name;
    static FloorCoveringMaterialItem none;
    return none;
}

// The item of the name, renamed.
inline FloorCoveringMaterialItem& Renamed(Items& items, const char* name, const char* to)
{
    FloorCoveringMaterialItem& item = Named(items, name);
    std::strcpy(item.Name, to);
    return item;
}

inline void LeaveOut(Items& items, const char* name)
{
    items.erase(items.begin() + (&Named(items, name) - items.data()));
}

inline FloorCoveringMaterialItem Added(const char* name, const char* rValue)
{
    FloorCoveringMaterialItem item = {};
    std::strcpy(item.Name, name);
    std::strcpy(item.RValue, rValue);
    item.Active = 1;
    return item;
}

inline void SortByName(Items& items)
{
    std::stable_sort(items.begin(), items.end(), [](const FloorCoveringMaterialItem& a, const FloorCoveringMaterialItem& b) {
        return ReadTextField(a.Name) < ReadTextField(b.Name);
    });
}

// The row of the name dragged to stand right below the row of the other.
inline void DragBelow(Items& items, const char* name, const char* below)
{
    const FloorCoveringMaterialItem dragged = Named(items, name);
    LeaveOut(items, name);
    items.insert(items.begin() + (&Named(items, below) - items.data()) + 1, dragged);
}

inline std::vector<std::string> Names(const Items& items)
{
    std::vector<std::string> names;
    for (const FloorCoveringMaterialItem& item : items)
        names.push_back(ReadTextField(item.Name));
    return names;
}
