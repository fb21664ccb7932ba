#pragma once
// A database written beside its target and moved over it only when complete,
// so a failed build never leaves a half-written database behind.
#include "SqliteDatabase.h"

#include <string>

class DbBuilderOutput {
public:
    explicit DbBuilderOutput(const std::string& path);
    // Removes the unfinished file when Commit did not succeed.
    ~DbBuilderOutput();
    DbBuilderOutput(const DbBuilderOutput&) = delete;
    DbBuilderOutput& operator=(const DbBuilderOutput&) = delete;

    // Creates the new file with the schema and opens a transaction.
    bool Begin(const char* schema, std::string* error);
    SqliteDatabase& Database() { return database; }
    // Commits and moves the file over the target.
    bool Commit(std::string* error);

private:
    static bool Fail(const std::string& reason, std::string* error);

    std::string target;
    std::string partial;
    SqliteDatabase database;
    bool committed = false;
};
