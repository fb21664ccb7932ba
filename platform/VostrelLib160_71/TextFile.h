#pragma once
// Whole-file reading for the definition files and the builder's sources.
#include <string>

// The whole content of the file; false when it cannot be opened or read
// (a folder, for one).
bool ReadTextFile(const std::string& path, std::string* text);
