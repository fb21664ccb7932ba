#pragma once
// Common base of the floor-heating and the tap-water manifold.
#include "ObjectModel/Part.h"

#include <vector>

class Circuit;

class Manifold : public Part {
public:
    Manifold(const char* id, C_BLDll2* owner);
    ~Manifold() override;

    int UpdateProductKeyAndCode() override = 0;

    // The direct circuit children by their order number in the manifold.
    void GetCircuits(std::vector<Circuit*>& out, bool clear);

private:
    int MemoryTestTagB;

public:
    int ROrderNumberInProject;

private:
    int MemoryTestTagE;
};
