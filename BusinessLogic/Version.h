#pragma once
// The program version: part of the title and stamped into every checked part.
inline const char* const PROGRAM_VERSION = "2019.6.1";
