#pragma once
// Decimal text to number in the C locale, whatever the process locale is:
// leading white space skipped, the longest numeric prefix read.
#include <clocale>
#include <cstdlib>
#include <locale.h>

inline double ParseDoubleC(const char* text, char** end = nullptr)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, end, cLocale);
}
