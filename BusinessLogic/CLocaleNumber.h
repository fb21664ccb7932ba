#pragma once
// Decimal text to number in the C locale, whatever the process locale is:
// leading white space skipped, the longest numeric prefix read.
#include "CLocale.h"

#include <cstdlib>

inline double ParseDoubleC(const char* text, char** end = nullptr) { return strtod_l(text, end, CLocale()); }
