#pragma once
// The whole text database in memory: display texts by id.
#include <map>
#include <string>

class TextDatabase {
public:
    // Reads every text; false, with the reason in *error, when the definition
    // file or the database cannot be read.
    bool Load(const std::string& databasePath, const std::string& definitionPath, std::string* error);
    // The text of the id, "" for an unknown id; valid as long as the object.
    const char* Text(int id) const;

private:
    std::map<int, std::string> texts;
};
