#pragma once
// The project's floor-covering materials as the list dialog showed them, for
// telling which material each item of the list sent back stands for.
#include "ObjectModel/FloorCoveringMaterial.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ShownFloorCoveringMaterials {
public:
    // REQUIRES: shown outlives this object.
    ShownFloorCoveringMaterials(const BL_Converter& converter, const std::vector<FloorCoveringMaterial>& shown);

    // For each item, the index in the shown list of the material it was shown
    // from, each material given to one item at most; -1 for an item of its
    // own. An item is its material's when it stands in its place with its
    // name, then when it is the only item of the name, then (renamed) when
    // its numbers are those shown for the material, and last when it stands
    // in the material's place.
    [[nodiscard]] std::vector<int> Match(const std::vector<const FloorCoveringMaterialItem*>& items) const;

    // The material whose stored numbers the item's texts stand for: the one
    // at source (-1 for none) when the item shows its numbers, else the first
    // that the item's numbers show, else the one at source; null for none.
    [[nodiscard]] const FloorCoveringMaterial* NumbersShownIn(const FloorCoveringMaterialItem& item, int source) const;

private:
    // The three number texts of an item, or as they were shown for a material.
    static std::string NumberTexts(const FloorCoveringMaterialItem& item);
    std::string NumberTexts(const FloorCoveringMaterial& material) const;

    const BL_Converter& Converter;
    const std::vector<FloorCoveringMaterial>& Shown;
    std::vector<std::string> ShownTexts;                  // per material
    std::map<std::string, std::set<size_t>> ByTexts;      // materials by their number texts
};
