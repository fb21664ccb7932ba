#pragma once
// The project's floor-covering materials as the list dialog showed them, for
// reading the list sent back as the designer's edits of them.
#include "ObjectModel/FloorCoveringMaterial.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Materials that show the same number texts may each be any row that shows
// them while the materials or the rows are no more than MAX_TWINS_WEIGHED
// and the list sent back has no more rows than MAX_ROWS_TWINS_WEIGHED;
// otherwise the first such material may be the first such row, the second
// the second, and so on, so that the candidates grow with the list.
constexpr size_t MAX_TWINS_WEIGHED = 64;
constexpr size_t MAX_ROWS_TWINS_WEIGHED = 1000;

class ShownFloorCoveringMaterials {
public:
    ShownFloorCoveringMaterials(const BL_Converter& converter, const std::vector<FloorCoveringMaterial>& shown);

    // For each item, the index in the shown list of the material it stands
    // for, each material given to one item at most; -1 for an item of its
    // own. Edits count as the fields a designer types. A row that shows a
    // material unchanged is that material, and the longest run of those that
    // kept their order tells each row and material its place. Any other row
    // may be the material whose name it keeps, a material whose name its
    // new name carries, a material whose three number texts it shows, or a
    // material it stands against where the rows and materials of its place
    // are lined up in order at the least cost; of all such readings the one
    // of least cost holds (RowReadingCost). A row left is read by its place
    // between the rows read that kept their order.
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
