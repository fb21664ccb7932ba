#pragma once
// One floor-heating circuit in a room.
#include "ObjectModel/Part.h"

class Circuit : public Part {
public:
    Circuit(const char* id, C_BLDll2* owner);
    ~Circuit() override;

private:
    int MemoryTestTagB;

public:
    int ROrderNumberInManifold;

private:
    int MemoryTestTagE;
};
