#include "StreamedDocument.h"

#include "Exception.h"
#include "FileInPlace.h"

#include <tinyxml.h>

namespace ticpp {

// The layout is TinyXML's: the children each on a line of their own,
// indented one level. A file that cannot be created is reported by the save,
// after the whole tree was built as without streaming.
class StreamedDocument::StreamedRoot : public Element, private Node::ChildTaker {
public:
    StreamedRoot(const std::string& name, const std::string& fileName) : Element(name), fileName(fileName)
    {
        HandChildrenTo(this);
    }

    void Save()
    {
        if (saved)
            throw Exception("Can't save '" + fileName + "' twice");
        saved = true;
        if (children == 0)
            Open();
        if (!failure.empty())
            throw Exception(failure);
        if (children > 0 && StartTag() != startTag)
            throw Exception("Can't save '" + fileName + "': the root changed after its first child was written");
        FILE* out = file->File();
        if (children == 0)
            std::fprintf(out, "%s />\n", StartTag().c_str());
        else
            std::fprintf(out, "\n</%s>\n", RootElement().Value());
        file->PutInPlace(true);
    }

private:
    void Take(const TiXmlElement& child) override
    {
        if (children++ == 0 && Open()) {
            startTag = StartTag();
            std::fprintf(file->File(), "%s>", startTag.c_str());
        }
        if (!file)
            return;
        std::fputs("\n", file->File());
        child.Print(file->File(), 1);
    }

    // Whether the file could be created; the reason is kept for the save.
    bool Open()
    {
        try {
            file = std::make_unique<FileInPlace>(fileName);
        } catch (const Exception& e) {
            failure = e.what();
        }
        return file != nullptr;
    }

    const TiXmlElement& RootElement() const { return *TiXml()->ToElement(); }

    std::string StartTag() const
    {
        std::string text = "<" + RootElement().ValueStr();
        for (const TiXmlAttribute* attribute = RootElement().FirstAttribute(); attribute; attribute = attribute->Next()) {
            text += ' ';
            attribute->Print(nullptr, 0, &text);
        }
        return text;
    }

    const std::string fileName;
    std::unique_ptr<FileInPlace> file;
    std::string failure;
    std::string startTag; // as written
    long long children = 0;
    bool saved = false;
};

StreamedDocument::StreamedDocument(const std::string& rootName, const std::string& fileName)
    : root(std::make_unique<StreamedRoot>(rootName, fileName))
{
}

StreamedDocument::~StreamedDocument() = default;

Element& StreamedDocument::Root() { return *root; }

void StreamedDocument::Save() { root->Save(); }

} // namespace ticpp
