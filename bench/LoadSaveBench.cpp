// Times the engine's create, load, save and dispose of generated projects
// through the exported interface, against the XML library alone reading and
// writing the same files: the floor any engine on this format pays. The
// engine's saved file holds more than its input (results, accessories,
// geometry), so one floor parses the input and prints the saved file; the
// floor of the input alone (parse, print, free) is shown beside it. Every
// measurement runs in a child process of its own, so that the peak resident
// size the kernel reports is that measurement's alone. Times are processor
// times, each phase's best of the rounds; projects under 10,000 circuits run
// proportionally more rounds, as their times are short.
//
//     build/bin/tarvex_bench [rounds] [circuits ...]     (default: 5 1000 10000 100000)
//
// The projects are copies of the example project's parts (fresh ids and
// GUIDs per copy) under its root and host records. Files go to
// $TARVEX_BENCH_DIR, else /dev/shm, else /tmp, so that the disk is not timed.
#include "BenchSupport.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

int CountCircuits(const TiXmlElement* element)
{
    int count = element->ValueStr() == "circuit" ? 1 : 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        count += CountCircuits(child);
    return count;
}

// The example's root and host records, and its parts copied until the
// project holds at least the given number of circuits.
void WriteProject(const std::string& example, int circuits, const std::string& path)
{
    TiXmlDocument source;
    const TiXmlElement* root = ReadExample(&source, example);
    TiXmlElement project = ProjectWithoutParts(*root);
    std::vector<const TiXmlElement*> parts;
    int perCopy = 0;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (IsPartElement(child)) {
            parts.push_back(child);
            perCopy += CountCircuits(child);
        }
    }
    if (perCopy == 0)
        throw std::runtime_error(example + " holds no circuit");
    unsigned long long guid = 0;
    for (int copy = 0; copy * perCopy < circuits; ++copy) {
        for (const TiXmlElement* part : parts) {
            TiXmlNode* added = project.InsertEndChild(*part);
            Renumber(added->ToElement(), copy, &guid);
        }
    }
    WriteDocument(project, path);
}

std::unique_ptr<TiXmlDocument> Parse(const std::string& path)
{
    auto document = std::make_unique<TiXmlDocument>();
    if (!document->LoadFile(path))
        throw std::runtime_error("the XML library cannot read " + path);
    return document;
}

void Print(const TiXmlDocument& document, const std::string& path)
{
    if (!document.SaveFile(path))
        throw std::runtime_error("the XML library cannot write " + path);
}

// The input's floor: parse, print, free the file the engine reads.
std::vector<double> RunInputFloor(const std::string& input, const std::string& output)
{
    Laps laps;
    auto document = Parse(input);
    const double parse = laps.Next();
    Print(*document, output);
    const double print = laps.Next();
    document.reset();
    return {parse, print, laps.Next()};
}

// The floor of reading the engine's input and writing what it saved: parse
// the input, print the saved document, free both. The saved document is
// parsed untimed in between: the bare library needs it in memory to print
// it, where the engine builds it from its parts.
std::vector<double> RunFilesFloor(const std::string& input, const std::string& saved, const std::string& output)
{
    Laps laps;
    auto read = Parse(input);
    const double parse = laps.Next();
    auto document = Parse(saved);
    laps.Next();
    Print(*document, output);
    const double print = laps.Next();
    read.reset();
    document.reset();
    return {parse, print, laps.Next()};
}

// create, load, save, dispose
std::vector<double> RunEngine(std::string input, std::string output)
{
    Laps laps;
    C_BLDll* engine = CreateEngine();
    const double create = laps.Next();
    if (engine->LoadProject(&input[0]) != 0)
        throw std::runtime_error("the engine cannot load " + input);
    const double load = laps.Next();
    if (engine->SaveProject(&output[0]) != 0)
        throw std::runtime_error("the engine cannot save " + output);
    const double save = laps.Next();
    C_BLDll::Dispose(engine);
    return {create, load, save, laps.Next()};
}

struct Result {
    int circuits = 0;
    int rounds = 0;
    double fileMb = 0;
    double savedMb = 0;
    std::vector<double> inputFloor; // best of the rounds, per phase
    std::vector<double> filesFloor;
    std::vector<double> engine;
    double inputFloorPeakMb = 0;
    double filesFloorPeakMb = 0;
    double enginePeakMb = 0;

    static double Sum(const std::vector<double>& phases)
    {
        double sum = 0;
        for (double phase : phases)
            sum += phase;
        return sum;
    }
    double InputFloorTime() const { return Sum(inputFloor); }
    double FilesFloorTime() const { return Sum(filesFloor); }
    double LoadSaveTime() const { return engine[1] + engine[2]; }
    double EngineTime() const { return Sum(engine); }
    double MicrosecondsPerCircuit() const { return EngineTime() * 1e6 / circuits; }
};

Result Measure(const std::string& example, const std::string& directory, int circuits, int rounds)
{
    Result result;
    result.circuits = circuits;
    result.rounds = rounds * std::max(1, 10000 / circuits);
    const std::string input = directory + "/project-" + std::to_string(circuits) + ".xml";
    RunInChild([&] {
        WriteProject(example, circuits, input);
        return std::vector<double>();
    });
    result.fileMb = FileMb(input);
    const std::string saved = directory + "/saved.xml";
    const std::string printed = directory + "/printed.xml";
    const auto keepLowest = [&](double* peak, double round) { *peak = *peak == 0 ? round : std::min(*peak, round); };
    for (int round = 0; round < result.rounds; ++round) {
        // The engine first: the files floor reads what it saved.
        const Sample engine = RunInChild([&] { return RunEngine(input, saved); });
        const Sample inputFloor = RunInChild([&] { return RunInputFloor(input, printed); });
        const Sample filesFloor = RunInChild([&] { return RunFilesFloor(input, saved, printed); });
        KeepBest(&result.engine, engine.seconds);
        KeepBest(&result.inputFloor, inputFloor.seconds);
        KeepBest(&result.filesFloor, filesFloor.seconds);
        keepLowest(&result.enginePeakMb, engine.peakMb);
        keepLowest(&result.inputFloorPeakMb, inputFloor.peakMb);
        keepLowest(&result.filesFloorPeakMb, filesFloor.peakMb);
    }
    result.savedMb = FileMb(saved);
    unlink(saved.c_str());
    unlink(printed.c_str());
    unlink(input.c_str());
    return result;
}

void Print(const Result& r)
{
    std::printf("%d circuits, %.1f MB read, %.1f MB saved by the engine, %d rounds\n", r.circuits, r.fileMb,
                r.savedMb, r.rounds);
    std::printf("  floor, input parsed, saved file printed  parse %7.3f s  print %7.3f s  free %7.3f s  peak %8.1f MB\n",
                r.filesFloor[0], r.filesFloor[1], r.filesFloor[2], r.filesFloorPeakMb);
    std::printf("  floor, input parsed and printed          parse %7.3f s  print %7.3f s  free %7.3f s  peak %8.1f MB\n",
                r.inputFloor[0], r.inputFloor[1], r.inputFloor[2], r.inputFloorPeakMb);
    std::printf("  engine  create %7.3f s  load %8.3f s  save %8.3f s  dispose %7.3f s  peak %8.1f MB\n", r.engine[0],
                r.engine[1], r.engine[2], r.engine[3], r.enginePeakMb);
    std::printf("  load+save / floor %.2f (input alone %.2f)   peak engine / floor %.2f (input alone %.2f)   "
                "per circuit %.2f us (dispose included)\n",
                r.LoadSaveTime() / r.FilesFloorTime(), r.LoadSaveTime() / r.InputFloorTime(),
                r.enginePeakMb / r.filesFloorPeakMb, r.enginePeakMb / r.inputFloorPeakMb, r.MicrosecondsPerCircuit());
    std::fflush(stdout);
}

void PrintGrowth(const std::vector<Result>& results)
{
    for (size_t i = 1; i < results.size(); ++i) {
        const Result& a = results[i - 1];
        const Result& b = results[i];
        // The floor's growth shows how much of it the machine and the XML library cause.
        std::printf("%d -> %d circuits: %.1f times the project, %.2f times the engine's time (the floor's %.2f)\n",
                    a.circuits, b.circuits, static_cast<double>(b.circuits) / a.circuits,
                    b.EngineTime() / a.EngineTime(), b.FilesFloorTime() / a.FilesFloorTime());
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::vector<int> sizes = {1000, 10000, 100000};
    if (!ReadArguments(argc, argv, &rounds, &sizes)) {
        std::fprintf(stderr, "usage: %s [rounds] [circuits ...]\n", argv[0]);
        return 2;
    }
    try {
        const std::string directory = WorkDirectory();
        {
            const EngineFiles files(directory);
            std::vector<Result> results;
            for (int circuits : sizes) {
                results.push_back(Measure(TARVEX_SOURCE_DIR "/examples/tarvex_in.xml", directory, circuits, rounds));
                Print(results.back());
            }
            PrintGrowth(results);
        }
        rmdir(directory.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvex_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
