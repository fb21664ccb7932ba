#pragma once
// Program directory, application name and text helpers.

// The folder of the running program without a trailing separator; 0, or -1
// (buffer emptied) when it does not fit.
int GetProgramDirectory(void* instance, char* buffer, int size);

// Test support: an override of the program directory; NULL removes it.
void SetProgramDirectoryOverride(const char* directory);

extern char gw_szAppname[260];

// Field `index` (from 0) of src split at `separator` into dest (at most size-1
// characters); empty beyond the last field. Returns dest.
char* gwgetsubstring(char* dest, const char* src, char separator, int index, int size);
