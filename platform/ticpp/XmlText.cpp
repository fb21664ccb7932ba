#include "XmlText.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>

namespace ticpp {

namespace {

bool IsUnwritable(char c)
{
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

constexpr unsigned char FIRST_NON_ASCII = 0x80;

bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= FIRST_NON_ASCII; }
constexpr size_t LONGEST_SEQUENCE = 4;

// Whether the byte may stand at this place of the sequence: the range of the
// second byte keeps out overlong forms, surrogates and numbers past U+10FFFF.
bool Continues(const unsigned char* sequence, size_t at)
{
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (at == 1) {
        switch (sequence[0]) {
        case 0xE0:
            low = 0xA0;
            break;
        case 0xF0:
            low = 0x90;
            break;
        case 0xED:
            high = 0x9F;
            break;
        case 0xF4:
            high = 0x8F;
            break;
        default:
            break;
        }
    }
    return sequence[at] >= low && sequence[at] <= high;
}

// U+FFFE and U+FFFF: UTF-8, but no characters of XML.
bool IsNonCharacter(const unsigned char* sequence, size_t length)
{
    return length == 3 && sequence[0] == 0xEF && sequence[1] == 0xBF && sequence[2] >= 0xBE;
}

void AppendReference(std::string* out, unsigned char byte)
{
    static const char* const DIGITS = "0123456789ABCDEF";
    *out += "&#x";
    *out += DIGITS[byte >> 4];
    *out += DIGITS[byte & 0xF];
    *out += ';';
}

// The state of an OpenXmlCharacterStream: the bytes of a sequence begun but
// not yet complete, which the next write may continue.
class CharacterStream {
public:
    explicit CharacterStream(FILE* file) : file(file) {}

    bool Write(const char* data, size_t size)
    {
        out.clear();
        const char* const end = data + size;
        for (const char* p = data; p != end; ++p) {
            // Most of a document is ASCII, taken a run at a time.
            if (held == 0) {
                const char* run = std::find_if(p, end, IsNonAscii);
                out.append(p, run);
                if (run == end)
                    break;
                p = run;
            }
            Take(static_cast<unsigned char>(*p));
        }
        return Put();
    }

    bool Finish()
    {
        out.clear();
        ReferToHeld();
        return Put();
    }

private:
    void Take(unsigned char byte)
    {
        if (held > 0) {
            sequence[held] = byte;
            if (!Continues(sequence, held)) {
                // The byte may begin a sequence of its own.
                ReferToHeld();
                Take(byte);
                return;
            }
            if (++held < static_cast<size_t>(Utf8SequenceLength(sequence[0])))
                return;
            if (IsNonCharacter(sequence, held))
                ReferToHeld();
            else
                out.append(reinterpret_cast<const char*>(sequence), held);
            held = 0;
        } else if (byte < FIRST_NON_ASCII) {
            out += static_cast<char>(byte);
        } else if (Utf8SequenceLength(byte) == 1) {
            AppendReference(&out, byte);
        } else {
            sequence[held++] = byte;
        }
    }

    void ReferToHeld()
    {
        std::for_each(sequence, sequence + held, [this](unsigned char byte) { AppendReference(&out, byte); });
        held = 0;
    }

    bool Put() const { return std::fwrite(out.data(), 1, out.size(), file) == out.size(); }

    FILE* const file;
    std::string out;
    unsigned char sequence[LONGEST_SEQUENCE] = {};
    size_t held = 0;
};

// The stream's calls come from the C library: nothing may be thrown into it.
ssize_t WriteCharacters(void* cookie, const char* data, size_t size)
{
    try {
        return static_cast<CharacterStream*>(cookie)->Write(data, size) ? static_cast<ssize_t>(size) : -1;
    } catch (...) {
        return -1;
    }
}

int CloseCharacters(void* cookie)
{
    const std::unique_ptr<CharacterStream> stream(static_cast<CharacterStream*>(cookie));
    try {
        return stream->Finish() ? 0 : EOF;
    } catch (...) {
        return EOF;
    }
}

} // namespace

int Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

bool HoldsUnwritable(std::string_view text) { return std::any_of(text.begin(), text.end(), IsUnwritable); }

std::string WithoutUnwritable(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    std::remove_copy_if(text.begin(), text.end(), std::back_inserter(kept), IsUnwritable);
    return kept;
}

FILE* OpenXmlCharacterStream(FILE* file)
{
    std::unique_ptr<CharacterStream> stream(new (std::nothrow) CharacterStream(file));
    if (!stream)
        return nullptr;
    const cookie_io_functions_t functions = {nullptr, WriteCharacters, nullptr, CloseCharacters};
    FILE* opened = fopencookie(stream.get(), "w", functions);
    if (opened)
        stream.release();
    return opened;
}

} // namespace ticpp
