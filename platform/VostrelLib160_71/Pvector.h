#pragma once
// Vector of pointer-sized elements stored in a chain of fixed-size blocks:
// each block begins with the pointer to the next block, then holds
// BlockSize slots; the index array points to the slot of every element.
#include "MemoryTracker.h"

template <class T, int BlockSize>
class Pvector {
public:
    Pvector() : count(0), index(nullptr), blocks(nullptr) {}
    ~Pvector() { ClearStorage(); }
    Pvector(const Pvector&) = delete;
    Pvector& operator=(const Pvector&) = delete;

    int Count() const { return count; }

    T& operator[](int i)
    {
        if (i < 0 || i >= count)
            throw "[]-operator out of bounds";
        return *index[i];
    }

    // Appends an element; false when memory runs out (nothing changed).
    bool Append(const T& value)
    {
        const int slot = count % BlockSize;
        if (slot == 0 && !AddBlock())
            return false;
        T** grown = static_cast<T**>(MT_Realloc(index, sizeof(T*) * (count + 1), __FILE__, __LINE__));
        if (!grown)
            return false;
        index = grown;
        T* slots = reinterpret_cast<T*>(static_cast<void**>(LastBlock()) + 1);
        slots[slot] = value;
        index[count++] = &slots[slot];
        return true;
    }

protected:
    // Releases the blocks and the index array; the elements themselves are
    // the derived class's to release first.
    void ClearStorage()
    {
        while (blocks) {
            void* next = *static_cast<void**>(blocks);
            MT_Free(blocks, __FILE__, __LINE__);
            blocks = next;
        }
        MT_Free(index, __FILE__, __LINE__);
        index = nullptr;
        count = 0;
    }

    int count;
    T** index;
    void* blocks;

private:
    void* LastBlock() const
    {
        void* block = blocks;
        while (block && *static_cast<void**>(block))
            block = *static_cast<void**>(block);
        return block;
    }

    bool AddBlock()
    {
        void* block = MT_Alloc(sizeof(void*) + sizeof(T) * BlockSize, __FILE__, __LINE__);
        if (!block)
            return false;
        *static_cast<void**>(block) = nullptr;
        if (void* last = LastBlock())
            *static_cast<void**>(last) = block;
        else
            blocks = block;
        return true;
    }
};
