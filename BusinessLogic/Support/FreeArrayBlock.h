#pragma once
// Arrays the user interface releases through the interface's FreeArray: a
// block of bytes of the array form of new, which is the form FreeArray
// deletes. Only for records without constructors or destructors.
#include <cstddef>
#include <new>
#include <type_traits>

// count records of zero bytes, or NULL when memory runs out.
template <class T>
T* NewFreeArrayBlock(size_t count)
{
    static_assert(std::is_trivially_destructible<T>::value, "FreeArray runs no destructor");
    return reinterpret_cast<T*>(new (std::nothrow) char[count * sizeof(T)]());
}

// Releases the array as FreeArray does and empties the pointer.
template <class T>
void DeleteFreeArrayBlock(T** items)
{
    delete[] reinterpret_cast<char*>(*items);
    *items = nullptr;
}
