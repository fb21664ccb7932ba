/*
 * Collects technical source lines into records. AddLine checks the class, name and attribute id
 * columns, finds the layout and packs the remaining columns before anything is recorded. It then
 * takes the record position and checks the ordering rule. Records are numbered in first-seen
 * order. All items of one record and attribute pair must sit on consecutive lines.
 */
#include "DbBuilderTechSource.h"

#include "DbBuilderPacking.h"
#include "NumberText.h"

bool TechSourceCollector::AddLine(const std::string& location, const std::vector<std::string>& columns,
                                  std::string* error)
{
    int attributeId = 0;
    // Three columns suffice here; PackItem then checks that the values match the layout's field
    // count.
    if (columns.size() < 3 || columns[0].empty() || columns[1].empty()) {
        *error = "expected class<TAB>record name<TAB>attribute id<TAB>values...";
        return false;
    }
    if (ParseNumber(columns[2], &attributeId) != NumberParse::Ok) {
        *error = "attribute id '" + columns[2] + "' is not a number";
        return false;
    }
    const TechLayout* layout = definition.Find(attributeId);
    if (!layout) {
        *error = "unknown attribute " + columns[2];
        return false;
    }
    std::string item;
    if (!PackItem(*layout, std::vector<std::string>(columns.begin() + 3, columns.end()), &item, error))
        return false;
    // The position is taken before AcceptItemsKey because the key needs it, so a line rejected
    // there still creates its record.
    const ItemsKey key{RecordPosition(columns[0], columns[1]), attributeId};
    if (!AcceptItemsKey(key, location, error))
        return false;
    records[key.first].attributes[attributeId].push_back(std::move(item));
    return true;
}

// First (A, x) gets 0, then (B, y) gets 1, and a later (A, x) gets 0 again without a new record.
size_t TechSourceCollector::RecordPosition(const std::string& recordClass, const std::string& name)
{
    const auto inserted = positions.emplace(std::make_pair(recordClass, name), records.size());
    if (inserted.second)
        records.push_back(RecordItems{recordClass, name, {}});
    return inserted.first->second;
}

bool TechSourceCollector::AcceptItemsKey(const ItemsKey& key, const std::string& location, std::string* error)
{
    // Keys K, K, L, K are accepted, accepted, accepted, then rejected. The last K is rejected
    // because it is neither new nor the key just before, and the error cites where K began.
    const auto first = firstLines.emplace(key, location);
    if (!first.second && key != previous) {
        *error = "the items of attribute " + std::to_string(key.second) + " of " + records[key.first].name +
                 " must be on consecutive lines; they began at " + first.first->second;
        return false;
    }
    // Updated only on acceptance.
    previous = key;
    return true;
}
