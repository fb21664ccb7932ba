#pragma once
// The edits that turn one row of a list into another, counted as the fields
// a designer types: a rename is one edit, each number retyped one, a row left
// out one, and a row added one for its name and one for each number it shows;
// and what a reading of the rows costs, tier by tier, for every step that
// reads them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

// A row as it is compared: its name and its number texts, each as an id
// that equal texts share.
struct RowKey {
    int32_t name;
    std::array<int32_t, 3> numbers;
    int32_t numbersShown; // how many of the number texts are not empty

    bool operator==(const RowKey& other) const { return name == other.name && numbers == other.numbers; }
};

// What a reading costs. Readings are compared tier by tier, in the order of
// Tiers(): the fewest edits; then the most rows standing in their material's
// place; then the most names kept; then the most renamed rows whose new name
// carries the old ("Laminate 8mm" for Laminate); then the rows nearest their
// materials, by the sum of the squares of how far each stands from its
// material in the two lists.
struct RowReadingCost {
    int64_t edits = 0;
    int64_t rowsInPlace = 0;
    int64_t namesKept = 0;
    int64_t namesCarried = 0;
    int64_t distance = 0;

    RowReadingCost& operator+=(const RowReadingCost& other)
    {
        edits += other.edits;
        rowsInPlace += other.rowsInPlace;
        namesKept += other.namesKept;
        namesCarried += other.namesCarried;
        distance += other.distance;
        return *this;
    }
    RowReadingCost& operator-=(const RowReadingCost& other)
    {
        edits -= other.edits;
        rowsInPlace -= other.rowsInPlace;
        namesKept -= other.namesKept;
        namesCarried -= other.namesCarried;
        distance -= other.distance;
        return *this;
    }
    friend RowReadingCost operator+(RowReadingCost a, const RowReadingCost& b) { return a += b; }
    friend RowReadingCost operator-(RowReadingCost a, const RowReadingCost& b) { return a -= b; }
    friend bool operator<(const RowReadingCost& a, const RowReadingCost& b) { return a.Tiers() < b.Tiers(); }
    friend bool operator==(const RowReadingCost& a, const RowReadingCost& b) { return a.Tiers() == b.Tiers(); }
    friend bool operator!=(const RowReadingCost& a, const RowReadingCost& b) { return !(a == b); }

private:
    // Less is better on every tier.
    std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t> Tiers() const
    {
        return std::make_tuple(edits, -rowsInPlace, -namesKept, -namesCarried, distance);
    }
};

constexpr int32_t EDITS_TO_LEAVE_OUT = 1;

[[nodiscard]] inline int32_t EditsToAdd(const RowKey& row)
{
    return 1 + row.numbersShown;
}

[[nodiscard]] inline int32_t NumbersRetyped(const RowKey& before, const RowKey& after)
{
    int32_t retyped = 0;
    for (size_t number = 0; number < before.numbers.size(); ++number)
        retyped += before.numbers[number] != after.numbers[number] ? 1 : 0;
    return retyped;
}

[[nodiscard]] inline int32_t EditsBetween(const RowKey& before, const RowKey& after)
{
    return (before.name != after.name ? 1 : 0) + NumbersRetyped(before, after);
}

// A row of the first list read as no row of the other.
[[nodiscard]] inline RowReadingCost LeftOutCost()
{
    RowReadingCost cost;
    cost.edits = EDITS_TO_LEAVE_OUT;
    return cost;
}

// A row of the second list read as no row of the first: it stands in no
// material's place.
[[nodiscard]] inline RowReadingCost AddedCost(const RowKey& row)
{
    RowReadingCost cost;
    cost.edits = EditsToAdd(row);
    return cost;
}

// Row `before` read as edited into row `after`: whether both stand in one
// place, whether a new name carries the old, and how far apart they stand.
[[nodiscard]] inline RowReadingCost PairedCost(const RowKey& before, const RowKey& after, bool inPlace, bool carried,
                                               int64_t apart)
{
    const bool kept = before.name == after.name;
    RowReadingCost cost;
    cost.edits = EditsBetween(before, after);
    cost.rowsInPlace = inPlace ? 1 : 0;
    cost.namesKept = kept ? 1 : 0;
    cost.namesCarried = !kept && carried ? 1 : 0;
    cost.distance = apart * apart;
    return cost;
}
