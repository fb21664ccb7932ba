#pragma once
#include "ObjectModel/Manifold.h"

class Manifold_Tap : public Manifold {
public:
    Manifold_Tap(const char* id, C_BLDll2* owner);
    ~Manifold_Tap() override;

    int UpdateProductKeyAndCode() override;
    int SaveAsDefaultToRegistry() override;
    int UpdateLevelAttributes() override;
    // Type 1 writes the cold side, 2 the hot side, 3 both.
    int SaveGeometry(ticpp::Element* xmlel) override;
    int SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype) override;
    double GetCabinetXCoordinate() override;

private:
    int MemoryTestTagB;
    int MemoryTestTagE;
};
