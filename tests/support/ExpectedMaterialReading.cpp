// The rules of the reading step by step, every choice they leave open
// followed: rows that show a material unchanged; places between the longest
// run of them that kept the shown order; candidates by the name a row keeps,
// the names its new name carries, the numbers it shows and the lineups of
// its place of least cost; the readings of the candidates at the least cost;
// the rows left lined up by place between the rows read that kept their
// order. What each reading costs is counted here from the texts; readings
// are compared in the order of the reading's cost type. Either every lineup
// and every reading of the candidates is gone through, or the lineups are
// searched by a table and the readings row by row with the set of materials
// taken so far, so that a row copied hundreds of times costs no more than
// its copies.
#include "ExpectedMaterialReading.h"

#include "ObjectModel/RowEdits.h"
#include "Support/TextField.h"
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

using Cost = RowReadingCost;

// The readings are searched by table over subsets of the materials a
// candidate names.
constexpr size_t MOST_MATERIALS_SEARCHED = 16;

Cost Edits(int64_t edits)
{
    Cost cost;
    cost.edits = edits;
    return cost;
}

// Above any cost a list reaches, and still safe to add a cost to.
Cost Unreachable()
{
    return Edits(std::numeric_limits<int64_t>::max() / 4);
}

Cost LeaveOut()
{
    return Edits(1);
}

Cost Add(const ComparedRow& row)
{
    return Edits(1 + std::count_if(row.numbers.begin(), row.numbers.end(),
                                   [](const std::string& n) { return !n.empty(); }));
}

// The material read as the row, which stands so far from it.
Cost Pairing(const ComparedRow& material, const ComparedRow& row, bool inPlace, int64_t apart)
{
    const bool kept = material.name == row.name;
    Cost cost = Edits(kept ? 0 : 1);
    for (size_t n = 0; n < material.numbers.size(); ++n)
        cost.edits += material.numbers[n] != row.numbers[n] ? 1 : 0;
    cost.rowsInPlace = inPlace ? 1 : 0;
    cost.namesKept = kept ? 1 : 0;
    cost.namesCarried = !kept && row.name.find(material.name) != std::string::npos ? 1 : 0;
    cost.distance = apart * apart;
    return cost;
}

// (row, material)
using Pair = std::pair<int, int>;
// In row order.
using Pairs = std::vector<Pair>;

int64_t Apart(const Pair& pair)
{
    return pair.second - pair.first;
}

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

// What the materials and rows that a reading pairs with none cost: of the
// materials, so many less the pairs; of the rows given, those of no pair.
Cost LeftWithoutPair(const Pairs& reading, size_t materials, const std::vector<int>& rows,
                     const std::vector<ComparedRow>& sent)
{
    Cost cost;
    for (size_t left = materials - reading.size(); left > 0; --left)
        cost += LeaveOut();
    for (int row : rows) {
        if (std::none_of(reading.begin(), reading.end(), [&](const Pair& pair) { return pair.first == row; }))
            cost += Add(sent[static_cast<size_t>(row)]);
    }
    return cost;
}

// The materials, in shown order, and the rows, in sent order, of one place.
struct PlaceRows {
    const std::vector<ComparedRow>& shown;
    const std::vector<ComparedRow>& sent;
    std::vector<int> materials;
    std::vector<int> rows;

    // The cost of a lineup of them: every pair stands in its place.
    Cost Of(const Pairs& lineup) const
    {
        Cost cost = LeftWithoutPair(lineup, materials.size(), rows, sent);
        for (const Pair& pair : lineup)
            cost += Pairing(shown[static_cast<size_t>(pair.second)], sent[static_cast<size_t>(pair.first)], true,
                            Apart(pair));
        return cost;
    }
};

// Keeps the readings of least cost: all of those that tie.
class Least {
public:
    void Offer(const Pairs& reading, const Cost& cost)
    {
        if (!Readings.empty() && Best < cost)
            return;
        if (Readings.empty() || cost < Best)
            Readings.clear();
        Best = cost;
        Readings.push_back(reading);
    }
    std::vector<Pairs> Readings;

private:
    Cost Best;
};

// Every lineup of the place, each way of pairing its materials with its
// rows in the order of both; those of least cost.
std::vector<Pairs> EveryLineupOfLeastCost(const PlaceRows& place)
{
    Least least;
    Pairs lineup;
    const std::function<void(size_t, size_t)> pairFrom = [&](size_t material, size_t row) {
        least.Offer(lineup, place.Of(lineup));
        for (size_t m = material; m < place.materials.size(); ++m) {
            for (size_t r = row; r < place.rows.size(); ++r) {
                lineup.push_back({place.rows[r], place.materials[m]});
                pairFrom(m + 1, r + 1);
                lineup.pop_back();
            }
        }
    };
    pairFrom(0, 0);
    return least.Readings;
}

// The lineups of one place's materials with its rows at the least cost,
// searched by a table of the least cost from each material and row on. Between
// two pairs a lineup is walked leaving its materials first, then adding its
// rows, so that each is walked once.
class LineupTable {
public:
    LineupTable(const PlaceRows& place, size_t cap)
        : Place(place), Cap(cap), Width(place.rows.size() + 1), Memo(2 * (place.materials.size() + 1) * Width)
    {
        for (int row : Place.rows)
            Added.push_back(Add(Place.sent[static_cast<size_t>(row)]));
        for (int material : Place.materials) {
            for (int row : Place.rows)
                Paired.push_back(Pairing(Place.shown[static_cast<size_t>(material)],
                                         Place.sent[static_cast<size_t>(row)], true, Apart({row, material})));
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

    size_t At(Phase phase, size_t i, size_t j) const
    {
        return (phase * (Place.materials.size() + 1) + i) * Width + j;
    }
    const Cost& PairCost(size_t i, size_t j) const { return Paired[i * Place.rows.size() + j]; }

    void FillBest()
    {
        const size_t u = Place.materials.size();
        const size_t k = Place.rows.size();
        Best.assign(Memo.size(), Unreachable());
        for (size_t i = u + 1; i-- > 0;) {
            for (size_t j = k + 1; j-- > 0;) {
                Cost& leaving = Best[At(LEAVING, i, j)];
                Cost& adding = Best[At(ADDING, i, j)];
                if (i == u && j == k)
                    leaving = adding = Cost();
                if (i < u)
                    leaving = std::min(leaving, LeaveOut() + Best[At(LEAVING, i + 1, j)]);
                if (j < k) {
                    const Cost added = Added[j] + Best[At(ADDING, i, j + 1)];
                    leaving = std::min(leaving, added);
                    adding = std::min(adding, added);
                }
                if (i < u && j < k) {
                    const Cost paired = PairCost(i, j) + Best[At(LEAVING, i + 1, j + 1)];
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
        const size_t u = Place.materials.size();
        const size_t k = Place.rows.size();
        const Cost& best = Best[At(phase, i, j)];
        if (i == u && j == k)
            walks->insert(Pairs());
        const auto take = [&](const std::set<Pairs>* from, const Pair* pair) {
            for (const Pairs& walk : *from) {
                Pairs pairs;
                if (pair)
                    pairs.push_back(*pair);
                pairs.insert(pairs.end(), walk.begin(), walk.end());
                walks->insert(std::move(pairs));
            }
            return walks->size() <= Cap;
        };
        const std::set<Pairs>* next = nullptr;
        if (phase == LEAVING && i < u && LeaveOut() + Best[At(LEAVING, i + 1, j)] == best &&
            (!(next = Walks(LEAVING, i + 1, j)) || !take(next, nullptr)))
            return nullptr;
        if (j < k && Added[j] + Best[At(ADDING, i, j + 1)] == best &&
            (!(next = Walks(ADDING, i, j + 1)) || !take(next, nullptr)))
            return nullptr;
        if (i < u && j < k && PairCost(i, j) + Best[At(LEAVING, i + 1, j + 1)] == best) {
            const Pair pair = {Place.rows[j], Place.materials[i]};
            if (!(next = Walks(LEAVING, i + 1, j + 1)) || !take(next, &pair))
                return nullptr;
        }
        return &*walks;
    }

    const PlaceRows& Place;
    const size_t Cap;
    const size_t Width;
    std::vector<Cost> Added;
    std::vector<Cost> Paired;
    std::vector<Cost> Best;
    std::vector<std::optional<std::set<Pairs>>> Memo;
};

// The candidates of the rows not read, in row order, and what a reading of
// them costs.
struct CandidatePairs {
    const std::vector<ComparedRow>& shown;
    const std::vector<ComparedRow>& sent;
    const Places& places;
    Pairs pairs;
    std::vector<int> rowsLeft;      // every row not read, in order
    std::vector<int> materialsLeft; // every material not read

    Cost Of(const Pair& pair) const
    {
        const size_t row = static_cast<size_t>(pair.first), material = static_cast<size_t>(pair.second);
        return Pairing(shown[material], sent[row], places.ofMaterial[material] == places.ofRow[row], Apart(pair));
    }
    // Of a reading that pairs as given and leaves every other row and material without a pair.
    Cost Of(const Pairs& reading) const
    {
        Cost cost = LeftWithoutPair(reading, materialsLeft.size(), rowsLeft, sent);
        for (const Pair& pair : reading)
            cost += Of(pair);
        return cost;
    }
};

// Every reading of the candidates, each row paired with one of its
// candidates or with none, each material with one row at most; those of
// least cost.
std::vector<Pairs> EveryCandidateReadingOfLeastCost(const CandidatePairs& candidates)
{
    Least least;
    Pairs reading;
    std::set<int> taken;
    const std::function<void(size_t)> from = [&](size_t c) {
        if (c == candidates.pairs.size()) {
            least.Offer(reading, candidates.Of(reading));
            return;
        }
        const int row = candidates.pairs[c].first;
        size_t next = c;
        while (next < candidates.pairs.size() && candidates.pairs[next].first == row)
            ++next;
        from(next);
        for (size_t option = c; option < next; ++option) {
            const int material = candidates.pairs[option].second;
            if (!taken.insert(material).second)
                continue;
            reading.push_back(candidates.pairs[option]);
            from(next);
            reading.pop_back();
            taken.erase(material);
        }
    };
    from(0);
    return least.Readings;
}

// The readings of the candidates at the least cost, searched by a table over
// the rows in order with the set of materials taken so far.
class CandidateTable {
public:
    CandidateTable(const CandidatePairs& candidates, size_t cap) : Cap(cap)
    {
        std::vector<int> materials;
        for (const Pair& candidate : candidates.pairs)
            materials.push_back(candidate.second);
        std::sort(materials.begin(), materials.end());
        materials.erase(std::unique(materials.begin(), materials.end()), materials.end());
        Bits = materials.size();
        for (const Pair& candidate : candidates.pairs) {
            if (Rows.empty() || Rows.back() != candidate.first) {
                Rows.push_back(candidate.first);
                Unpaired.push_back(Add(candidates.sent[static_cast<size_t>(candidate.first)]));
                Options.emplace_back();
            }
            const size_t bit = static_cast<size_t>(
                std::lower_bound(materials.begin(), materials.end(), candidate.second) - materials.begin());
            Options.back().push_back({bit, candidate.second, candidates.Of(candidate)});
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
        Cost cost;
    };

    size_t At(size_t row, size_t taken) const { return (row << Bits) + taken; }

    void FillBest()
    {
        const size_t masks = size_t(1) << Bits;
        Best.resize((Rows.size() + 1) * masks);
        for (size_t taken = 0; taken < masks; ++taken) {
            Cost left;
            for (size_t bit = 0; bit < Bits; ++bit)
                left += (taken >> bit) & 1 ? Cost() : LeaveOut();
            Best[At(Rows.size(), taken)] = left;
        }
        for (size_t row = Rows.size(); row-- > 0;) {
            for (size_t taken = 0; taken < masks; ++taken) {
                Cost best = Unpaired[row] + Best[At(row + 1, taken)];
                for (const Option& option : Options[row]) {
                    const size_t bit = size_t(1) << option.bit;
                    if (!(taken & bit))
                        best = std::min(best, option.cost + Best[At(row + 1, taken | bit)]);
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
        const Cost& best = Best[At(row, taken)];
        if (Unpaired[row] + Best[At(row + 1, taken)] == best && !Walk(row + 1, taken, reading))
            return false;
        for (const Option& option : Options[row]) {
            const size_t bit = size_t(1) << option.bit;
            if ((taken & bit) || option.cost + Best[At(row + 1, taken | bit)] != best)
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
    std::vector<Cost> Unpaired;
    std::vector<std::vector<Option>> Options;
    std::vector<Cost> Best;
    std::vector<Pairs> Readings;
};

// The candidates in groups that share no row and no material: each group
// is read on its own, as what it costs adds up.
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

class Reader {
public:
    Reader(const std::vector<ComparedRow>& shown, const std::vector<ComparedRow>& sent, size_t budget,
           const std::function<bool(const MaterialReading&)>& visit, ReadingSearch search)
        : Shown(shown), Sent(sent), Budget(budget), Visit(visit), Search(search), MaterialTaken(shown.size(), false),
          RowTaken(sent.size(), false)
    {
    }

    ReadingsVisited Run()
    {
        TakeUnchanged();
        for (const Pairs& anchors : LongestRisingRuns(Unchanged)) {
            const Places places = PlacesBetween(anchors, Shown.size(), Sent.size());
            const std::optional<std::vector<std::vector<Pairs>>> lineups =
                PlaceLineups(places, MaterialTaken, RowTaken);
            if (!lineups)
                return ReadingsVisited::TooMany;
            std::set<Pair> candidates = ByWhatRowsShow();
            for (const std::vector<Pairs>& ofPlace : *lineups) {
                for (const Pairs& lineup : ofPlace)
                    candidates.insert(lineup.begin(), lineup.end());
            }
            if (!Spend())
                return State;
            ReadCandidates(Pairs(candidates.begin(), candidates.end()), places);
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
                if (!MaterialTaken[m] && Shown[m] == Sent[row]) {
                    MaterialTaken[m] = RowTaken[row] = true;
                    Unchanged.push_back({static_cast<int>(row), static_cast<int>(m)});
                    break;
                }
            }
        }
    }

    // The name a row keeps, the names its new name carries, the numbers it shows.
    std::set<Pair> ByWhatRowsShow() const
    {
        std::set<Pair> candidates;
        for (size_t row = 0; row < Sent.size(); ++row) {
            for (size_t m = 0; m < Shown.size(); ++m) {
                if (RowTaken[row] || MaterialTaken[m])
                    continue;
                if (Sent[row].name.find(Shown[m].name) != std::string::npos || Sent[row].numbers == Shown[m].numbers)
                    candidates.insert({static_cast<int>(row), static_cast<int>(m)});
            }
        }
        return candidates;
    }

    // For each place, the lineups of its materials and rows not read.
    std::optional<std::vector<std::vector<Pairs>>> PlaceLineups(const Places& places,
                                                                const std::vector<bool>& materialRead,
                                                                const std::vector<bool>& rowRead) const
    {
        std::vector<PlaceRows> ofPlace(places.count, PlaceRows{Shown, Sent, {}, {}});
        for (size_t m = 0; m < Shown.size(); ++m) {
            if (!materialRead[m])
                ofPlace[static_cast<size_t>(places.ofMaterial[m])].materials.push_back(static_cast<int>(m));
        }
        for (size_t row = 0; row < Sent.size(); ++row) {
            if (!rowRead[row])
                ofPlace[static_cast<size_t>(places.ofRow[row])].rows.push_back(static_cast<int>(row));
        }
        std::vector<std::vector<Pairs>> lineups;
        for (const PlaceRows& place : ofPlace) {
            if (place.materials.empty() || place.rows.empty()) {
                lineups.push_back({Pairs()});
                continue;
            }
            if (Search == ReadingSearch::EveryReading) {
                lineups.push_back(EveryLineupOfLeastCost(place));
                continue;
            }
            std::optional<std::vector<Pairs>> optimal = LineupTable(place, Budget).Optimal();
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

    CandidatePairs Candidates(const Pairs& pairs, const Places& places) const
    {
        CandidatePairs candidates{Shown, Sent, places, pairs, {}, {}};
        for (size_t row = 0; row < Sent.size(); ++row) {
            if (!RowTaken[row])
                candidates.rowsLeft.push_back(static_cast<int>(row));
        }
        for (size_t m = 0; m < Shown.size(); ++m) {
            if (!MaterialTaken[m])
                candidates.materialsLeft.push_back(static_cast<int>(m));
        }
        return candidates;
    }

    // The readings of all candidates at the least cost.
    std::optional<std::vector<Pairs>> OptimalReadings(const Pairs& pairs, const Places& places) const
    {
        if (Search == ReadingSearch::EveryReading)
            return EveryCandidateReadingOfLeastCost(Candidates(pairs, places));
        // Those of each group, in every combination.
        std::vector<Pairs> readings = {Pairs()};
        for (const Pairs& group : LinkedGroups(pairs, Sent.size(), Shown.size())) {
            const CandidatePairs candidates{Shown, Sent, places, group, {}, {}};
            const std::optional<std::vector<Pairs>> ofGroup = CandidateTable(candidates, Budget).Optimal();
            if (!ofGroup || readings.size() * ofGroup->size() > Budget)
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
        return readings;
    }

    void ReadCandidates(const Pairs& candidates, const Places& places)
    {
        std::optional<std::vector<Pairs>> readings = OptimalReadings(candidates, places);
        if (!readings) {
            State = ReadingsVisited::TooMany;
            return;
        }
        for (Pairs& reading : *readings) {
            std::sort(reading.begin(), reading.end());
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
                PlaceLineups(PlacesBetween(anchors, Shown.size(), Sent.size()), materialRead, rowRead);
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
    const ReadingSearch Search;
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
                              size_t budget, const std::function<bool(const MaterialReading&)>& visit,
                              ReadingSearch search)
{
    return Reader(shown, rows, budget, visit, search).Run();
}
