/*
 * Stores per-user keys and typed, named values in two SQLite tables, and opens the file only when
 * a registry object first opens a key. OpenKey picks the file from the override, then
 * TARVEX_REGISTRY, then the XDG or home config folder. It opens the file with a busy timeout,
 * makes the tables and records the key. The read, write and delete calls act only on that key and
 * return NoKey until one is open. The object's Connection holds the database, and its Report turns
 * the first storage failure into a single warning.
 */
#include "PRegistryApp.h"

#include "PDebug.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// How long an operation waits for another process that holds the file.
constexpr int BUSY_WAIT_MS = 1000;

} // namespace

// One registry object serves one operation of its caller: the first failure
// of the file is logged, and from then on nothing waits for it again.
struct PRegistryApp::Connection {
    SqliteDatabase database;
    std::string file;
    // Report sets this and nothing clears it, so later failures of the same object are returned
    // but not logged.
    bool reported = false;

    // "cannot be <what>: <reason>", once; PRegistryApp::Failed for the caller.
    int Report(const char* what, const std::string& reason, const char* operation)
    {
        if (!reported) {
            reported = true;
            const std::string name = file.empty() ? "" : " '" + file + "'";
            PDebug::Warning("Registry" + name + " cannot be " + what + ": " + reason, __FILE__, __LINE__, operation);
            // Setting the busy timeout to zero makes each later statement of this object fail at
            // once, instead of waiting another second for a file that has already failed.
            if (database.Handle())
                sqlite3_busy_timeout(database.Handle(), 0);
        }
        return PRegistryApp::Failed;
    }
    int Report(const char* what, const char* operation) { return Report(what, database.LastError(), operation); }
};

namespace {

std::string& FileOverride()
{
    // The string is never destroyed, so the override can be set or read however late in the
    // process.
    static std::string* path = new std::string;
    return *path;
}

// Empty, or why the folder cannot be made.
std::string MakeDirectories(const std::string& directory)
{
    // The search starts at 1 so an absolute path never tries to make an empty part. For
    // "/home/u/.config/Tarvex" it makes "/home", "/home/u", "/home/u/.config" and then, with npos,
    // the whole path.
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        // A folder that already exists is not a failure. New folders get mode 0700, readable by
        // the user alone.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return part + ": " + std::strerror(errno);
        if (slash == std::string::npos)
            return std::string();
    }
}

// The registry file, empty when the environment names none; *why is set when
// there is none or its folder cannot be made.
std::string RegistryFile(std::string* why)
{
    if (!FileOverride().empty())
        return FileOverride();
    const char* explicitFile = std::getenv("TARVEX_REGISTRY");
    if (explicitFile && *explicitFile)
        return explicitFile;
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else {
        *why = "neither TARVEX_REGISTRY, XDG_CONFIG_HOME nor HOME is set";
        return std::string();
    }
    const std::string directory = base + "/Tarvex";
    *why = MakeDirectories(directory);
    return directory + "/registry.db";
}

const char* const SCHEMA = "CREATE TABLE IF NOT EXISTS registry_keys(path TEXT PRIMARY KEY);"
                           "CREATE TABLE IF NOT EXISTS registry_values(path TEXT, name TEXT, type INTEGER,"
                           " value, PRIMARY KEY(path, name));";

} // namespace

PRegistryApp::PRegistryApp() : db(new Connection), keyOpen(false) {}

PRegistryApp::~PRegistryApp() { delete db; }

PRegistryApp* PRegistryApp::Get() { return new PRegistryApp; }

void PRegistryApp::SetFileOverride(const char* path) { FileOverride() = path ? path : ""; }

bool PRegistryApp::OpenFile()
{
    SqliteDatabase& database = db->database;
    // Once open, the connection is reused for each later key of this object. After a failure the
    // handle is null, so the next OpenKey tries again but logs nothing more.
    if (database.Handle())
        return true;
    const char* const operation = "PRegistryApp::OpenKey";
    std::string why;
    db->file = RegistryFile(&why);
    if (!why.empty()) {
        db->Report("found", why, operation);
        return false;
    }
    // Other processes may hold the file for a moment.
    const bool opened = database.Open(db->file, SqliteDatabase::CreateNew) &&
                        sqlite3_busy_timeout(database.Handle(), BUSY_WAIT_MS) == SQLITE_OK && database.Execute(SCHEMA);
    if (!opened) {
        // The reason is taken from the connection before Close, because once the connection is
        // closed LastError gives only "no database".
        db->Report("opened", operation);
        database.Close();
    }
    return opened;
}

int PRegistryApp::OpenKey(const char* path)
{
    // This is cleared first, so after any failure the value calls return NoKey instead of acting
    // on the previous key.
    keyOpen = false;
    if (!path || !OpenFile())
        return Failed;
    // Reading a key that exists writes nothing, so a writer elsewhere does
    // not hold up the reader.
    SqliteStatement select(db->database, "SELECT 1 FROM registry_keys WHERE path = ?");
    const SqliteStatement::StepResult found = select.BindText(1, path) ? select.Step() : SqliteStatement::Failed;
    if (found == SqliteStatement::Failed)
        return db->Report("read", "PRegistryApp::OpenKey");
    // Done means no row, so the key is new and is inserted. OR IGNORE keeps a key that another
    // process inserted in the meantime from counting as a failure.
    if (found == SqliteStatement::Done) {
        SqliteStatement insert(db->database, "INSERT OR IGNORE INTO registry_keys(path) VALUES(?)");
        if (!insert.BindText(1, path) || !insert.Run())
            return db->Report("written", "PRegistryApp::OpenKey");
    }
    key = path;
    keyOpen = true;
    return Ok;
}

int PRegistryApp::ReadValue(const char* name, int expectedType, const std::function<void(SqliteStatement&)>& read)
{
    if (!keyOpen)
        return NoKey;
    if (!name)
        return NoValue;
    SqliteStatement select(db->database, "SELECT type, value FROM registry_values WHERE path = ? AND name = ?");
    const SqliteStatement::StepResult step =
        select.BindText(1, key) && select.BindText(2, name) ? select.Step() : SqliteStatement::Failed;
    if (step == SqliteStatement::Failed)
        return db->Report("read", "PRegistryApp::ReadValue");
    if (step == SqliteStatement::Done)
        return NoValue;
    const int type = static_cast<int>(select.ColumnInt(0));
    // GetValueType passes 0 and gets the stored type column without the value being read.
    if (expectedType == 0)
        return type;
    // A value of another type returns Failed without a warning, since the file itself did not
    // fail.
    if (type != expectedType)
        return Failed;
    read(select);
    return Ok;
}

int PRegistryApp::GetValueType(const char* name)
{
    return ReadValue(name, 0, [](SqliteStatement&) {});
}

int PRegistryApp::ReadInt(const char* name, unsigned* value, int)
{
    if (!value)
        return Failed;
    // The stored 64-bit integer is narrowed to unsigned, so a stored -1 reads as 4294967295.
    return ReadValue(name, TypeInteger,
                     [&](SqliteStatement& row) { *value = static_cast<unsigned>(row.ColumnInt(1)); });
}

int PRegistryApp::ReadString(const char* name, char* buffer, int size, int)
{
    if (!buffer || size <= 0)
        return Failed;
    return ReadValue(name, TypeString, [&](SqliteStatement& row) {
        const std::string text = row.ColumnText(1);
        // One byte is kept for the terminator: with size 4, "hello" becomes "hel".
        const size_t kept = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), kept);
        buffer[kept] = 0;
    });
}

int PRegistryApp::WriteValue(const char* name, int type, const std::function<bool(SqliteStatement&)>& bind)
{
    if (!keyOpen)
        return NoKey;
    if (!name)
        return Failed;
    SqliteDatabase& database = db->database;
    // IMMEDIATE takes the write lock at the start, so any wait for another writer happens here,
    // within the busy timeout.
    if (!database.Execute("BEGIN IMMEDIATE"))
        return db->Report("written", "PRegistryApp::WriteValue");
    SqliteStatement insert(database, "INSERT OR REPLACE INTO registry_values(path, name, type, value) VALUES(?, ?, ?, ?)");
    const bool written = insert.BindText(1, key) && insert.BindText(2, name) && insert.BindInt(3, type) &&
                         bind(insert) && insert.Run();
    if (!written)
        db->Report("written", "PRegistryApp::WriteValue");
    // If either COMMIT or ROLLBACK fails, the call fails too; Report logs it only when nothing was
    // logged before.
    if (!database.Execute(written ? "COMMIT" : "ROLLBACK"))
        return db->Report("written", "PRegistryApp::WriteValue");
    return written ? Ok : Failed;
}

int PRegistryApp::WriteInt(const char* name, int value)
{
    return WriteValue(name, TypeInteger, [&](SqliteStatement& insert) { return insert.BindInt(4, value); });
}

int PRegistryApp::WriteString(const char* name, const char* text)
{
    if (!text)
        return keyOpen ? Failed : NoKey;
    return WriteValue(name, TypeString, [&](SqliteStatement& insert) { return insert.BindText(4, text); });
}

int PRegistryApp::DeleteValue(const char* name)
{
    if (!keyOpen)
        return NoKey;
    if (!name)
        return Failed;
    SqliteStatement remove(db->database, "DELETE FROM registry_values WHERE path = ? AND name = ?");
    if (!remove.BindText(1, key) || !remove.BindText(2, name) || !remove.Run())
        return db->Report("written", "PRegistryApp::DeleteValue");
    // sqlite3_changes counts the rows this DELETE removed, so 0 means the value was not there.
    return sqlite3_changes(db->database.Handle()) > 0 ? Ok : NoValue;
}
