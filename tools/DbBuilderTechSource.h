#pragma once
// The records of the technical sources and their packed items, gathered
// line by line in source order.
#include "TechDefinition.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One record: its class, its name and the packed items of each attribute.
struct RecordItems {
    std::string recordClass;
    std::string name;
    std::map<int, std::vector<std::string>> attributes;
};

class TechSourceCollector {
public:
    // The layouts the values are packed into; kept by reference.
    explicit TechSourceCollector(const TechDefinition& definition) : definition(definition) {}

    // Adds the item of one source line; false, with the fault in *error,
    // when the line does not fit.
    bool AddLine(const std::string& location, const std::vector<std::string>& columns, std::string* error);
    const std::vector<RecordItems>& Records() const { return records; }

private:
    using ItemsKey = std::pair<size_t, int>; // record position, attribute id

    size_t RecordPosition(const std::string& recordClass, const std::string& name);
    bool AcceptItemsKey(const ItemsKey& key, const std::string& location, std::string* error);

    const TechDefinition& definition;
    std::vector<RecordItems> records;
    std::map<std::pair<std::string, std::string>, size_t> positions;
    std::map<ItemsKey, std::string> firstLines;
    ItemsKey previous{SIZE_MAX, 0};
};
