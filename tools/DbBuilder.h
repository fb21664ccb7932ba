#pragma once
// Builds the text and technical databases from their readable sources.
//
// Technical sources: tab-separated lines
//     class <TAB> record name <TAB> attribute id <TAB> field values...
// with the values in the field order of the attribute's layout in the .ddz.
// Consecutive lines of one class, record and attribute are its items 0, 1,
// 2...; a record takes its place in source order from its first line. Texts
// are blank-padded to their width.
// Text sources: lines  id <TAB> text ; every id once.
// In both, lines starting with '#' and blank lines are skipped. A line that
// does not fit is refused with its file and line number, and nothing is
// written.
#include <string>
#include <vector>

struct SourceFile {
    std::string name; // names the source in messages
    std::string text;
};

bool BuildTechDatabase(const std::string& ddzText, const std::vector<SourceFile>& sources, const std::string& dbPath,
                       std::string* error);
bool BuildTextDatabase(const std::vector<SourceFile>& sources, const std::string& dbPath, std::string* error);
// The texts of text sources as C++ initializers, one {id, "text"}, a line in
// id order, for the engine's built-in copy; refused and written as the
// database is.
bool BuildTextInclude(const std::vector<SourceFile>& sources, const std::string& includePath, std::string* error);

// A source read from a file, named by its path.
bool ReadSourceFile(const std::string& path, SourceFile* source, std::string* error);
