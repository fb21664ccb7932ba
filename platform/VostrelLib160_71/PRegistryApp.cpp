#include "PRegistryApp.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

struct PRegistryApp::Connection {
    sqlite3* handle = nullptr;
};

namespace {

std::string& FileOverride()
{
    static std::string* path = new std::string;
    return *path;
}

bool MakeDirectories(const std::string& directory)
{
    for (size_t slash = directory.find('/', 1); ; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

std::string RegistryFile()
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
    else
        return std::string();
    const std::string directory = base + "/Tarvex";
    return MakeDirectories(directory) ? directory + "/registry.db" : std::string();
}

// One prepared statement with bound texts, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt != nullptr; }
    void Bind(int index, const std::string& text) { sqlite3_bind_text(stmt, index, text.c_str(), -1, SQLITE_TRANSIENT); }
    void Bind(int index, int value) { sqlite3_bind_int64(stmt, index, value); }
    int Step() { return sqlite3_step(stmt); }
    sqlite3_stmt* Raw() { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

} // namespace

PRegistryApp::PRegistryApp() : db(new Connection), keyOpen(false) {}

PRegistryApp::~PRegistryApp()
{
    sqlite3_close(db->handle);
    delete db;
}

PRegistryApp* PRegistryApp::Get() { return new PRegistryApp; }

void PRegistryApp::SetFileOverride(const char* path) { FileOverride() = path ? path : ""; }

int PRegistryApp::OpenKey(const char* path)
{
    keyOpen = false;
    if (!path)
        return Failed;
    if (!db->handle) {
        const std::string file = RegistryFile();
        if (file.empty() || sqlite3_open(file.c_str(), &db->handle) != SQLITE_OK) {
            sqlite3_close(db->handle);
            db->handle = nullptr;
            return Failed;
        }
        sqlite3_busy_timeout(db->handle, 10000);
        if (!Exec(db->handle, "CREATE TABLE IF NOT EXISTS registry_keys(path TEXT PRIMARY KEY);"
                              "CREATE TABLE IF NOT EXISTS registry_values(path TEXT, name TEXT, type INTEGER,"
                              " value, PRIMARY KEY(path, name));"))
            return Failed;
    }
    Statement insert(db->handle, "INSERT OR IGNORE INTO registry_keys(path) VALUES(?)");
    if (!insert.Ok())
        return Failed;
    insert.Bind(1, std::string(path));
    if (insert.Step() != SQLITE_DONE)
        return Failed;
    key = path;
    keyOpen = true;
    return Ok;
}

int PRegistryApp::ReadValue(const char* name, int expectedType, const std::function<void(sqlite3_stmt*)>& read)
{
    if (!keyOpen)
        return NoKey;
    if (!name)
        return NoValue;
    Statement select(db->handle, "SELECT type, value FROM registry_values WHERE path = ? AND name = ?");
    if (!select.Ok())
        return Failed;
    select.Bind(1, key);
    select.Bind(2, std::string(name));
    if (select.Step() != SQLITE_ROW)
        return NoValue;
    const int type = sqlite3_column_int(select.Raw(), 0);
    if (expectedType == 0)
        return type;
    if (type != expectedType)
        return Failed;
    read(select.Raw());
    return Ok;
}

int PRegistryApp::GetValueType(const char* name)
{
    return ReadValue(name, 0, [](sqlite3_stmt*) {});
}

int PRegistryApp::ReadInt(const char* name, unsigned* value, int)
{
    if (!value)
        return Failed;
    return ReadValue(name, TypeInteger, [&](sqlite3_stmt* row) {
        *value = static_cast<unsigned>(sqlite3_column_int64(row, 1));
    });
}

int PRegistryApp::ReadString(const char* name, char* buffer, int size, int)
{
    if (!buffer || size <= 0)
        return Failed;
    return ReadValue(name, TypeString, [&](sqlite3_stmt* row) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const size_t length = text ? std::strlen(text) : 0;
        const size_t kept = length < static_cast<size_t>(size) ? length : static_cast<size_t>(size - 1);
        if (kept)
            std::memcpy(buffer, text, kept);
        buffer[kept] = 0;
    });
}

namespace {

template <class Value>
int WriteValue(sqlite3* db, const std::string& key, const char* name, int type, const Value& value)
{
    if (!Exec(db, "BEGIN IMMEDIATE"))
        return -1;
    Statement insert(db, "INSERT OR REPLACE INTO registry_values(path, name, type, value) VALUES(?, ?, ?, ?)");
    bool written = insert.Ok();
    if (written) {
        insert.Bind(1, key);
        insert.Bind(2, std::string(name));
        insert.Bind(3, type);
        insert.Bind(4, value);
        written = insert.Step() == SQLITE_DONE;
    }
    if (!Exec(db, written ? "COMMIT" : "ROLLBACK"))
        return -1;
    return written ? 0 : -1;
}

} // namespace

int PRegistryApp::WriteInt(const char* name, int value)
{
    if (!keyOpen)
        return NoKey;
    return name ? WriteValue(db->handle, key, name, TypeInteger, value) : Failed;
}

int PRegistryApp::WriteString(const char* name, const char* text)
{
    if (!keyOpen)
        return NoKey;
    return name && text ? WriteValue(db->handle, key, name, TypeString, std::string(text)) : Failed;
}

int PRegistryApp::DeleteValue(const char* name)
{
    if (!keyOpen)
        return NoKey;
    if (!name)
        return Failed;
    Statement remove(db->handle, "DELETE FROM registry_values WHERE path = ? AND name = ?");
    if (!remove.Ok())
        return Failed;
    remove.Bind(1, key);
    remove.Bind(2, std::string(name));
    return remove.Step() == SQLITE_DONE && sqlite3_changes(db->handle) > 0 ? Ok : NoValue;
}
