#pragma once
#include "ObjectModel/Part.h"

class Thermostat : public Part {
public:
    Thermostat(const char* id, C_BLDll2* owner);
    ~Thermostat() override;

private:
    int MemoryTestTagB;
    int MemoryTestTagE;
};
