#pragma once
// Memory tracker: malloc-compatible blocks (no header, a block may go to free)
// whose live count and bytes are kept for leak checks.
#include <cstddef>

void* MT_Alloc(size_t size, const char* file, int line);
void* MT_Realloc(void* block, size_t size, const char* file, int line);
void MT_Free(void* block, const char* file, int line);
void MT_SetMode(bool, bool);

// Counts of blocks handed out and not yet freed through the tracker.
long MT_LiveBlocks();
long long MT_LiveBytes();

// Makes the n-th following allocation that names a source file (n from 1) fail
// and return NULL; 0 switches the injection off. Allocations without a file
// name (the global operator new) are never failed.
void MT_FailNthTrackedAllocation(int n);
