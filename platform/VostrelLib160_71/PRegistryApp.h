#pragma once
// The current user's registry, kept in an SQLite file: $TARVEX_REGISTRY, or
// $XDG_CONFIG_HOME/Tarvex/registry.db (~/.config/Tarvex/registry.db).
// The first failure of the file (it cannot be found, opened, read or
// written: held by another process longer than a second, damaged, not a
// database) is logged once per object as a warning naming the file and the
// reason; a missing value is no failure.
#include <functional>
#include <string>

class SqliteStatement;

class PRegistryApp {
public:
    enum ValueType { TypeString = 1, TypeInteger = 4 };
    enum Result { Ok = 0, NoValue = -4005, NoKey = -4006, Failed = -1 };

    // A new registry object; the caller deletes it.
    static PRegistryApp* Get();
    virtual ~PRegistryApp();

    // Opens (creating when missing) a key of the current user; negative on failure.
    int OpenKey(const char* path);
    // 1 text, 4 integer; -4005 for a missing value of the open key, -4006 without a key.
    int GetValueType(const char* name);
    int ReadInt(const char* name, unsigned* value, int);
    int ReadString(const char* name, char* buffer, int size, int);
    int WriteInt(const char* name, int value);
    int WriteString(const char* name, const char* text);
    int DeleteValue(const char* name);

    // Test support: the registry file to use instead of the environment's;
    // NULL goes back to the environment.
    static void SetFileOverride(const char* path);

private:
    PRegistryApp();
    PRegistryApp(const PRegistryApp&) = delete;
    PRegistryApp& operator=(const PRegistryApp&) = delete;

    // Opens the file and makes its tables on first use.
    bool OpenFile();
    // The registry's result; on success `read` has taken the value's row
    // (type, value). An expected type of 0 returns the value's type.
    int ReadValue(const char* name, int expectedType, const std::function<void(SqliteStatement&)>& read);
    // Replaces a value in one transaction; `bind` binds the value (parameter 4).
    int WriteValue(const char* name, int type, const std::function<bool(SqliteStatement&)>& bind);

    struct Connection;
    Connection* db;
    std::string key;
    bool keyOpen;
};
