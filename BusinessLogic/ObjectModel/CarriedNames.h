#pragma once
// The names of a list that a text carries, as "Laminate 8mm" carries
// "Laminate": found in one pass over the text, however many names there are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CarriedNames {
public:
    // REQUIRES: no name is empty.
    explicit CarriedNames(const std::vector<std::string>& names);

    // The indices into the names of those the text holds, in ascending
    // order, each once.
    [[nodiscard]] std::vector<size_t> In(const std::string& text) const;

private:
    struct Node {
        std::vector<std::pair<unsigned char, uint32_t>> next; // sorted by character
        uint32_t fail = 0;
        uint32_t shorter = NO_NODE; // the longest proper suffix that ends a name
        std::vector<size_t> names;  // the names that end here
    };
    static constexpr uint32_t NO_NODE = UINT32_MAX;

    uint32_t Next(uint32_t node, unsigned char c) const;
    void LinkSuffixes();

    std::vector<Node> Nodes;
};
