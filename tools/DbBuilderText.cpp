#include "DbBuilder.h"
#include "DbBuilderLines.h"
#include "DbBuilderOutput.h"

#include "NumberText.h"
#include "SqliteStatement.h"

#include <cstdint>
#include <map>

namespace {

const char* const textSchema = "CREATE TABLE texts (id INTEGER PRIMARY KEY, text TEXT NOT NULL);";

struct SourceText {
    std::string text;
    std::string location;
};

bool AddTextLine(std::map<int32_t, SourceText>* texts, const std::string& location,
                 const std::vector<std::string>& columns, std::string* error)
{
    int32_t id = 0;
    if (columns.size() != 2) {
        *error = "expected id<TAB>text";
        return false;
    }
    if (ParseNumber(columns[0], &id) != NumberParse::Ok) {
        *error = "id '" + columns[0] + "' is not a number";
        return false;
    }
    const auto inserted = texts->emplace(id, SourceText{columns[1], location});
    if (!inserted.second) {
        *error = "id " + columns[0] + " is already given at " + inserted.first->second.location;
        return false;
    }
    return true;
}

bool WriteTexts(SqliteDatabase& database, const std::map<int32_t, SourceText>& texts, std::string* error)
{
    SqliteStatement insert(database, "INSERT INTO texts (id, text) VALUES (?, ?)");
    for (const auto& entry : texts) {
        insert.BindInt(1, entry.first);
        insert.BindText(2, entry.second.text);
        if (!insert.Run()) {
            *error = "cannot write text " + std::to_string(entry.first) + ": " + database.LastError();
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildTextDatabase(const std::vector<SourceFile>& sources, const std::string& dbPath, std::string* error)
{
    std::map<int32_t, SourceText> texts;
    for (const SourceFile& source : sources) {
        const auto addLine = [&texts](const std::string& location, const std::vector<std::string>& columns,
                                      std::string* lineError) { return AddTextLine(&texts, location, columns, lineError); };
        if (!ForEachSourceLine(source, addLine, error))
            return false;
    }
    DbBuilderOutput output(dbPath);
    std::string fault;
    if (!output.Begin(textSchema, error))
        return false;
    if (!WriteTexts(output.Database(), texts, &fault)) {
        if (error)
            *error = fault;
        return false;
    }
    return output.Commit(error);
}
