#include "ObjectModel/RowMatching.h"

#include <numeric>
#include <queue>

namespace {

using Cost = RowReadingCost;
using Pairs = std::vector<std::pair<size_t, size_t>>;

constexpr size_t NONE = static_cast<size_t>(-1);
// Each cycle branched on doubles the tree readings weighed; a group that
// links more is read by augmenting paths.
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

// The reading of a group with many cycles: a flow from the after rows to the
// before rows along the candidates that save on leaving both rows without a
// pair, one shortest augmenting path at a time while one still saves.
class AugmentingPaths {
public:
    explicit AugmentingPaths(const Group& group)
        : G(group), Source(group.unpaired.size()), Sink(group.unpaired.size() + 1), Arcs(group.unpaired.size() + 2)
    {
    }

    std::vector<size_t> Taken()
    {
        for (size_t e = 0; e < G.edges.size(); ++e) {
            const Group::Edge& edge = G.edges[e];
            const Cost saving = edge.cost - G.unpaired[edge.before] - G.unpaired[edge.after];
            if (saving < Cost())
                AddArc(edge.after, edge.before, saving, e);
        }
        for (size_t row = 0; row < G.unpaired.size(); ++row) {
            if (G.isBefore[row])
                AddArc(row, Sink, Cost(), NONE);
            else
                AddArc(Source, row, Cost(), NONE);
        }
        std::vector<Cost> potential = StartingPotentials();
        while (AugmentShortestPath(potential)) {
        }
        std::vector<size_t> taken;
        for (size_t row = 0; row < G.unpaired.size(); ++row) {
            for (const Arc& arc : Arcs[row]) {
                if (arc.edge != NONE && arc.capacity == 0)
                    taken.push_back(arc.edge);
            }
        }
        return taken;
    }

private:
    struct Arc {
        size_t to;
        size_t reverse;
        int capacity;
        Cost cost;
        size_t edge; // of the group, on the arc from an after row to a before row
    };

    void AddArc(size_t from, size_t to, const Cost& cost, size_t edge)
    {
        Arcs[from].push_back({to, Arcs[to].size(), 1, cost, edge});
        Arcs[to].push_back({from, Arcs[from].size() - 1, 0, Cost() - cost, NONE});
    }

    // Every arc's cost reduced by them is not negative while no flow runs.
    std::vector<Cost> StartingPotentials() const
    {
        std::vector<Cost> potential(Arcs.size());
        for (size_t row = 0; row < G.unpaired.size(); ++row) {
            for (const Arc& arc : Arcs[row]) {
                if (arc.edge != NONE && arc.cost < potential[arc.to])
                    potential[arc.to] = arc.cost;
            }
        }
        for (const Arc& arc : Arcs[Sink]) {
            if (potential[arc.to] < potential[Sink])
                potential[Sink] = potential[arc.to];
        }
        potential[Source] = Cost();
        return potential;
    }

    // Whether a path that saves was found and taken.
    bool AugmentShortestPath(std::vector<Cost>& potential)
    {
        std::vector<Cost> distance(Arcs.size());
        std::vector<bool> reached(Arcs.size(), false), done(Arcs.size(), false);
        std::vector<std::pair<size_t, size_t>> via(Arcs.size(), {NONE, NONE});
        using Entry = std::pair<Cost, size_t>;
        const auto later = [](const Entry& a, const Entry& b) { return b.first < a.first || (b.first == a.first && b.second < a.second); };
        std::priority_queue<Entry, std::vector<Entry>, decltype(later)> queue(later);
        reached[Source] = true;
        queue.push({Cost(), Source});
        while (!queue.empty()) {
            const size_t node = queue.top().second;
            queue.pop();
            if (done[node])
                continue;
            done[node] = true;
            for (size_t a = 0; a < Arcs[node].size(); ++a) {
                const Arc& arc = Arcs[node][a];
                if (arc.capacity == 0)
                    continue;
                const Cost reaching = distance[node] + arc.cost + potential[node] - potential[arc.to];
                if (!reached[arc.to] || reaching < distance[arc.to]) {
                    reached[arc.to] = true;
                    distance[arc.to] = reaching;
                    via[arc.to] = {node, a};
                    queue.push({reaching, arc.to});
                }
            }
        }
        if (!reached[Sink] || !(distance[Sink] + potential[Sink] - potential[Source] < Cost()))
            return false;
        for (size_t node = 0; node < Arcs.size(); ++node)
            potential[node] += reached[node] && distance[node] < distance[Sink] ? distance[node] : distance[Sink];
        for (size_t node = Sink; node != Source;) {
            Arc& arc = Arcs[via[node].first][via[node].second];
            --arc.capacity;
            ++Arcs[node][arc.reverse].capacity;
            node = via[node].first;
        }
        return true;
    }

    const Group& G;
    const size_t Source;
    const size_t Sink;
    std::vector<std::vector<Arc>> Arcs;
};

// The reading of one group at its least cost: over a spanning tree of its
// rows, once for each choice of the candidates that close cycles; by
// successive shortest augmenting paths where those are too many.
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
        return Cycles.size() <= MAX_BRANCHED_CYCLES ? BranchedReading() : AugmentingPaths(G).Taken();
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
