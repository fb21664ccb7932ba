#pragma once
// Stand-in user interface: a batch driver in place of the dialogs.
//
// Command line: <switch> <input file> <output file>, each name in double
// quotes or bare. Relative names are taken against the current directory at
// the start. The driver loads the input, runs its switch's steps through the
// interface object, saves the output and prints the path written.
//
//   /TarvexManIns        the current part of the project (it must be a
//                        floor-heating manifold) shown in its dialog, then
//                        every manifold updated and calculated with its
//                        result rows, then the bill of materials
//   /TarvexTWManIns      the same for a tap-water manifold
//   /TarvexSett          the floor-covering materials dialog
//   /TarvexSelectConfig  the drawing-configuration dialog
//
// Each run first prints its switch and both names. Results go to stdout,
// problems to stderr: a step that fails is named with the cause the log gives.
// The result is 0; 0 with the usage on stdout for "--help", "-h" or "/?"; 2
// for an unknown switch or a missing or extra name (what was wrong and the
// usage printed, nothing written); 1 when the engine cannot start or the input
// cannot be loaded or the output saved (the reason printed). The current
// directory is the starting one again on return.
#include "Win32.h"

__attribute__((visibility("default"))) int mainWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine,
                                                       int showState);
