/*
 * Reads id and text source lines into a map keyed by id, then emits them either as a database
 * table or as a file of C++ initializer lines. Both outputs share ReadTexts, which rejects
 * malformed lines and repeated ids across all sources. Both write in ascending id order because
 * the map is ordered. The database goes through DbBuilderOutput, while the include file does its
 * own write-beside-then-rename.
 */
#include "DbBuilder.h"
#include "DbBuilderLines.h"
#include "DbBuilderOutput.h"

#include "NumberText.h"
#include "SqliteStatement.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

const char* const textSchema = "CREATE TABLE texts (id INTEGER PRIMARY KEY, text TEXT NOT NULL);";

// The location is kept only to report where a repeated id was first given.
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
    // Values that do not fit int32_t fail here too and are reported as not a number.
    if (ParseNumber(columns[0], &id) != NumberParse::Ok) {
        *error = "id '" + columns[0] + "' is not a number";
        return false;
    }
    // emplace never overwrites, so the first line for an id is kept and a repeat is an error.
    const auto inserted = texts->emplace(id, SourceText{columns[1], location});
    if (!inserted.second) {
        *error = "id " + columns[0] + " is already given at " + inserted.first->second.location;
        return false;
    }
    return true;
}

// Stops at the first failed insert, naming the id and the database error.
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

// Stops at the first source whose line is rejected; texts is left with the lines accepted so far.
bool ReadTexts(const std::vector<SourceFile>& sources, std::map<int32_t, SourceText>* texts, std::string* error)
{
    for (const SourceFile& source : sources) {
        const auto addLine = [texts](const std::string& location, const std::vector<std::string>& columns,
                                     std::string* lineError) { return AddTextLine(texts, location, columns, lineError); };
        if (!ForEachSourceLine(source, addLine, error))
            return false;
    }
    return true;
}

// A C++ string literal of the bytes: quotes, backslashes, control and
// non-ASCII bytes escaped, so the literal holds the bytes whatever the
// compiler's source encoding.
std::string Literal(const std::string& text)
{
    std::string literal = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[5];
            // Always three octal digits, since an octal escape takes at most three. A byte 1
            // followed by '7' then gives \0017, read as \001 then '7'. The buffer holds the
            // backslash, three digits and the terminator.
            std::snprintf(escaped, sizeof(escaped), "\\%03o", c);
            literal += escaped;
        } else {
            literal += static_cast<char>(c);
        }
    }
    return literal + "\"";
}

} // namespace

bool BuildTextDatabase(const std::vector<SourceFile>& sources, const std::string& dbPath, std::string* error)
{
    std::map<int32_t, SourceText> texts;
    if (!ReadTexts(sources, &texts, error))
        return false;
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

bool BuildTextInclude(const std::vector<SourceFile>& sources, const std::string& includePath, std::string* error)
{
    std::map<int32_t, SourceText> texts;
    if (!ReadTexts(sources, &texts, error))
        return false;
    // Written beside the target and moved over it whole.
    const std::string partial = includePath + ".partial";
    std::string fault;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const auto& entry : texts)
            out << "{" << entry.first << ", " << Literal(entry.second.text) << "},\n";
        // Write errors surface through the stream state checked by flush.
        if (!out.flush())
            fault = "cannot write " + partial;
    }
    // Renamed only when writing succeeded, so the target is either the old file or the complete
    // new one.
    if (fault.empty() && std::rename(partial.c_str(), includePath.c_str()) != 0)
        fault = "cannot move " + partial + " to " + includePath;
    if (fault.empty())
        return true;
    // On any failure the partial file is removed and the target is left as it was.
    std::remove(partial.c_str());
    if (error)
        *error = fault;
    return false;
}
