#include "ObjectModel/ManifoldFloor.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldFloor";

} // namespace

Manifold_Floor::Manifold_Floor(const char* id, C_BLDll2* owner)
    : Manifold(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold_Floor::~Manifold_Floor() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold_Floor::~Manifold_Floor"); }

int Manifold_Floor::UpdateProductKeyAndCode() { return Part::UpdateProductKeyAndCode(); }
