#include "Document.h"

#include "CLocale.h"
#include "ElementPool.h"
#include "Exception.h"
#include "NestingDepth.h"

#include <tinyxml.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ticpp {

namespace {

// Far above any real project; the parser and the part loader recurse once
// per level.
constexpr int MAX_NESTING = 256;
// Links followed from the target of a save before giving up.
constexpr int MAX_LINKS = 40;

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
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw LoadFailure(fileName, std::strerror(errno));
        if (got == 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n' || text.empty() || text.back() != '\r')
                text += buffer[i];
            else
                text.back() = '\n';
        }
    }
    for (char& c : text) {
        if (c == '\r')
            c = '\n';
    }
    return text;
}

void RefuseDeepNesting(const std::string& fileName, const std::string& text)
{
    const NestingScan scan = ScanNesting(text.c_str(), MAX_NESTING);
    if (scan.depth > MAX_NESTING)
        throw LoadFailure(fileName, "elements nested deeper than " + std::to_string(MAX_NESTING) + " levels");
    if (scan.cutCharacter)
        throw LoadFailure(fileName, "a UTF-8 character is cut off at the end of the text");
}

// The file a save replaces: the end of the chain of symbolic links that
// starts at the name, so that the link itself stays.
std::string LinkTarget(const std::string& fileName)
{
    std::string path = fileName;
    for (int i = 0; i < MAX_LINKS; ++i) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof(target));
        if (length < 0)
            return path; // not a link (or missing): the name itself
        if (static_cast<size_t>(length) >= sizeof(target))
            throw Exception("Can't save '" + fileName + "': the link target is too long");
        const std::string next(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = next[0] == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
    }
    throw Exception("Can't save '" + fileName + "': " + std::strerror(ELOOP));
}

Exception SaveFailure(const std::string& fileName, int error)
{
    return Exception("Can't save '" + fileName + "': " + std::strerror(error ? error : EIO));
}

FILE* Discard(int fd, const std::string& name)
{
    const int error = errno;
    close(fd);
    unlink(name.c_str());
    errno = error;
    return nullptr;
}

// A file beside the target keeps the rename on one file system. It takes
// over the mode of the file it replaces.
FILE* CreateBeside(const std::string& target, std::string* name)
{
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    do {
        *name = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return nullptr;
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && fchmod(fd, existing.st_mode & 07777) != 0)
        return Discard(fd, *name);
    FILE* file = fdopen(fd, "w");
    return file ? file : Discard(fd, *name);
}

bool WriteAndClose(const TiXmlDocument& document, FILE* file)
{
    const bool written = document.SaveFile(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace

Document::Document() : Node(std::make_unique<TiXmlDocument>()) {}

Document::Document(const std::string& fileName) : Node(std::make_unique<TiXmlDocument>(fileName)) {}

Document::~Document() = default;

void Document::LoadFile() { LoadFile(Value()); }

void Document::LoadFile(const std::string& fileName)
{
    const std::string text = ReadRegularFile(fileName);
    RefuseDeepNesting(fileName, text);
    Pool().Clear();
    TiXmlDocument* document = Xml();
    document->Clear();
    document->SetValue(fileName);
    {
        // The parser classifies characters by the locale.
        const CLocaleScope cLocale;
        document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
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
    if (fileName.empty())
        throw Exception("Can't save a document without a file name");
    const std::string target = LinkTarget(fileName);
    std::string temporary;
    FILE* file = CreateBeside(target, &temporary);
    if (!file)
        throw SaveFailure(target, errno);
    if (!WriteAndClose(*Xml(), file) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw SaveFailure(target, error);
    }
}

TiXmlDocument* Document::Xml() const { return TiXml()->ToDocument(); }

} // namespace ticpp
