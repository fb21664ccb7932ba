#pragma once
// The batch driver behind the stand-in user interface's entry.
#include <iosfwd>

constexpr int DRIVER_FAILED = 1; // the engine did not start, or the load or the save failed
constexpr int DRIVER_USAGE = 2;  // a command line that is no command; nothing was written

// Runs one command line (switches in Tarvex_MainUIWin.h): results to out,
// problems to err. 0, DRIVER_USAGE or DRIVER_FAILED.
int RunDriver(const char* commandLine, std::ostream& out, std::ostream& err);
