#pragma once
// Product data, texts and a project for the tests of the circuit and
// manifold calculations: the floor-heating data with the limits the
// calculation checks read, a text for every message id, and a heating system
// of 55/50 for the worked example of the formulas (ΔT 5 K).
#include "FloorHeatingData.h"
#include "ObjectModel/Circuit.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Project.h"

#include <ostream>
#include <string>
#include <vector>

namespace calculation {

inline const char* const kLimits = R"(
clB	Manifold_NumberOfCircuits	1603	1	12	-9999
clB	Circuit_CalculatedFloorTemp_C	1603	0	29	-9999
clB	Circuit_Plandor_WaterTempIn_C	1603	20	55	-9999
)";

// The label and message ids of the calculations, each with a text of its own.
inline const int kTextIds[] = {8000,  8007,  8032,  10015, 10016, 10017, 10018, 10057, 10058, 10059, 10060,
                               10061, 10092, 10093, 10094, 10101, 10109, 10110, 10111, 10112, 10113, 10114,
                               10115, 10116, 10117, 10118, 10119, 10147, 10150, 10151, 10152, 10153, 10160,
                               10161, 10199, 10200, 10203, 10204, 10210, 10211, 10213, 10214};

inline std::string TextLines()
{
    std::string lines;
    for (int id : kTextIds)
        lines += std::to_string(id) + "\ttext " + std::to_string(id) + "\n";
    return lines;
}

// Host system 3 fits the worked example: 55/50.
inline std::string WorkedExampleProjectXml(const std::string& manifolds)
{
    return floor_heating::ProjectXml(
        R"(  <HeatingSystem ID="3" Name="55/50" TempSupply_C="55" TempReturn_C="50"/>
)" + manifolds);
}

// A manifold on system 3 with ΔT 5 K.
inline std::string ManifoldXml(const std::string& id, const std::string& attributes, const std::string& circuits)
{
    return floor_heating::ManifoldXml(id, floor_heating::Attributes(attributes, {{"ISystem_ID", "3"},
                                                                                 {"IWaterTemperatureDifference_C", "5"}}),
                                      circuits);
}

// The worked example of the formulas as a circuit: 80 m of drawn 17/13 mm
// pipe at 200 mm, 60 W/m2 over 16 m2, carpet of R 0.1, room 20 degrees C.
// The test data offer installations 1 and 2 only: a test sets another one
// after the load.
inline std::string CircuitXml(const std::string& id, const std::string& attributes)
{
    return floor_heating::CircuitXml(
        id, floor_heating::Attributes(attributes, {{"IPipesDrawn_Flag", "1"}, {"ILength_m", "80"},
                                                   {"IArea_m2", "16"}, {"IPipeSpacing_mm", "200"},
                                                   {"IHeatingDemandPerArea_W_m2", "60"}, {"IHeatingDemand_W", "960"},
                                                   {"IFloorCoveringMaterial_Name", "Carpet"},
                                                   {"IFloorCoveringMaterial_RValue", "0.1"}}));
}

class CalculationTest : public floor_heating::FloorHeatingTest {
protected:
    std::string TextSource() const override { return floor_heating::kTextSource + TextLines(); }
    std::string TechSource() const override { return floor_heating::kTechSource + std::string(kLimits); }

    // Loads the manifolds into a project with system 3; its check has run.
    void LoadManifolds(const std::string& manifolds)
    {
        ASSERT_EQ(LoadProjectText(WorkedExampleProjectXml(manifolds)), 0);
    }

    struct Item {
        int level;
        std::string text;
        bool operator==(const Item& other) const { return level == other.level && text == other.text; }
        friend void PrintTo(const Item& item, std::ostream* out) { *out << item.level << " " << item.text; }
    };
    static std::vector<Item> Items(const Part& part)
    {
        std::vector<Item> items;
        for (const ErrorListItem& item : part.GetErrorList())
            items.push_back({item.Level, item.Text});
        return items;
    }
    // The part's items of the text id, as level and text.
    std::vector<Item> ItemsOf(const Part& part, int textId) const
    {
        std::vector<Item> items;
        for (const Item& item : Items(part)) {
            if (item.text == Text(textId))
                items.push_back(item);
        }
        return items;
    }
};

} // namespace calculation
