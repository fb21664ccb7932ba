#pragma once
// The edits that turn one row of a list into another, counted as the fields
// a designer types: a rename is one edit, each number retyped one, a row left
// out one, and a row added one for its name and one for each number it shows.
#include <array>
#include <cstddef>
#include <cstdint>

// A row as it is compared: its name and its number texts, each as an id
// that equal texts share.
struct RowKey {
    int32_t name;
    std::array<int32_t, 3> numbers;
    int32_t numbersShown; // how many of the number texts are not empty

    bool operator==(const RowKey& other) const { return name == other.name && numbers == other.numbers; }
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
