#pragma once
// A prepared statement with bound parameters (indices from 1) and typed
// column reads (indices from 0).
#include <string>

class SqliteDatabase;
struct sqlite3_stmt;

class SqliteStatement {
public:
    enum StepResult { Row, Done, Failed };

    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool BindInt(int index, long long value);
    bool BindText(int index, const std::string& text);
    bool BindBlob(int index, const std::string& bytes);

    StepResult Step();
    // Steps a statement that returns no rows to its end and makes it ready
    // for the next set of parameters.
    bool Run();

    long long ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;

private:
    sqlite3_stmt* statement = nullptr;
};
