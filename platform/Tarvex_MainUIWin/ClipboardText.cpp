/*
 * Copies the clipboard's CF_TEXT block into a string, stopping at its first zero or at the block's
 * size, and closes the clipboard again.
 */
#include "ClipboardText.h"

#include "Win32.h"

#include <cstring>

std::string ReadClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::string();
    std::string text;
    HANDLE block = GetClipboardData(CF_TEXT);
    if (const char* locked = static_cast<const char*>(GlobalLock(block))) {
        text.assign(locked, strnlen(locked, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}
