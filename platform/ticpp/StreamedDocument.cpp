#include "StreamedDocument.h"

#include "Exception.h"
#include "FileInPlace.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace ticpp {

// Keeps the printed children in memory until the save, when the root's
// start tag can be written with its final attributes. The layout is
// TinyXML's: each child on a line of its own, indented one level.
class StreamedDocument::StreamedRoot : public Element, private Node::ChildTaker {
public:
    explicit StreamedRoot(const std::string& name) : Element(name), children(open_memstream(&text, &size))
    {
        HandChildrenTo(this);
    }

    ~StreamedRoot() override
    {
        if (children)
            std::fclose(children);
        std::free(text);
    }

    StreamedRoot(const StreamedRoot&) = delete;
    StreamedRoot& operator=(const StreamedRoot&) = delete;

    bool Write(FILE* file) const
    {
        if (!children || std::fflush(children) != 0 || std::ferror(children)) {
            errno = ENOMEM;
            return false;
        }
        const TiXmlElement& root = *TiXml()->ToElement();
        std::fprintf(file, "<%s", root.Value());
        for (const TiXmlAttribute* attribute = root.FirstAttribute(); attribute; attribute = attribute->Next()) {
            std::fputs(" ", file);
            attribute->Print(file, 0);
        }
        if (count == 0) {
            std::fputs(" />", file);
        } else {
            std::fputs(">", file);
            std::fwrite(text, 1, size, file);
            std::fprintf(file, "\n</%s>", root.Value());
        }
        std::fputs("\n", file);
        return std::ferror(file) == 0;
    }

private:
    void Take(const TiXmlElement& child) override
    {
        ++count;
        if (!children)
            return;
        std::fputs("\n", children);
        child.Print(children, 1);
    }

    char* text = nullptr;
    size_t size = 0;
    FILE* children;
    long long count = 0;
};

StreamedDocument::StreamedDocument(const std::string& rootName) : root(std::make_unique<StreamedRoot>(rootName)) {}

StreamedDocument::~StreamedDocument() = default;

Element& StreamedDocument::Root() { return *root; }

void StreamedDocument::SaveFile(const std::string& fileName) const
{
    if (fileName.empty())
        throw Exception("Can't save a document without a file name");
    WriteFileInPlace(fileName, [&](FILE* file) { return root->Write(file); });
}

} // namespace ticpp
