#pragma once
// What the launcher does, apart from the process it runs in: the command tail
// it hands on, and the start of the user interface with that tail or, when it
// is empty, with each built-in command line in turn.
#include "Win32.h"

#include <string>

// The user interface's entry: (instance, previous instance, modifiable command
// line, show state) -> the program's result.
using UserInterfaceEntry = int (*)(HINSTANCE, HINSTANCE, char*, int);

// The command tail of a program started with these arguments (its own name not
// among them): a single argument as it stands; several joined by blanks, each
// one that is empty or holds a blank or tab put in double quotes, and so is a
// single argument that is empty or blank. Leading blanks and tabs are dropped,
// as the runtime drops them before the entry: only a start without arguments
// gives the empty tail.
std::string BuildCommandTail(int count, const char* const* arguments);

// A non-empty command line goes to the entry unchanged and its result is
// returned. An empty one runs the four built-in command lines, each from a
// writable buffer of its own, one after the other whatever they return; the
// result is then 0.
int StartUserInterface(UserInterfaceEntry entry, HINSTANCE instance, HINSTANCE previous, char* commandLine,
                       int showState);
