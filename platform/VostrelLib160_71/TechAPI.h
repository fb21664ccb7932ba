#pragma once
// Technical database: product records of fixed-layout attribute items, held
// in memory after open.
#include "ZRRECLIST.h"

// Opens the database; 0 on success, the handle (1 or more) in *handle.
int Tech_Open(int* handle, const char* definitionPath, const char* databasePath, int, int, int, int);
int Tech_Close(int handle);
// Characters that split record names and keys into fields (" -+" by default).
int Tech_SetFieldSeparators(int handle, const char* separators);
int Tech_UseIndex(int handle, bool, int*, int);

// The items of an attribute. With a buffer the first item is copied into it
// (at most size bytes) and the buffer is returned; with NULL and 0 a block of
// all *count items is returned, released by Tech_ReleaseAtt. NULL and
// *count 0 when nothing matches.
//   by class and key: the most specific record of the class matching the key;
void* Tech_GetAtt(int handle, const char* recordClass, const char* key, int attId, int* count, void* buffer, int size);
//   by key alone: the same over all classes;
void* Tech_GetAtt(int handle, const char* key, int attId, int* count, void* buffer, int size);
//   by attribute id and exact record name.
void* Tech_GetAtt(int handle, int attId, const char* recordName, int* count, void* buffer, int size);
void Tech_ReleaseAtt(void* block);

// Fills the list with the record names of a class, in source order; the
// number of names, or -1 for an unknown handle.
int Tech_GetAllRecs(int handle, const char* recordClass, ZRRECLIST* list);
void Tech_ReleaseRec(char* name);
void gwGfree(void* block);

// Test support: the number of technical databases open now.
int Tech_OpenCount();
