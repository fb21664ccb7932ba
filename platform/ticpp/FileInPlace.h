#pragma once
// The file of every save: written beside its target, which it replaces only
// when complete, so a failed save leaves the old file. A symbolic link is
// followed: the file it points to is replaced and the link stays. The text is
// written through OpenXmlCharacterStream, so that a strict parser reads
// every byte of it.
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

    // The stream the document's text is written into.
    FILE* File() const { return text; }
    // Writes the file out and renames it over the target; written tells
    // whether the writer put down all it had. Throws Exception naming the
    // file when anything failed, and removes the file. Once only.
    void PutInPlace(bool written);

private:
    // Closes what is open and removes the file.
    void Abandon();

    std::string target;
    std::string temporary; // empty once renamed or removed
    FILE* file = nullptr;
    FILE* text = nullptr; // over file
};

} // namespace ticpp
