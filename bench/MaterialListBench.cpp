// Times the reading of the floor-covering list that its dialog sends back: a
// project list of so many materials, shown, edited as a designer edits it
// and sent back through the dialog's exchange:
//   - rows left out, added, renamed, retyped, both, then left in place or
//     sorted by name either way;
//   - in blocks of 128, each row keeping its name and taking the next row's
//     three numbers;
//   - one listed name taken by 300 rows that keep their numbers;
//   - runs of 1,000 rows renamed and retyped between runs left unchanged;
//   - materials in pairs that show the same numbers, every second pair both
//     renamed, then sorted by name;
//   - a catalogue of R-values only, listed in another order than by name,
//     whose three-decimal texts repeat every 200 rows, a tenth renamed and a
//     tenth retyped to another R text of the catalogue, then sorted by name;
//   - in that catalogue, each row taking the name of the row below, every
//     fourth row left out;
//   - in that catalogue, chains of 30 rows, each renamed onto the name of
//     the row below it and the last to a name of its own.
// The reading should grow with the list, no faster: every pattern within a
// few times the sorted one at every size. Times are processor times of the
// send alone, the best of the rounds.
//
//     build/bin/tarvex_material_bench [rounds] [materials ...]     (default: 3 500 1000 4000 20000)
//
// The project is the floor-heating example; the registry and log go where
// bench/LoadSaveBench.cpp puts its files.
#include "BenchSupport.h"
#include "Dialogs/FloorCoveringMaterial.h"
#include "Support/PackedPointer.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;
using Items = std::vector<FloorCoveringMaterialItem>;

enum class Order { InPlace, Sorted, SortedInReverse };

// Sends the items with the check, and the list as the dialog then shows it.
Items Send(C_BLDll& engine, Items items, bool check, double* seconds)
{
    items.push_back(FloorCoveringMaterialItem());
    FloorCoveringMaterialDialogVars dlg = {};
    WritePackedPointer(&dlg.Materials, items.data());
    Laps laps;
    if (engine.FloorCoveringMaterialDialogVarUpdate(&dlg, check, true, false, false) != 0)
        throw std::runtime_error("the list was refused");
    if (seconds)
        *seconds = laps.Next();
    WritePackedPointer<FloorCoveringMaterialItem>(&dlg.Materials, nullptr);
    engine.FloorCoveringMaterialDialogVarUpdate(&dlg, false, false, true, false);
    Items shown;
    void* block = ReadPackedPointer<FloorCoveringMaterialItem>(&dlg.Materials);
    for (auto* item = static_cast<const FloorCoveringMaterialItem*>(block); item && item->Name[0]; ++item)
        shown.push_back(*item);
    engine.FreeArray(&block);
    return shown;
}

enum class Catalogue { OwnNumbers, Twins, RepeatingRValues };

// The R text of the catalogue whose texts repeat: three decimals from 0.001
// to 0.200.
std::string RepeatingRValue(size_t i)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(i % 200 + 1) / 1000.0);
    return text;
}

// count materials, each with an R-value, or a thickness and conductivity, of
// its own; with twins, each pair of materials shows the same numbers; or
// each with an R-value only, repeating every 200 rows, listed in another
// order than by name.
Items Materials(int count, Catalogue catalogue)
{
    std::vector<int> names(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names[static_cast<size_t>(i)] = i;
    if (catalogue == Catalogue::RepeatingRValues)
        std::shuffle(names.begin(), names.end(), std::mt19937(1));
    Items items;
    for (int i = 0; i < count; ++i) {
        const int numbers = catalogue == Catalogue::Twins ? i / 2 : i;
        FloorCoveringMaterialItem item = {};
        CopyTextField(item.Name, "Material " + std::to_string(names[static_cast<size_t>(i)]));
        if (catalogue == Catalogue::RepeatingRValues)
            CopyTextField(item.RValue, RepeatingRValue(static_cast<size_t>(i)));
        else if (numbers % 3)
            std::snprintf(item.RValue, sizeof(item.RValue), "%.3f", (numbers + 1) / 1000.0);
        else
            CopyTextField(item.Thickness_mm, std::to_string(numbers + 1));
        std::snprintf(item.Lambda, sizeof(item.Lambda), "%s",
                      catalogue == Catalogue::RepeatingRValues || numbers % 3 ? "" : "0.2");
        item.Active = 1;
        items.push_back(item);
    }
    return items;
}

void SortByName(Items& items, Order order)
{
    const auto byName = [](const FloorCoveringMaterialItem& a, const FloorCoveringMaterialItem& b) {
        return ReadTextField(a.Name) < ReadTextField(b.Name);
    };
    if (order == Order::Sorted)
        std::stable_sort(items.begin(), items.end(), byName);
    if (order == Order::SortedInReverse)
        std::stable_sort(items.rbegin(), items.rend(), byName);
}

void TakeNumbers(FloorCoveringMaterialItem& item, const FloorCoveringMaterialItem& from)
{
    CopyTextField(item.Thickness_mm, ReadTextField(from.Thickness_mm));
    CopyTextField(item.Lambda, ReadTextField(from.Lambda));
    CopyTextField(item.RValue, ReadTextField(from.RValue));
}

Items Edited(const Items& shown, Order order, unsigned seed)
{
    std::mt19937 random(seed);
    Items sent;
    for (size_t i = 0; i < shown.size(); ++i) {
        FloorCoveringMaterialItem item = shown[i];
        const unsigned roll = random() % 100;
        if (roll < 12)
            continue;
        if (roll < 24 || roll >= 92)
            CopyTextField(item.Name, "Renamed " + std::to_string(i));
        if (roll >= 80)
            CopyTextField(item.RValue, "0,5");
        sent.push_back(item);
        if (roll == 50) {
            FloorCoveringMaterialItem added = {};
            CopyTextField(added.Name, "Added " + std::to_string(i));
            CopyTextField(added.RValue, "0,25");
            added.Active = 1;
            sent.push_back(added);
        }
    }
    SortByName(sent, order);
    return sent;
}

Items NumbersShiftedInBlocks(const Items& shown, unsigned)
{
    Items sent = shown;
    for (size_t i = 0; i < sent.size(); ++i) {
        const size_t next = i % 128 == 127 || i + 1 == sent.size() ? i - i % 128 : i + 1;
        TakeNumbers(sent[i], shown[next]);
    }
    return sent;
}

Items OneNameTakenByManyRows(const Items& shown, unsigned)
{
    Items sent = shown;
    const size_t step = std::max<size_t>(1, sent.size() / 300);
    for (size_t i = step; i < sent.size(); i += step)
        CopyTextField(sent[i].Name, ReadTextField(shown[0].Name));
    return sent;
}

Items RunsRenamedAndRetyped(const Items& shown, unsigned)
{
    Items sent = shown;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (i / 1000 % 2 == 0)
            continue;
        CopyTextField(sent[i].Name, "Renamed " + std::to_string(i));
        CopyTextField(sent[i].RValue, "0,9");
    }
    return sent;
}

Items TwinsRenamedAndSorted(const Items& shown, unsigned)
{
    Items sent = shown;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (i / 2 % 2)
            CopyTextField(sent[i].Name, "Renamed " + std::to_string(sent.size() - i));
    }
    SortByName(sent, Order::Sorted);
    return sent;
}

Items RepeatingRValuesEditedAndSorted(const Items& shown, unsigned seed)
{
    std::mt19937 random(seed);
    Items sent = shown;
    for (size_t i = 0; i < sent.size(); ++i) {
        const unsigned roll = random() % 10;
        if (roll == 0)
            CopyTextField(sent[i].Name, "Renamed " + std::to_string(i));
        if (roll == 1)
            CopyTextField(sent[i].RValue, RepeatingRValue(random()));
    }
    SortByName(sent, Order::Sorted);
    return sent;
}

Items NamesShiftedEveryFourthLeftOut(const Items& shown, unsigned)
{
    Items sent;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i % 4 == 3)
            continue;
        sent.push_back(shown[i]);
        CopyTextField(sent.back().Name, i + 1 < shown.size() ? ReadTextField(shown[i + 1].Name) : "Renamed");
    }
    return sent;
}

Items ChainsRenamedOntoNeighbours(const Items& shown, unsigned)
{
    constexpr size_t CHAIN = 30;
    Items sent = shown;
    for (size_t i = 0; i < sent.size(); ++i) {
        const bool last = i % CHAIN == CHAIN - 1 || i + 1 == sent.size();
        CopyTextField(sent[i].Name, last ? "Renamed " + std::to_string(i) : ReadTextField(shown[i + 1].Name));
    }
    return sent;
}

const struct {
    const char* name;
    Catalogue catalogue;
    std::function<Items(const Items&, unsigned)> edit;
} CASES[] = {
    {"in place", Catalogue::OwnNumbers,
     [](const Items& shown, unsigned seed) { return Edited(shown, Order::InPlace, seed); }},
    {"sorted by name", Catalogue::OwnNumbers,
     [](const Items& shown, unsigned seed) { return Edited(shown, Order::Sorted, seed); }},
    {"sorted in reverse", Catalogue::OwnNumbers,
     [](const Items& shown, unsigned seed) { return Edited(shown, Order::SortedInReverse, seed); }},
    {"numbers shifted", Catalogue::OwnNumbers, NumbersShiftedInBlocks},
    {"one name, many rows", Catalogue::OwnNumbers, OneNameTakenByManyRows},
    {"runs renamed", Catalogue::OwnNumbers, RunsRenamedAndRetyped},
    {"twins renamed", Catalogue::Twins, TwinsRenamedAndSorted},
    {"R repeats, sorted", Catalogue::RepeatingRValues, RepeatingRValuesEditedAndSorted},
    {"names shifted", Catalogue::RepeatingRValues, NamesShiftedEveryFourthLeftOut},
    {"renamed onto next", Catalogue::RepeatingRValues, ChainsRenamedOntoNeighbours},
};

std::vector<double> Measure(int count, int rounds)
{
    std::vector<double> best;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> seconds;
        C_BLDll* engine = CreateEngine();
        std::string example = TARVEX_SOURCE_DIR "/examples/tarvex_in.xml";
        if (engine->LoadProject(&example[0]) != 0)
            throw std::runtime_error("cannot load " + example);
        for (const auto& c : CASES) {
            const Items shown = Send(*engine, Materials(count, c.catalogue), false, nullptr);
            double lap = 0;
            Send(*engine, c.edit(shown, static_cast<unsigned>(round + 1)), true, &lap);
            seconds.push_back(lap);
        }
        C_BLDll::Dispose(engine);
        KeepBest(&best, seconds);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::vector<int> sizes = {500, 1000, 4000, 20000};
    if (!ReadArguments(argc, argv, &rounds, &sizes)) {
        std::fprintf(stderr, "usage: %s [rounds] [materials ...]\n", argv[0]);
        return 2;
    }
    try {
        const std::string directory = WorkDirectory();
        {
            const EngineFiles files(directory);
            std::printf("%-10s %-20s %10s %14s\n", "materials", "edits", "seconds", "us per row");
            for (int count : sizes) {
                const std::vector<double> seconds = Measure(count, rounds);
                for (size_t c = 0; c < seconds.size(); ++c)
                    std::printf("%-10d %-20s %10.3f %14.2f\n", count, CASES[c].name, seconds[c],
                                seconds[c] * 1e6 / count);
            }
        }
        rmdir(directory.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvex_material_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
