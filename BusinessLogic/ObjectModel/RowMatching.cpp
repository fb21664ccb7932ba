#include "ObjectModel/RowMatching.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

constexpr size_t NONE = static_cast<size_t>(-1);
constexpr int64_t UNREACHED = std::numeric_limits<int64_t>::min();
// Each reading weighed costs time with the square of the group's rows.
constexpr size_t MAX_WEIGHED_ROWS = 256;

// A candidate within its group: rows numbered from 0 on each side, and
// what the pair saves over leaving both its rows without one.
struct Edge {
    size_t before;
    size_t after;
    int64_t gain;
    size_t candidate;
};

struct Group {
    std::vector<Edge> edges;
    size_t befores = 0;
    size_t afters = 0;
};

class UnionFind {
public:
    explicit UnionFind(size_t size) : parent(size) { std::iota(parent.begin(), parent.end(), size_t(0)); }

    size_t Root(size_t node)
    {
        while (parent[node] != node)
            node = parent[node] = parent[parent[node]];
        return node;
    }
    void Join(size_t a, size_t b) { parent[Root(a)] = Root(b); }

private:
    std::vector<size_t> parent;
};

// The candidates in groups that share no row, each group in candidate order
// and the groups in the order of their first candidates.
std::vector<Group> GroupsOf(const std::vector<RowCandidate>& candidates, int64_t unpaired)
{
    std::map<size_t, size_t> befores, afters;
    for (const RowCandidate& c : candidates) {
        befores.emplace(c.before, befores.size());
        afters.emplace(c.after, afters.size());
    }
    UnionFind rows(befores.size() + afters.size());
    for (const RowCandidate& c : candidates)
        rows.Join(befores[c.before], befores.size() + afters[c.after]);
    std::map<size_t, size_t> groupOfRoot;
    std::vector<Group> groups;
    std::vector<std::map<size_t, size_t>> beforeIn, afterIn; // per group, its rows numbered
    for (size_t i = 0; i < candidates.size(); ++i) {
        const RowCandidate& c = candidates[i];
        const size_t root = rows.Root(befores[c.before]);
        const auto found = groupOfRoot.emplace(root, groups.size());
        if (found.second) {
            groups.emplace_back();
            beforeIn.emplace_back();
            afterIn.emplace_back();
        }
        const size_t g = found.first->second;
        const size_t before = beforeIn[g].emplace(c.before, beforeIn[g].size()).first->second;
        const size_t after = afterIn[g].emplace(c.after, afterIn[g].size()).first->second;
        groups[g].edges.push_back({before, after, 2 * unpaired - c.cost, i});
        groups[g].befores = beforeIn[g].size();
        groups[g].afters = afterIn[g].size();
    }
    return groups;
}

// The edges taken by the greatest saving: each round adds the pair, or
// re-pairs a chain of rows, that saves most, while one still saves.
std::vector<size_t> WeighedReading(const Group& group)
{
    const std::vector<Edge>& edges = group.edges;
    std::vector<size_t> ofAfter(group.afters, NONE), ofBefore(group.befores, NONE);
    for (;;) {
        // The greatest saving that reaches each row along a chain from an
        // after row without a pair, and the edge that reached a before row.
        std::vector<int64_t> atAfter(group.afters, UNREACHED), atBefore(group.befores, UNREACHED);
        std::vector<size_t> reachedBy(group.befores, NONE);
        for (size_t a = 0; a < group.afters; ++a) {
            if (ofAfter[a] == NONE)
                atAfter[a] = 0;
        }
        bool changed = true;
        for (size_t round = 0; changed && round <= group.befores + group.afters; ++round) {
            changed = false;
            for (size_t e = 0; e < edges.size(); ++e) {
                const Edge& edge = edges[e];
                if (ofAfter[edge.after] != e && atAfter[edge.after] != UNREACHED &&
                    atAfter[edge.after] + edge.gain > atBefore[edge.before]) {
                    atBefore[edge.before] = atAfter[edge.after] + edge.gain;
                    reachedBy[edge.before] = e;
                    changed = true;
                }
                if (ofBefore[edge.before] == e && atBefore[edge.before] != UNREACHED &&
                    atBefore[edge.before] - edge.gain > atAfter[edge.after]) {
                    atAfter[edge.after] = atBefore[edge.before] - edge.gain;
                    changed = true;
                }
            }
        }
        size_t best = NONE;
        for (size_t b = 0; b < group.befores; ++b) {
            if (ofBefore[b] == NONE && atBefore[b] > 0 && (best == NONE || atBefore[b] > atBefore[best]))
                best = b;
        }
        if (best == NONE)
            break;
        for (size_t b = best;;) {
            const size_t e = reachedBy[b];
            const size_t previous = ofAfter[edges[e].after];
            ofAfter[edges[e].after] = e;
            ofBefore[b] = e;
            if (previous == NONE)
                break;
            b = edges[previous].before;
        }
    }
    std::vector<size_t> taken;
    for (size_t e : ofAfter) {
        if (e != NONE)
            taken.push_back(e);
    }
    return taken;
}

// The cheapest pair first, of equal ones the earlier candidate.
std::vector<size_t> GreedyReading(const Group& group)
{
    std::vector<size_t> order(group.edges.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return group.edges[a].gain > group.edges[b].gain; });
    std::vector<bool> beforeTaken(group.befores, false), afterTaken(group.afters, false);
    std::vector<size_t> taken;
    for (size_t e : order) {
        const Edge& edge = group.edges[e];
        if (beforeTaken[edge.before] || afterTaken[edge.after])
            continue;
        beforeTaken[edge.before] = afterTaken[edge.after] = true;
        taken.push_back(e);
    }
    return taken;
}

} // namespace

Pairs MatchRows(const std::vector<RowCandidate>& candidates, int64_t unpaired)
{
    Pairs pairs;
    for (const Group& group : GroupsOf(candidates, unpaired)) {
        const bool weighed = group.befores + group.afters <= MAX_WEIGHED_ROWS;
        for (size_t e : weighed ? WeighedReading(group) : GreedyReading(group)) {
            const RowCandidate& taken = candidates[group.edges[e].candidate];
            pairs.emplace_back(taken.before, taken.after);
        }
    }
    return pairs;
}
