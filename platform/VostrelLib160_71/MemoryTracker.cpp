/*
 * Wraps malloc, realloc and free without adding headers, and keeps the number of live blocks and
 * their usable bytes in atomic counters. A countdown can make one chosen allocation that names a
 * source file return null, after which injection is off again.
 */
#include "MemoryTracker.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>

namespace {

std::atomic<long> liveBlocks{0};
std::atomic<long long> liveBytes{0};
// 0 means injection is off.
std::atomic<int> failCountdown{0};

bool InjectFailure(const char* file)
{
    if (!file || failCountdown.load() <= 0)
        return false;
    // fetch_sub returns the old value, so only the call that sees 1 fails and leaves the countdown
    // at 0. With n = 3, the third allocation that names a file fails.
    return failCountdown.fetch_sub(1) == 1;
}

void Count(void* block, int sign)
{
    liveBlocks += sign;
    // Counts the usable size, which can exceed the size asked for.
    liveBytes += sign * static_cast<long long>(malloc_usable_size(block));
}

} // namespace

void* MT_Alloc(size_t size, const char* file, int)
{
    if (InjectFailure(file))
        return nullptr;
    // A zero-size request still gets a block of its own.
    void* block = std::malloc(size ? size : 1);
    if (block)
        Count(block, +1);
    return block;
}

void* MT_Realloc(void* block, size_t size, const char* file, int line)
{
    // A null block is a fresh allocation and is counted as one.
    if (!block)
        return MT_Alloc(size, file, line);
    if (InjectFailure(file))
        return nullptr;
    const long long before = static_cast<long long>(malloc_usable_size(block));
    void* grown = std::realloc(block, size ? size : 1);
    // The block count is unchanged; a failed realloc leaves the old block and its counted bytes as
    // they were.
    if (grown)
        liveBytes += static_cast<long long>(malloc_usable_size(grown)) - before;
    return grown;
}

void MT_Free(void* block, const char*, int)
{
    if (!block)
        return;
    // Counted before free, since malloc_usable_size needs a live block.
    Count(block, -1);
    std::free(block);
}

void MT_SetMode(bool, bool) {}

long MT_LiveBlocks() { return liveBlocks.load(); }

long long MT_LiveBytes() { return liveBytes.load(); }

void MT_FailNthTrackedAllocation(int n) { failCountdown = n > 0 ? n : 0; }
