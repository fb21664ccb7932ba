#pragma once
// What the process's clipboard holds as text.
#include "Win32.h"

#include <string>

// The clipboard's text, or "" when it holds none.
inline std::string ClipboardText()
{
    HANDLE memory = GetClipboardData(CF_TEXT);
    return memory ? static_cast<const char*>(GlobalLock(memory)) : "";
}
