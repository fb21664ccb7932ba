#pragma once
// The text of a document as the parser is given it. The parser reads every
// document byte by byte (TinyXML's legacy encoding), as it reads one without
// a declaration, so that a byte, and a reference to a character up to
// U+00FF, reads back as that byte whatever the file declares. What it would
// read otherwise is put into the text first: a reference past U+00FF, which
// it cuts to its lowest byte, becomes the character in UTF-8, and one that
// names no character (zero or no digits, which it would read as a NUL byte,
// a surrogate, U+FFFE, U+FFFF, a number past U+10FFFF however long) becomes
// U+FFFD; a byte order mark (or U+FFFE, U+FFFF) where a UTF-8 document has
// white space, which it skips only in UTF-8, is taken out.
//
// The text is read by the parser's own rules (comments, CDATA, declarations
// and quoted values swallow what stands inside them, a numeric reference
// runs to the next ';'), so that no nesting can hide from the count and only
// what the parser reads as a reference is rewritten.
#include <string>

namespace ticpp {

// Rewrites *text as the parser is to be given it and returns how deep its
// elements nest (the root is 1), counted until the count passes the limit;
// where the parser would stop with an error, reading stops. A text whose
// count passes the limit is only partly rewritten.
[[nodiscard]] int PrepareParserText(std::string* text, int limit);

} // namespace ticpp
