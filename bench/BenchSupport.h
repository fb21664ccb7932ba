#pragma once
// What the benchmarks share: processor-time laps, one child process per
// measurement (so that the peak resident size is that measurement's alone),
// the folder their files go to, copies of the example's parts and the engine
// driven through its exported interface.
#include "BusinessLogic.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Processor seconds between laps: the figure other processes on a busy
// machine disturb least.
class Laps {
public:
    double Next()
    {
        const double now = ProcessorSeconds();
        const double lap = now - last;
        last = now;
        return lap;
    }

private:
    static double ProcessorSeconds()
    {
        timespec time;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }

    double last = ProcessorSeconds();
};

struct Sample {
    std::vector<double> seconds;
    double peakMb = 0;
};

// Runs the work in a child process: the figures it returns and the child's
// peak resident size. The work reports a failure by throwing.
inline Sample RunInChild(const std::function<std::vector<double>()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(channel[0]);
        int status = 0;
        try {
            const std::vector<double> figures = work();
            const size_t bytes = figures.size() * sizeof(double);
            status = write(channel[1], figures.data(), bytes) == static_cast<ssize_t>(bytes) ? 0 : 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        }
        _exit(status);
    }
    close(channel[1]);
    Sample sample;
    double figure;
    while (read(channel[0], &figure, sizeof(figure)) == static_cast<ssize_t>(sizeof(figure)))
        sample.seconds.push_back(figure);
    close(channel[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a measurement failed");
    sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return sample;
}

// Each figure the lowest of the rounds.
inline void KeepBest(std::vector<double>* best, const std::vector<double>& round)
{
    if (best->empty()) {
        *best = round;
        return;
    }
    for (size_t i = 0; i < best->size(); ++i)
        (*best)[i] = std::min((*best)[i], round[i]);
}

// A new folder under $TARVEX_BENCH_DIR, else /dev/shm, else /tmp, so that
// the disk is not timed.
inline std::string WorkDirectory()
{
    std::string base = "/tmp";
    struct stat info;
    if (const char* chosen = std::getenv("TARVEX_BENCH_DIR"); chosen && *chosen)
        base = chosen;
    else if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode))
        base = "/dev/shm";
    std::string pattern = base + "/tarvex-bench-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot make a folder in " + base);
    return pattern;
}

inline double FileMb(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / (1024.0 * 1024.0) : 0;
}

// Keeps the engine's registry and log inside the folder while it lives.
class EngineFiles {
public:
    explicit EngineFiles(const std::string& directory)
        : registry(directory + "/registry.db"), log(directory + "/log.txt")
    {
        setenv("TARVEX_REGISTRY", registry.c_str(), 1);
        setenv("TARVEX_LOG", log.c_str(), 1);
    }
    ~EngineFiles()
    {
        unlink(registry.c_str());
        unlink(log.c_str());
    }
    EngineFiles(const EngineFiles&) = delete;
    EngineFiles& operator=(const EngineFiles&) = delete;

private:
    std::string registry;
    std::string log;
};

inline bool IsPartElement(const TiXmlElement* element)
{
    const std::string name = element->ValueStr();
    return name == "manifold_floor" || name == "manifold_tap" || name == "thermostat" || name == "circuit" ||
           name == "accessory";
}

// Reads the example project into the document; its root.
inline const TiXmlElement* ReadExample(TiXmlDocument* document, const std::string& path)
{
    if (!document->LoadFile(path) || !document->RootElement())
        throw std::runtime_error("cannot read " + path + ": " + document->ErrorDesc());
    return document->RootElement();
}

// The root's attributes and its host records (every child that is not a
// part), without its parts.
inline TiXmlElement ProjectWithoutParts(const TiXmlElement& root)
{
    TiXmlElement project(root.ValueStr());
    for (const TiXmlAttribute* a = root.FirstAttribute(); a; a = a->Next())
        project.SetAttribute(a->NameTStr(), a->ValueStr());
    for (const TiXmlElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!IsPartElement(child))
            project.InsertEndChild(*child);
    }
    return project;
}

inline void WriteDocument(const TiXmlElement& project, const std::string& path)
{
    TiXmlDocument document;
    document.InsertEndChild(project);
    if (!document.SaveFile(path))
        throw std::runtime_error("cannot write " + path);
}

// Gives every element of the copy that has an id a fresh id and GUID.
inline void Renumber(TiXmlElement* element, int copy, unsigned long long* guid)
{
    if (const char* id = element->Attribute("id")) {
        element->SetAttribute("id", std::string(id) + "." + std::to_string(copy));
        char text[64];
        std::snprintf(text, sizeof(text), "{6B29FC40-CA47-1067-B31D-%012llX}", ++*guid);
        element->SetAttribute("GUID", text);
    }
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        Renumber(child, copy, guid);
}

inline C_BLDll* CreateEngine()
{
    C_BLDll* engine = nullptr;
    try {
        engine = C_BLDll::Create(0, nullptr);
    } catch (const char* text) {
        throw std::runtime_error(text);
    }
    if (!engine)
        throw std::runtime_error("no interface object");
    return engine;
}

// The sizes of the command line after the rounds, or the defaults; false
// when a number is not positive.
inline bool ReadArguments(int argc, char** argv, int* rounds, std::vector<int>* sizes)
{
    *rounds = argc > 1 ? std::atoi(argv[1]) : *rounds;
    if (argc > 2)
        sizes->clear();
    for (int i = 2; i < argc; ++i)
        sizes->push_back(std::atoi(argv[i]));
    return *rounds >= 1 && std::none_of(sizes->begin(), sizes->end(), [](int n) { return n < 1; });
}

} // namespace bench
