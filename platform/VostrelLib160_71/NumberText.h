#pragma once
// Strict text-to-number conversion, independent of the locale: the whole text
// must be the number (no blanks, no trailing characters).
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

enum class NumberParse { Ok, NotANumber, OutOfRange };

template <class T>
NumberParse ParseNumber(std::string_view text, T* value)
{
    T parsed{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, parsed);
    if (result.ec == std::errc::result_out_of_range)
        return NumberParse::OutOfRange;
    if (result.ec != std::errc() || result.ptr != end || text.empty())
        return NumberParse::NotANumber;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed))
            return NumberParse::NotANumber;
    }
    *value = parsed;
    return NumberParse::Ok;
}
