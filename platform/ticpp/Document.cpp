#include "Document.h"

#include "ElementPool.h"
#include "Exception.h"

#include <tinyxml.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ticpp {

namespace {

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
    Pool().Clear();
    TiXmlDocument* document = Xml();
    if (document->LoadFile(fileName, TIXML_DEFAULT_ENCODING))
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
    std::string temporary;
    FILE* file = CreateBeside(fileName, &temporary);
    if (!file)
        throw SaveFailure(fileName, errno);
    if (!WriteAndClose(*Xml(), file) || std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw SaveFailure(fileName, error);
    }
}

TiXmlDocument* Document::Xml() const { return TiXml()->ToDocument(); }

} // namespace ticpp
