#pragma once
// Attribute texts <-> values, always in the C locale. Numbers are written
// with the stream's default six significant digits, booleans as 1 and 0.
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

namespace ticpp {
namespace conversion {

// A char would be read or written as one character, never as a number or a
// text: refuse it rather than silently take one byte of a buffer.
template <class T>
inline constexpr bool IsNumber = std::is_arithmetic<T>::value && !std::is_same<T, char>::value &&
                          !std::is_same<T, signed char>::value && !std::is_same<T, unsigned char>::value;

template <class T>
std::string ToText(const T& value)
{
    static_assert(IsNumber<T>, "attributes are numbers, booleans or texts");
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? value : ""; }

// False when the text is not one whole value of T (surrounding blanks
// allowed); *value is then left as it was.
template <class T>
bool FromText(const std::string& text, T* value)
{
    static_assert(IsNumber<T>, "attributes are numbers, booleans or texts");
    // The stream turns "-1" into the largest unsigned value without failing.
    if (std::is_unsigned<T>::value && text.find('-') != std::string::npos)
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T result{};
    char rest;
    if (!(in >> result) || in >> rest)
        return false;
    *value = result;
    return true;
}

inline bool FromText(const std::string& text, std::string* value)
{
    *value = text;
    return true;
}

} // namespace conversion
} // namespace ticpp
