/*
 * Walks a source's text line by line, skips blank and '#' lines, and hands the tab-separated
 * columns of each remaining line to the caller's handler along with a "name:number" location; the
 * first line the handler refuses ends the walk.
 */
#include "DbBuilderLines.h"

#include "TextFile.h"

#include <sstream>

namespace {

bool CarriesData(const std::string& line)
{
    // A line of only spaces and tabs counts as blank, while '#' must be the very first character,
    // so an indented '#' line is data.
    return line.find_first_not_of(" \t") != std::string::npos && line[0] != '#';
}

// Example: "a<TAB><TAB>b<TAB>" gives four columns: a, an empty one, b, and the trailing empty one
// added below.
std::vector<std::string> SplitColumns(const std::string& line)
{
    std::vector<std::string> columns;
    std::istringstream stream(line);
    for (std::string column; std::getline(stream, column, '\t');)
        columns.push_back(column);
    // getline drops the empty column after a trailing tab.
    if (!line.empty() && line.back() == '\t')
        columns.emplace_back();
    return columns;
}

} // namespace

bool ForEachSourceLine(const SourceFile& source, const SourceLineHandler& handler, std::string* error)
{
    std::istringstream lines(source.text);
    std::string line;
    // number counts skipped lines too, so each location matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A Windows line ending loses its carriage return before the blank and comment checks.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!CarriesData(line))
            continue;
        const std::string location = source.name + ":" + std::to_string(number);
        std::string fault;
        if (!handler(location, SplitColumns(line), &fault)) {
            if (error)
                *error = location + ": " + fault;
            return false;
        }
    }
    return true;
}

bool ReadSourceFile(const std::string& path, SourceFile* source, std::string* error)
{
    source->name = path;
    if (ReadTextFile(path, &source->text))
        return true;
    if (error)
        *error = "cannot read " + path;
    return false;
}
