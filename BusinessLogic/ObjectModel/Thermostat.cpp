#include "ObjectModel/Thermostat.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Thermostat";

} // namespace

Thermostat::Thermostat(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Thermostat::~Thermostat() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Thermostat::~Thermostat"); }
