#pragma once
// A document written to its file as it is built, so that its whole tree
// never stands in memory: the root's start tag, with the attributes it has
// then, is written when the first element is linked to it, and each element
// linked to it is written at the link and then emptied. The file holds the
// text Document::SaveFile writes for the same tree, written the same way
// (beside the target, in place only when complete).
#include "Element.h"

#include <memory>
#include <string>

namespace ticpp {

class StreamedDocument {
public:
    StreamedDocument(const std::string& rootName, const std::string& fileName);
    // A document not saved leaves the target as it was.
    ~StreamedDocument();
    StreamedDocument(const StreamedDocument&) = delete;
    StreamedDocument& operator=(const StreamedDocument&) = delete;

    // Set its attributes before linking the first element to it, and link
    // only complete elements: what an element gets after its link is lost.
    Element& Root();

    // Closes the root and puts the file in place, once. Throws naming the
    // file when it could not be created or written (whenever that happened),
    // and when the root's attributes changed after its start tag was written.
    void Save();

private:
    class StreamedRoot;
    std::unique_ptr<StreamedRoot> root;
};

} // namespace ticpp
