#include "ParserText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace ticpp {

namespace {

enum class Encoding { Unknown, Utf8, Legacy };

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes from 127 up count as letters, as the parser has it.
bool IsNameStart(char c) { return static_cast<unsigned char>(c) >= 127 || IsAsciiAlpha(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.' || c == ':'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Starts(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

bool StartsNoCase(const char* p, const char* prefix)
{
    for (; *prefix; ++p, ++prefix) {
        if (!*p || Lower(*p) != Lower(*prefix))
            return false;
    }
    return true;
}

const struct {
    const char* text;
    char value;
} NAMED_ENTITIES[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

constexpr unsigned long LAST_BYTE = 0xFF;
constexpr unsigned long LAST_CHARACTER = 0x10FFFF;
constexpr unsigned long REPLACEMENT_CHARACTER = 0xFFFD;

bool IsXmlCharacter(unsigned long code)
{
    return (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
           (code >= 0x10000 && code <= LAST_CHARACTER);
}

// Whether the parser is left to read the reference as the byte of its
// number. Zero (also no digits) would end the text there, so it is none.
bool IsReadAsByte(unsigned long code) { return code != 0 && code <= LAST_BYTE; }

// REQUIRES: 0x80 <= code <= LAST_CHARACTER.
std::string Utf8(unsigned long code)
{
    std::string bytes;
    const auto put = [&bytes](unsigned long bits) { bytes += static_cast<char>(bits); };
    if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    return bytes;
}

// What the parser is given in place of a span of the text: never more bytes
// than the span, so the text can be rewritten in place.
struct Substitution {
    size_t at;
    size_t length;
    std::string by;
};

void MakeSubstitutions(std::string* text, const std::vector<Substitution>& substitutions)
{
    if (substitutions.empty())
        return;
    // Bytes only move towards the front.
    size_t kept = 0;
    size_t from = 0;
    for (const Substitution& substitution : substitutions) {
        kept = static_cast<size_t>(std::copy(text->begin() + from, text->begin() + substitution.at,
                                             text->begin() + kept) - text->begin());
        kept = static_cast<size_t>(std::copy(substitution.by.begin(), substitution.by.end(), text->begin() + kept) -
                                   text->begin());
        from = substitution.at + substitution.length;
    }
    kept = static_cast<size_t>(std::copy(text->begin() + from, text->end(), text->begin() + kept) - text->begin());
    text->resize(kept);
}

// Walks the text as the parser does, one markup or text run at a time, with
// the open elements as a counter: no recursion of its own. Each step returns
// false where the parser would stop.
class Scanner {
public:
    Scanner(const char* text, int limit) : text(text), p(text), limit(limit) {}

    int Run()
    {
        if (Starts(p, "\xEF\xBB\xBF"))
            encoding = Encoding::Utf8;
        while (depth <= limit) {
            SkipWhite();
            // Outside the root only markup continues the document.
            if (!*p || (*p != '<' && open == 0))
                break;
            if (!(*p == '<' ? Markup() : Text()))
                break;
        }
        return depth;
    }

    const std::vector<Substitution>& Substitutions() const { return substitutions; }

private:
    void SkipWhite()
    {
        for (;;) {
            const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
            // In UTF-8 the parser skips byte order marks like blanks.
            if (encoding == Encoding::Utf8 && u[0] == 0xEF &&
                ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
                Substitute(p, 3, "");
                p += 3;
            } else if (IsWhite(*p))
                ++p;
            else
                return;
        }
    }

    bool SkipPast(const char* from, const char* end)
    {
        const char* found = std::strstr(from, end);
        if (!found)
            return false;
        p = found + std::strlen(end);
        return true;
    }

    bool Markup()
    {
        if (StartsNoCase(p, "<?xml"))
            return Declaration();
        if (Starts(p, "<!--"))
            return SkipPast(p + 4, "-->");
        if (Starts(p, "<![CDATA["))
            return SkipPast(p + 9, "]]>");
        if (Starts(p, "<!"))
            return SkipPast(p + 2, ">");
        if (open > 0 && Starts(p, "</")) {
            --open;
            return SkipPast(p + 2, ">");
        }
        if (IsNameStart(p[1]))
            return StartTag();
        return SkipPast(p + 1, ">");
    }

    bool StartTag()
    {
        if (open + 1 > depth)
            depth = open + 1;
        for (++p; IsNameChar(*p); ++p) {
        }
        for (;;) {
            SkipWhite();
            if (*p == '/') {
                if (p[1] != '>')
                    return false;
                p += 2;
                return true;
            }
            if (*p == '>') {
                ++p;
                ++open;
                return true;
            }
            if (!Attribute(nullptr))
                return false;
        }
    }

    // name = value; a quoted value is read character by character.
    bool Attribute(std::string* value)
    {
        if (!IsNameStart(*p))
            return false;
        while (IsNameChar(*p))
            ++p;
        SkipWhite();
        if (*p != '=')
            return false;
        ++p;
        SkipWhite();
        if (*p == '"' || *p == '\'') {
            const char quote = *p++;
            while (*p && *p != quote) {
                if (!Character(value))
                    return false;
            }
            if (!*p)
                return false;
            ++p;
            return true;
        }
        for (; *p && !IsWhite(*p) && *p != '/' && *p != '>'; ++p) {
            if (*p == '"' || *p == '\'')
                return false;
        }
        return *p != 0;
    }

    // The first declaration outside the root tells whether the document is
    // UTF-8, where the parser would skip byte order marks.
    bool Declaration()
    {
        const bool decidesEncoding = open == 0 && encoding == Encoding::Unknown;
        std::string declared;
        p += 5;
        while (*p) {
            if (*p == '>') {
                ++p;
                if (decidesEncoding)
                    encoding = declared.empty() || StartsNoCase(declared.c_str(), "UTF-8") ||
                                       StartsNoCase(declared.c_str(), "UTF8")
                                   ? Encoding::Utf8
                                   : Encoding::Legacy;
                return true;
            }
            SkipWhite();
            if (StartsNoCase(p, "version") || StartsNoCase(p, "standalone")) {
                if (!Attribute(nullptr))
                    return false;
            } else if (StartsNoCase(p, "encoding")) {
                declared.clear();
                if (!Attribute(&declared))
                    return false;
            } else {
                while (*p && *p != '>' && !IsWhite(*p))
                    ++p;
            }
        }
        return false;
    }

    bool Text()
    {
        while (*p && *p != '<') {
            if (IsWhite(*p))
                ++p;
            else if (!Character(nullptr))
                return false;
        }
        return *p != 0;
    }

    // One byte, or reference, of a text or a quoted value, appended to
    // *value as the parser decodes it.
    bool Character(std::string* value) { return *p == '&' ? Entity(value) : Append(value, *p++); }

    static bool Append(std::string* value, char c)
    {
        if (value)
            *value += c;
        return true;
    }

    // A numeric reference runs to the next ';' whatever stands between, as
    // long as the digits just before it are valid.
    bool Entity(std::string* value)
    {
        if (p[1] == '#' && p[2]) {
            const bool hex = p[2] == 'x';
            if (hex && !p[3])
                return false;
            const char* semicolon = std::strchr(p + (hex ? 3 : 2), ';');
            if (!semicolon)
                return false;
            // The digits run back from the ';' to the nearest 'x' or '#'.
            const char* digits = semicolon;
            for (; digits[-1] != (hex ? 'x' : '#'); --digits) {
                if (!(hex ? IsHexDigit(digits[-1]) : IsDigit(digits[-1])))
                    return false;
            }
            const unsigned long code = Number(digits, semicolon, hex ? 16 : 10);
            if (!IsReadAsByte(code))
                Substitute(p, static_cast<size_t>(semicolon + 1 - p), Utf8(IsXmlCharacter(code) ? code
                                                                                              : REPLACEMENT_CHARACTER));
            p = semicolon + 1;
            // Only an ASCII name of the encoding matters, so the UTF-8 form
            // of a larger code is not needed.
            return Append(value, static_cast<char>(code));
        }
        for (const auto& entity : NAMED_ENTITIES) {
            if (Starts(p, entity.text)) {
                p += std::strlen(entity.text);
                return Append(value, entity.value);
            }
        }
        ++p; // an unknown '&' is dropped
        return true;
    }

    // The number of the digits, or one past LAST_CHARACTER for any larger.
    static unsigned long Number(const char* digits, const char* end, unsigned base)
    {
        unsigned long number = 0;
        for (const char* q = digits; q != end && number <= LAST_CHARACTER; ++q) {
            const unsigned digit = IsDigit(*q) ? static_cast<unsigned>(*q - '0')
                                               : static_cast<unsigned>(Lower(*q) - 'a' + 10);
            number = number * base + digit;
        }
        return std::min(number, LAST_CHARACTER + 1);
    }

    void Substitute(const char* at, size_t length, std::string by)
    {
        substitutions.push_back({static_cast<size_t>(at - text), length, std::move(by)});
    }

    const char* const text;
    const char* p;
    const int limit;
    Encoding encoding = Encoding::Unknown;
    int open = 0;
    int depth = 0;
    std::vector<Substitution> substitutions;
};

} // namespace

int PrepareParserText(std::string* text, int limit)
{
    Scanner scanner(text->c_str(), limit);
    const int depth = scanner.Run();
    MakeSubstitutions(text, scanner.Substitutions());
    return depth;
}

} // namespace ticpp
