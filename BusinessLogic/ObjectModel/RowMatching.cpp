#include "ObjectModel/RowMatching.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace {

using Cost = RowReadingCost;
using Pairs = std::vector<std::pair<size_t, size_t>>;

constexpr size_t NONE = static_cast<size_t>(-1);
// Each cycle branched on doubles the tree readings weighed; a group that
// links more is read by shortest augmenting paths.
constexpr size_t MAX_BRANCHED_CYCLES = 4;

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

// Candidates linked through shared rows, the rows numbered from 0 in the
// group: what each costs without a pair, and which list it is of.
struct Group {
    struct Edge {
        size_t before;
        size_t after;
        Cost cost;
        size_t candidate;
    };
    std::vector<Cost> unpaired;
    std::vector<bool> isBefore;
    std::vector<Edge> edges;
};

// The groups in the order of their first candidates, each with its
// candidates in their order.
std::vector<Group> GroupsOf(const std::vector<RowCandidate>& candidates, const std::vector<Cost>& unpairedBefore,
                            const std::vector<Cost>& unpairedAfter)
{
    const size_t befores = unpairedBefore.size();
    const size_t rows = befores + unpairedAfter.size();
    UnionFind linked(rows);
    for (const RowCandidate& c : candidates)
        linked.Join(c.before, befores + c.after);
    std::vector<size_t> groupOf(rows, NONE), numberInGroup(rows, NONE);
    std::vector<Group> groups;
    const auto number = [&](Group& group, size_t row) {
        if (numberInGroup[row] == NONE) {
            numberInGroup[row] = group.unpaired.size();
            group.unpaired.push_back(row < befores ? unpairedBefore[row] : unpairedAfter[row - befores]);
            group.isBefore.push_back(row < befores);
        }
        return numberInGroup[row];
    };
    for (size_t i = 0; i < candidates.size(); ++i) {
        const RowCandidate& c = candidates[i];
        const size_t root = linked.Root(c.before);
        if (groupOf[root] == NONE) {
            groupOf[root] = groups.size();
            groups.emplace_back();
        }
        Group& group = groups[groupOf[root]];
        const size_t before = number(group, c.before);
        group.edges.push_back({before, number(group, befores + c.after), c.cost, i});
    }
    return groups;
}

// The reading of a group with many cycles, as an assignment of every after
// row to a place: a before row, or a slot of its own that leaves it without
// a pair. The after rows are added one at a time, each by the shortest path
// of alternating pairs from it to a place still free, over costs reduced by
// potentials that keep every arc at zero or more; a search stops at the
// first free place it settles, so a row whose best place is free costs only
// its own candidates.
class ShortestAugmentingPaths {
public:
    explicit ShortestAugmentingPaths(const Group& group)
        : G(group), Arcs(group.unpaired.size()), RowPotential(group.unpaired.size()),
          PlacePotential(group.unpaired.size()), Holder(group.unpaired.size(), NONE),
          Held(group.unpaired.size(), NONE), HeldEdge(group.unpaired.size(), NONE),
          Distance(group.unpaired.size()), Via(group.unpaired.size(), NONE), ViaEdge(group.unpaired.size(), NONE),
          Reached(group.unpaired.size(), false), Settled(group.unpaired.size(), false)
    {
        // An after row's slot is its own node; a pair costs what it saves on
        // leaving both rows without one.
        for (size_t row = 0; row < G.unpaired.size(); ++row) {
            if (!G.isBefore[row])
                Arcs[row].push_back({row, Cost(), NONE});
        }
        for (size_t e = 0; e < G.edges.size(); ++e) {
            const Group::Edge& edge = G.edges[e];
            const Cost saving = edge.cost - G.unpaired[edge.before] - G.unpaired[edge.after];
            if (saving < Cost())
                Arcs[edge.after].push_back({edge.before, saving, e});
        }
    }

    std::vector<size_t> Taken()
    {
        std::vector<size_t> taken;
        for (size_t row = 0; row < G.unpaired.size(); ++row) {
            if (!G.isBefore[row])
                Add(row);
        }
        for (size_t edge : HeldEdge) {
            if (edge != NONE)
                taken.push_back(edge);
        }
        return taken;
    }

private:
    struct Arc {
        size_t place;
        Cost cost;
        size_t edge; // NONE for the slot
    };
    using Entry = std::pair<Cost, size_t>; // distance, place
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return b.first < a.first || (b.first == a.first && b.second < a.second);
        }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, Later>;

    Cost Reduced(size_t row, const Arc& arc) const { return arc.cost - RowPotential[row] - PlacePotential[arc.place]; }

    void Add(size_t start)
    {
        RowPotential[start] = Arcs[start].front().cost - PlacePotential[Arcs[start].front().place];
        for (const Arc& arc : Arcs[start])
            RowPotential[start] = std::min(RowPotential[start], arc.cost - PlacePotential[arc.place]);
        // A free place at no reduced cost is a shortest path by itself.
        for (const Arc& arc : Arcs[start]) {
            if (Holder[arc.place] == NONE && Reduced(start, arc) == Cost()) {
                Holder[arc.place] = start;
                Held[start] = arc.place;
                HeldEdge[start] = arc.edge;
                return;
            }
        }
        Queue queue;
        Reach(start, Cost(), queue);
        size_t end = NONE;
        while (end == NONE) {
            const size_t place = queue.top().second;
            const bool stale = Distance[place] < queue.top().first || Settled[place];
            queue.pop();
            if (stale)
                continue;
            if (Holder[place] == NONE) {
                end = place;
                continue;
            }
            Settled[place] = true;
            SettledPlaces.push_back(place);
            Reach(Holder[place], Distance[place], queue);
        }
        Reprice(start, Distance[end]);
        Augment(start, end);
        for (size_t place : ReachedPlaces)
            Reached[place] = Settled[place] = false;
        ReachedPlaces.clear();
        SettledPlaces.clear();
    }

    // The places the row's arcs lead to, from the distance the row stands at.
    void Reach(size_t row, const Cost& at, Queue& queue)
    {
        for (const Arc& arc : Arcs[row]) {
            if (Settled[arc.place])
                continue;
            const Cost distance = at + Reduced(row, arc);
            if (Reached[arc.place] && !(distance < Distance[arc.place]))
                continue;
            if (!Reached[arc.place])
                ReachedPlaces.push_back(arc.place);
            Reached[arc.place] = true;
            Distance[arc.place] = distance;
            Via[arc.place] = row;
            ViaEdge[arc.place] = arc.edge;
            queue.push({distance, arc.place});
        }
    }

    // Keeps every reduced cost at zero or more, and those along the path
    // found and of the pairs held at zero.
    void Reprice(size_t start, const Cost& total)
    {
        for (size_t place : SettledPlaces) {
            const Cost delta = total - Distance[place];
            PlacePotential[place] -= delta;
            RowPotential[Holder[place]] += delta;
        }
        RowPotential[start] += total;
    }

    void Augment(size_t start, size_t end)
    {
        for (size_t place = end; place != NONE;) {
            const size_t row = Via[place];
            const size_t left = row == start ? NONE : Held[row];
            Holder[place] = row;
            Held[row] = place;
            HeldEdge[row] = ViaEdge[place];
            place = left;
        }
    }

    const Group& G;
    std::vector<std::vector<Arc>> Arcs; // per after row
    std::vector<Cost> RowPotential;     // per after row
    std::vector<Cost> PlacePotential;   // per before row, and per after row for its slot
    std::vector<size_t> Holder;         // per place, the after row held in it
    std::vector<size_t> Held;           // per after row, the place it is held in
    std::vector<size_t> HeldEdge;       // per after row, the edge to its place
    // The search of one row, per place.
    std::vector<Cost> Distance;
    std::vector<size_t> Via;
    std::vector<size_t> ViaEdge;
    std::vector<bool> Reached;
    std::vector<bool> Settled;
    std::vector<size_t> ReachedPlaces;
    std::vector<size_t> SettledPlaces;
};

// The reading of one group at its least cost: over a spanning tree of its
// rows, once for each choice of the candidates that close cycles; by
// shortest augmenting paths where those are too many.
class GroupReading {
public:
    explicit GroupReading(const Group& group) : G(group), Adjacent(group.unpaired.size())
    {
        for (size_t e = 0; e < G.edges.size(); ++e) {
            Adjacent[G.edges[e].before].push_back(e);
            Adjacent[G.edges[e].after].push_back(e);
        }
        SpanTree();
    }

    // The edges taken.
    std::vector<size_t> Taken() const
    {
        return Cycles.size() <= MAX_BRANCHED_CYCLES ? BranchedReading() : ShortestAugmentingPaths(G).Taken();
    }

private:
    struct Reading {
        Cost cost;
        std::vector<size_t> taken;
    };

    size_t Other(size_t edge, size_t row) const
    {
        return G.edges[edge].before == row ? G.edges[edge].after : G.edges[edge].before;
    }

    // Breadth first from row 0; the edges left out of the tree close cycles.
    void SpanTree()
    {
        ParentEdge.assign(G.unpaired.size(), NONE);
        std::vector<bool> seen(G.unpaired.size(), false), inTree(G.edges.size(), false);
        seen[0] = true;
        Order.push_back(0);
        for (size_t next = 0; next < Order.size(); ++next) {
            const size_t row = Order[next];
            for (size_t e : Adjacent[row]) {
                const size_t other = Other(e, row);
                if (seen[other])
                    continue;
                seen[other] = inTree[e] = true;
                ParentEdge[other] = e;
                Order.push_back(other);
            }
        }
        for (size_t e = 0; e < G.edges.size(); ++e) {
            if (!inTree[e])
                Cycles.push_back(e);
        }
    }

    std::vector<size_t> BranchedReading() const
    {
        Reading best;
        for (size_t choice = 0; choice < (size_t(1) << Cycles.size()); ++choice) {
            std::vector<bool> forced(G.unpaired.size(), false);
            Reading reading;
            bool disjoint = true;
            for (size_t c = 0; c < Cycles.size() && disjoint; ++c) {
                if (!((choice >> c) & 1))
                    continue;
                const Group::Edge& edge = G.edges[Cycles[c]];
                disjoint = !forced[edge.before] && !forced[edge.after];
                forced[edge.before] = forced[edge.after] = true;
                reading.cost += edge.cost;
                reading.taken.push_back(Cycles[c]);
            }
            if (!disjoint)
                continue;
            ReadTree(forced, reading);
            if (choice == 0 || reading.cost < best.cost)
                best = std::move(reading);
        }
        return best.taken;
    }

    // Adds the least cost of the tree, and its edges taken, where the forced
    // rows are paired already.
    void ReadTree(const std::vector<bool>& forced, Reading& reading) const
    {
        const size_t rows = G.unpaired.size();
        // Per row: the least cost below it where it takes no row below, the
        // least cost of it and all below, and the edge down it takes.
        std::vector<Cost> below(rows), least(rows);
        std::vector<size_t> down(rows, NONE);
        for (size_t i = rows; i-- > 0;) {
            const size_t row = Order[i];
            least[row] = forced[row] ? below[row] : G.unpaired[row] + below[row];
            for (size_t e : Adjacent[row]) {
                const size_t child = Other(e, row);
                if (forced[row] || ParentEdge[child] != e || forced[child])
                    continue;
                const Cost paired = below[row] - least[child] + G.edges[e].cost + below[child];
                if (paired < least[row]) {
                    least[row] = paired;
                    down[row] = e;
                }
            }
            if (ParentEdge[row] != NONE)
                below[Other(ParentEdge[row], row)] += least[row];
        }
        reading.cost += least[Order[0]];
        std::vector<bool> pairedUp(rows, false);
        for (size_t row : Order) {
            if (pairedUp[row] || down[row] == NONE)
                continue;
            reading.taken.push_back(down[row]);
            pairedUp[Other(down[row], row)] = true;
        }
    }

    const Group& G;
    std::vector<std::vector<size_t>> Adjacent; // per row, its edges
    std::vector<size_t> Order;                 // the rows breadth first
    std::vector<size_t> ParentEdge;            // per row, the tree edge above it
    std::vector<size_t> Cycles;                // the edges left out of the tree
};

} // namespace

Pairs MatchRows(const std::vector<RowCandidate>& candidates, const std::vector<RowReadingCost>& unpairedBefore,
                const std::vector<RowReadingCost>& unpairedAfter)
{
    Pairs pairs;
    for (const Group& group : GroupsOf(candidates, unpairedBefore, unpairedAfter)) {
        for (size_t e : GroupReading(group).Taken()) {
            const RowCandidate& taken = candidates[group.edges[e].candidate];
            pairs.emplace_back(taken.before, taken.after);
        }
    }
    return pairs;
}
