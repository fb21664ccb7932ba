#include "ObjectModel/ShownFloorCoveringMaterials.h"

#include "ObjectModel/RowAlignment.h"
#include "ObjectModel/RowMatching.h"
#include "TextField.h"
#include "XmlText.h"

#include <cstdint>
#include <map>

namespace {

// What each edit of a row costs, in edits; below one edit, what tells
// readings of as many edits apart. A row both renamed and retyped costs less
// than a row left out and another added, so a row standing in a material's
// place is that material.
constexpr int64_t EDIT = int64_t(1) << 32;
constexpr int64_t ROW_LEFT_OUT_OR_ADDED = 20 * EDIT;
constexpr int64_t ROW_RENAMED = 20 * EDIT;
constexpr int64_t ROW_RETYPED = 20 * EDIT;             // and one edit more per number retyped
constexpr int64_t ROW_RENAMED_AND_RETYPED = 30 * EDIT; // likewise
// Of readings of as many edits, the one whose new names carry the old
// ("Laminate 8mm" for Laminate).
constexpr int64_t OLD_NAME_NOT_CARRIED = 1;

constexpr int NONE = -1;

} // namespace

// One reading of the items against the shown rows.
class ShownFloorCoveringMaterials::Reading {
public:
    Reading(const std::vector<Row>& shown, const std::vector<const FloorCoveringMaterialItem*>& items)
        : Shown(shown), Source(items.size(), NONE), Claimed(shown.size(), false)
    {
        for (const FloorCoveringMaterialItem* item : items)
            Items.push_back(RowOf(*item));
        for (size_t material = 0; material < Shown.size(); ++material)
            ByName.emplace(Shown[material].name, material);
    }

    std::vector<int> Match()
    {
        TakeUnchangedRows();
        TakeByWhatRowsKeep();
        AlignByPlace();
        return Source;
    }

private:
    using Numbers = std::array<std::string, 3>;

    // Each material to the first item that shows it unchanged: no other
    // reading of either costs less.
    void TakeUnchangedRows()
    {
        for (size_t item = 0; item < Items.size(); ++item) {
            const auto named = ByName.find(Items[item].name);
            if (named != ByName.end() && !Claimed[named->second] && Shown[named->second] == Items[item])
                Take(named->second, item);
        }
    }

    // A row that keeps a material's name, or the numbers only that material
    // shows and no other row, may be that material wherever it stands.
    void TakeByWhatRowsKeep()
    {
        const std::map<Numbers, std::vector<size_t>> byNumbers = MaterialsByNumbers();
        std::map<Numbers, size_t> itemsShowing;
        for (const Row& item : Items)
            ++itemsShowing[item.numbers];
        // The one material that shows the numbers, where no other row does.
        const auto onlyShowing = [&](const Numbers& numbers) {
            const auto numbered = byNumbers.find(numbers);
            return numbered != byNumbers.end() && numbered->second.size() == 1 && itemsShowing[numbers] == 1
                       ? static_cast<int>(numbered->second.front())
                       : NONE;
        };
        std::vector<RowCandidate> candidates;
        const auto consider = [&](int material, size_t item) {
            if (material != NONE && !Claimed[static_cast<size_t>(material)])
                candidates.push_back({static_cast<size_t>(material), item,
                                      PairCost(Shown[static_cast<size_t>(material)], Items[item])});
        };
        for (size_t item = 0; item < Items.size(); ++item) {
            if (Source[item] != NONE)
                continue;
            const auto named = ByName.find(Items[item].name);
            const int byItsName = named != ByName.end() ? static_cast<int>(named->second) : NONE;
            const int byItsNumbers = onlyShowing(Items[item].numbers);
            consider(byItsName, item);
            if (byItsNumbers != byItsName)
                consider(byItsNumbers, item);
        }
        for (const auto& pair : MatchRows(candidates, ROW_LEFT_OUT_OR_ADDED))
            Take(pair.first, pair.second);
    }

    std::map<Numbers, std::vector<size_t>> MaterialsByNumbers() const
    {
        std::map<Numbers, std::vector<size_t>> byNumbers;
        for (size_t material = 0; material < Shown.size(); ++material)
            byNumbers[Shown[material].numbers].push_back(material);
        return byNumbers;
    }

    static int64_t PairCost(const Row& shown, const Row& sent)
    {
        int64_t retyped = 0;
        for (size_t number = 0; number < shown.numbers.size(); ++number)
            retyped += shown.numbers[number] != sent.numbers[number] ? 1 : 0;
        if (shown.name == sent.name)
            return retyped == 0 ? 0 : ROW_RETYPED + retyped * EDIT;
        const int64_t carried = sent.name.find(shown.name) == std::string::npos ? OLD_NAME_NOT_CARRIED : 0;
        return (retyped == 0 ? ROW_RENAMED : ROW_RENAMED_AND_RETYPED + retyped * EDIT) + carried;
    }

    // A run of rows that keep neither, between two rows read by what they
    // keep, stands where its materials stood when nothing else was read
    // between those two: it is aligned with the materials left between them.
    // A run anywhere else was moved, or stands where rows moved, and is read
    // as rows of their own.
    void AlignByPlace()
    {
        std::vector<size_t> read(Shown.size(), 0); // per material, how many up to it were read
        for (size_t material = 0; material < Shown.size(); ++material)
            read[material] = (material ? read[material - 1] : 0) + (Claimed[material] ? 1 : 0);
        const auto readBefore = [&](size_t material) { return material ? read[material - 1] : 0; };
        size_t materialAbove = 0; // the material of the row read above the run, plus one
        size_t runFrom = 0;
        for (size_t item = 0; item <= Items.size(); ++item) {
            const bool end = item == Items.size();
            if (!end && Source[item] == NONE)
                continue;
            const size_t materialBelow = end ? Shown.size() : static_cast<size_t>(Source[item]);
            if (runFrom < item && materialAbove <= materialBelow &&
                readBefore(materialBelow) == readBefore(materialAbove))
                AlignStretch(materialAbove, materialBelow, runFrom, item);
            materialAbove = materialBelow + 1;
            runFrom = item + 1;
        }
    }

    // Aligns the materials in [materialFrom, materialTo) with the items in
    // [itemFrom, itemTo), less those read already.
    void AlignStretch(size_t materialFrom, size_t materialTo, size_t itemFrom, size_t itemTo)
    {
        std::vector<size_t> materials, items;
        for (size_t material = materialFrom; material < materialTo; ++material) {
            if (!Claimed[material])
                materials.push_back(material);
        }
        for (size_t item = itemFrom; item < itemTo; ++item) {
            if (Source[item] == NONE)
                items.push_back(item);
        }
        if (materials.empty() || items.empty())
            return;
        const RowEditCosts costs = {
            [this](size_t material, size_t item) { return PairCost(Shown[material], Items[item]); },
            [](size_t) { return ROW_LEFT_OUT_OR_ADDED; }, [](size_t) { return ROW_LEFT_OUT_OR_ADDED; }};
        for (const auto& pair : AlignRows(materials, items, costs))
            Take(pair.first, pair.second);
    }

    void Take(size_t material, size_t item)
    {
        Source[item] = static_cast<int>(material);
        Claimed[material] = true;
    }

    const std::vector<Row>& Shown;
    std::map<std::string, size_t> ByName; // the shown names, each a material's
    std::vector<Row> Items;
    std::vector<int> Source;
    std::vector<bool> Claimed; // per material, whether an item was read as it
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

bool ShownFloorCoveringMaterials::ShowsUnchanged(int material, const FloorCoveringMaterialItem& item) const
{
    return material >= 0 && static_cast<size_t>(material) < Shown.size() &&
           Shown[static_cast<size_t>(material)] == RowOf(item);
}

// A name is compared as the list keeps it: without the characters a project
// file cannot carry.
ShownFloorCoveringMaterials::Row ShownFloorCoveringMaterials::RowOf(const FloorCoveringMaterialItem& item)
{
    return {ticpp::WithoutUnwritable(ReadTextField(item.Name)),
            {ReadTextField(item.Thickness_mm), ReadTextField(item.Lambda), ReadTextField(item.RValue)}};
}
