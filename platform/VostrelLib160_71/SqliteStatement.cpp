/*
 * Prepares one SQL statement on an SqliteDatabase and finalizes it on destruction. A statement
 * that failed to prepare stays null, and every bind, step and Run then reports failure without
 * calling SQLite.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql)
{
    if (database.Handle() && sqlite3_prepare_v2(database.Handle(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        // Finalizing and clearing leaves the object in the same null state as one made without a
        // handle.
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

bool SqliteStatement::BindInt(int index, long long value)
{
    return statement && sqlite3_bind_int64(statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindText(int index, const std::string& text)
{
    return statement &&
           sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
}

bool SqliteStatement::BindBlob(int index, const std::string& bytes)
{
    return statement &&
           sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
}

SqliteStatement::StepResult SqliteStatement::Step()
{
    if (!statement)
        return Failed;
    switch (sqlite3_step(statement)) {
    case SQLITE_ROW:
        return Row;
    case SQLITE_DONE:
        return Done;
    // Any other code, such as busy or a constraint failure, counts as Failed.
    default:
        return Failed;
    }
}

bool SqliteStatement::Run()
{
    const bool done = Step() == Done;
    // The reset and clearing happen whatever the step gave, so the statement can be bound and run
    // again.
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return done;
}

long long SqliteStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(statement, column);
}

std::string SqliteStatement::ColumnText(int column) const
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int length = sqlite3_column_bytes(statement, column);
    // A NULL column gives no text pointer and reads as an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : std::string();
}

std::string SqliteStatement::ColumnBlob(int column) const
{
    const void* bytes = sqlite3_column_blob(statement, column);
    const int length = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(length)) : std::string();
}
