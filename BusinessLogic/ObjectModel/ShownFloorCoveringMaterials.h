#pragma once
// The project's floor-covering materials as the list dialog showed them, for
// reading the list sent back as the designer's edits of them.
#include "ObjectModel/FloorCoveringMaterial.h"

#include <array>
#include <string>
#include <vector>

class ShownFloorCoveringMaterials {
public:
    ShownFloorCoveringMaterials(const BL_Converter& converter, const std::vector<FloorCoveringMaterial>& shown);

    // For each item, the index in the shown list of the material it stands
    // for, each material given to one item at most; -1 for an item of its
    // own. The items are read as the shown rows after the fewest edits (rows
    // left out, added, renamed, their numbers retyped, both, or moved
    // unchanged), by each row's name, its number texts and its place among
    // the rows kept unchanged; an item left over that carries the name of a
    // material left over is that material, moved.
    [[nodiscard]] std::vector<int> Match(const std::vector<const FloorCoveringMaterialItem*>& items) const;

private:
    // What a row shows: its name and its three number texts.
    struct Row {
        std::string name;
        std::array<std::string, 3> numbers;
    };
    class Reading;

    static Row RowOf(const FloorCoveringMaterialItem& item);

    std::vector<Row> Shown;
};
