#pragma once
// Numbers to and from text in the C locale, whatever locale the process set.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

inline locale_t CLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

// Decimal text to number: leading white space skipped, the longest numeric
// prefix read.
inline double ParseDoubleC(const char* text, char** end = nullptr) { return strtod_l(text, end, CLocale()); }

// One number printed with a printf format that takes a double ("%f").
inline std::string PrintDoubleC(const char* format, double value)
{
    const locale_t previous = uselocale(CLocale());
    char text[512];
    std::snprintf(text, sizeof(text), format, value);
    uselocale(previous);
    return text;
}
