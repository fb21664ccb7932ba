#pragma once
// An SQLite connection that closes itself; the databases of this library are
// read through it and the database builder writes through it.
#include <string>

struct sqlite3;

class SqliteDatabase {
public:
    enum Mode { ReadOnly, CreateNew };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // ReadOnly never creates a missing file; CreateNew creates it when missing.
    bool Open(const std::string& path, Mode mode);
    void Close();
    // Runs statements that take no parameters.
    bool Execute(const char* sql);
    std::string LastError() const;
    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
};
