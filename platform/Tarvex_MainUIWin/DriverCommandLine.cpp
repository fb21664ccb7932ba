#include "DriverCommandLine.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

constexpr const char* BLANKS = " \t";

// The words of the line; false for a quote left open or a closing quote that
// a word follows without a blank.
bool SplitWords(std::string_view line, std::vector<std::string>* words)
{
    for (size_t position = line.find_first_not_of(BLANKS); position != std::string_view::npos;
         position = line.find_first_not_of(BLANKS, position)) {
        size_t end;
        if (line[position] == '"') {
            const size_t closing = line.find('"', position + 1);
            if (closing == std::string_view::npos)
                return false;
            words->emplace_back(line.substr(position + 1, closing - position - 1));
            end = closing + 1;
            if (end < line.size() && line.find_first_of(BLANKS, end) != end)
                return false;
        } else {
            end = std::min(line.find_first_of(BLANKS, position), line.size());
            words->emplace_back(line.substr(position, end - position));
        }
        position = end;
    }
    return true;
}

bool MakeAbsolute(const std::string& name, std::string* absolute)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    if (error)
        return false;
    *absolute = path.string();
    return true;
}

} // namespace

bool ParseDriverCommandLine(const char* commandLine, DriverCommand* command)
{
    std::vector<std::string> words;
    if (!commandLine || !SplitWords(commandLine, &words) || words.size() != 3)
        return false;
    for (const std::string& word : words) {
        if (word.empty())
            return false;
    }
    *command = DriverCommand{words[0], words[1], words[2]};
    return true;
}

bool MakeNamesAbsolute(DriverCommand* command)
{
    std::string input;
    std::string output;
    if (!MakeAbsolute(command->input, &input) || !MakeAbsolute(command->output, &output))
        return false;
    command->input = input;
    command->output = output;
    return true;
}
