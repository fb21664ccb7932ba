#include "ObjectModel/ShownFloorCoveringMaterials.h"

#include "ObjectModel/CarriedNames.h"
#include "ObjectModel/LongestRisingRun.h"
#include "ObjectModel/RowAlignment.h"
#include "ObjectModel/RowEdits.h"
#include "ObjectModel/RowMatching.h"
#include "Support/TextField.h"
#include "XmlText.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

constexpr size_t NONE = static_cast<size_t>(-1);

using Pairs = std::vector<std::pair<size_t, size_t>>; // (material, item)

// Where the rows and materials stand: per material and per item, the number
// of the stretch between two rows kept in order that it stands in.
struct Places {
    std::vector<size_t> ofMaterial;
    std::vector<size_t> ofItem;
    size_t count = 0;
};

} // namespace

// One reading of the items against the shown rows.
class ShownFloorCoveringMaterials::Reading {
public:
    Reading(const std::vector<Row>& shown, const std::vector<const FloorCoveringMaterialItem*>& items)
        : Shown(shown), Source(items.size(), NONE), ReadAs(shown.size(), NONE)
    {
        for (const FloorCoveringMaterialItem* item : items)
            Items.push_back(RowOf(*item));
        for (const Row& row : Shown)
            ShownKeys.push_back(KeyOf(row));
        for (const Row& row : Items)
            ItemKeys.push_back(KeyOf(row));
        MaterialOfName.assign(NameIds.size(), NONE);
        for (size_t material = Shown.size(); material-- > 0;)
            MaterialOfName[static_cast<size_t>(ShownKeys[material].name)] = material;
    }

    std::vector<int> Match()
    {
        TakeUnchangedRows();
        // Places between the unchanged rows that kept their order.
        TakeTheReadingOfLeastCost(PlacesBetweenRowsRead());
        // The rows left, in places between all rows read that kept their order.
        for (const auto& pair : AlignedInPlace(PlacesBetweenRowsRead(), Lineups::First))
            Take(pair.first, pair.second);
        std::vector<int> sources;
        for (size_t source : Source)
            sources.push_back(source == NONE ? -1 : static_cast<int>(source));
        return sources;
    }

private:
    using Numbers = std::array<int32_t, 3>;

    RowKey KeyOf(const Row& row)
    {
        RowKey key = {Id(NameIds, row.name), {}, 0};
        for (size_t number = 0; number < row.numbers.size(); ++number) {
            key.numbers[number] = Id(NumberIds, row.numbers[number]);
            key.numbersShown += row.numbers[number].empty() ? 0 : 1;
        }
        return key;
    }
    static int32_t Id(std::unordered_map<std::string, int32_t>& ids, const std::string& text)
    {
        return ids.emplace(text, static_cast<int32_t>(ids.size())).first->second;
    }

    // The material whose name the item keeps, where neither is read yet.
    size_t MaterialNamedBy(size_t item) const
    {
        if (Source[item] != NONE)
            return NONE;
        const auto name = static_cast<size_t>(ItemKeys[item].name);
        const size_t material = name < MaterialOfName.size() ? MaterialOfName[name] : NONE;
        return material != NONE && ReadAs[material] == NONE ? material : NONE;
    }

    // Each material to the first item that shows it unchanged: no other
    // reading of either costs less.
    void TakeUnchangedRows()
    {
        for (size_t item = 0; item < Items.size(); ++item) {
            const size_t material = MaterialNamedBy(item);
            if (material != NONE && ShownKeys[material] == ItemKeys[item])
                Take(material, item);
        }
    }

    // The stretches between the rows read so far that keep the shown order:
    // of those, the longest run whose materials rise.
    Places PlacesBetweenRowsRead() const
    {
        std::vector<size_t> readItems, readMaterials;
        for (size_t item = 0; item < Items.size(); ++item) {
            if (Source[item] != NONE) {
                readItems.push_back(item);
                readMaterials.push_back(Source[item]);
            }
        }
        std::vector<bool> anchorItem(Items.size(), false), anchorMaterial(Shown.size(), false);
        const std::vector<size_t> run = LongestRisingRun(readMaterials);
        for (size_t position : run) {
            anchorItem[readItems[position]] = true;
            anchorMaterial[readMaterials[position]] = true;
        }
        Places places;
        places.count = run.size() + 1;
        const auto number = [](const std::vector<bool>& anchors) {
            std::vector<size_t> stretch;
            size_t passed = 0;
            for (bool anchor : anchors) {
                stretch.push_back(passed);
                passed += anchor ? 1 : 0;
            }
            return stretch;
        };
        places.ofMaterial = number(anchorMaterial);
        places.ofItem = number(anchorItem);
        return places;
    }

    // Per stretch, the items not read yet lined up in order with the
    // materials not read yet.
    Pairs AlignedInPlace(const Places& places, Lineups lineups) const
    {
        std::vector<LineupRows> materials(places.count), items(places.count);
        for (size_t material = 0; material < Shown.size(); ++material) {
            if (ReadAs[material] == NONE)
                AddRow(materials[places.ofMaterial[material]], ShownKeys[material], material);
        }
        for (size_t item = 0; item < Items.size(); ++item) {
            if (Source[item] == NONE)
                AddRow(items[places.ofItem[item]], ItemKeys[item], item);
        }
        Pairs pairs;
        for (size_t place = 0; place < places.count; ++place) {
            const std::vector<size_t>& m = materials[place].at;
            const std::vector<size_t>& i = items[place].at;
            const auto carries = [&](size_t before, size_t after) { return Carries(m[before], i[after]); };
            for (const auto& aligned : AlignRows(materials[place], items[place], carries, lineups))
                pairs.emplace_back(m[aligned.first], i[aligned.second]);
        }
        return pairs;
    }
    static void AddRow(LineupRows& rows, const RowKey& key, size_t at)
    {
        rows.keys.push_back(key);
        rows.at.push_back(at);
    }

    // The candidates: each item where any lineup of its place of least cost
    // puts it, the material whose name it keeps, those whose names it
    // carries and those whose numbers it shows; the reading of them that
    // costs least.
    void TakeTheReadingOfLeastCost(const Places& places)
    {
        Pairs pairs = AlignedInPlace(places, Lineups::Every);
        AddKeptNames(pairs);
        AddCarriedNames(pairs);
        AddShownNumbers(pairs);
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        std::vector<RowCandidate> candidates;
        for (const auto& pair : pairs)
            candidates.push_back({pair.first, pair.second, CostOf(pair.first, pair.second, places)});
        std::vector<RowReadingCost> leftOut(Shown.size(), LeftOutCost()), added;
        for (const RowKey& key : ItemKeys)
            added.push_back(AddedCost(key));
        for (const auto& pair : MatchRows(candidates, leftOut, added))
            Take(pair.first, pair.second);
    }

    void AddKeptNames(Pairs& pairs) const
    {
        for (size_t item = 0; item < Items.size(); ++item) {
            const size_t material = MaterialNamedBy(item);
            if (material != NONE)
                pairs.emplace_back(material, item);
        }
    }

    void AddCarriedNames(Pairs& pairs) const
    {
        std::vector<size_t> materials;
        std::vector<std::string> names;
        for (size_t material = 0; material < Shown.size(); ++material) {
            if (ReadAs[material] == NONE) {
                materials.push_back(material);
                names.push_back(Shown[material].name);
            }
        }
        const CarriedNames carried(names);
        for (size_t item = 0; item < Items.size(); ++item) {
            if (Source[item] != NONE)
                continue;
            for (size_t name : carried.In(Items[item].name)) {
                if (names[name] != Items[item].name)
                    pairs.emplace_back(materials[name], item);
            }
        }
    }

    void AddShownNumbers(Pairs& pairs) const
    {
        std::map<Numbers, std::pair<std::vector<size_t>, std::vector<size_t>>> showing; // materials, items
        for (size_t material = 0; material < Shown.size(); ++material) {
            if (ReadAs[material] == NONE)
                showing[ShownKeys[material].numbers].first.push_back(material);
        }
        for (size_t item = 0; item < Items.size(); ++item) {
            const auto shown = Source[item] == NONE ? showing.find(ItemKeys[item].numbers) : showing.end();
            if (shown != showing.end())
                shown->second.second.push_back(item);
        }
        for (const auto& numbers : showing)
            AddTwins(numbers.second.first, numbers.second.second, pairs);
    }
    void AddTwins(const std::vector<size_t>& materials, const std::vector<size_t>& items, Pairs& pairs) const
    {
        const bool weighed =
            std::min(materials.size(), items.size()) <= MAX_TWINS_WEIGHED && Items.size() <= MAX_ROWS_TWINS_WEIGHED;
        for (size_t m = 0; m < materials.size(); ++m) {
            for (size_t i = weighed ? 0 : m; i < (weighed ? items.size() : std::min(items.size(), m + 1)); ++i)
                pairs.emplace_back(materials[m], items[i]);
        }
    }

    RowReadingCost CostOf(size_t material, size_t item, const Places& places) const
    {
        const bool inPlace = places.ofMaterial[material] == places.ofItem[item];
        const int64_t apart = static_cast<int64_t>(material) - static_cast<int64_t>(item);
        return PairedCost(ShownKeys[material], ItemKeys[item], inPlace, Carries(material, item), apart);
    }
    bool Carries(size_t material, size_t item) const
    {
        return Items[item].name.find(Shown[material].name) != std::string::npos;
    }

    void Take(size_t material, size_t item)
    {
        Source[item] = material;
        ReadAs[material] = item;
    }

    const std::vector<Row>& Shown;
    std::vector<Row> Items;
    std::unordered_map<std::string, int32_t> NameIds, NumberIds;
    std::vector<RowKey> ShownKeys, ItemKeys;
    std::vector<size_t> MaterialOfName; // per name id, the first material of the name
    std::vector<size_t> Source;         // per item, the material read as it
    std::vector<size_t> ReadAs;         // per material, the item read as it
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
