#pragma once
// The save of every document: the text goes to a temporary file beside the
// target, which replaces the target only when all of it was written, so a
// failed save leaves the old file. A symbolic link is followed: the file it
// points to is replaced and the link stays.
#include <cstdio>
#include <functional>
#include <string>

namespace ticpp {

// REQUIRES: a file name that is not empty. write returns whether all was
// written; throws Exception naming the file when anything fails.
void WriteFileInPlace(const std::string& fileName, const std::function<bool(FILE*)>& write);

} // namespace ticpp
