#pragma once
// Line and field separators shared by every source file of the library.
#include <string>

inline const std::string NL = "\n";
inline const std::string CR = "\r";
inline const std::string TAB = "\t";
inline const std::string CRLF = "\r\n";
