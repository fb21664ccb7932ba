#include "FileInPlace.h"

#include "Exception.h"
#include "XmlText.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ticpp {

namespace {

// Links followed from the target of a save before giving up.
constexpr int MAX_LINKS = 40;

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

} // namespace

FileInPlace::FileInPlace(const std::string& fileName)
{
    if (fileName.empty())
        throw Exception("Can't save a document without a file name");
    target = LinkTarget(fileName);
    file = CreateBeside(target, &temporary);
    if (!file)
        throw SaveFailure(target, errno);
    text = OpenXmlCharacterStream(file);
    if (!text) {
        const int error = errno;
        Abandon();
        throw SaveFailure(target, error);
    }
}

FileInPlace::~FileInPlace() { Abandon(); }

void FileInPlace::Abandon()
{
    if (text)
        std::fclose(text);
    text = nullptr;
    if (file)
        std::fclose(file);
    file = nullptr;
    if (!temporary.empty())
        unlink(temporary.c_str());
    temporary.clear();
}

void FileInPlace::PutInPlace(bool written)
{
    // Closing the text writes the rest of it into the file.
    const bool textWritten = written && std::ferror(text) == 0;
    const bool textClosed = std::fclose(text) == 0;
    text = nullptr;
    const bool complete = textWritten && textClosed && std::ferror(file) == 0 && std::fflush(file) == 0 &&
                          fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!complete || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        temporary.clear();
        throw SaveFailure(target, error);
    }
    temporary.clear();
}

} // namespace ticpp
