/*
 * Stands in for the Win32 calls the engine uses, built on the C library and POSIX. A global memory
 * handle is the address of a calloc'd header, holding the requested size and a lock count, with
 * the bytes right after it; locking returns those bytes and freeing releases the whole allocation
 * with one free. The clipboard is one process-wide record: open, set, read and close act on it.
 * When TARVEX_CLIPBOARD names a file, CloseClipboard copies the held text, up to its first NUL or
 * the block's end, into that file through a temporary. DebugBreak looks for a tracer in
 * /proc/self/status before it raises SIGTRAP.
 */
#include "Win32.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Placed in front of each block's bytes; GlobalSize reads size here, and GlobalLock and
// GlobalUnlock keep the count in locks.
struct GlobalBlock {
    size_t size;
    int locks;
    // the bytes follow
};

// The bytes begin right after the header, so they stay within the single calloc'd allocation.
char* BlockData(GlobalBlock* block) { return reinterpret_cast<char*>(block + 1); }

bool DebuggerAttached()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof(line), status)) {
        // "TracerPid:" is 10 characters, and the number after it is the tracing process's id, 0
        // when nothing traces. A missing line or an unreadable file both count as no debugger.
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            attached = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

struct Clipboard {
    bool open = false;
    HGLOBAL text = nullptr;
};

Clipboard& TheClipboard()
{
    // Created on first use. text owns its block: EmptyClipboard and SetClipboardData free it when
    // they replace it.
    static Clipboard clipboard;
    return clipboard;
}

const char* ClipboardFile()
{
    const char* path = std::getenv("TARVEX_CLIPBOARD");
    // An unset or empty variable means nothing is written to a file.
    return path && *path ? path : nullptr;
}

bool CanWrite(const std::string& path)
{
    // Opening with "wb" creates the file, or truncates one already there, and the remove then
    // deletes it either way.
    FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe)
        return false;
    std::fclose(probe);
    std::remove(path.c_str());
    return true;
}

// Writes through a temporary file so that readers never see half a text.
bool WriteFileAtomically(const char* path, const char* text, size_t length)
{
    const std::string temporary = std::string(path) + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text, 1, length, out) == length;
    const bool closed = std::fclose(out) == 0;
    // On any failure the temporary is removed and the target keeps its earlier contents; rename
    // replaces the target in one step.
    if (!written || !closed || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

BOOL SetCurrentDirectoryA(const char* path) { return path && chdir(path) == 0 ? TRUE : FALSE; }

void DebugBreak()
{
    if (DebuggerAttached())
        std::raise(SIGTRAP);
}

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    // calloc zeroes the header, so locks starts at 0, and it zeroes the bytes, so a text shorter
    // than the block ends with a NUL. The flags are ignored.
    GlobalBlock* block = static_cast<GlobalBlock*>(std::calloc(1, sizeof(GlobalBlock) + bytes));
    if (block)
        block->size = bytes;
    return block;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    GlobalBlock* block = static_cast<GlobalBlock*>(memory);
    ++block->locks;
    return BlockData(block);
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    if (!memory)
        return FALSE;
    GlobalBlock* block = static_cast<GlobalBlock*>(memory);
    // The count never drops below zero, and the result is TRUE while locks remain; e.g. two locks
    // then one unlock gives TRUE.
    if (block->locks > 0)
        --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    std::free(memory);
    return nullptr;
}

size_t GlobalSize(HGLOBAL memory) { return memory ? static_cast<GlobalBlock*>(memory)->size : 0; }

BOOL OpenClipboard(HWND)
{
    Clipboard& clipboard = TheClipboard();
    if (clipboard.open)
        return FALSE;
    if (const char* path = ClipboardFile()) {
        if (!CanWrite(std::string(path) + ".tmp"))
            return FALSE;
    }
    clipboard.open = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open)
        return FALSE;
    GlobalFree(clipboard.text);
    clipboard.text = nullptr;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory)
{
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open || format != CF_TEXT || !memory)
        return nullptr;
    // Setting the handle already held keeps it. Any other handle frees the earlier block first.
    if (clipboard.text != memory)
        GlobalFree(clipboard.text);
    clipboard.text = memory;
    return memory;
}

HANDLE GetClipboardData(UINT format)
{
    // Reading does not require the clipboard to be open.
    return format == CF_TEXT ? TheClipboard().text : nullptr;
}

BOOL CloseClipboard()
{
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open)
        return FALSE;
    // Marked closed before the write, so it stays closed even when the write fails.
    clipboard.open = false;
    const char* path = ClipboardFile();
    if (!path)
        return TRUE;
    const GlobalBlock* block = static_cast<const GlobalBlock*>(clipboard.text);
    const char* text = block ? reinterpret_cast<const char*>(block + 1) : "";
    // strnlen stops at the block's size, so a block without a NUL is written whole; e.g. a 5-byte
    // block holding "ab" and NULs writes 2 bytes. With no text, an empty file is written.
    const size_t length = block ? strnlen(text, block->size) : 0;
    return WriteFileAtomically(path, text, length) ? TRUE : FALSE;
}
