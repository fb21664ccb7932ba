#pragma once
// Pointer fields of the packed dialog blocks keep the native pointer but lie
// unaligned: they are copied out and in byte-wise, never used through a
// pointer of their own type.
//
//     ComboListItem* list = ReadPackedPointer<ComboListItem>(&dlg->IThermostatTypeCombo);
//     WritePackedPointer(&dlg->IThermostatTypeCombo, list);
#include <cstddef>
#include <cstring>

// How much further each pointer field moves the fields after it than the
// 4-byte pointer of the blocks' documented layouts.
constexpr size_t POINTER_GROWTH = sizeof(void*) - 4;

template <class T>
T* ReadPackedPointer(const void* field)
{
    T* pointer = nullptr;
    std::memcpy(&pointer, field, sizeof(pointer));
    return pointer;
}

template <class T>
void WritePackedPointer(void* field, T* pointer)
{
    std::memcpy(field, &pointer, sizeof(pointer));
}
