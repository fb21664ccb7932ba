#include "ObjectModel/ShownFloorCoveringMaterials.h"

#include "TextField.h"

#include <algorithm>

ShownFloorCoveringMaterials::ShownFloorCoveringMaterials(const BL_Converter& converter,
                                                         const std::vector<FloorCoveringMaterial>& shown)
    : Converter(converter), Shown(shown)
{
    for (size_t i = 0; i < Shown.size(); ++i) {
        ShownTexts.push_back(NumberTexts(Shown[i]));
        ByTexts[ShownTexts.back()].insert(i);
    }
}

std::vector<int> ShownFloorCoveringMaterials::Match(const std::vector<const FloorCoveringMaterialItem*>& items) const
{
    std::vector<int> source(items.size(), -1);
    std::vector<bool> taken(Shown.size(), false);
    std::map<std::string, std::set<size_t>> freeByTexts = ByTexts;
    auto give = [&](size_t item, size_t material) {
        source[item] = static_cast<int>(material);
        taken[material] = true;
        freeByTexts[ShownTexts[material]].erase(material);
    };
    const size_t inPlace = std::min(items.size(), Shown.size());
    for (size_t i = 0; i < inPlace; ++i) {
        if (ReadTextField(items[i]->Name) == Shown[i].Name)
            give(i, i);
    }
    // Moved: the only item left with the material's name.
    std::map<std::string, std::vector<size_t>> freeByName;
    for (size_t i = 0; i < items.size(); ++i) {
        if (source[i] < 0)
            freeByName[ReadTextField(items[i]->Name)].push_back(i);
    }
    for (size_t m = 0; m < Shown.size(); ++m) {
        const auto named = freeByName.find(Shown[m].Name);
        if (!taken[m] && named != freeByName.end() && named->second.size() == 1 && source[named->second[0]] < 0)
            give(named->second[0], m);
    }
    // Renamed: the numbers shown for a material left, the one in its place first.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto shownAlike = source[i] < 0 ? freeByTexts.find(NumberTexts(*items[i])) : freeByTexts.end();
        if (shownAlike != freeByTexts.end() && !shownAlike->second.empty())
            give(i, shownAlike->second.count(i) ? i : *shownAlike->second.begin());
    }
    // Renamed and given other numbers.
    for (size_t i = 0; i < inPlace; ++i) {
        if (source[i] < 0 && !taken[i])
            give(i, i);
    }
    return source;
}

const FloorCoveringMaterial* ShownFloorCoveringMaterials::NumbersShownIn(const FloorCoveringMaterialItem& item,
                                                                         int source) const
{
    const std::string texts = NumberTexts(item);
    if (source >= 0 && ShownTexts[static_cast<size_t>(source)] == texts)
        return &Shown[static_cast<size_t>(source)];
    const auto shownAlike = ByTexts.find(texts);
    if (shownAlike != ByTexts.end())
        return &Shown[*shownAlike->second.begin()];
    return source >= 0 ? &Shown[static_cast<size_t>(source)] : nullptr;
}

std::string ShownFloorCoveringMaterials::NumberTexts(const FloorCoveringMaterialItem& item)
{
    return ReadTextField(item.Thickness_mm) + '\n' + ReadTextField(item.Lambda) + '\n' + ReadTextField(item.RValue);
}

std::string ShownFloorCoveringMaterials::NumberTexts(const FloorCoveringMaterial& material) const
{
    FloorCoveringMaterialItem item = {};
    WriteFloorCoveringMaterialNumbers(Converter, {material.Thickness_mm, material.Lambda, material.RValue}, item);
    return NumberTexts(item);
}
