// Times the check that a project load runs on the parts that it numbers or
// names: the circuits of one floor-heating manifold without an order number,
// and the manifolds of a project without a number or without a name. Each
// case stands beside its twin whose parts carry their numbers and names
// already, so that the difference is the numbering or the naming alone; both should grow with the
// number of parts, no faster. Times are processor times of the engine's load
// (parse and check), the best of the rounds, each round in a child process
// of its own.
//
//     build/bin/tarvex_check_bench [rounds] [parts ...]     (default: 3 1000 10000)
//
// The parts are copies of the example project's first floor-heating manifold
// (without its circuits) and of a circuit of it without children, under the
// example's root and host records. Files go where bench/LoadSaveBench.cpp
// puts them.
#include "BenchSupport.h"

#include <tinyxml.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

struct Case {
    const char* name;
    // The project of the example's parts, of so many parts.
    void (*write)(const TiXmlElement& root, int parts, const std::string& path);
};

const TiXmlElement& FirstFloorManifold(const TiXmlElement& root)
{
    const TiXmlElement* manifold = root.FirstChildElement("manifold_floor");
    if (!manifold)
        throw std::runtime_error("the example holds no floor-heating manifold");
    return *manifold;
}

// The manifold's attributes without its children.
TiXmlElement BareManifold(const TiXmlElement& root)
{
    const TiXmlElement& manifold = FirstFloorManifold(root);
    TiXmlElement bare(manifold.ValueStr());
    for (const TiXmlAttribute* a = manifold.FirstAttribute(); a; a = a->Next())
        bare.SetAttribute(a->NameTStr(), a->ValueStr());
    return bare;
}

const TiXmlElement& ChildlessCircuit(const TiXmlElement& root)
{
    const TiXmlElement* circuit = FirstFloorManifold(root).FirstChildElement("circuit");
    while (circuit && circuit->FirstChildElement())
        circuit = circuit->NextSiblingElement("circuit");
    if (!circuit)
        throw std::runtime_error("the example's manifold holds no circuit without children");
    return *circuit;
}

// Sets the attribute when wanted, else removes it.
template <class Value>
void SetOrRemove(TiXmlElement* element, const char* name, bool wanted, const Value& value)
{
    if (wanted)
        element->SetAttribute(name, value);
    else
        element->RemoveAttribute(name);
}

// One manifold of so many circuits, numbered 1 up or not at all.
void WriteCircuits(const TiXmlElement& root, int circuits, bool numbered, const std::string& path)
{
    TiXmlElement project = ProjectWithoutParts(root);
    TiXmlElement manifold = BareManifold(root);
    unsigned long long guid = 0;
    for (int copy = 0; copy < circuits; ++copy) {
        TiXmlElement* added = manifold.InsertEndChild(ChildlessCircuit(root))->ToElement();
        Renumber(added, copy, &guid);
        SetOrRemove(added, "ROrderNumberInManifold", numbered, copy + 1);
    }
    project.InsertEndChild(manifold);
    WriteDocument(project, path);
}

// So many manifolds without circuits, each named or not and numbered 1 up
// or not.
void WriteManifolds(const TiXmlElement& root, int manifolds, bool named, bool numbered, const std::string& path)
{
    TiXmlElement project = ProjectWithoutParts(root);
    unsigned long long guid = 0;
    for (int copy = 0; copy < manifolds; ++copy) {
        TiXmlElement* added = project.InsertEndChild(BareManifold(root))->ToElement();
        Renumber(added, copy, &guid);
        SetOrRemove(added, "IName", named, "M" + std::to_string(copy + 1));
        SetOrRemove(added, "ROrderNumberInProject", numbered, copy + 1);
    }
    WriteDocument(project, path);
}

using Path = const std::string&;
const Case CASES[] = {
    {"circuits numbered", [](const TiXmlElement& r, int n, Path p) { WriteCircuits(r, n, true, p); }},
    {"circuits unnumbered", [](const TiXmlElement& r, int n, Path p) { WriteCircuits(r, n, false, p); }},
    {"manifolds named", [](const TiXmlElement& r, int n, Path p) { WriteManifolds(r, n, true, true, p); }},
    {"manifolds unnumbered", [](const TiXmlElement& r, int n, Path p) { WriteManifolds(r, n, true, false, p); }},
    {"manifolds unnamed", [](const TiXmlElement& r, int n, Path p) { WriteManifolds(r, n, false, true, p); }},
};
constexpr size_t CASE_COUNT = sizeof(CASES) / sizeof(CASES[0]);

std::vector<double> RunLoad(std::string input)
{
    C_BLDll* engine = CreateEngine();
    Laps laps;
    if (engine->LoadProject(&input[0]) != 0)
        throw std::runtime_error("the engine cannot load " + input);
    const double load = laps.Next();
    C_BLDll::Dispose(engine);
    return {load};
}

// The best load time of each case.
std::vector<double> Measure(const TiXmlElement& root, const std::string& directory, int parts, int rounds)
{
    std::vector<double> seconds;
    for (const Case& c : CASES) {
        const std::string input = directory + "/check-" + std::to_string(parts) + ".xml";
        c.write(root, parts, input);
        std::vector<double> best;
        for (int round = 0; round < rounds; ++round)
            KeepBest(&best, RunInChild([&] { return RunLoad(input); }).seconds);
        unlink(input.c_str());
        seconds.push_back(best[0]);
        std::printf("%6d %-21s load %8.3f s\n", parts, c.name, best[0]);
        std::fflush(stdout);
    }
    return seconds;
}

void PrintGrowth(const std::vector<int>& sizes, const std::vector<std::vector<double>>& seconds)
{
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::printf("%d -> %d parts (%.1f times):", sizes[i - 1], sizes[i],
                    static_cast<double>(sizes[i]) / sizes[i - 1]);
        for (size_t c = 0; c < CASE_COUNT; ++c)
            std::printf("%s %s %.1f times", c ? "," : "", CASES[c].name, seconds[i][c] / seconds[i - 1][c]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::vector<int> sizes = {1000, 10000};
    if (!ReadArguments(argc, argv, &rounds, &sizes)) {
        std::fprintf(stderr, "usage: %s [rounds] [parts ...]\n", argv[0]);
        return 2;
    }
    try {
        TiXmlDocument example;
        const TiXmlElement* root = ReadExample(&example, TARVEX_SOURCE_DIR "/examples/tarvex_in.xml");
        const std::string directory = WorkDirectory();
        {
            const EngineFiles files(directory);
            std::vector<std::vector<double>> seconds;
            for (int parts : sizes)
                seconds.push_back(Measure(*root, directory, parts, rounds));
            PrintGrowth(sizes, seconds);
        }
        rmdir(directory.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvex_check_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
