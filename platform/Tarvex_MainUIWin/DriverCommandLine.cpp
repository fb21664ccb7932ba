/*
 * Reads the driver's command line. SplitWords cuts it into bare or double-quoted words. The first
 * word is checked as a switch and the word count as names, and the first problem found is returned
 * as one user-facing line. The help check and the absolute-name step are separate calls that
 * RunDriver makes before and after parsing.
 */
#include "DriverCommandLine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// The only separators: space and tab.
constexpr const char* BLANKS = " \t";

// The words of the line; what is wrong, empty when nothing is.
std::string SplitWords(std::string_view line, std::vector<std::string>* words)
{
    // Each pass skips blanks and takes one word; position then continues from the word's end.
    for (size_t position = line.find_first_not_of(BLANKS); position != std::string_view::npos;
         position = line.find_first_not_of(BLANKS, position)) {
        size_t end;
        // The quotes are dropped and the content may be empty or blank. For example, '/TarvexSett
        // "" out.xml' gives an empty input name, which NamesProblem then reports.
        if (line[position] == '"') {
            const size_t closing = line.find('"', position + 1);
            if (closing == std::string_view::npos)
                return "A quote is not closed";
            words->emplace_back(line.substr(position + 1, closing - position - 1));
            end = closing + 1;
            // The character right after the closing quote must be a blank, so '"a"b' is rejected
            // rather than split.
            if (end < line.size() && line.find_first_of(BLANKS, end) != end)
                return "A closing quote is not followed by a blank";
        } else {
            // A bare word runs to the next blank or the end; a quote inside it is kept as a
            // literal character.
            end = std::min(line.find_first_of(BLANKS, position), line.size());
            words->emplace_back(line.substr(position, end - position));
        }
        position = end;
    }
    return std::string();
}

// True for an empty word as well.
bool IsBlank(const std::string& word) { return word.find_first_not_of(BLANKS) == std::string::npos; }

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Sizes are compared first, because this form of std::equal reads b for a's length.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// An exact match passes. A match ignoring case only adds a hint, so "/tarvexsett" is refused with
// "did you mean '/TarvexSett'?".
std::string SwitchProblem(const std::string& switchText, const std::vector<std::string>& switches)
{
    // Catches a missing first word (passed in as empty) and a quoted blank one.
    if (IsBlank(switchText))
        return "No switch given";
    if (std::find(switches.begin(), switches.end(), switchText) != switches.end())
        return std::string();
    for (const std::string& known : switches) {
        if (SameIgnoringCase(switchText, known))
            return "Unknown switch '" + switchText + "': switches are case-sensitive, did you mean '" + known + "'?";
    }
    return "Unknown switch '" + switchText + "'";
}

std::string NamesProblem(const std::vector<std::string>& words)
{
    // The count includes the switch. It is called only after the switch was accepted, so it is
    // never 0 and words[3] exists in the default case.
    switch (words.size()) {
    case 1:
        return "The input and output file names are missing";
    case 2:
        return "The output file name is missing";
    case 3:
        break;
    default:
        return "More follows the output file name: '" + words[3] + "'";
    }
    if (words[1].empty())
        return "The input file name is empty";
    if (words[2].empty())
        return "The output file name is empty";
    return std::string();
}

bool MakeAbsolute(const std::string& name, std::string* absolute)
{
    std::error_code error;
    // Resolved against the current directory; error is set when that directory cannot be read.
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    if (error)
        return false;
    *absolute = path.string();
    return true;
}

} // namespace

bool AsksForHelp(const char* commandLine)
{
    std::vector<std::string> words;
    // A null line, or one with a quote error, does not ask for help.
    return commandLine && SplitWords(commandLine, &words).empty() && words.size() == 1 &&
           (words[0] == "--help" || words[0] == "-h" || words[0] == "/?");
}

std::string ParseDriverCommandLine(const char* commandLine, const std::vector<std::string>& switches,
                                   DriverCommand* command)
{
    std::vector<std::string> words;
    // A null line is read as empty and ends in "No switch given".
    std::string problem = SplitWords(commandLine ? commandLine : "", &words);
    if (problem.empty())
        problem = SwitchProblem(words.empty() ? std::string() : words[0], switches);
    if (problem.empty())
        problem = NamesProblem(words);
    // The command is written only when every check passed.
    if (problem.empty())
        *command = DriverCommand{words[0], words[1], words[2]};
    return problem;
}

bool MakeNamesAbsolute(DriverCommand* command)
{
    std::string input;
    std::string output;
    // Both names are resolved before either is stored, so a failure leaves the command as it was.
    if (!MakeAbsolute(command->input, &input) || !MakeAbsolute(command->output, &output))
        return false;
    command->input = input;
    command->output = output;
    return true;
}
