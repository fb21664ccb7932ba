// The rules of the reading step by step, every choice they leave open
// followed: rows that show a material unchanged; places between the longest
// run of them that kept the shown order; candidates by name, by numbers and
// by place; the readings of the candidates at the least cost, tier by tier;
// the rows left lined up by place between the rows read that kept their
// order. Costs are small integer tuples; the readings are searched exactly
// row by row with the set of materials taken so far, so a row copied
// hundreds of times costs no more than its copies.
#include "ExpectedMaterialReading.h"

#include "TextField.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace {

template <size_t N>
using Cost = std::array<int64_t, N>;
// Edits, rows added, pairs renamed, renamed pairs whose new name does not carry the old.
using LineupCost = Cost<4>;
// Edits, rows out of their place, pairs renamed, renamed pairs not carried,
// the sum of the squares of how far each row stands from its material.
using ReadingCost = Cost<5>;

template <size_t N>
Cost<N> Plus(Cost<N> a, const Cost<N>& b)
{
    for (size_t tier = 0; tier < N; ++tier)
        a[tier] += b[tier];
    return a;
}

constexpr int64_t EDITS_TO_LEAVE_OUT = 1;
// Above any cost a list reaches, and still safe to add a cost to.
constexpr int64_t UNREACHABLE = std::numeric_limits<int64_t>::max() / 4;
// The readings are searched over subsets of the materials a candidate names.
constexpr size_t MOST_MATERIALS_SEARCHED = 16;

struct PairEdits {
    int64_t edits;
    int64_t renamed;
    int64_t notCarried;
};

PairEdits EditsBetween(const ComparedRow& material, const ComparedRow& row)
{
    const bool renamed = material.name != row.name;
    int64_t edits = renamed ? 1 : 0;
    for (size_t n = 0; n < material.numbers.size(); ++n)
        edits += material.numbers[n] != row.numbers[n] ? 1 : 0;
    const bool notCarried = renamed && row.name.find(material.name) == std::string::npos;
    return {edits, renamed ? 1 : 0, notCarried ? 1 : 0};
}

int64_t EditsToAdd(const ComparedRow& row)
{
    return 1 + std::count_if(row.numbers.begin(), row.numbers.end(), [](const std::string& n) { return !n.empty(); });
}

// (row, material)
using Pair = std::pair<int, int>;
// In row order.
using Pairs = std::vector<Pair>;

// Every longest run of the pairs, taken in row order, whose materials rise all along.
std::vector<Pairs> LongestRisingRuns(const Pairs& read)
{
    std::vector<size_t> longest(read.size(), 1); // of the runs from each pair on
    for (size_t i = read.size(); i-- > 0;) {
        for (size_t j = i + 1; j < read.size(); ++j) {
            if (read[j].second > read[i].second)
                longest[i] = std::max(longest[i], longest[j] + 1);
        }
    }
    std::vector<Pairs> runs;
    Pairs run;
    const std::function<void(size_t, int, size_t)> extend = [&](size_t from, int above, size_t left) {
        if (left == 0) {
            runs.push_back(run);
            return;
        }
        for (size_t j = from; j < read.size(); ++j) {
            if (read[j].second > above && longest[j] == left) {
                run.push_back(read[j]);
                extend(j + 1, read[j].second, left - 1);
                run.pop_back();
            }
        }
    };
    extend(0, -1, read.empty() ? 0 : *std::max_element(longest.begin(), longest.end()));
    return runs;
}

// Place of a material: how many anchor materials come before it; of a row:
// how many anchor rows stand before it.
struct Places {
    std::vector<int> ofMaterial;
    std::vector<int> ofRow;
    size_t count;
};

Places PlacesBetween(const Pairs& anchors, size_t materials, size_t rows)
{
    Places places{std::vector<int>(materials), std::vector<int>(rows), anchors.size() + 1};
    for (const Pair& anchor : anchors) {
        for (size_t m = static_cast<size_t>(anchor.second) + 1; m < materials; ++m)
            ++places.ofMaterial[m];
        for (size_t r = static_cast<size_t>(anchor.first) + 1; r < rows; ++r)
            ++places.ofRow[r];
    }
    return places;
}

// The lineups of one place's materials, in shown order, with its rows, in
// sent order, at the least cost: each as the pairs it makes that `known`
// does not hold already. Between two pairs a lineup is walked leaving its
// materials first, then adding its rows, so that each is walked once.
class Lineups {
public:
    Lineups(const std::vector<ComparedRow>& shown, const std::vector<ComparedRow>& sent, std::vector<int> materials,
            std::vector<int> rows, const std::set<Pair>& known, size_t cap)
        : Materials(std::move(materials)), Rows(std::move(rows)), Known(known), Cap(cap),
          Width(Rows.size() + 1), Memo(2 * (Materials.size() + 1) * Width)
    {
        for (int row : Rows)
            Add.push_back({EditsToAdd(sent[static_cast<size_t>(row)]), 1, 0, 0});
        for (int material : Materials) {
            for (int row : Rows) {
                const PairEdits e = EditsBetween(shown[static_cast<size_t>(material)], sent[static_cast<size_t>(row)]);
                Pairing.push_back({e.edits, 0, e.renamed, e.notCarried});
            }
        }
        FillBest();
    }

    // nullopt where they pass the cap.
    std::optional<std::vector<Pairs>> Optimal()
    {
        const std::set<Pairs>* all = Walks(LEAVING, 0, 0);
        if (!all)
            return std::nullopt;
        return std::vector<Pairs>(all->begin(), all->end());
    }

private:
    enum Phase : size_t { LEAVING, ADDING };
    static constexpr LineupCost LEAVE = {EDITS_TO_LEAVE_OUT, 0, 0, 0};

    size_t At(Phase phase, size_t i, size_t j) const { return (phase * (Materials.size() + 1) + i) * Width + j; }
    const LineupCost& PairCost(size_t i, size_t j) const { return Pairing[i * Rows.size() + j]; }

    void FillBest()
    {
        const size_t u = Materials.size();
        const size_t k = Rows.size();
        Best.assign(Memo.size(), {UNREACHABLE, UNREACHABLE, UNREACHABLE, UNREACHABLE});
        for (size_t i = u + 1; i-- > 0;) {
            for (size_t j = k + 1; j-- > 0;) {
                LineupCost& leaving = Best[At(LEAVING, i, j)];
                LineupCost& adding = Best[At(ADDING, i, j)];
                if (i == u && j == k)
                    leaving = adding = {};
                if (i < u)
                    leaving = std::min(leaving, Plus(LEAVE, Best[At(LEAVING, i + 1, j)]));
                if (j < k) {
                    const LineupCost added = Plus(Add[j], Best[At(ADDING, i, j + 1)]);
                    leaving = std::min(leaving, added);
                    adding = std::min(adding, added);
                }
                if (i < u && j < k) {
                    const LineupCost paired = Plus(PairCost(i, j), Best[At(LEAVING, i + 1, j + 1)]);
                    leaving = std::min(leaving, paired);
                    adding = std::min(adding, paired);
                }
            }
        }
    }

    // The lineups of the least cost from materials i and rows j on; nullptr past the cap.
    const std::set<Pairs>* Walks(Phase phase, size_t i, size_t j)
    {
        std::optional<std::set<Pairs>>& walks = Memo[At(phase, i, j)];
        if (walks)
            return &*walks;
        walks.emplace();
        const size_t u = Materials.size();
        const size_t k = Rows.size();
        const LineupCost& best = Best[At(phase, i, j)];
        if (i == u && j == k)
            walks->insert(Pairs());
        const auto take = [&](const std::set<Pairs>* from, const Pair* pair) {
            for (const Pairs& walk : *from) {
                Pairs pairs;
                if (pair && !Known.count(*pair))
                    pairs.push_back(*pair);
                pairs.insert(pairs.end(), walk.begin(), walk.end());
                walks->insert(std::move(pairs));
            }
            return walks->size() <= Cap;
        };
        const std::set<Pairs>* next = nullptr;
        if (phase == LEAVING && i < u && Plus(LEAVE, Best[At(LEAVING, i + 1, j)]) == best &&
            (!(next = Walks(LEAVING, i + 1, j)) || !take(next, nullptr)))
            return nullptr;
        if (j < k && Plus(Add[j], Best[At(ADDING, i, j + 1)]) == best &&
            (!(next = Walks(ADDING, i, j + 1)) || !take(next, nullptr)))
            return nullptr;
        if (i < u && j < k && Plus(PairCost(i, j), Best[At(LEAVING, i + 1, j + 1)]) == best) {
            const Pair pair = {Rows[j], Materials[i]};
            if (!(next = Walks(LEAVING, i + 1, j + 1)) || !take(next, &pair))
                return nullptr;
        }
        return &*walks;
    }

    const std::vector<int> Materials;
    const std::vector<int> Rows;
    const std::set<Pair>& Known;
    const size_t Cap;
    const size_t Width;
    std::vector<LineupCost> Add;
    std::vector<LineupCost> Pairing;
    std::vector<LineupCost> Best;
    std::vector<std::optional<std::set<Pairs>>> Memo;
};

// The readings of the candidates at the least cost, tier by tier, searched
// exactly over the rows in order with the set of materials taken so far.
class CandidateReadings {
public:
    CandidateReadings(const std::vector<ComparedRow>& shown, const std::vector<ComparedRow>& sent,
                      const Pairs& candidates, const Places& places, size_t cap)
        : Cap(cap)
    {
        std::vector<int> materials;
        for (const Pair& candidate : candidates)
            materials.push_back(candidate.second);
        std::sort(materials.begin(), materials.end());
        materials.erase(std::unique(materials.begin(), materials.end()), materials.end());
        Bits = materials.size();
        for (const Pair& candidate : candidates) {
            const size_t row = static_cast<size_t>(candidate.first);
            const size_t material = static_cast<size_t>(candidate.second);
            if (Rows.empty() || Rows.back() != candidate.first) {
                Rows.push_back(candidate.first);
                Unpaired.push_back({EditsToAdd(sent[row]), 1, 0, 0, 0});
                Options.emplace_back();
            }
            const PairEdits e = EditsBetween(shown[material], sent[row]);
            const int64_t away = candidate.second - candidate.first;
            const ReadingCost cost = {e.edits, places.ofMaterial[material] != places.ofRow[row] ? 1 : 0, e.renamed,
                                      e.notCarried, away * away};
            const size_t bit = static_cast<size_t>(
                std::lower_bound(materials.begin(), materials.end(), candidate.second) - materials.begin());
            Options.back().push_back({bit, candidate.second, cost});
        }
    }

    // nullopt where they pass the cap.
    std::optional<std::vector<Pairs>> Optimal()
    {
        if (Bits > MOST_MATERIALS_SEARCHED)
            return std::nullopt;
        FillBest();
        Pairs reading;
        if (!Walk(0, 0, reading))
            return std::nullopt;
        return Readings;
    }

private:
    struct Option {
        size_t bit;
        int material;
        ReadingCost cost;
    };

    size_t At(size_t row, size_t taken) const { return (row << Bits) + taken; }

    void FillBest()
    {
        const size_t masks = size_t(1) << Bits;
        Best.resize((Rows.size() + 1) * masks);
        for (size_t taken = 0; taken < masks; ++taken) {
            const int64_t left = static_cast<int64_t>(Bits) - __builtin_popcountll(taken);
            Best[At(Rows.size(), taken)] = {left * EDITS_TO_LEAVE_OUT, 0, 0, 0, 0};
        }
        for (size_t row = Rows.size(); row-- > 0;) {
            for (size_t taken = 0; taken < masks; ++taken) {
                ReadingCost best = Plus(Unpaired[row], Best[At(row + 1, taken)]);
                for (const Option& option : Options[row]) {
                    const size_t bit = size_t(1) << option.bit;
                    if (!(taken & bit))
                        best = std::min(best, Plus(option.cost, Best[At(row + 1, taken | bit)]));
                }
                Best[At(row, taken)] = best;
            }
        }
    }

    // false past the cap.
    bool Walk(size_t row, size_t taken, Pairs& reading)
    {
        if (row == Rows.size()) {
            Readings.push_back(reading);
            return Readings.size() <= Cap;
        }
        const ReadingCost& best = Best[At(row, taken)];
        if (Plus(Unpaired[row], Best[At(row + 1, taken)]) == best && !Walk(row + 1, taken, reading))
            return false;
        for (const Option& option : Options[row]) {
            const size_t bit = size_t(1) << option.bit;
            if ((taken & bit) || Plus(option.cost, Best[At(row + 1, taken | bit)]) != best)
                continue;
            reading.push_back({Rows[row], option.material});
            const bool within = Walk(row + 1, taken | bit, reading);
            reading.pop_back();
            if (!within)
                return false;
        }
        return true;
    }

    const size_t Cap;
    size_t Bits = 0;
    std::vector<int> Rows;
    std::vector<ReadingCost> Unpaired;
    std::vector<std::vector<Option>> Options;
    std::vector<ReadingCost> Best;
    std::vector<Pairs> Readings;
};

// The candidates in groups that share no row and no material: each group
// is read on its own.
std::vector<Pairs> LinkedGroups(const Pairs& candidates, size_t rows, size_t materials)
{
    std::vector<size_t> group(rows + materials); // rows, then materials: each points on to its group's first
    std::iota(group.begin(), group.end(), size_t(0));
    const auto first = [&](size_t node) {
        while (group[node] != node)
            node = group[node] = group[group[node]];
        return node;
    };
    for (const Pair& candidate : candidates)
        group[first(static_cast<size_t>(candidate.first))] = first(rows + static_cast<size_t>(candidate.second));
    std::map<size_t, Pairs> linked;
    for (const Pair& candidate : candidates)
        linked[first(static_cast<size_t>(candidate.first))].push_back(candidate);
    std::vector<Pairs> groups;
    for (auto& entry : linked)
        groups.push_back(std::move(entry.second));
    return groups;
}

// The readings of all candidates at the least cost: those of each group, in every combination.
std::optional<std::vector<Pairs>> OptimalReadings(const std::vector<ComparedRow>& shown,
                                                  const std::vector<ComparedRow>& sent,
                                                  const Pairs& candidates, const Places& places, size_t cap)
{
    std::vector<Pairs> readings = {Pairs()};
    for (const Pairs& group : LinkedGroups(candidates, sent.size(), shown.size())) {
        const std::optional<std::vector<Pairs>> ofGroup = CandidateReadings(shown, sent, group, places, cap).Optimal();
        if (!ofGroup || readings.size() * ofGroup->size() > cap)
            return std::nullopt;
        std::vector<Pairs> combined;
        for (const Pairs& reading : readings) {
            for (const Pairs& more : *ofGroup) {
                combined.push_back(reading);
                combined.back().insert(combined.back().end(), more.begin(), more.end());
            }
        }
        readings = std::move(combined);
    }
    for (Pairs& reading : readings)
        std::sort(reading.begin(), reading.end());
    return readings;
}

class Reader {
public:
    Reader(const std::vector<ComparedRow>& shown, const std::vector<ComparedRow>& sent, size_t budget,
           const std::function<bool(const MaterialReading&)>& visit)
        : Shown(shown), Sent(sent), Budget(budget), Visit(visit), MaterialTaken(shown.size(), false),
          RowTaken(sent.size(), false)
    {
    }

    ReadingsVisited Run()
    {
        TakeUnchanged();
        const Pairs byNameOrNumbers = ByNameOrNumbers();
        const std::set<Pair> known(byNameOrNumbers.begin(), byNameOrNumbers.end());
        for (const Pairs& anchors : LongestRisingRuns(Unchanged)) {
            const Places places = PlacesBetween(anchors, Shown.size(), Sent.size());
            const std::optional<std::vector<std::vector<Pairs>>> lineups =
                PlaceLineups(places, MaterialTaken, RowTaken, known);
            if (!lineups)
                return ReadingsVisited::TooMany;
            std::set<Pairs> seen;
            Pairs chosen;
            Combine(*lineups, 0, chosen, [&](const Pairs& byPlace) {
                Pairs more = byPlace;
                std::sort(more.begin(), more.end());
                if (!seen.insert(more).second || !Spend())
                    return;
                Pairs candidates;
                std::merge(byNameOrNumbers.begin(), byNameOrNumbers.end(), more.begin(), more.end(),
                           std::back_inserter(candidates));
                ReadCandidates(candidates, places);
            });
            if (State != ReadingsVisited::All)
                return State;
        }
        return State;
    }

private:
    bool Spend()
    {
        if (++Spent > Budget)
            State = ReadingsVisited::TooMany;
        return State == ReadingsVisited::All;
    }

    void TakeUnchanged()
    {
        for (size_t row = 0; row < Sent.size(); ++row) {
            for (size_t m = 0; m < Shown.size(); ++m) {
                if (!MaterialTaken[m] && Shown[m].name == Sent[row].name && Shown[m].numbers == Sent[row].numbers) {
                    MaterialTaken[m] = RowTaken[row] = true;
                    Unchanged.push_back({static_cast<int>(row), static_cast<int>(m)});
                    break;
                }
            }
        }
    }

    Pairs ByNameOrNumbers() const
    {
        std::vector<bool> nameKept(Shown.size(), false);
        for (size_t row = 0; row < Sent.size(); ++row) {
            for (size_t m = 0; m < Shown.size(); ++m)
                nameKept[m] = nameKept[m] || (!RowTaken[row] && Sent[row].name == Shown[m].name);
        }
        Pairs candidates;
        for (size_t row = 0; row < Sent.size(); ++row) {
            for (size_t m = 0; m < Shown.size(); ++m) {
                if (RowTaken[row] || MaterialTaken[m])
                    continue;
                if (Sent[row].name == Shown[m].name || (Sent[row].numbers == Shown[m].numbers && !nameKept[m]))
                    candidates.push_back({static_cast<int>(row), static_cast<int>(m)});
            }
        }
        return candidates;
    }

    // For each place, the lineups of its materials and rows not read.
    std::optional<std::vector<std::vector<Pairs>>> PlaceLineups(const Places& places,
                                                                const std::vector<bool>& materialRead,
                                                                const std::vector<bool>& rowRead,
                                                                const std::set<Pair>& known) const
    {
        std::vector<std::vector<int>> materials(places.count);
        std::vector<std::vector<int>> rows(places.count);
        for (size_t m = 0; m < Shown.size(); ++m) {
            if (!materialRead[m])
                materials[static_cast<size_t>(places.ofMaterial[m])].push_back(static_cast<int>(m));
        }
        for (size_t row = 0; row < Sent.size(); ++row) {
            if (!rowRead[row])
                rows[static_cast<size_t>(places.ofRow[row])].push_back(static_cast<int>(row));
        }
        std::vector<std::vector<Pairs>> lineups;
        for (size_t place = 0; place < places.count; ++place) {
            if (materials[place].empty() || rows[place].empty()) {
                lineups.push_back({Pairs()});
                continue;
            }
            std::optional<std::vector<Pairs>> optimal =
                Lineups(Shown, Sent, materials[place], rows[place], known, Budget).Optimal();
            if (!optimal)
                return std::nullopt;
            lineups.push_back(std::move(*optimal));
        }
        return lineups;
    }

    // Every choice of one lineup per place, the pairs of all of them together.
    void Combine(const std::vector<std::vector<Pairs>>& lineups, size_t place, Pairs& chosen,
                 const std::function<void(const Pairs&)>& take)
    {
        if (place == lineups.size()) {
            take(chosen);
            return;
        }
        for (const Pairs& lineup : lineups[place]) {
            if (State != ReadingsVisited::All)
                return;
            chosen.insert(chosen.end(), lineup.begin(), lineup.end());
            Combine(lineups, place + 1, chosen, take);
            chosen.resize(chosen.size() - lineup.size());
        }
    }

    void ReadCandidates(const Pairs& candidates, const Places& places)
    {
        const std::optional<std::vector<Pairs>> readings = OptimalReadings(Shown, Sent, candidates, places, Budget);
        if (!readings) {
            State = ReadingsVisited::TooMany;
            return;
        }
        for (const Pairs& reading : *readings) {
            if (State == ReadingsVisited::All && ReadByCandidates.insert(reading).second && Spend())
                ReadRest(reading);
        }
    }

    void ReadRest(const Pairs& byCandidates)
    {
        Pairs read = Unchanged;
        read.insert(read.end(), byCandidates.begin(), byCandidates.end());
        std::sort(read.begin(), read.end());
        std::vector<bool> materialRead(Shown.size(), false);
        std::vector<bool> rowRead(Sent.size(), false);
        for (const Pair& pair : read)
            materialRead[static_cast<size_t>(pair.second)] = rowRead[static_cast<size_t>(pair.first)] = true;
        for (const Pairs& anchors : LongestRisingRuns(read)) {
            const std::optional<std::vector<std::vector<Pairs>>> lineups =
                PlaceLineups(PlacesBetween(anchors, Shown.size(), Sent.size()), materialRead, rowRead, {});
            if (!lineups) {
                State = ReadingsVisited::TooMany;
                return;
            }
            Pairs chosen;
            Combine(*lineups, 0, chosen, [&](const Pairs& byPlace) {
                MaterialReading reading(Sent.size(), -1);
                for (const Pairs& pairs : {std::cref(read), std::cref(byPlace)}) {
                    for (const Pair& pair : pairs)
                        reading[static_cast<size_t>(pair.first)] = pair.second;
                }
                if (Visited.insert(reading).second && Spend() && !Visit(reading))
                    State = ReadingsVisited::Stopped;
            });
            if (State != ReadingsVisited::All)
                return;
        }
    }

    const std::vector<ComparedRow>& Shown;
    const std::vector<ComparedRow>& Sent;
    const size_t Budget;
    const std::function<bool(const MaterialReading&)>& Visit;
    std::vector<bool> MaterialTaken;
    std::vector<bool> RowTaken;
    Pairs Unchanged;
    std::set<Pairs> ReadByCandidates;
    std::set<MaterialReading> Visited;
    size_t Spent = 0;
    ReadingsVisited State = ReadingsVisited::All;
};

} // namespace

ComparedRow ComparedRowOf(const FloorCoveringMaterialItem& item)
{
    return {ticpp::WithoutUnwritable(ReadTextField(item.Name)),
            {ReadTextField(item.Thickness_mm), ReadTextField(item.Lambda), ReadTextField(item.RValue)}};
}

ReadingsVisited VisitReadings(const std::vector<ComparedRow>& shown, const std::vector<ComparedRow>& rows,
                              size_t budget, const std::function<bool(const MaterialReading&)>& visit)
{
    return Reader(shown, rows, budget, visit).Run();
}
