#pragma once
#include "Part.h"

class Accessory : public Part {
public:
    Accessory(const char* id, C_BLDll2* owner);
    ~Accessory() override;

private:
    int MemoryTestTagB;
    int MemoryTestTagE;
};
