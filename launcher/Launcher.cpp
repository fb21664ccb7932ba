#include "Launcher.h"

#include <cstring>
#include <string_view>

namespace {

// Each is a switch, then the input and the output file in double quotes,
// relative to the current directory.
constexpr std::string_view BUILT_IN_COMMAND_LINES[] = {
    "/TarvexSett \"tarvex_in.xml\" \"tarvex_out.xml\"",
    "/TarvexManIns \"tarvex_in.xml\" \"tarvex_out.xml\"",
    "/TarvexTWManIns \"tarvex_in_tap.xml\" \"tarvex_out.xml\"",
    "/TarvexSelectConfig \"tarvex_in.xml\" \"tarvex_out.xml\"",
};
constexpr size_t BUILT_IN_BUFFER_SIZE = 56;

constexpr bool BuiltInLinesFit()
{
    for (std::string_view line : BUILT_IN_COMMAND_LINES) {
        if (line.size() >= BUILT_IN_BUFFER_SIZE)
            return false;
    }
    return true;
}
static_assert(BuiltInLinesFit(), "every built-in command line fits its buffer with its zero");

constexpr const char* BLANKS = " \t";

bool NeedsQuotes(std::string_view argument)
{
    return argument.empty() || argument.find_first_of(BLANKS) != std::string_view::npos;
}

bool IsBlank(std::string_view argument) { return argument.find_first_not_of(BLANKS) == std::string_view::npos; }

} // namespace

std::string BuildCommandTail(int count, const char* const* arguments)
{
    std::string tail;
    // A single argument is the tail as it stands, unless it is blank: its
    // quotes are then all that makes the tail differ from a start without
    // arguments.
    if (count == 1 && !IsBlank(arguments[0])) {
        tail = arguments[0];
    } else {
        for (int i = 0; i < count; ++i) {
            const std::string_view argument = arguments[i];
            if (i > 0)
                tail += ' ';
            if (NeedsQuotes(argument))
                tail.append("\"").append(argument).append("\"");
            else
                tail.append(argument);
        }
    }
    tail.erase(0, tail.find_first_not_of(BLANKS));
    return tail;
}

int StartUserInterface(UserInterfaceEntry entry, HINSTANCE instance, HINSTANCE previous, char* commandLine,
                       int showState)
{
    if (*commandLine)
        return entry(instance, previous, commandLine, showState);
    for (std::string_view line : BUILT_IN_COMMAND_LINES) {
        char buffer[BUILT_IN_BUFFER_SIZE];
        std::memcpy(buffer, line.data(), line.size());
        buffer[line.size()] = 0;
        entry(instance, previous, buffer, showState);
    }
    return 0;
}
