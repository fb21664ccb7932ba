#pragma once
// Fixed-width text fields: read within their width (a full field may have no
// terminating zero), written cut to width less one and always terminated;
// the blank-padded texts of database records trimmed.
#include <cstring>
#include <string>

inline void CopyTextField(char* field, size_t width, const char* text)
{
    if (!field || width == 0)
        return;
    const size_t length = text ? strnlen(text, width - 1) : 0;
    if (length)
        std::memcpy(field, text, length);
    field[length] = 0;
}

inline void CopyTextField(char* field, size_t width, const std::string& text)
{
    CopyTextField(field, width, text.c_str());
}

template <size_t N>
void CopyTextField(char (&field)[N], const char* text)
{
    CopyTextField(field, N, text);
}

template <size_t N>
void CopyTextField(char (&field)[N], const std::string& text)
{
    CopyTextField(field, N, text.c_str());
}

inline std::string ReadTextField(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

template <size_t N>
std::string ReadTextField(const char (&field)[N])
{
    return ReadTextField(field, N);
}

// Clears trailing blanks, LF and CR of a fixed-width field; the text.
inline char* TrimFieldRight(char* text, int width)
{
    if (!text)
        return text;
    for (int i = width - 1; i >= 0 && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r'); --i)
        text[i] = 0;
    return text;
}

// Trims each of the fixed-width fields.
template <size_t... N>
void TrimFields(char (&... fields)[N])
{
    (TrimFieldRight(fields, static_cast<int>(N)), ...);
}

// A blank-padded database text, trimmed and terminated; the record's field
// itself may be full without a terminating zero.
template <size_t N>
std::string TrimmedField(const char (&field)[N])
{
    char text[N + 1] = {};
    std::memcpy(text, field, N);
    return TrimFieldRight(text, static_cast<int>(N));
}
