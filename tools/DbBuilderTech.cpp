#include "DbBuilder.h"
#include "DbBuilderLines.h"
#include "DbBuilderOutput.h"
#include "DbBuilderPacking.h"

#include "NumberText.h"
#include "SqliteStatement.h"
#include "TechDefinition.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

const char* const techSchema =
    "CREATE TABLE records (position INTEGER PRIMARY KEY, class TEXT NOT NULL, name TEXT NOT NULL,"
    " UNIQUE (class, name));"
    "CREATE TABLE items (position INTEGER NOT NULL REFERENCES records (position), attribute INTEGER NOT NULL,"
    " item INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (position, attribute, item));";

struct RecordItems {
    std::string recordClass;
    std::string name;
    std::map<int, std::vector<std::string>> attributes;
};

// Gathers the records and their items from the source lines in source order.
class TechSourceCollector {
public:
    explicit TechSourceCollector(const TechDefinition& definition) : definition(definition) {}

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

bool TechSourceCollector::AddLine(const std::string& location, const std::vector<std::string>& columns,
                                  std::string* error)
{
    int attributeId = 0;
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
    const ItemsKey key{RecordPosition(columns[0], columns[1]), attributeId};
    if (!AcceptItemsKey(key, location, error))
        return false;
    records[key.first].attributes[attributeId].push_back(std::move(item));
    return true;
}

size_t TechSourceCollector::RecordPosition(const std::string& recordClass, const std::string& name)
{
    const auto inserted = positions.emplace(std::make_pair(recordClass, name), records.size());
    if (inserted.second)
        records.push_back(RecordItems{recordClass, name, {}});
    return inserted.first->second;
}

bool TechSourceCollector::AcceptItemsKey(const ItemsKey& key, const std::string& location, std::string* error)
{
    const auto first = firstLines.emplace(key, location);
    if (!first.second && key != previous) {
        *error = "the items of attribute " + std::to_string(key.second) + " of " + records[key.first].name +
                 " must be on consecutive lines; they began at " + first.first->second;
        return false;
    }
    previous = key;
    return true;
}

bool WriteTechRecords(SqliteDatabase& database, const std::vector<RecordItems>& records, std::string* error)
{
    SqliteStatement insertRecord(database, "INSERT INTO records (position, class, name) VALUES (?, ?, ?)");
    SqliteStatement insertItem(database, "INSERT INTO items (position, attribute, item, data) VALUES (?, ?, ?, ?)");
    for (size_t position = 0; position < records.size(); ++position) {
        const RecordItems& record = records[position];
        insertRecord.BindInt(1, static_cast<long long>(position));
        insertRecord.BindText(2, record.recordClass);
        insertRecord.BindText(3, record.name);
        bool written = insertRecord.Run();
        for (const auto& attribute : record.attributes) {
            for (size_t item = 0; written && item < attribute.second.size(); ++item) {
                insertItem.BindInt(1, static_cast<long long>(position));
                insertItem.BindInt(2, attribute.first);
                insertItem.BindInt(3, static_cast<long long>(item));
                insertItem.BindBlob(4, attribute.second[item]);
                written = insertItem.Run();
            }
        }
        if (!written) {
            *error = "cannot write record " + record.name + ": " + database.LastError();
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildTechDatabase(const std::string& ddzText, const std::vector<SourceFile>& sources, const std::string& dbPath,
                       std::string* error)
{
    std::string fault;
    TechDefinition definition;
    if (!definition.Parse(ddzText, &fault)) {
        if (error)
            *error = "definition " + fault;
        return false;
    }
    TechSourceCollector collector(definition);
    for (const SourceFile& source : sources) {
        const auto addLine = [&collector](const std::string& location, const std::vector<std::string>& columns,
                                          std::string* lineError) {
            return collector.AddLine(location, columns, lineError);
        };
        if (!ForEachSourceLine(source, addLine, error))
            return false;
    }
    DbBuilderOutput output(dbPath);
    if (!output.Begin(techSchema, error))
        return false;
    if (!WriteTechRecords(output.Database(), collector.Records(), &fault)) {
        if (error)
            *error = fault;
        return false;
    }
    return output.Commit(error);
}
