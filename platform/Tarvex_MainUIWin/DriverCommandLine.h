#pragma once
// The driver's command line: a switch and two file names.
#include <string>
#include <vector>

struct DriverCommand {
    std::string switchText;
    std::string input;
    std::string output;
};

// Whether the line asks for the usage: "--help", "-h" or "/?" alone.
[[nodiscard]] bool AsksForHelp(const char* commandLine);

// Splits "<switch> <input> <output>" at blanks and tabs; a name in double
// quotes may hold blanks. The switch must be one of `switches`, compared
// case-sensitively. Returns what is wrong, in one line for the user (a quote
// not closed, a missing or unknown switch, a missing, empty or extra name),
// with the command unchanged; empty when the command was read.
[[nodiscard]] std::string ParseDriverCommandLine(const char* commandLine, const std::vector<std::string>& switches,
                                                 DriverCommand* command);

// Makes both names absolute against the current directory. False, with the
// command unchanged, when that directory cannot be read.
[[nodiscard]] bool MakeNamesAbsolute(DriverCommand* command);
