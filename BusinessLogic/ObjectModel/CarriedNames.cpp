/*
 * An Aho-Corasick automaton over the names. The constructor builds a trie with one node per
 * distinct prefix, node 0 being the root. LinkSuffixes then gives each node a fail link to its
 * longest proper suffix that is also a prefix, and a shorter link to the nearest such suffix that
 * ends a name. In walks the text once along these links.
 */
#include "ObjectModel/CarriedNames.h"

#include <algorithm>

CarriedNames::CarriedNames(const std::vector<std::string>& names) : Nodes(1)
{
    for (size_t name = 0; name < names.size(); ++name) {
        uint32_t node = 0;
        for (const char c : names[name]) {
            // Names sharing a prefix share its nodes; a new edge is inserted in character order so
            // that Next can search edges by bisection.
            uint32_t next = Next(node, static_cast<unsigned char>(c));
            if (next == NO_NODE) {
                next = static_cast<uint32_t>(Nodes.size());
                auto& edges = Nodes[node].next;
                const std::pair<unsigned char, uint32_t> edge = {static_cast<unsigned char>(c), next};
                edges.insert(std::upper_bound(edges.begin(), edges.end(), edge), edge);
                Nodes.emplace_back();
            }
            node = next;
        }
        // A name given twice ends on the same node, which lists both indices.
        Nodes[node].names.push_back(name);
    }
    LinkSuffixes();
}

uint32_t CarriedNames::Next(uint32_t node, unsigned char c) const
{
    const auto& edges = Nodes[node].next;
    const auto edge = std::lower_bound(edges.begin(), edges.end(), std::make_pair(c, uint32_t(0)));
    return edge != edges.end() && edge->first == c ? edge->second : NO_NODE;
}

// Breadth first, so that every shorter suffix is linked before the nodes
// that lead on from it.
void CarriedNames::LinkSuffixes()
{
    std::vector<uint32_t> order = {0};
    for (size_t at = 0; at < order.size(); ++at) {
        const uint32_t node = order[at];
        for (const auto& edge : Nodes[node].next) {
            const uint32_t child = edge.second;
            order.push_back(child);
            // A child of the root fails to the root, since the search below starts at NO_NODE and
            // ends in 0.
            uint32_t fail = node == 0 ? NO_NODE : Nodes[node].fail;
            while (fail != NO_NODE && Next(fail, edge.first) == NO_NODE)
                fail = fail == 0 ? NO_NODE : Nodes[fail].fail;
            Nodes[child].fail = fail == NO_NODE ? 0 : Next(fail, edge.first);
            const Node& suffix = Nodes[Nodes[child].fail];
            // Skips suffix nodes that end no name, so reporting never walks through them.
            Nodes[child].shorter = !suffix.names.empty() ? Nodes[child].fail : suffix.shorter;
        }
    }
}

std::vector<size_t> CarriedNames::In(const std::string& text) const
{
    std::vector<size_t> found;
    uint32_t node = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // On a mismatch the fail links are followed until a node has an edge for c or the root is
        // reached.
        while (node != 0 && Next(node, c) == NO_NODE)
            node = Nodes[node].fail;
        const uint32_t next = Next(node, c);
        node = next == NO_NODE ? 0 : next;
        // Reports the names ending here and at each shorter suffix: with names "ab" and "b", the
        // text "ab" ends on node "ab", giving 0, then its shorter link "b" gives 1.
        for (uint32_t end = Nodes[node].names.empty() ? Nodes[node].shorter : node; end != NO_NODE;
             end = Nodes[end].shorter)
            found.insert(found.end(), Nodes[end].names.begin(), Nodes[end].names.end());
    }
    // A name found at several places, or listed twice, appears once in the result.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
