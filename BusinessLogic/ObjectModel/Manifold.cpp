#include "ObjectModel/Manifold.h"

#include "ObjectModel/Circuit.h"

#include <algorithm>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Manifold";

bool CompareCircuitOrder(const Circuit* a, const Circuit* b)
{
    return a->ROrderNumberInManifold < b->ROrderNumberInManifold;
}

} // namespace

Manifold::Manifold(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), ROrderNumberInProject(0), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold::~Manifold() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold::~Manifold"); }

void Manifold::GetCircuits(std::vector<Circuit*>& out, bool clear)
{
    CollectChildren<Circuit>(out, false, clear);
    std::sort(out.begin(), out.end(), CompareCircuitOrder);
}
