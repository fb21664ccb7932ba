/*
 * Builds and tears down the engine's interface object. The constructor finds the program directory
 * and makes it current, then opens the text database and then the technical database. It throws a
 * const char* text on any failure, which Create passes on to the caller. The destructor disposes
 * the project and closes each database whose handle is not negative. Also defines helpers that
 * turn double arrays into text and back, and that split text into pieces.
 */
#include "BusinessLogic2.h"

#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "ObjectModel/Project.h"
#include "ProgramEnvironment.h"
#include "TechAPI.h"
#include "TextAPI.h"
#include "Version.h"
#include "Win32.h"
#include "ZORIM310.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const SOURCE_FILE = ".\\BusinessLogic2";
// This text is also thrown when the program directory cannot be found.
const char* const TEXT_DATABASE_FAILED = "Fatal error: Can't initialize TextAPI";

// "%s/%s" into a path buffer; false when the path would not fit whole.
bool JoinPath(char* out, size_t size, const char* directory, const char* name)
{
    // snprintf returns the length it would have written. With size 260, a length of 260 leaves no
    // room for the null, so the join fails.
    const int length = std::snprintf(out, size, "%s/%s", directory, name);
    if (length < 0 || static_cast<size_t>(length) >= size) {
        // The output is emptied, so a cut-off path is never used.
        out[0] = 0;
        return false;
    }
    return true;
}

// The longest number at the start of the piece; 0 when it has none. The
// parser skips white space, so a piece of white space alone is not handed
// to it: it would read on into the next piece.
double ReadNumberPiece(const char* piece, const char* end)
{
    // Matches space and the character codes 9 to 13 (tab, newline, vertical tab, form feed and
    // carriage return).
    const auto isCSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* first = piece;
    while (first != end && isCSpace(*first))
        ++first;
    return first == end ? 0 : ParseDoubleC(first);
}

} // namespace

// A handle of -1 means not opened; the destructor closes only handles that are 0 or more.
C_BLDll2::C_BLDll2(int, char*)
    : ProgramFilePath(), ProgramTitle(), ProgramDirectory(), Project(nullptr), hTechDb(-1), hTextDb(-1)
{
    ZORIM310_Ordinal1(0);
    // Without the directory every database path would start at the root.
    if (GetProgramDirectory(nullptr, ProgramDirectory, sizeof(ProgramDirectory)) != 0) {
        BL_ERROR(SOURCE_FILE, "C_BLDll2::C_BLDll2",
                 PDebug::FormatOutputString("Can't find the program directory, or it does not fit %d bytes",
                                            static_cast<int>(sizeof(ProgramDirectory))));
        throw TEXT_DATABASE_FAILED;
    }
    SetCurrentDirectoryA(ProgramDirectory);
    PDebug::SetLogMode(0x1081, 0x1081, 0x1080, 0x80);
    gw_szAppname[0] = 0;
    // The text database is opened first: if the technical open fails, the constructor throws and
    // no destructor runs, so OpenTechnicalDatabase closes the text handle itself.
    OpenTextDatabase();
    OpenTechnicalDatabase();
    Tech_SetFieldSeparators(hTechDb, " -+");
    Tech_UseIndex(hTechDb, false, nullptr, 0);
    Project = nullptr;
}

void C_BLDll2::OpenTextDatabase()
{
    char definition[260];
    char database[260];
    // 0 marks a failure here, whether a path did not fit or TextAPI_Open returned 0.
    hTextDb = 0;
    if (JoinPath(definition, sizeof(definition), ProgramDirectory, "Tarvex_Text.ddz") &&
        JoinPath(database, sizeof(database), ProgramDirectory, "Tarvex_Text.db"))
        hTextDb = TextAPI_Open(database, definition);
    if (hTextDb == 0)
        throw TEXT_DATABASE_FAILED;
    TextAPI_SetMode(hTextDb, 0, 2);
    TextAPI_SetMode(hTextDb, 1, 3);
    // snprintf cuts the title to ProgramTitle's size when it is longer.
    std::snprintf(ProgramTitle, sizeof(ProgramTitle), "%s - %s %s", TextAPI_Str(hTextDb, 1), TextAPI_Str(hTextDb, 2),
                  PROGRAM_VERSION);
    // The result of the join is not checked, so a path that does not fit leaves ProgramFilePath
    // empty.
    JoinPath(ProgramFilePath, sizeof(ProgramFilePath), ProgramDirectory, TextAPI_Str(hTextDb, 3));
}

void C_BLDll2::OpenTechnicalDatabase()
{
    char definition[260];
    char database[260];
    hTechDb = 0;
    const bool pathsFit = JoinPath(definition, sizeof(definition), ProgramDirectory, "Tarvex_Tech.ddz") &&
                          JoinPath(database, sizeof(database), ProgramDirectory, "Tarvex_Tech.db");
    if (!pathsFit || Tech_Open(&hTechDb, definition, database, 0, 0, 0, 0) != 0) {
        TextAPI_Close(hTextDb);
        throw "Cannot init technical database.";
    }
}

C_BLDll2::~C_BLDll2()
{
    if (Project) {
        PartFactory.DisposePart(Project);
        Project = nullptr;
    }
    if (hTextDb >= 0)
        TextAPI_Close(hTextDb);
    if (hTechDb >= 0)
        Tech_Close(hTechDb);
}

// Always 0. This is the only place that sets the converter's Owner.
int C_BLDll2::Initialize()
{
    Converter.Owner = this;
    return 0;
}

int C_BLDll2::GetTextDbHandle() { return hTextDb; }

const char* C_BLDll2::GetProgramFilePath() { return ProgramFilePath; }

const char* C_BLDll2::GetProgramTitle() { return ProgramTitle; }

int C_BLDll2::NoOp() { return 0; }

int C_BLDll2::GetTechDbHandle() { return hTechDb; }

// The numbers are joined by single spaces, each written through AppendFixedText within 20
// characters. A null v or n <= 0 gives an empty text.
std::string C_BLDll2::DoubleArrayToString(const double* v, int n)
{
    std::string text;
    if (!v)
        return text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += ' ';
        AppendFixedText(text, v[i], 20);
    }
    return text;
}

// Returns the count of numbers stored, or -1 for no text, -2 for no array and -3 for n <= 0. For
// "1 2  3" with n 2 it stores 1 and 2 and returns 2; a text of blanks alone returns 0.
int C_BLDll2::StringToDoubleArray(const char* text, double* v, int n)
{
    if (!text)
        return -1;
    if (!v)
        return -2;
    if (n <= 0)
        return -3;
    // The pieces between blanks, read in place: a long text is never split
    // beyond the n numbers wanted.
    int stored = 0;
    const char* piece = text;
    while (stored < n) {
        // Only spaces separate pieces, so a tab stays inside its piece.
        while (*piece == ' ')
            ++piece;
        if (!*piece)
            break;
        const char* end = std::strchr(piece, ' ');
        if (!end)
            end = piece + std::strlen(piece);
        v[stored++] = ReadNumberPiece(piece, end);
        piece = end;
    }
    return stored;
}

// A run of separator characters counts as one boundary, and no empty piece is produced: ",a,,b,"
// with "," gives "a" and "b".
std::vector<std::string> C_BLDll2::Tokenize(const std::string& text, const std::string& separators)
{
    std::vector<std::string> pieces;
    size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // When no separator follows, start becomes npos and the loop ends after the last piece.
        start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    return pieces;
}
