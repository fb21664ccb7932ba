#pragma once
// A document saved as it is built, so that its whole tree never stands in
// memory: each element linked to the root is printed at the link and then
// emptied; the root's own attributes may change until the save. The file
// holds the text Document::SaveFile writes for the same tree, written the
// same way (beside the target, in place only when complete).
#include "Element.h"

#include <memory>
#include <string>

namespace ticpp {

class StreamedDocument {
public:
    explicit StreamedDocument(const std::string& rootName);
    ~StreamedDocument();
    StreamedDocument(const StreamedDocument&) = delete;
    StreamedDocument& operator=(const StreamedDocument&) = delete;

    // Link only complete elements to it: what is added to one after its
    // link never reaches the file.
    Element& Root();

    // Throws naming the file when the text cannot be kept or written.
    void SaveFile(const std::string& fileName) const;

private:
    class StreamedRoot;
    std::unique_ptr<StreamedRoot> root;
};

} // namespace ticpp
