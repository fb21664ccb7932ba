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
    // own. Edits count as the fields a designer types. A row that shows a
    // material unchanged is that material, and the longest run of those that
    // kept their order tells each row and material its place. Otherwise a
    // row may be the material whose name it keeps, the material whose three
    // number texts it keeps where no row keeps that material's name, or the
    // material it stands against where the rows and materials of its place
    // are aligned in order; of all such readings the fewest edits hold, then
    // the most rows in their place, the most names kept, the most new names
    // that carry the old, and the rows nearest their materials. A row left
    // is read by its place between the rows read that kept their order.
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
