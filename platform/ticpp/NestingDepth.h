#pragma once
// How deep the elements of an XML text nest, found without building the tree.
// The parser underneath recurses once per level, so a document must be
// measured before it is parsed. The text is read by the parser's own rules
// (comments, CDATA, declarations, quoted values, entities and, in a UTF-8
// document, multi-byte characters swallow what stands inside them), so that
// no nesting can hide from the count.

namespace ticpp {

struct NestingScan {
    // The deepest element's level (the root is 1), counted until it passes
    // the limit; where the parser would stop with an error, counting stops.
    int depth = 0;
    // A UTF-8 character runs past the end of the text: the parser would read
    // beyond it.
    bool cutCharacter = false;
};

NestingScan ScanNesting(const char* text, int limit);

} // namespace ticpp
