#pragma once
// Numbers and decimal texts in the C locale, whatever the process locale is.
#include "CLocale.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

// Leading white space skipped, the longest numeric prefix read.
inline double ParseDoubleC(const char* text, char** end = nullptr) { return strtod_l(text, end, CLocale()); }

// Appends the text printf's "%.*f" gives, without a formatter or locale per
// number; nothing when it does not fit (more than 380 decimals).
inline void AppendFixedText(std::string& out, double value, int decimals)
{
    // The largest double with 20 decimals takes 331 characters.
    char text[400];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        out.append(text, result.ptr);
}

inline std::string FixedText(double value, int decimals)
{
    std::string text;
    AppendFixedText(text, value, decimals);
    return text;
}
