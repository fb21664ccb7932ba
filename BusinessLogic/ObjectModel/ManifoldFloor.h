#pragma once
#include "ObjectModel/Manifold.h"

class Manifold_Floor : public Manifold {
public:
    Manifold_Floor(const char* id, C_BLDll2* owner);
    ~Manifold_Floor() override;

    int UpdateProductKeyAndCode() override;

private:
    int MemoryTestTagB;
    int MemoryTestTagE;
};
