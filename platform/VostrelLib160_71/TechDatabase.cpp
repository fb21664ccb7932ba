#include "TechDatabase.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "TechAPI.h"
#include "TechDefinition.h"
#include "TechKeyMatch.h"
#include "TextFile.h"

#include <cstdint>

namespace {

int Fail(int code, const std::string& reason, std::string* error)
{
    if (error)
        *error = reason;
    return code;
}

} // namespace

int TechDatabase::Load(const std::string& definitionPath, const std::string& databasePath, std::string* error)
{
    std::string definitionText, fault;
    TechDefinition definition;
    if (!ReadTextFile(definitionPath, &definitionText))
        return Fail(TechOpenDefinitionFailed, "cannot read " + definitionPath, error);
    if (!definition.Parse(definitionText, &fault))
        return Fail(TechOpenDefinitionFailed, definitionPath + ": " + fault, error);
    SqliteDatabase database;
    if (!database.Open(databasePath, SqliteDatabase::ReadOnly))
        return Fail(TechOpenDatabaseFailed, databasePath + ": " + database.LastError(), error);
    PositionIndex positions;
    int result = LoadRecords(database, &positions, error);
    if (result == TechOpenOk)
        result = LoadItems(database, definition, positions, error);
    if (result == TechOpenOk)
        IndexRecords();
    return result;
}

int TechDatabase::LoadRecords(SqliteDatabase& database, PositionIndex* positions, std::string* error)
{
    SqliteStatement select(database, "SELECT position, class, name FROM records ORDER BY position");
    SqliteStatement::StepResult step;
    while ((step = select.Step()) == SqliteStatement::Row) {
        (*positions)[select.ColumnInt(0)] = records.size();
        records.push_back(TechRecord{select.ColumnText(1), select.ColumnText(2), {}, {}});
    }
    if (step == SqliteStatement::Failed)
        return Fail(TechOpenDatabaseFailed, "cannot read the records: " + database.LastError(), error);
    return TechOpenOk;
}

int TechDatabase::LoadItems(SqliteDatabase& database, const TechDefinition& definition, const PositionIndex& positions,
                            std::string* error)
{
    SqliteStatement select(database,
                           "SELECT position, attribute, item, data FROM items ORDER BY position, attribute, item");
    SqliteStatement::StepResult step;
    while ((step = select.Step()) == SqliteStatement::Row) {
        const auto owner = positions.find(select.ColumnInt(0));
        const long long attributeId = select.ColumnInt(1);
        const std::string where = "item " + std::to_string(select.ColumnInt(2)) + " of attribute " +
                                  std::to_string(attributeId);
        if (owner == positions.end())
            return Fail(TechOpenDatabaseFailed, where + " belongs to no record", error);
        TechRecord& record = records[owner->second];
        const std::string data = select.ColumnBlob(3);
        const TechLayout* layout = attributeId >= INT32_MIN && attributeId <= INT32_MAX
                                       ? definition.Find(static_cast<int>(attributeId))
                                       : nullptr;
        if (!layout)
            return Fail(TechOpenItemMismatch, where + " of " + record.name + ": the definition has no such attribute",
                        error);
        if (static_cast<long long>(data.size()) != layout->size)
            return Fail(TechOpenItemMismatch,
                        where + " of " + record.name + " has " + std::to_string(data.size()) + " bytes, not " +
                            std::to_string(layout->size),
                        error);
        TechItems& items = record.attributes.emplace(layout->attributeId, TechItems{layout->size, 0, {}, record.name}).first->second;
        if (select.ColumnInt(2) != items.count)
            return Fail(TechOpenDatabaseFailed, where + " of " + record.name + " is out of sequence", error);
        items.bytes += data;
        ++items.count;
    }
    if (step == SqliteStatement::Failed)
        return Fail(TechOpenDatabaseFailed, "cannot read the items: " + database.LastError(), error);
    return TechOpenOk;
}

void TechDatabase::IndexRecords()
{
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].fields = SplitKeyFields(records[i].name, separators);
        everyRecord.push_back(i);
        recordsOfClass[records[i].recordClass].push_back(i);
        recordsNamed[records[i].name].push_back(i);
    }
}

void TechDatabase::SetFieldSeparators(const std::string& newSeparators)
{
    separators = newSeparators;
    for (TechRecord& record : records)
        record.fields = SplitKeyFields(record.name, separators);
}

const TechItems* TechDatabase::FindByClassAndKey(const std::string& recordClass, const std::string& key,
                                                 int attributeId) const
{
    const auto found = recordsOfClass.find(recordClass);
    return found == recordsOfClass.end() ? nullptr : BestMatch(found->second, key, attributeId);
}

const TechItems* TechDatabase::FindByKey(const std::string& key, int attributeId) const
{
    return BestMatch(everyRecord, key, attributeId);
}

const TechItems* TechDatabase::FindByName(int attributeId, const std::string& name) const
{
    const auto found = recordsNamed.find(name);
    if (found == recordsNamed.end())
        return nullptr;
    for (size_t i : found->second) {
        const auto items = records[i].attributes.find(attributeId);
        if (items != records[i].attributes.end())
            return &items->second;
    }
    return nullptr;
}

std::vector<std::string> TechDatabase::RecordNames(const std::string& recordClass) const
{
    std::vector<std::string> names;
    const auto found = recordsOfClass.find(recordClass);
    if (found != recordsOfClass.end()) {
        for (size_t i : found->second)
            names.push_back(records[i].name);
    }
    return names;
}

const TechItems* TechDatabase::BestMatch(const std::vector<size_t>& candidates, const std::string& key,
                                         int attributeId) const
{
    const std::vector<std::string> keyFields = SplitKeyFields(key, separators);
    const TechItems* best = nullptr;
    int bestSpecificity = -1;
    for (size_t i : candidates) {
        const auto items = records[i].attributes.find(attributeId);
        if (items == records[i].attributes.end())
            continue;
        // Strictly greater: on a tie the record earlier in source order stays.
        const int specificity = KeyMatchSpecificity(records[i].fields, keyFields);
        if (specificity > bestSpecificity) {
            best = &items->second;
            bestSpecificity = specificity;
        }
    }
    return best;
}
