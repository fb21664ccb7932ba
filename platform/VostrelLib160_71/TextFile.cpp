/*
 * Reads a whole file in binary mode, 4096 bytes at a time. The output is written only on success,
 * and a null output only tests readability.
 */
#include "TextFile.h"

#include <cstdio>

bool ReadTextFile(const std::string& path, std::string* text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        content.append(chunk, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok && text)
        *text = std::move(content);
    return ok;
}
