/*
 * Builds the technical database. It parses the definition into layouts and feeds every line of
 * every source through one TechSourceCollector. It then writes the collected records and their
 * packed items into a new database through DbBuilderOutput. Records are numbered by their position
 * in collection order, which is the order of first appearance in the sources. Each packed item
 * becomes one blob keyed by position, attribute id and item index. Every failure returns before
 * Commit, so the target is replaced only when all writes succeed.
 */
#include "DbBuilder.h"
#include "DbBuilderLines.h"
#include "DbBuilderOutput.h"
#include "DbBuilderTechSource.h"

#include "SqliteStatement.h"
#include "TechDefinition.h"

namespace {

// UNIQUE (class, name) matches the collector's single position per class and name pair, and the
// items key allows one blob per item index.
const char* const techSchema =
    "CREATE TABLE records (position INTEGER PRIMARY KEY, class TEXT NOT NULL, name TEXT NOT NULL,"
    " UNIQUE (class, name));"
    "CREATE TABLE items (position INTEGER NOT NULL REFERENCES records (position), attribute INTEGER NOT NULL,"
    " item INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (position, attribute, item));";

// Reuses the two prepared statements and rebinds every parameter before each Run. Attributes come
// out of the map in ascending id, and item indexes restart at 0 for each attribute.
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
            // Once an insert fails, written stays false and no further items are bound or run. The
            // error then names the record being written.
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
    // Definition and write faults go through fault, so *error is set only when error is not null.
    std::string fault;
    TechDefinition definition;
    if (!definition.Parse(ddzText, &fault)) {
        if (error)
            *error = "definition " + fault;
        return false;
    }
    TechSourceCollector collector(definition);
    for (const SourceFile& source : sources) {
        // One collector serves every source, so the consecutive-lines rule and record positions
        // span file boundaries.
        const auto addLine = [&collector](const std::string& location, const std::vector<std::string>& columns,
                                          std::string* lineError) {
            return collector.AddLine(location, columns, lineError);
        };
        if (!ForEachSourceLine(source, addLine, error))
            return false;
    }
    // The output is begun only after every source line has been accepted.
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
