#pragma once
// The whole technical database in memory: records in source order, each
// with its class, its name (and the name's key fields) and, per attribute
// id, its packed items back to back.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SqliteDatabase;
class TechDefinition;

struct TechItems {
    int itemSize;
    int count;
    std::string bytes;
    std::string recordName; // of the record that carries them
};

struct TechRecord {
    std::string recordClass;
    std::string name;
    std::vector<std::string_view> fields; // views into name
    std::map<int, TechItems> attributes;
};

class TechDatabase {
public:
    // Reads the definition file and the database; 0 or one of the Tech_Open
    // failure codes of TechAPI.h, with the reason in *error.
    int Load(const std::string& definitionPath, const std::string& databasePath, std::string* error);
    void SetFieldSeparators(const std::string& separators);

    // The items of the best-matching record that carries the attribute;
    // NULL when there is none.
    const TechItems* FindByClassAndKey(std::string_view recordClass, std::string_view key, int attributeId) const;
    const TechItems* FindByKey(std::string_view key, int attributeId) const;
    const TechItems* FindByName(int attributeId, const std::string& name) const;

    // Record names of the class in source order.
    std::vector<std::string> RecordNames(const std::string& recordClass) const;

private:
    using PositionIndex = std::map<long long, size_t>;

    // A record that carries the attribute looked up, and its items there.
    struct Candidate {
        const TechRecord* record;
        const TechItems* items;
    };
    // The records that carry one attribute, in source order: all and by class.
    struct AttributeIndex {
        std::vector<Candidate> all;
        std::map<std::string, std::vector<Candidate>, std::less<>> byClass;
    };

    int LoadRecords(SqliteDatabase& database, PositionIndex* positions, std::string* error);
    int LoadItems(SqliteDatabase& database, const TechDefinition& definition, const PositionIndex& positions,
                  std::string* error);
    void IndexRecords();
    void SplitRecordNames();
    const AttributeIndex* CarryingAttribute(int attributeId) const;
    const TechItems* BestMatch(const std::vector<Candidate>& candidates, std::string_view key) const;

    std::string separators = " -+";
    // A deque: records stay where they are, so the views into their names hold.
    std::deque<TechRecord> records;
    std::map<std::string, std::vector<size_t>> recordsOfClass;
    std::map<std::string, std::vector<size_t>> recordsNamed;
    std::map<int, AttributeIndex> recordsWithAttribute;
};
