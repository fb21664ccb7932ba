#pragma once
// Services of the interface's project commands.
#include "Win32.h"

// Replaces the clipboard's content by the text as plain text. 0, or -1 when
// the clipboard cannot be opened or does not take the text (it is then left
// empty).
int CopyTextToClipboard(const char* text, HWND owner);
