/*
 * Loads a technical database into memory and answers lookups on it. Load parses the layout
 * definition, reads the records table and then the items table, checking each item against its
 * attribute's layout. Only after both succeed does it build the indexes by class, by name and by
 * attribute. Lookups run on those indexes: by attribute, optionally narrowed to a class, returning
 * the record whose name fields best match a key, or by exact record name. The indexes hold
 * pointers into records, and name fields are views that are recut whenever the separators change.
 */
#include "TechDatabase.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "TechAPI.h"
#include "TechDefinition.h"
#include "TechKeyMatch.h"
#include "TextFile.h"

#include <cstdint>

namespace {

// Stores the reason only when the caller gave somewhere to put it, and returns the code so that
// each failure fits in one return statement.
int Fail(int code, const std::string& reason, std::string* error)
{
    if (error)
        *error = reason;
    return code;
}

} // namespace

// The definition is read and parsed before the database is opened, so a bad definition fails
// without touching the database. Records come before items because items find their record through
// the position map, and the indexes are built only when both steps succeeded.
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
        // An item whose position names no record stops the load rather than being skipped.
        if (owner == positions.end())
            return Fail(TechOpenDatabaseFailed, where + " belongs to no record", error);
        TechRecord& record = records[owner->second];
        const std::string data = select.ColumnBlob(3);
        // An attribute id outside the int range can have no layout, so it counts as undefined
        // instead of being narrowed by the cast.
        const TechLayout* layout = attributeId >= INT32_MIN && attributeId <= INT32_MAX
                                       ? definition.Find(static_cast<int>(attributeId))
                                       : nullptr;
        if (!layout)
            return Fail(TechOpenItemMismatch, where + " of " + record.name + ": the definition has no such attribute",
                        error);
        // Every item must be exactly one layout's size, which lets the items be packed back to
        // back with item i at offset i * itemSize.
        if (static_cast<long long>(data.size()) != layout->size)
            return Fail(TechOpenItemMismatch,
                        where + " of " + record.name + " has " + std::to_string(data.size()) + " bytes, not " +
                            std::to_string(layout->size),
                        error);
        // The first item of an attribute creates its TechItems with count 0, and each later item
        // of that record and attribute reuses it.
        TechItems& items = record.attributes.emplace(layout->attributeId, TechItems{layout->size, 0, {}, record.name}).first->second;
        // Items arrive ordered by item number, so each record's attribute must number them 0, 1, 2
        // and so on without gaps or repeats; for example, items 0, 1, 3 fail at 3.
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
    // The lists hold indexes into records and are filled in record order, so every list stays in
    // source order.
    for (size_t i = 0; i < records.size(); ++i) {
        const TechRecord& record = records[i];
        recordsOfClass[record.recordClass].push_back(i);
        recordsNamed[record.name].push_back(i);
        for (const auto& [attributeId, items] : record.attributes) {
            AttributeIndex& index = recordsWithAttribute[attributeId];
            // These pointers stay valid because the deque does not move records it already holds
            // and map nodes never move.
            index.all.push_back({&record, &items});
            index.byClass[record.recordClass].push_back({&record, &items});
        }
    }
    // Names are cut into fields after indexing, using the separators currently set.
    SplitRecordNames();
}

void TechDatabase::SetFieldSeparators(const std::string& newSeparators)
{
    // Recuts every name at once, so record fields always use the same separators that BestMatch
    // applies to lookup keys.
    separators = newSeparators;
    SplitRecordNames();
}

void TechDatabase::SplitRecordNames()
{
    for (TechRecord& record : records)
        record.fields = SplitKeyFields(record.name, separators);
}

const TechDatabase::AttributeIndex* TechDatabase::CarryingAttribute(int attributeId) const
{
    const auto found = recordsWithAttribute.find(attributeId);
    return found == recordsWithAttribute.end() ? nullptr : &found->second;
}

const TechItems* TechDatabase::FindByClassAndKey(std::string_view recordClass, std::string_view key,
                                                 int attributeId) const
{
    const AttributeIndex* index = CarryingAttribute(attributeId);
    if (!index)
        return nullptr;
    // The transparent comparator of byClass lets the string_view class be looked up without
    // building a std::string.
    const auto found = index->byClass.find(recordClass);
    return found == index->byClass.end() ? nullptr : BestMatch(found->second, key);
}

const TechItems* TechDatabase::FindByKey(std::string_view key, int attributeId) const
{
    const AttributeIndex* index = CarryingAttribute(attributeId);
    return index ? BestMatch(index->all, key) : nullptr;
}

// Exact name match with no key-field matching: among records sharing the name, the first in source
// order that carries the attribute wins.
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
    // An unknown class gives an empty list.
    const auto found = recordsOfClass.find(recordClass);
    if (found != recordsOfClass.end()) {
        for (size_t i : found->second)
            names.push_back(records[i].name);
    }
    return names;
}

const TechItems* TechDatabase::BestMatch(const std::vector<Candidate>& candidates, std::string_view key) const
{
    // Example with separators " -+": against key "ABC-12", record "ABC-*" scores 1 and record
    // "ABC-12" scores 2, so the latter wins. A record that does not match scores -1, which never
    // beats the starting -1, so no match returns null.
    const std::vector<std::string_view> keyFields = SplitKeyFields(key, separators);
    const TechItems* best = nullptr;
    int bestSpecificity = -1;
    for (const Candidate& candidate : candidates) {
        // Strictly greater: on a tie the record earlier in source order stays.
        const int specificity = KeyMatchSpecificity(candidate.record->fields, keyFields);
        if (specificity > bestSpecificity) {
            best = candidate.items;
            bestSpecificity = specificity;
        }
    }
    return best;
}
