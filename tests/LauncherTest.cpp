// The launcher hands its command tail to the user interface, or runs the
// built-in command lines when the tail is empty; the program does so end to end.
#include "ExamplePath.h"
#include "Launcher.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The POSIX process environment, copied into the child by RunProgram.
extern char** environ;

namespace {

// Distinct non-null handle values that are never dereferenced; they are compared only to check
// that StartUserInterface passes them through unchanged.
HINSTANCE const INSTANCE = reinterpret_cast<HINSTANCE>(0x1000);
HINSTANCE const PREVIOUS = reinterpret_cast<HINSTANCE>(0x2000);
constexpr int SHOW_STATE = 7;
// A nonzero result that tells the entry's own return value apart from the 0 returned after the
// built-in runs.
constexpr int ENTRY_RESULT = -7;

// Shared by RecordingEntry and the test; both are reset at the start of every case.
std::vector<std::string> entryCalls;
bool entryGotItsArguments = true;

// Records each command line, then scribbles over it: the line is the entry's
// own to change.
int RecordingEntry(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showState)
{
    // The &= keeps the flag false once any single call receives a wrong handle or show state.
    entryGotItsArguments &= instance == INSTANCE && previous == PREVIOUS && showState == SHOW_STATE;
    entryCalls.push_back(commandLine);
    // Overwriting the line after copying it means that a launcher reusing one buffer for several
    // calls would make later recorded lines show '#' characters.
    std::memset(commandLine, '#', std::strlen(commandLine));
    return ENTRY_RESULT;
}

// The lines the entry must receive, in this order, when the command tail is empty.
const std::vector<std::string> BUILT_IN_LINES = {
    "/TarvexSett \"tarvex_in.xml\" \"tarvex_out.xml\"",
    "/TarvexManIns \"tarvex_in.xml\" \"tarvex_out.xml\"",
    "/TarvexTWManIns \"tarvex_in_tap.xml\" \"tarvex_out.xml\"",
    "/TarvexSelectConfig \"tarvex_in.xml\" \"tarvex_out.xml\"",
};

// what labels the trace, arguments are the words after the program name, lines are the expected
// entry calls, and result is the expected return value.
struct TailCase {
    const char* what;
    std::vector<const char*> arguments;
    std::vector<std::string> lines;
    int result;
};

TEST(Launcher, HandsItsCommandTailOnOrRunsTheBuiltInLines)
{
    // A single argument is passed verbatim apart from its leading blanks, even when it holds
    // blanks. With several arguments, each one containing a blank is quoted and an empty one
    // becomes "". For example, /TarvexManIns, "in put.xml", out.xml gives /TarvexManIns "in
    // put.xml" out.xml. A blank-only argument is quoted rather than treated as an empty tail.
    const TailCase cases[] = {
        {"no arguments", {}, BUILT_IN_LINES, 0},
        {"an empty argument", {""}, {"\"\""}, ENTRY_RESULT},
        {"an argument of blanks only", {"   "}, {"\"   \""}, ENTRY_RESULT},
        {"an argument of blanks and tabs only", {" \t "}, {"\" \t \""}, ENTRY_RESULT},
        {"one character", {"x"}, {"x"}, ENTRY_RESULT},
        {"one argument, verbatim after its leading blanks",
         {"  /TarvexSett \"a b.xml\"  c.xml "},
         {"/TarvexSett \"a b.xml\"  c.xml "},
         ENTRY_RESULT},
        {"several arguments, one with a blank",
         {"/TarvexManIns", "in put.xml", "out.xml"},
         {"/TarvexManIns \"in put.xml\" out.xml"},
         ENTRY_RESULT},
        {"an empty argument keeps its place", {"/TarvexManIns", "", "out.xml"}, {"/TarvexManIns \"\" out.xml"},
         ENTRY_RESULT},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.what);
        entryCalls.clear();
        entryGotItsArguments = true;
        // The tail is kept in a mutable string because StartUserInterface takes a char* that the
        // entry may overwrite.
        std::string tail = BuildCommandTail(static_cast<int>(c.arguments.size()), c.arguments.data());
        EXPECT_EQ(StartUserInterface(RecordingEntry, INSTANCE, PREVIOUS, &tail[0], SHOW_STATE), c.result)
            << "without a tail the failures of all four are ignored";
        EXPECT_EQ(entryCalls, c.lines);
        EXPECT_TRUE(entryGotItsArguments);
    }
}

// Runs the program in the directory with the environment's own registry,
// clipboard and log; stdout and stderr go to files there. The exit status, or
// -1 when it did not exit.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const TestEnvironment& environment)
{
    // The registry, clipboard and log go into the environment's directory through TARVEX_
    // variables. Inherited TARVEX_ variables are dropped below, so these three values are the only
    // ones the program sees.
    std::vector<std::string> variables = {"TARVEX_REGISTRY=" + environment.PathOf("registry.db"),
                                          "TARVEX_CLIPBOARD=" + environment.PathOf("clipboard.txt"),
                                          "TARVEX_LOG=" + environment.PathOf("log.txt")};
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "TARVEX_", 7) != 0)
            variables.push_back(*variable);
    }
    // envp and argv point into the strings held by variables and words, so those vectors must not
    // change before execve.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    const std::string out = environment.PathOf("stdout.txt");
    const std::string err = environment.PathOf("stderr.txt");

    const pid_t child = fork();
    // In the child, execve runs only when the directory change, both opens and both redirections
    // succeed. Otherwise _exit(127) ends the child without running atexit handlers or flushing
    // output buffers copied from the parent.
    if (child == 0) {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(environment.Directory().c_str()) == 0 && outFile >= 0 && errFile >= 0 &&
            dup2(outFile, STDOUT_FILENO) >= 0 && dup2(errFile, STDERR_FILENO) >= 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait or an exit by signal all give -1, so they are never confused
    // with a program exit status.
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // rfind with position 0 succeeds only at index 0, which makes this a starts-with test.
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

TEST(LauncherProgram, WithoutArgumentsRunsTheFourBuiltInLinesInTheStartingDirectory)
{
    TestEnvironment environment;
    // The built-in lines name relative files, so the examples are copied into the directory the
    // program starts in.
    for (const char* example : {"tarvex_in.xml", "tarvex_in_tap.xml"})
        environment.WriteFile(example,
                              TestEnvironment::FileText(ExamplePath(example)));

    ASSERT_EQ(RunProgram(TestEnvironment::TestProgramDirectory() + "/Tarvex", {}, environment), 0)
        << TestEnvironment::FileText(environment.PathOf("stderr.txt"));

    const std::string printed = TestEnvironment::FileText(environment.PathOf("stdout.txt"));
    // The program prints absolute paths, which shows that the relative names were resolved against
    // the starting directory.
    const std::string into = " into " + environment.PathOf("tarvex_out.xml");
    EXPECT_EQ(LinesStartingWith(printed, "Running "),
              (std::vector<std::string>{"Running /TarvexSett on " + environment.PathOf("tarvex_in.xml") + into,
                                        "Running /TarvexManIns on " + environment.PathOf("tarvex_in.xml") + into,
                                        "Running /TarvexTWManIns on " + environment.PathOf("tarvex_in_tap.xml") + into,
                                        "Running /TarvexSelectConfig on " + environment.PathOf("tarvex_in.xml") +
                                            into}))
        << "each built-in run says what it runs on";
    const std::string floor = "Loaded: " + environment.PathOf("tarvex_in.xml");
    const std::string tap = "Loaded: " + environment.PathOf("tarvex_in_tap.xml");
    // The third built-in line reads the tap example, hence the order floor, floor, tap, floor.
    EXPECT_EQ(LinesStartingWith(printed, "Loaded: "), (std::vector<std::string>{floor, floor, tap, floor})) << printed;
    EXPECT_EQ(LinesStartingWith(printed, "Written: "),
              std::vector<std::string>(4, "Written: " + environment.PathOf("tarvex_out.xml")));
    // Every run writes the same output file; only the last one's text remains, and it must begin
    // with <Project.
    EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("tarvex_out.xml")).rfind("<Project", 0), 0u);
}

TEST(LauncherProgram, ABlankArgumentIsACommandLineOfItsOwnNotTheBuiltInRuns)
{
    // A lone blank argument becomes a quoted command line of its own. The program rejects it with
    // exit status 2 and a usage text on stderr, prints nothing to stdout and writes no output
    // file.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        TestEnvironment environment;
        environment.WriteFile("tarvex_in.xml", TestEnvironment::FileText(ExamplePath("tarvex_in.xml")));

        EXPECT_EQ(RunProgram(TestEnvironment::TestProgramDirectory() + "/Tarvex", {blank}, environment), 2);
        EXPECT_NE(TestEnvironment::FileText(environment.PathOf("stderr.txt")).find("Usage: Tarvex "),
                  std::string::npos);
        EXPECT_EQ(TestEnvironment::FileText(environment.PathOf("stdout.txt")), "");
        EXPECT_FALSE(std::filesystem::exists(environment.PathOf("tarvex_out.xml")));
    }
}

// The lines of the text from the first that starts with one text up to the
// next that starts with the other, or to its end.
std::string Section(const std::string& text, const std::string& from, const std::string& to)
{
    // Searching for a newline before from matches only the start of a line, so the first line of
    // the text can never match. For example, in "A\nFrom x\nTo y\n", start is 1 and end is 8, so
    // substr(2, 7) returns "From x\n".
    const size_t start = text.find("\n" + from);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find("\n" + to, start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

TEST(LauncherProgram, AnOrderNumberTooLargeForTheBarsIsAnErrorOfItsManifoldWhereverItsRowsArePrinted)
{
    TestEnvironment environment;
    std::string project = TestEnvironment::FileText(ExamplePath("tarvex_in.xml"));
    // The example must contain this attribute; otherwise find returns npos and replace throws
    // std::out_of_range.
    const std::string kitchen = "ROrderNumberInManifold=\"3\"";
    project.replace(project.find(kitchen), kitchen.size(), "ROrderNumberInManifold=\"1000000\"");
    environment.WriteFile("in.xml", project);

    ASSERT_EQ(RunProgram(TestEnvironment::TestProgramDirectory() + "/Tarvex", {"/TarvexManIns", "in.xml", "out.xml"},
                         environment),
              0)
        << TestEnvironment::FileText(environment.PathOf("stderr.txt"));

    const std::string printed = TestEnvironment::FileText(environment.PathOf("stdout.txt"));
    const std::string row = "  error: GF: A circuit's order number is too large: the manifold is saved without its "
                            "geometry for the drawing = 1000000 [1..105]\n";
    // In the dialog section the row must follow the "  Results:" header directly, while in the
    // results section it may appear anywhere.
    EXPECT_NE(Section(printed, "Floor-heating manifold dialog:", "Results of all manifolds:").find("  Results:\n" + row),
              std::string::npos)
        << printed;
    EXPECT_NE(Section(printed, "Results of all manifolds:", "Bill of materials:").find(row), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Written: " + environment.PathOf("out.xml")), std::string::npos);
    // Saved as before: the upper floor's bars and both cabinets, the log's error.
    const std::string saved = TestEnvironment::FileText(environment.PathOf("out.xml"));
    EXPECT_NE(saved.find("ROrderNumberInManifold=\"1000000\""), std::string::npos);
    EXPECT_EQ(LinesStartingWith(saved, "        <manifoldg ").size(), 2u);
    EXPECT_EQ(LinesStartingWith(saved, "        <cabinetg ").size(), 2u);
    EXPECT_NE(TestEnvironment::FileText(environment.PathOf("log.txt")).find("Too many outlets for GF"),
              std::string::npos);
}

} // namespace
