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
    // own. What a row keeps tells first, wherever it stands: a material's
    // name, or the three number texts that only that material shows and no
    // other row, by the fewest edits over the whole list where the two
    // disagree. Place tells only for the rows that keep neither, among the
    // rows between those read by what they keep.
    [[nodiscard]] std::vector<int> Match(const std::vector<const FloorCoveringMaterialItem*>& items) const;

    // Whether the item shows the material as it was shown: its name (less
    // the characters the list leaves out) and its three number texts.
    [[nodiscard]] bool ShowsUnchanged(int material, const FloorCoveringMaterialItem& item) const;

private:
    // What a row shows: its name and its three number texts.
    struct Row {
        std::string name;
        std::array<std::string, 3> numbers;
        bool operator==(const Row& other) const { return name == other.name && numbers == other.numbers; }
    };
    class Reading;

    static Row RowOf(const FloorCoveringMaterialItem& item);

    std::vector<Row> Shown;
};
