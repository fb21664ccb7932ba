#include "ObjectModel/ManifoldTap.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTap";

} // namespace

Manifold_Tap::Manifold_Tap(const char* id, C_BLDll2* owner)
    : Manifold(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold_Tap::~Manifold_Tap() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold_Tap::~Manifold_Tap"); }

int Manifold_Tap::UpdateProductKeyAndCode() { return Part::UpdateProductKeyAndCode(); }

// The tap-water manifold's inputs, defaults and levels come with its checks.
int Manifold_Tap::SaveAsDefaultToRegistry() { return -1; }

int Manifold_Tap::UpdateLevelAttributes() { return 0; }

// The sides come with the side product keys: until then none is written.
int Manifold_Tap::SaveOneManifoldGeometry(ticpp::Element*, const char*) { return -1; }
