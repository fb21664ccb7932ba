/*
 * Runs one batch command. RunDriver checks the command line against the switches in TASKS and
 * makes both names absolute. It then keeps the starting directory, creates the engine, loads the
 * input, runs the task of the switch and saves the output. The two manifold tasks show the dialog
 * only when the current part has the matching class type. They then calculate every manifold and
 * print the bill of materials. A failing engine step is printed with the last error that a
 * LoggedCause saw logged while the step ran.
 */
#include "Driver.h"

#include "BusinessLogic.h"
#include "ClipboardText.h"
#include "DialogSteps.h"
#include "DriverCommandLine.h"
#include "ResultRows/ErrorListItem.h"
#include "ResultRows.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Printed to out when help is asked for, and to err after a parse problem.
const char* const USAGE =
    "Usage: Tarvex /TarvexManIns|/TarvexTWManIns|/TarvexSett|/TarvexSelectConfig \"input.xml\" \"output.xml\"\n"
    "   or: Tarvex\n"
    "       without arguments: /TarvexSett, /TarvexManIns and /TarvexSelectConfig on tarvex_in.xml and\n"
    "       /TarvexTWManIns on tarvex_in_tap.xml of the current folder, each into tarvex_out.xml\n";
// What the project load and save answer when the XML file cannot be read or written.
constexpr int XML_FAILURE = -3;

using EngineHandle = std::unique_ptr<C_BLDll, int (*)(C_BLDll*)>;

// Takes the starting directory back on leaving: creating the engine makes its
// program directory the current one, and relative names of a later command
// line must mean what they meant at the start.
class CurrentDirectoryKeeper {
public:
    // When the current directory cannot be read, error is set here and the destructor leaves the
    // directory alone.
    CurrentDirectoryKeeper() : directory(std::filesystem::current_path(error)) {}
    ~CurrentDirectoryKeeper()
    {
        // A failure to go back is stored into the same error_code and is not reported.
        if (!error)
            std::filesystem::current_path(directory, error);
    }
    // Not copyable, so the directory is restored exactly once.
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

private:
    // Declared before directory on purpose: members are built in declaration order, and
    // directory's initializer writes into error.
    std::error_code error;
    std::filesystem::path directory;
};

// The interface object, or NULL with the reason printed.
EngineHandle CreateEngine(std::ostream& err)
{
    try {
        // Dispose is the deleter, so the engine is released on every return from RunDriver. A null
        // result from Create is reported as out of memory.
        EngineHandle engine(C_BLDll::Create(0, nullptr), C_BLDll::Dispose);
        if (!engine)
            err << "Cannot start the engine: out of memory\n";
        return engine;
    } catch (const char* reason) {
        err << "Cannot start the engine: " << reason << "\n";
    }
    // Reached only when Create threw a text; the null handle still has the deleter type that
    // EngineHandle needs.
    return EngineHandle(nullptr, C_BLDll::Dispose);
}

// One engine file command together with the words used to report it, so that load and save share
// RunFileStep.
struct FileStep {
    int (C_BLDll::*command)(char*);
    const char* done;
    const char* failed;
    const char* xmlFailure;
};

const FileStep LOAD{&C_BLDll::LoadProject, "Loaded", "Cannot load", "no readable project file"};
const FileStep SAVE{&C_BLDll::SaveProject, "Written", "Cannot save", "the file cannot be written"};

bool RunFileStep(C_BLDll& engine, const FileStep& step, std::string path, std::ostream& out, std::ostream& err)
{
    // path is taken by value, so &path[0] gives the char* command a writable buffer without
    // touching the caller's string.
    const int status = (engine.*step.command)(&path[0]);
    if (status == 0) {
        out << step.done << ": " << path << "\n";
        return true;
    }
    // With status -3 on load this prints "Cannot load <path>: no readable project file (details in
    // the log)". With status 5 it prints "... error 5 (details in the log)".
    err << step.failed << " " << path << ": "
        << (status == XML_FAILURE ? step.xmlFailure : "error " + std::to_string(status)) << " (details in the log)\n";
    return false;
}

// className must equal the text that GetClassType returns for the part, character for character.
struct ManifoldKind {
    const char* className;
    const char* description;
    void (*showDialog)(C_BLDll&, const std::string&, std::ostream&, std::ostream&);
};

const ManifoldKind FLOOR_MANIFOLD{"class Manifold_Floor", "floor-heating manifold", ShowManifoldFloorDialog};
const ManifoldKind TAP_MANIFOLD{"class Manifold_Tap", "tap-water manifold", ShowManifoldTapDialog};

// The id of the project's current part when it is a manifold of the kind,
// else empty; prints which part is current.
std::string FindCurrentManifold(C_BLDll& engine, const ManifoldKind& kind, std::ostream& out)
{
    // With no current part the id is empty; its class type is still asked for and, when empty, is
    // left out of the line.
    const std::string id = engine.GetCurrentID();
    const std::string type = engine.GetClassType(id.c_str());
    out << "Current part: " << (id.empty() ? "none" : id) << (type.empty() ? "" : " (" + type + ")") << "\n";
    if (type == kind.className)
        return id;
    out << "The current part is no " << kind.description << ": its dialog is not shown\n";
    return std::string();
}

void PrintAllManifoldResults(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    // Starts as null and is freed on both branches, so the array is released even when the
    // calculation fails.
    CalculationResultItem* results = nullptr;
    // Built before the calculation so that errors logged during it are seen; it stops watching
    // when it goes out of scope.
    const LoggedCause cause;
    const int status = engine.UpdateAndCalculateAllManifolds(&results);
    if (status == 0) {
        out << "Results of all manifolds:\n";
        PrintResultRows(results, out);
    } else {
        PrintFailure("Results of all manifolds", status, cause, err);
    }
    engine.FreeResults(&results);
}

void PrintBillOfMaterials(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    const LoggedCause cause;
    // On success the bill's text is then read from the clipboard.
    const int status = engine.CreateBillOfMaterials();
    if (status != 0) {
        PrintFailure("Bill of materials", status, cause, err);
        return;
    }
    out << "Bill of materials:\n";
    const std::string text = ReadClipboardText();
    // Prints one indented line per newline-separated line. A missing final newline makes find
    // return npos, and min clamps that to the end. A final newline adds no empty line, because
    // start then passes the size. For example, "a\r\nb\n" prints "a" and "b". An empty text prints
    // only the heading.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out << "  " << line << "\n";
        start = end + 1;
    }
}

// The results and the bill are printed even when the current part is of another kind and no dialog
// was shown.
void RunManifoldInsertion(C_BLDll& engine, const ManifoldKind& kind, std::ostream& out, std::ostream& err)
{
    const std::string id = FindCurrentManifold(engine, kind, out);
    if (!id.empty())
        kind.showDialog(engine, id, out, err);
    PrintAllManifoldResults(engine, out, err);
    PrintBillOfMaterials(engine, out, err);
}

void RunFloorManifoldInsertion(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    RunManifoldInsertion(engine, FLOOR_MANIFOLD, out, err);
}

void RunTapManifoldInsertion(C_BLDll& engine, std::ostream& out, std::ostream& err)
{
    RunManifoldInsertion(engine, TAP_MANIFOLD, out, err);
}

// Links a command-line switch to the steps that run for it.
struct DriverTask {
    const char* switchText;
    void (*run)(C_BLDll&, std::ostream&, std::ostream&);
};

// The single list of switches: the parser accepts these and FindTask looks them up here.
const DriverTask TASKS[] = {
    {"/TarvexManIns", RunFloorManifoldInsertion},
    {"/TarvexTWManIns", RunTapManifoldInsertion},
    {"/TarvexSett", ShowFloorCoveringMaterialDialog},
    {"/TarvexSelectConfig", ShowDrawingConfigurationDialog},
};

// The switch texts in table order, for ParseDriverCommandLine to check against.
std::vector<std::string> Switches()
{
    std::vector<std::string> switches;
    for (const DriverTask& task : TASKS)
        switches.emplace_back(task.switchText);
    return switches;
}

// The task of a switch the command line was checked against.
const DriverTask& FindTask(const std::string& switchText)
{
    // Dereferences without checking for end; this is sound only because ParseDriverCommandLine
    // already accepted switchText from Switches().
    return *std::find_if(std::begin(TASKS), std::end(TASKS),
                         [&](const DriverTask& task) { return switchText == task.switchText; });
}

} // namespace

int RunDriver(const char* commandLine, std::ostream& out, std::ostream& err)
{
    // Checked before parsing, so "/?" is not reported as an unknown switch.
    if (AsksForHelp(commandLine)) {
        out << USAGE;
        return 0;
    }
    DriverCommand command;
    const std::string problem = ParseDriverCommandLine(commandLine, Switches(), &command);
    if (!problem.empty()) {
        err << problem << "\n" << USAGE;
        return DRIVER_USAGE;
    }
    // Done before the engine is created, because creating it changes the current directory.
    if (!MakeNamesAbsolute(&command)) {
        err << "Cannot resolve the file names: the current directory cannot be read\n";
        return DRIVER_FAILED;
    }
    out << "Running " << command.switchText << " on " << command.input << " into " << command.output << "\n";
    // Declared before the engine, so the engine is disposed first and the directory is restored
    // after it.
    const CurrentDirectoryKeeper startingDirectory;
    EngineHandle engine = CreateEngine(err);
    // When the load fails, neither the task nor the save runs.
    if (!engine || !RunFileStep(*engine, LOAD, command.input, out, err))
        return DRIVER_FAILED;
    // Task failures are only printed; they do not change the exit code.
    FindTask(command.switchText).run(*engine, out, err);
    // The save alone decides between 0 and DRIVER_FAILED once the load has succeeded.
    return RunFileStep(*engine, SAVE, command.output, out, err) ? 0 : DRIVER_FAILED;
}
