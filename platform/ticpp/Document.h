#pragma once
// An XML document read from and saved to a file. Its name (Value) is the
// file name given at construction or at the last load.
#include "Node.h"

#include <string>

class TiXmlDocument;

namespace ticpp {

class Document : public Node {
public:
    Document();
    explicit Document(const std::string& fileName);
    ~Document() override;

    // Replaces the content. Whatever the file declares, a byte above 0x7F,
    // and a reference to a character up to U+00FF, reads as that byte, a
    // reference past U+00FF as the character in UTF-8, and one that names no
    // character as U+FFFD (ParserText.h). Element pointers taken before are
    // invalid afterwards. Throws naming the file and, for a parse error, the
    // row and column; only a readable regular file nested no deeper than 256
    // levels is parsed (else it throws and the content stays).
    void LoadFile();
    void LoadFile(const std::string& fileName);

    // Writes a temporary file beside the target and renames it over the
    // target only when all was written: a failed save leaves the old file.
    // A symbolic link is followed: the file it points to is replaced and the
    // link stays.
    void SaveFile() const;
    void SaveFile(const std::string& fileName) const;

private:
    TiXmlDocument* Xml() const;
};

} // namespace ticpp
