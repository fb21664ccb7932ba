/*
 * Finds the running program's folder from /proc/self/exe unless a test override is set, and splits
 * separated text into fields.
 */
#include "ProgramEnvironment.h"

#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

char gw_szAppname[260] = "Tarvex";

namespace {

std::string& DirectoryOverride()
{
    static std::string* directory = new std::string;
    return *directory;
}

std::string ExecutableDirectory()
{
    char path[PATH_MAX];
    // readlink writes no terminator, so the string is built from the length it returns.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // A program in the root folder yields "/" rather than an empty string.
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

} // namespace

int GetProgramDirectory(void*, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return -1;
    const std::string directory = DirectoryOverride().empty() ? ExecutableDirectory() : DirectoryOverride();
    // The directory needs room for its terminator: "/opt/t", 6 characters, needs a size of 7.
    if (directory.empty() || directory.size() >= static_cast<size_t>(size)) {
        buffer[0] = 0;
        return -1;
    }
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return 0;
}

void SetProgramDirectoryOverride(const char* directory)
{
    DirectoryOverride() = directory ? directory : "";
}

char* gwgetsubstring(char* dest, const char* src, char separator, int index, int size)
{
    if (!dest || size <= 0)
        return dest;
    dest[0] = 0;
    if (!src || index < 0)
        return dest;
    const char* field = src;
    // Each round skips past one separator. For "a,b,c" with ',', index 1 gives "b", while index 3
    // runs out of separators and leaves dest empty.
    for (int i = 0; i < index; ++i) {
        field = std::strchr(field, separator);
        if (!field)
            return dest;
        ++field;
    }
    const char* end = std::strchr(field, separator);
    size_t length = end ? static_cast<size_t>(end - field) : std::strlen(field);
    if (length > static_cast<size_t>(size - 1))
        length = static_cast<size_t>(size - 1);
    std::memcpy(dest, field, length);
    dest[length] = 0;
    return dest;
}
