// Times the load and the calculation of all manifolds (its result rows) of
// two kinds of floor-heating project:
//
// - "sizes": the example whose pipe series PE-X Heating holds so many sizes
//   of 17 mm whose Din cannot be read (17x2.0 among them), so that every
//   one is left out and noted, and GF's five circuits, which were on 17 mm,
//   take 12 mm. Each part names the one size its choice had: the rows stay
//   as few as the example's, however many sizes the file holds.
// - "manifolds": so many parts, as copies of the example's GF with its five
//   circuits, each named apart, on that size left out: about one result row
//   per part, all in one array.
// - "names": so many manifolds, each GF with its first circuit or, every
//   fourth, the tap-water example's manifold, named apart but for every
//   tenth, which takes the name of the one before: the calculation of each
//   asks whether another of its kind carries its name.
//
// All should grow with their number, no faster. Times are processor times,
// the best of the rounds, each round in a child process of its own; beside
// them the rows of the calculation and the most rows one part gives.
//
//     build/bin/tarvex_host_rows_bench [rounds] [number ...]     (default: 3 1000 8000)
//
// Files go where bench/LoadSaveBench.cpp puts them.
#include "BenchSupport.h"
#include "ResultRows/ErrorListItem.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

const char* const SIZE_17 = R"(<PipeSerieSize Name="17x2.0" Bend_R_D="5" Din="13" Dout="17" DNvalve="15" FitOnLength="22" />)";

std::string FileText(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::string text;
    char buffer[65536];
    for (size_t read; (read = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
        throw std::runtime_error("cannot write " + path);
    std::fclose(file);
}

// The example with its 17 mm size of PE-X Heating, the first in the file,
// replaced by so many sizes of 17 mm whose Din cannot be read.
void WriteSizes(const std::string& example, int sizes, const std::string& path)
{
    std::string text = FileText(example);
    const size_t at = text.find(SIZE_17);
    if (at == std::string::npos)
        throw std::runtime_error("the example holds no size 17x2.0");
    std::string unreadable;
    for (int i = 0; i < sizes; ++i) {
        const std::string name = i ? "17x2.0 #" + std::to_string(i) : "17x2.0";
        unreadable += (i ? "\n        " : "") +
                      ("<PipeSerieSize Name=\"" + name +
                       "\" Bend_R_D=\"5\" Din=\"abc\" Dout=\"17\" DNvalve=\"15\" FitOnLength=\"22\" />");
    }
    text.replace(at, std::string(SIZE_17).size(), unreadable);
    WriteText(path, text);
}

// So many parts as copies of GF and its circuits, six parts each, named
// apart, with the 17 mm size of PE-X Heating left out.
void WriteManifolds(const std::string& example, int parts, const std::string& path)
{
    TiXmlDocument document;
    const TiXmlElement* root = ReadExample(&document, example);
    TiXmlElement project = ProjectWithoutParts(*root);
    for (TiXmlElement* serie = project.FirstChildElement("PipeSerie"); serie;
         serie = serie->NextSiblingElement("PipeSerie")) {
        if (std::string(serie->Attribute("Name")) != "PE-X Heating")
            continue;
        for (TiXmlElement* size = serie->FirstChildElement("PipeSerieSize"); size;
             size = size->NextSiblingElement("PipeSerieSize")) {
            if (std::string(size->Attribute("Name")) == "17x2.0")
                size->SetAttribute("Din", "abc");
        }
    }
    const TiXmlElement* gf = root->FirstChildElement("manifold_floor");
    if (!gf)
        throw std::runtime_error("the example holds no floor-heating manifold");
    unsigned long long guid = 0;
    for (int copy = 0; copy < std::max(1, parts / 6); ++copy) {
        TiXmlElement* added = project.InsertEndChild(*gf)->ToElement();
        Renumber(added, copy, &guid);
        added->SetAttribute("IName", "GF " + std::to_string(copy + 1));
        added->SetAttribute("ROrderNumberInProject", copy + 1);
        for (TiXmlElement* circuit = added->FirstChildElement("circuit"); circuit;
             circuit = circuit->NextSiblingElement("circuit"))
            circuit->SetAttribute("IName", std::string(circuit->Attribute("IName")) + " " + std::to_string(copy + 1));
    }
    WriteDocument(project, path);
}

// So many manifolds, GF with its first circuit and, every fourth, the
// tap-water example's manifold; every tenth named as the one before it.
void WriteNamedManifolds(const std::string& example, int manifolds, const std::string& path)
{
    TiXmlDocument document;
    const TiXmlElement* root = ReadExample(&document, example);
    TiXmlDocument tapDocument;
    const TiXmlElement* tap =
        ReadExample(&tapDocument, TARVEX_SOURCE_DIR "/examples/tarvex_in_tap.xml")->FirstChildElement("manifold_tap");
    const TiXmlElement* gf = root->FirstChildElement("manifold_floor");
    if (!gf || !tap)
        throw std::runtime_error("the examples hold no floor-heating or no tap-water manifold");
    TiXmlElement floor(*gf);
    while (TiXmlElement* circuit = floor.FirstChildElement("circuit")->NextSiblingElement("circuit"))
        floor.RemoveChild(circuit);
    TiXmlElement project = ProjectWithoutParts(*root);
    unsigned long long guid = 0;
    for (int copy = 0; copy < manifolds; ++copy) {
        TiXmlElement* added = project.InsertEndChild(copy % 4 == 3 ? *tap : floor)->ToElement();
        Renumber(added, copy, &guid);
        const int named = copy % 10 == 9 ? copy - 1 : copy;
        added->SetAttribute("IName", "M " + std::to_string(named + 1));
        added->SetAttribute("ROrderNumberInProject", copy + 1);
    }
    WriteDocument(project, path);
}

struct Case {
    const char* name;
    void (*write)(const std::string& example, int number, const std::string& path);
};
const Case CASES[] = {{"sizes", WriteSizes}, {"manifolds", WriteManifolds}, {"names", WriteNamedManifolds}};

// Load and calculation seconds, the rows, and the most rows of one part.
std::vector<double> Run(std::string input)
{
    C_BLDll* engine = CreateEngine();
    Laps laps;
    if (engine->LoadProject(&input[0]) != 0)
        throw std::runtime_error("the engine cannot load " + input);
    const double load = laps.Next();
    CalculationResultItem* results = nullptr;
    if (engine->UpdateAndCalculateAllManifolds(&results) != 0)
        throw std::runtime_error("the calculation failed");
    const double calculation = laps.Next();
    std::map<std::string, int> perPart;
    int rows = 0;
    for (; results && results[rows].Text[0]; ++rows) {
        const std::string text = results[rows].Text;
        ++perPart[text.substr(0, text.find(": "))];
    }
    int most = 0;
    for (const auto& part : perPart)
        most = std::max(most, part.second);
    engine->FreeResults(&results);
    C_BLDll::Dispose(engine);
    return {load, calculation, static_cast<double>(rows), static_cast<double>(most)};
}

std::vector<std::vector<double>> Measure(const std::string& example, const std::string& directory, int number,
                                         int rounds)
{
    std::vector<std::vector<double>> figures;
    for (const Case& c : CASES) {
        const std::string input = directory + "/host-rows-" + std::to_string(number) + ".xml";
        c.write(example, number, input);
        std::vector<double> best;
        for (int round = 0; round < rounds; ++round)
            KeepBest(&best, RunInChild([&] { return Run(input); }).seconds);
        std::printf("%6d %-9s %6.2f MB  load %8.3f s  calculation %8.3f s  %6.0f rows, at most %3.0f of one part\n",
                    number, c.name, FileMb(input), best[0], best[1], best[2], best[3]);
        std::fflush(stdout);
        unlink(input.c_str());
        figures.push_back(best);
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::vector<int> numbers = {1000, 8000};
    if (!ReadArguments(argc, argv, &rounds, &numbers)) {
        std::fprintf(stderr, "usage: %s [rounds] [number ...]\n", argv[0]);
        return 2;
    }
    try {
        const std::string example = TARVEX_SOURCE_DIR "/examples/tarvex_in.xml";
        const std::string directory = WorkDirectory();
        {
            const EngineFiles files(directory);
            std::vector<std::vector<std::vector<double>>> figures;
            for (int number : numbers)
                figures.push_back(Measure(example, directory, number, rounds));
            for (size_t i = 1; i < numbers.size(); ++i) {
                std::printf("%d -> %d (%.1f times):", numbers[i - 1], numbers[i],
                            static_cast<double>(numbers[i]) / numbers[i - 1]);
                for (size_t c = 0; c < sizeof(CASES) / sizeof(CASES[0]); ++c)
                    std::printf("%s %s load %.1f, calculation %.1f times", c ? "," : "", CASES[c].name,
                                figures[i][c][0] / figures[i - 1][c][0], figures[i][c][1] / figures[i - 1][c][1]);
                std::printf("\n");
            }
        }
        rmdir(directory.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvex_host_rows_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
