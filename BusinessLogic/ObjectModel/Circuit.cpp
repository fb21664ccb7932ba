#include "ObjectModel/Circuit.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Circuit";

} // namespace

Circuit::Circuit(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), ROrderNumberInManifold(0), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Circuit::~Circuit() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Circuit::~Circuit"); }
