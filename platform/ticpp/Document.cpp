#include "Document.h"

#include "CLocale.h"
#include "ElementPool.h"
#include "Exception.h"
#include "FileInPlace.h"
#include "ParserText.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ticpp {

namespace {

// Far above any real project; the parser and the part loader recurse once
// per level.
constexpr int MAX_NESTING = 256;

Exception LoadFailure(const std::string& fileName, const std::string& why)
{
    return Exception("Can't load '" + fileName + "': " + why);
}

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

// CR LF and a lone CR become LF.
void MakeLineEndsLf(std::string* text)
{
    if (text->find('\r') == std::string::npos)
        return;
    size_t kept = 0;
    for (const char c : *text) {
        if (c == '\n' && kept > 0 && (*text)[kept - 1] == '\r')
            (*text)[kept - 1] = '\n';
        else
            (*text)[kept++] = c;
    }
    text->resize(kept);
    for (char& c : *text) {
        if (c == '\r')
            c = '\n';
    }
}

// The whole text of a readable regular file, with line ends made LF as the
// parser does when it reads a file itself. Opening without waiting keeps a
// FIFO from blocking the caller.
std::string ReadRegularFile(const std::string& fileName)
{
    const Descriptor file{open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        throw LoadFailure(fileName, std::strerror(errno));
    struct stat status;
    if (fstat(file.fd, &status) != 0)
        throw LoadFailure(fileName, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw LoadFailure(fileName, S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file");
    std::string text;
    text.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw LoadFailure(fileName, std::strerror(errno));
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    MakeLineEndsLf(&text);
    return text;
}

// The text as the parser is given it (ParserText.h).
void PrepareText(const std::string& fileName, std::string* text)
{
    if (PrepareParserText(text, MAX_NESTING) > MAX_NESTING)
        throw LoadFailure(fileName, "elements nested deeper than " + std::to_string(MAX_NESTING) + " levels");
}

} // namespace

Document::Document() : Node(std::make_unique<TiXmlDocument>()) {}

Document::Document(const std::string& fileName) : Node(std::make_unique<TiXmlDocument>(fileName)) {}

Document::~Document() = default;

void Document::LoadFile() { LoadFile(Value()); }

void Document::LoadFile(const std::string& fileName)
{
    std::string text = ReadRegularFile(fileName);
    PrepareText(fileName, &text);
    Pool().Clear();
    TiXmlDocument* document = Xml();
    document->Clear();
    document->SetValue(fileName);
    {
        // The parser classifies characters by the locale.
        const CLocaleScope cLocale;
        document->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    }
    if (!document->Error())
        return;
    std::string where;
    if (document->ErrorRow() > 0)
        where = " (row " + std::to_string(document->ErrorRow()) + ", column " + std::to_string(document->ErrorCol()) +
                ")";
    throw Exception("Can't load '" + fileName + "'" + where + ": " + document->ErrorDesc());
}

void Document::SaveFile() const { SaveFile(Value()); }

void Document::SaveFile(const std::string& fileName) const
{
    FileInPlace file(fileName);
    file.PutInPlace(Xml()->SaveFile(file.File()));
}

TiXmlDocument* Document::Xml() const { return TiXml()->ToDocument(); }

} // namespace ticpp
