#include "Accessory.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Accessory";

} // namespace

Accessory::Accessory(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Accessory::~Accessory() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Accessory::~Accessory"); }
