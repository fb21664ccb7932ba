/*
 * Builds a database in a ".part" file beside the target, inside one transaction that Begin opens.
 * Commit renames the file over the target only after COMMIT succeeds, and the destructor deletes
 * any output that was not committed, so a failed build leaves the existing target as it was.
 */
#include "DbBuilderOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

DbBuilderOutput::DbBuilderOutput(const std::string& path) : target(path), partial(path + ".part") {}

DbBuilderOutput::~DbBuilderOutput()
{
    database.Close();
    if (!committed)
        std::remove(partial.c_str());
}

bool DbBuilderOutput::Begin(const char* schema, std::string* error)
{
    // A partial file left by an earlier run is removed first.
    std::remove(partial.c_str());
    if (!database.Open(partial, SqliteDatabase::CreateNew) || !database.Execute(schema) ||
        !database.Execute("BEGIN"))
        return Fail("cannot create " + partial + ": " + database.LastError(), error);
    return true;
}

bool DbBuilderOutput::Commit(std::string* error)
{
    if (!database.Execute("COMMIT"))
        return Fail("cannot write " + partial + ": " + database.LastError(), error);
    database.Close();
    if (std::rename(partial.c_str(), target.c_str()) != 0)
        return Fail("cannot replace " + target + ": " + std::strerror(errno), error);
    committed = true;
    return true;
}

bool DbBuilderOutput::Fail(const std::string& reason, std::string* error)
{
    if (error)
        *error = reason;
    return false;
}
