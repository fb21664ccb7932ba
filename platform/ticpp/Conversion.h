#pragma once
// Attribute texts <-> values, always in the C locale and without a stream or
// locale per value. The texts are a classic-locale stream's: numbers with
// the default six significant digits, booleans as 1 and 0; reading takes the
// number at the start of the text as the stream's extraction does.
#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>

namespace ticpp {
namespace conversion {

// A char would be read or written as one character, never as a number or a
// text: refuse it rather than silently take one byte of a buffer.
template <class T>
inline constexpr bool IsNumber = std::is_arithmetic<T>::value && !std::is_same<T, char>::value &&
                          !std::is_same<T, signed char>::value && !std::is_same<T, unsigned char>::value;

// A number that is not finite has no text that reads back: the writer
// refuses it (Element::SetAttribute); here it is "inf" or "nan".
template <class T>
std::string ToText(const T& value)
{
    static_assert(IsNumber<T>, "attributes are numbers, booleans or texts");
    if constexpr (std::is_same<T, bool>::value) {
        return value ? "1" : "0";
    } else {
        char text[64];
        std::to_chars_result written;
        if constexpr (std::is_floating_point<T>::value)
            written = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
        else
            written = std::to_chars(text, text + sizeof(text), value);
        return std::string(text, written.ptr);
    }
}

inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? value : ""; }

inline bool IsStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsExponentMark(char c) { return c == 'e' || c == 'E'; }

// An exponent mark right after a number read without one ("2e", "2e+"):
// the stream takes the mark into the number, finds no exponent and fails.
inline bool EndsInBareExponent(const char* number, const char* end, const char* last)
{
    return std::none_of(number, end, IsExponentMark) && end != last && IsExponentMark(*end);
}

// Whether digits out of range stand for a number too small rather than too
// large: a negative exponent, or no exponent and a whole part of zeros. (A
// text whose digits outweigh its exponent is misjudged; no file holds one.)
inline bool IsBelowRange(const char* digits, const char* end)
{
    const char* mark = std::find_if(digits, end, IsExponentMark);
    if (mark != end)
        return mark + 1 != end && mark[1] == '-';
    return std::all_of(digits, std::find(digits, end, '.'), [](char c) { return c == '0'; });
}

// Reads the number at the start of the text as a classic-locale stream
// extracts it (leading white space and one sign allowed, the rest ignored:
// "1.5" read into an integer gives 1). False when the stream would fail (no
// number starts the text, it does not fit T, an exponent mark without
// digits), and for a negative number read into an unsigned type, which a
// stream would wrap around; *value is then left as it was. A boolean is the
// number 0 or 1.
template <class T>
bool FromText(const std::string& text, T* value)
{
    static_assert(IsNumber<T>, "attributes are numbers, booleans or texts");
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && IsStreamSpace(*first))
        ++first;
    const char* number = first;
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || negative))
        ++first;
    const bool startsNumber =
        first != last && (IsDigit(*first) || (std::is_floating_point<T>::value && *first == '.'));
    if (!startsNumber || (negative && std::is_unsigned<T>::value))
        return false;
    // from_chars takes a minus sign but no plus sign.
    if (!negative)
        number = first;
    if constexpr (std::is_same<T, bool>::value) {
        long read = 0;
        const std::from_chars_result result = std::from_chars(number, last, read);
        if (result.ec != std::errc() || (read != 0 && read != 1))
            return false;
        *value = read == 1;
    } else {
        T read{};
        std::from_chars_result result;
        if constexpr (std::is_floating_point<T>::value) {
            result = std::from_chars(number, last, read, std::chars_format::general);
            if (EndsInBareExponent(number, result.ptr, last))
                return false;
            // Too small to hold: the stream reads zero; too large: it fails.
            if (result.ec == std::errc::result_out_of_range && IsBelowRange(first, result.ptr)) {
                result.ec = std::errc();
                read = negative ? -T(0) : T(0);
            }
        } else {
            result = std::from_chars(number, last, read);
        }
        if (result.ec != std::errc())
            return false;
        *value = read;
    }
    return true;
}

inline bool FromText(const std::string& text, std::string* value)
{
    *value = text;
    return true;
}

} // namespace conversion
} // namespace ticpp
