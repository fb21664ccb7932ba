// The program's single-object allocation goes through the memory tracker, like
// the engine's.
#include "MemoryTracker.h"

#include <new>

void* operator new(std::size_t size)
{
    if (void* block = MT_Alloc(size, nullptr, 0))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return MT_Alloc(size, nullptr, 0); }
void operator delete(void* block) noexcept { MT_Free(block, nullptr, 0); }
void operator delete(void* block, std::size_t) noexcept { MT_Free(block, nullptr, 0); }
void operator delete(void* block, const std::nothrow_t&) noexcept { MT_Free(block, nullptr, 0); }
