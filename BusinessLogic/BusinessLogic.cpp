#include "BusinessLogic2.h"

#include "MemoryTracker.h"
#include "Win32.h"
#include "ZORIM310.h"

#include <new>

// Library load and unload.
extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return 0;
    MT_SetMode(false, false);
    ZORIM310_Ordinal69();
    return TRUE;
}

namespace {

__attribute__((constructor)) void LibraryLoaded() { DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr); }

} // namespace

C_BLDll* C_BLDll::Create(int number, char* text)
{
    // A throwing constructor releases the memory; its text reaches the caller.
    return new (std::nothrow) C_BLDll2(number, text);
}

int C_BLDll::Dispose(C_BLDll* p)
{
    delete p;
    return 0;
}
