#include "ObjectModel/ShownFloorCoveringMaterials.h"

#include "ObjectModel/RowAlignment.h"
#include "TextField.h"

#include <algorithm>
#include <map>

namespace {

// What each edit of a row costs. A row both renamed and retyped costs less
// than a row left out and another added, so a row standing in a material's
// place is that material.
constexpr int ROW_LEFT_OUT_OR_ADDED = 20;
constexpr int ROW_RENAMED = 20;
constexpr int ROW_RETYPED = 20;             // and one more per number retyped
constexpr int ROW_RENAMED_AND_RETYPED = 30; // likewise

constexpr int NONE = -1;

// The positions of a longest strictly increasing run within values.
std::vector<size_t> LongestIncreasing(const std::vector<size_t>& values)
{
    constexpr size_t END = static_cast<size_t>(-1);
    std::vector<size_t> tails; // per length, the position ending the run with the smallest value
    std::vector<size_t> previous(values.size(), END);
    for (size_t at = 0; at < values.size(); ++at) {
        const auto tail = std::lower_bound(tails.begin(), tails.end(), values[at],
                                           [&](size_t position, size_t value) { return values[position] < value; });
        if (tail != tails.begin())
            previous[at] = *(tail - 1);
        if (tail == tails.end())
            tails.push_back(at);
        else
            *tail = at;
    }
    std::vector<size_t> run;
    for (size_t at = tails.empty() ? END : tails.back(); at != END; at = previous[at])
        run.push_back(at);
    std::reverse(run.begin(), run.end());
    return run;
}

} // namespace

// One reading of the items against the shown rows.
class ShownFloorCoveringMaterials::Reading {
public:
    Reading(const std::vector<Row>& shown, const std::vector<const FloorCoveringMaterialItem*>& items)
        : Shown(shown), Source(items.size(), NONE), UnchangedOf(items.size(), NONE), Claimed(shown.size(), false)
    {
        for (const FloorCoveringMaterialItem* item : items)
            Items.push_back(RowOf(*item));
        FindUnchangedRows();
    }

    std::vector<int> Match()
    {
        AlignAroundUnchangedRows();
        // An unchanged row the alignment did not keep in place was moved.
        for (size_t item = 0; item < Items.size(); ++item) {
            if (UnchangedOf[item] != NONE)
                Source[item] = UnchangedOf[item];
        }
        TakeMovedByName();
        return Source;
    }

private:
    // Each material to the first item that shows it unchanged.
    void FindUnchangedRows()
    {
        std::map<std::string, size_t> byName;
        for (size_t material = 0; material < Shown.size(); ++material)
            byName.emplace(Shown[material].name, material);
        for (size_t item = 0; item < Items.size(); ++item) {
            const auto named = byName.find(Items[item].name);
            if (named == byName.end() || Claimed[named->second] ||
                Shown[named->second].numbers != Items[item].numbers)
                continue;
            UnchangedOf[item] = static_cast<int>(named->second);
            Claimed[named->second] = true;
        }
    }

    RowEditCosts Costs() const
    {
        return {[this](size_t material, size_t item) { return PairCost(Shown[material], Items[item]); },
                [](size_t) { return ROW_LEFT_OUT_OR_ADDED; }, [](size_t) { return ROW_LEFT_OUT_OR_ADDED; }};
    }

    static int PairCost(const Row& shown, const Row& sent)
    {
        int retyped = 0;
        for (size_t number = 0; number < shown.numbers.size(); ++number)
            retyped += shown.numbers[number] != sent.numbers[number] ? 1 : 0;
        const bool renamed = shown.name != sent.name;
        if (retyped == 0)
            return renamed ? ROW_RENAMED : 0;
        return (renamed ? ROW_RENAMED_AND_RETYPED : ROW_RETYPED) + retyped;
    }

    // The unchanged rows that keep their order stay where they are, the
    // others were moved, and each stretch between two that stay is aligned
    // on its own: a row's place is its place among the rows kept unchanged.
    void AlignAroundUnchangedRows()
    {
        std::vector<size_t> unchangedItems, theirMaterials;
        for (size_t item = 0; item < Items.size(); ++item) {
            if (UnchangedOf[item] != NONE) {
                unchangedItems.push_back(item);
                theirMaterials.push_back(static_cast<size_t>(UnchangedOf[item]));
            }
        }
        size_t materialFrom = 0, itemFrom = 0;
        for (size_t kept : LongestIncreasing(theirMaterials)) {
            AlignStretch(materialFrom, theirMaterials[kept], itemFrom, unchangedItems[kept]);
            materialFrom = theirMaterials[kept] + 1;
            itemFrom = unchangedItems[kept] + 1;
        }
        AlignStretch(materialFrom, Shown.size(), itemFrom, Items.size());
    }

    // Aligns the materials in [materialFrom, materialTo) with the items in
    // [itemFrom, itemTo), less those shown unchanged.
    void AlignStretch(size_t materialFrom, size_t materialTo, size_t itemFrom, size_t itemTo)
    {
        std::vector<size_t> materials, items;
        for (size_t material = materialFrom; material < materialTo; ++material) {
            if (!Claimed[material])
                materials.push_back(material);
        }
        for (size_t item = itemFrom; item < itemTo; ++item) {
            if (UnchangedOf[item] == NONE)
                items.push_back(item);
        }
        Take(AlignRows(materials, items, Costs()));
    }

    void Take(const std::vector<std::pair<size_t, size_t>>& pairs)
    {
        for (const auto& pair : pairs)
            Source[pair.second] = static_cast<int>(pair.first);
    }

    void TakeMovedByName()
    {
        std::vector<bool> taken(Shown.size(), false);
        for (int material : Source) {
            if (material != NONE)
                taken[static_cast<size_t>(material)] = true;
        }
        std::map<std::string, size_t> leftOver;
        for (size_t material = 0; material < Shown.size(); ++material) {
            if (!taken[material])
                leftOver.emplace(Shown[material].name, material);
        }
        for (size_t item = 0; item < Items.size(); ++item) {
            const auto named = Source[item] == NONE ? leftOver.find(Items[item].name) : leftOver.end();
            if (named != leftOver.end()) {
                Source[item] = static_cast<int>(named->second);
                leftOver.erase(named);
            }
        }
    }

    const std::vector<Row>& Shown;
    std::vector<Row> Items;
    std::vector<int> Source;
    std::vector<int> UnchangedOf; // per item, the material it shows unchanged
    std::vector<bool> Claimed;    // per material, whether an item shows it unchanged
};

ShownFloorCoveringMaterials::ShownFloorCoveringMaterials(const BL_Converter& converter,
                                                         const std::vector<FloorCoveringMaterial>& shown)
{
    for (const FloorCoveringMaterial& material : shown) {
        FloorCoveringMaterialItem item = {};
        WriteFloorCoveringMaterialItem(converter, material, item);
        Shown.push_back(RowOf(item));
    }
}

std::vector<int> ShownFloorCoveringMaterials::Match(const std::vector<const FloorCoveringMaterialItem*>& items) const
{
    return Reading(Shown, items).Match();
}

ShownFloorCoveringMaterials::Row ShownFloorCoveringMaterials::RowOf(const FloorCoveringMaterialItem& item)
{
    return {ReadTextField(item.Name),
            {ReadTextField(item.Thickness_mm), ReadTextField(item.Lambda), ReadTextField(item.RValue)}};
}
