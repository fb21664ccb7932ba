#pragma once
#include "ObjectModel/Manifold.h"

class Manifold_Tap : public Manifold {
public:
    Manifold_Tap(const char* id, C_BLDll2* owner);
    ~Manifold_Tap() override;

    int UpdateProductKeyAndCode() override;
    int SaveAsDefaultToRegistry() override;
    int UpdateLevelAttributes() override;

private:
    int MemoryTestTagB;
    int MemoryTestTagE;
};
