// Command-line front of the database builder, run by the build:
//     tarvex_dbbuild tech DEFINITION.ddz OUTPUT.db SOURCE...
//     tarvex_dbbuild text OUTPUT.db SOURCE...
//     tarvex_dbbuild include OUTPUT.inc SOURCE...   (text sources as C++ initializers)
// The sources are read in the order given.
#include "DbBuilder.h"

#include "TextFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exit status 2 for bad arguments, kept apart from 1 for a failed build.
int Usage()
{
    std::fprintf(stderr, "usage: tarvex_dbbuild tech DEFINITION.ddz OUTPUT.db SOURCE...\n"
                         "       tarvex_dbbuild text OUTPUT.db SOURCE...\n"
                         "       tarvex_dbbuild include OUTPUT.inc SOURCE...\n");
    return 2;
}

// Keeps the command-line order of the sources and stops at the first one that cannot be read.
bool ReadSources(char** paths, int count, std::vector<SourceFile>* sources, std::string* error)
{
    for (int i = 0; i < count; ++i) {
        SourceFile source;
        if (!ReadSourceFile(paths[i], &source, error))
            return false;
        sources->push_back(std::move(source));
    }
    return true;
}

// main has already checked argc and argv[1], so anything other than text or include is tech. For
// text and include, argv[2] is the output and sources start at argv[3]. For tech, argv[2] is the
// definition, argv[3] the output and sources start at argv[4].
bool Build(int argc, char** argv, std::string* error)
{
    std::vector<SourceFile> sources;
    if (std::strcmp(argv[1], "text") == 0)
        return ReadSources(argv + 3, argc - 3, &sources, error) && BuildTextDatabase(sources, argv[2], error);
    if (std::strcmp(argv[1], "include") == 0)
        return ReadSources(argv + 3, argc - 3, &sources, error) && BuildTextInclude(sources, argv[2], error);
    std::string definition;
    if (!ReadTextFile(argv[2], &definition)) {
        *error = std::string("cannot read ") + argv[2];
        return false;
    }
    return ReadSources(argv + 4, argc - 4, &sources, error) &&
           BuildTechDatabase(definition, sources, argv[3], error);
}

} // namespace

int main(int argc, char** argv)
{
    // These minimums allow zero sources: "text out.db" gives argc 3, ReadSources reads nothing,
    // and the database is built with an empty table.
    const bool text = argc >= 3 && (std::strcmp(argv[1], "text") == 0 || std::strcmp(argv[1], "include") == 0);
    const bool tech = argc >= 4 && std::strcmp(argv[1], "tech") == 0;
    if (!text && !tech)
        return Usage();
    std::string error;
    // Any build fault is printed with the program name and gives exit status 1.
    if (!Build(argc, argv, &error)) {
        std::fprintf(stderr, "tarvex_dbbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
