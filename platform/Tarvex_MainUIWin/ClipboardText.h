#pragma once
// Reading back what the engine put on the clipboard.
#include <string>

// The clipboard's plain text, read within its block; empty when the clipboard
// holds no text or cannot be opened.
std::string ReadClipboardText();
