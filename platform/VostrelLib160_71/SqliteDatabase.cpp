/*
 * Wraps an sqlite3 connection so that it is closed when reopened or destroyed.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase()
{
    Close();
}

bool SqliteDatabase::Open(const std::string& path, Mode mode)
{
    Close();
    const int flags = mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A failed open still hands out a connection that carries the message.
    return sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK;
}

void SqliteDatabase::Close()
{
    // sqlite3_close accepts a null handle, so Close does nothing harmful on a database that was
    // never opened.
    sqlite3_close(db);
    db = nullptr;
}

bool SqliteDatabase::Execute(const char* sql)
{
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::LastError() const
{
    return db ? sqlite3_errmsg(db) : "no database";
}
