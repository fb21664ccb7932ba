#pragma once
// Pointer fields of the packed dialog blocks keep the native pointer but lie
// unaligned: they are copied out and in byte-wise, never used through a
// pointer of their own type.
//
//     ComboListItem* list = ReadPackedPointer<ComboListItem>(&dlg->IThermostatTypeCombo);
//     WritePackedPointer(&dlg->IThermostatTypeCombo, list);
#include <cstring>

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
