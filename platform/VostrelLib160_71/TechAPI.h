#pragma once
// Technical database: product records of fixed-layout attribute items, held
// in memory after open.
#include "ZRRECLIST.h"

#include <string>

// Results of Tech_Open.
enum TechOpenResult {
    TechOpenOk = 0,
    TechOpenBadArgument = -1,
    TechOpenDefinitionFailed = 1, // .ddz missing, unreadable or malformed
    TechOpenDatabaseFailed = 2,   // .db missing, unreadable or inconsistent
    TechOpenItemMismatch = 3,     // an item whose size is not its attribute's layout
    TechOpenNoHandle = 4,
};

// Opens the database and reads it wholly; 0 on success with the handle
// (1 or more) in *handle, else a failure code (logged) and *handle 0.
int Tech_Open(int* handle, const char* definitionPath, const char* databasePath, int, int, int, int);
// 0, or -1 for an unknown handle (nothing happens).
int Tech_Close(int handle);
// Characters that split record names and keys into fields (" -+" by default);
// 0, or -1 for an unknown handle or NULL separators.
int Tech_SetFieldSeparators(int handle, const char* separators);
// The database is always wholly in memory: 0, or -1 for an unknown handle.
int Tech_UseIndex(int handle, bool, int*, int);

// The items of an attribute. With a buffer the first item is copied into it
// (at most size bytes, never more than the item) and the buffer is returned;
// with NULL a block (MT_Alloc) of all *count items back to back is returned,
// released by Tech_ReleaseAtt. NULL and *count 0 when nothing matches, the
// handle is unknown or memory runs out.
//   by class and key: the most specific record of the class matching the key;
void* Tech_GetAtt(int handle, const char* recordClass, const char* key, int attId, int* count, void* buffer, int size);
//   by key alone: the same over all classes;
void* Tech_GetAtt(int handle, const char* key, int attId, int* count, void* buffer, int size);
//   by attribute id and exact record name.
void* Tech_GetAtt(int handle, int attId, const char* recordName, int* count, void* buffer, int size);
void Tech_ReleaseAtt(void* block);

// What a lookup of Tech_GetAttMatch found.
struct TechMatch {
    int count = 0;    // items; 0 when nothing matched
    int itemSize = 0; // bytes of one item, as the definition file lays it out
    std::string recordName;
};
// The three lookups of Tech_GetAtt without a buffer (the block goes to
// Tech_ReleaseAtt), telling also the item size and the record matched.
void* Tech_GetAttMatch(int handle, const char* recordClass, const char* key, int attId, TechMatch* match);
void* Tech_GetAttMatch(int handle, const char* key, int attId, TechMatch* match);
void* Tech_GetAttMatch(int handle, int attId, const char* recordName, TechMatch* match);

// Appends the record names of a class to the list, in source order, each in
// a block of its own (Tech_ReleaseRec); the number of names, or -1 for an
// unknown handle, a NULL argument or when memory runs out (the names appended
// so far stay in the list).
int Tech_GetAllRecs(int handle, const char* recordClass, ZRRECLIST* list);
void Tech_ReleaseRec(char* name);
void gwGfree(void* block);

// Test support: the number of technical databases open now.
int Tech_OpenCount();
