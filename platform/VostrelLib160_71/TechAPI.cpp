/*
 * Gives C-style callers handle-based access to technical databases that TechDatabase loads wholly
 * into memory. Tech_Open loads one and registers it in a process-wide HandleTable, and the other
 * calls look the handle up there and fail when it is unknown. Each lookup finds a TechItems set by
 * one of three searches. HandOut copies the items into the caller's buffer or into an MT_Alloc
 * block that the caller releases with Tech_ReleaseAtt. Record names go out one block each and are
 * released with Tech_ReleaseRec.
 */
#include "TechAPI.h"

#include "HandleTable.h"
#include "MemoryTracker.h"
#include "PDebug.h"
#include "TechDatabase.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Never destroyed: a static destructor elsewhere may still close a database.
HandleTable<TechDatabase>& Databases()
{
    static HandleTable<TechDatabase>* databases = new HandleTable<TechDatabase>;
    return *databases;
}

void* HandOut(const TechItems* items, int* count, void* buffer, int size)
{
    // *count is zeroed first, so each failure leaves it 0. It gets the item count only once the
    // copy has succeeded.
    if (count)
        *count = 0;
    if (!items)
        return nullptr;
    void* result = buffer;
    if (buffer) {
        // Only the first item is copied here: with size 100 and 24-byte items, 24 bytes are
        // copied. A size of 0 or less copies nothing but still returns the buffer.
        const size_t copied = size > 0 ? std::min(static_cast<size_t>(size), static_cast<size_t>(items->itemSize)) : 0;
        std::memcpy(buffer, items->bytes.data(), copied);
    } else {
        result = MT_Alloc(items->bytes.size(), __FILE__, __LINE__);
        if (!result)
            return nullptr;
        std::memcpy(result, items->bytes.data(), items->bytes.size());
    }
    if (count)
        *count = items->count;
    return result;
}

int OpenFailed(int* handle, int code, const std::string& reason)
{
    if (handle)
        *handle = 0;
    PDebug::Error("Cannot open the technical database: " + reason, __FILE__, __LINE__, "Tech_Open");
    return code;
}

} // namespace

int Tech_Open(int* handle, const char* definitionPath, const char* databasePath, int, int, int, int)
{
    if (!handle || !definitionPath || !databasePath)
        return OpenFailed(handle, TechOpenBadArgument, "missing argument");
    // The unique_ptr owns the database until it is added, so a failed load releases it.
    auto database = std::make_unique<TechDatabase>();
    std::string reason;
    const int result = database->Load(definitionPath, databasePath, &reason);
    if (result != TechOpenOk)
        return OpenFailed(handle, result, reason);
    *handle = Databases().Add(std::move(database));
    // Add gives 0 when the table has no handle left, and that becomes TechOpenNoHandle.
    return *handle ? TechOpenOk : OpenFailed(handle, TechOpenNoHandle, "no handle left");
}

int Tech_Close(int handle)
{
    return Databases().Remove(handle) ? 0 : -1;
}

int Tech_SetFieldSeparators(int handle, const char* separators)
{
    TechDatabase* database = Databases().Find(handle);
    if (!database || !separators)
        return -1;
    database->SetFieldSeparators(separators);
    return 0;
}

int Tech_UseIndex(int handle, bool, int*, int)
{
    return Databases().Find(handle) ? 0 : -1;
}

namespace {

const TechItems* ByClassAndKey(int handle, const char* recordClass, const char* key, int attId)
{
    const TechDatabase* database = Databases().Find(handle);
    return database && recordClass && key ? database->FindByClassAndKey(recordClass, key, attId) : nullptr;
}

const TechItems* ByKey(int handle, const char* key, int attId)
{
    const TechDatabase* database = Databases().Find(handle);
    return database && key ? database->FindByKey(key, attId) : nullptr;
}

const TechItems* ByName(int handle, int attId, const char* recordName)
{
    const TechDatabase* database = Databases().Find(handle);
    return database && recordName ? database->FindByName(attId, recordName) : nullptr;
}

void* HandOutMatch(const TechItems* items, TechMatch* match)
{
    TechMatch found;
    // The fields are filled only when a block was made, so on failure the caller sees count 0,
    // item size 0 and an empty record name.
    void* block = HandOut(items, &found.count, nullptr, 0);
    if (block) {
        found.itemSize = items->itemSize;
        found.recordName = items->recordName;
    }
    if (match)
        *match = found;
    return block;
}

} // namespace

void* Tech_GetAtt(int handle, const char* recordClass, const char* key, int attId, int* count, void* buffer, int size)
{
    return HandOut(ByClassAndKey(handle, recordClass, key, attId), count, buffer, size);
}

void* Tech_GetAtt(int handle, const char* key, int attId, int* count, void* buffer, int size)
{
    return HandOut(ByKey(handle, key, attId), count, buffer, size);
}

void* Tech_GetAtt(int handle, int attId, const char* recordName, int* count, void* buffer, int size)
{
    return HandOut(ByName(handle, attId, recordName), count, buffer, size);
}

void* Tech_GetAttMatch(int handle, const char* recordClass, const char* key, int attId, TechMatch* match)
{
    return HandOutMatch(ByClassAndKey(handle, recordClass, key, attId), match);
}

void* Tech_GetAttMatch(int handle, const char* key, int attId, TechMatch* match)
{
    return HandOutMatch(ByKey(handle, key, attId), match);
}

void* Tech_GetAttMatch(int handle, int attId, const char* recordName, TechMatch* match)
{
    return HandOutMatch(ByName(handle, attId, recordName), match);
}

void Tech_ReleaseAtt(void* block)
{
    MT_Free(block, __FILE__, __LINE__);
}

int Tech_GetAllRecs(int handle, const char* recordClass, ZRRECLIST* list)
{
    const TechDatabase* database = Databases().Find(handle);
    if (!database || !recordClass || !list)
        return -1;
    const std::vector<std::string> names = database->RecordNames(recordClass);
    for (const std::string& name : names) {
        char* copy = static_cast<char*>(MT_Alloc(name.size() + 1, __FILE__, __LINE__));
        if (!copy)
            return -1;
        std::memcpy(copy, name.c_str(), name.size() + 1);
        // A name the list could not take is freed here, while names appended before it stay in the
        // list.
        if (!list->Append(copy)) {
            Tech_ReleaseRec(copy);
            return -1;
        }
    }
    // This is the number of names in this class, not the list's total, since the list may already
    // have held entries.
    return static_cast<int>(names.size());
}

void Tech_ReleaseRec(char* name)
{
    MT_Free(name, __FILE__, __LINE__);
}

void gwGfree(void* block)
{
    MT_Free(block, __FILE__, __LINE__);
}

int Tech_OpenCount()
{
    return Databases().Count();
}
