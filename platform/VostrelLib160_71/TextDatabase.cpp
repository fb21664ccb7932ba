/*
 * Loads every id and text row of a read-only SQLite database into a map, so texts can be served by
 * id after the database is closed.
 */
#include "TextDatabase.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "TextFile.h"

bool TextDatabase::Load(const std::string& databasePath, const std::string& definitionPath, std::string* error)
{
    // This only checks that the definition file can be read; its content is not kept.
    if (!ReadTextFile(definitionPath, nullptr)) {
        *error = "cannot read " + definitionPath;
        return false;
    }
    SqliteDatabase database;
    if (!database.Open(databasePath, SqliteDatabase::ReadOnly)) {
        *error = databasePath + ": " + database.LastError();
        return false;
    }
    SqliteStatement select(database, "SELECT id, text FROM texts");
    SqliteStatement::StepResult step;
    while ((step = select.Step()) == SqliteStatement::Row)
        texts[static_cast<int>(select.ColumnInt(0))] = select.ColumnText(1);
    if (step == SqliteStatement::Failed) {
        *error = databasePath + ": " + database.LastError();
        return false;
    }
    return true;
}

const char* TextDatabase::Text(int id) const
{
    const auto found = texts.find(id);
    // The pointer points into the map's string and stays valid while this object lives.
    return found == texts.end() ? "" : found->second.c_str();
}
