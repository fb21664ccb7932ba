#pragma once
// The bytes of a text that an XML 1.0 file can carry, and the stream that
// writes a document's text so that a strict parser reads every byte of it.
// Texts are bytes: UTF-8, or a code page whose letters above 0x7F are not.
#include <cstdio>
#include <string>
#include <string_view>

namespace ticpp {

// The C0 controls other than tab, line feed and carriage return (NUL
// included): XML 1.0 has no character for them, not even as a reference.
bool HoldsUnwritable(std::string_view text);
// The text less those bytes.
std::string WithoutUnwritable(std::string_view text);

// The bytes of the UTF-8 sequence this byte leads: 2 to 4, or 1 for a byte
// that leads none (ASCII, a continuation byte, or one that would begin an
// overlong form or a number past U+10FFFF).
int Utf8SequenceLength(unsigned char lead);

// A stream that writes into the file what is written into it, except that a
// byte above 0x7F that does not begin a UTF-8 encoded XML character (a code
// page's letter, a stray or cut sequence, U+FFFE, U+FFFF) becomes the
// reference to the character of its value, "&#xFC;": a strict parser reads
// that character, and Document::LoadFile reads the byte back. Meant for a
// document's text, whose bytes above 0x7F stand in attribute values and
// character data only. Closing it writes what it holds of a sequence cut
// off at the end and leaves the file open. NULL when it cannot be made.
FILE* OpenXmlCharacterStream(FILE* file);

} // namespace ticpp
