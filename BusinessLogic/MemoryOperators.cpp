// Every object, string and container of the library is allocated through the
// memory tracker. On this platform the replacement covers the whole process,
// which is harmless: the tracker is malloc underneath.
#include "MemoryTracker.h"

#include <new>

namespace {

void* Allocate(std::size_t size)
{
    if (void* block = MT_Alloc(size, nullptr, 0))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return MT_Alloc(size, nullptr, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return MT_Alloc(size, nullptr, 0); }
void operator delete(void* block) noexcept { MT_Free(block, nullptr, 0); }
void operator delete[](void* block) noexcept { MT_Free(block, nullptr, 0); }
void operator delete(void* block, std::size_t) noexcept { MT_Free(block, nullptr, 0); }
void operator delete[](void* block, std::size_t) noexcept { MT_Free(block, nullptr, 0); }
void operator delete(void* block, const std::nothrow_t&) noexcept { MT_Free(block, nullptr, 0); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { MT_Free(block, nullptr, 0); }
