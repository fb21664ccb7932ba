#pragma once
// The driver's command line: a switch and two file names.
#include <string>

struct DriverCommand {
    std::string switchText;
    std::string input;
    std::string output;
};

// Splits "<switch> <input> <output>" at blanks and tabs; a name in double
// quotes may hold blanks. False, with the command unchanged, when a part is
// missing or empty, a quote is not closed or more follows.
[[nodiscard]] bool ParseDriverCommandLine(const char* commandLine, DriverCommand* command);

// Makes both names absolute against the current directory. False, with the
// command unchanged, when that directory cannot be read.
[[nodiscard]] bool MakeNamesAbsolute(DriverCommand* command);
