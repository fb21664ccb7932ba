#pragma once
// The few Win32 types and calls the engine uses, on the native platform.
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef uint32_t DWORD;
typedef void* HANDLE;
typedef void* HINSTANCE;
typedef void* HWND;
typedef void* HGLOBAL;
typedef void* LPVOID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr UINT CF_TEXT = 1;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;
constexpr int SW_SHOWDEFAULT = 10;

BOOL SetCurrentDirectoryA(const char* path);
// Raises SIGTRAP only while a debugger is attached.
void DebugBreak();

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
// The bytes the block was allocated with; 0 for NULL.
size_t GlobalSize(HGLOBAL memory);

// Process clipboard holding one text. With TARVEX_CLIPBOARD naming a file,
// CloseClipboard also writes the text there, and opening fails when that
// file cannot be written.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE memory);
HANDLE GetClipboardData(UINT format);
BOOL CloseClipboard();
