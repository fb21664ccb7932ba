#pragma once
// The whole technical database in memory: records in source order, each
// with its class, its name (and the name's key fields) and, per attribute
// id, its packed items back to back.
#include <map>
#include <string>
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
    std::vector<std::string> fields;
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
    const TechItems* FindByClassAndKey(const std::string& recordClass, const std::string& key, int attributeId) const;
    const TechItems* FindByKey(const std::string& key, int attributeId) const;
    const TechItems* FindByName(int attributeId, const std::string& name) const;

    // Record names of the class in source order.
    std::vector<std::string> RecordNames(const std::string& recordClass) const;

private:
    using PositionIndex = std::map<long long, size_t>;

    int LoadRecords(SqliteDatabase& database, PositionIndex* positions, std::string* error);
    int LoadItems(SqliteDatabase& database, const TechDefinition& definition, const PositionIndex& positions,
                  std::string* error);
    void IndexRecords();
    const TechItems* BestMatch(const std::vector<size_t>& candidates, const std::string& key, int attributeId) const;

    std::string separators = " -+";
    std::vector<TechRecord> records;
    std::vector<size_t> everyRecord;
    std::map<std::string, std::vector<size_t>> recordsOfClass;
    std::map<std::string, std::vector<size_t>> recordsNamed;
};
