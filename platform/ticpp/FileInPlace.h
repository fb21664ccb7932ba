#pragma once
// The file of every save: written beside its target, which it replaces only
// when complete, so a failed save leaves the old file. A symbolic link is
// followed: the file it points to is replaced and the link stays.
#include <cstdio>
#include <string>

namespace ticpp {

class FileInPlace {
public:
    // Creates the file beside the target; throws Exception naming the file
    // when it cannot, and for an empty name.
    explicit FileInPlace(const std::string& fileName);
    // A file never put in place is removed.
    ~FileInPlace();
    FileInPlace(const FileInPlace&) = delete;
    FileInPlace& operator=(const FileInPlace&) = delete;

    FILE* File() const { return file; }
    // Writes the file out and renames it over the target; written tells
    // whether the writer put down all it had. Throws Exception naming the
    // file when anything failed, and removes the file. Once only.
    void PutInPlace(bool written);

private:
    std::string target;
    std::string temporary; // empty once renamed or removed
    FILE* file = nullptr;
};

} // namespace ticpp
