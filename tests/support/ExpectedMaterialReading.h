#pragma once
// The readings of a floor-covering list sent back that its rules leave
// open, worked out here by counting edits from the texts, apart from the
// engine, and compared in the order of the reading's cost type: a test keeps
// a list only where every one of them gives the circuits the same materials.
#include "ObjectModel/FloorCoveringMaterial.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A row or material as the reading compares it: its name less the control
// characters the list leaves out, and its three number texts.
struct ComparedRow {
    std::string name;
    std::array<std::string, 3> numbers;
};
inline bool operator==(const ComparedRow& a, const ComparedRow& b)
{
    return a.name == b.name && a.numbers == b.numbers;
}
[[nodiscard]] ComparedRow ComparedRowOf(const FloorCoveringMaterialItem& item);

// For each row sent, the index of the shown material it is read as; -1 for
// a row added.
using MaterialReading = std::vector<int>;

enum class ReadingsVisited { All, Stopped, TooMany };

// How the readings of a step are gone through: every one of them, for lists
// of a few rows; or by tables, for lists of hundreds of rows of a few
// materials.
enum class ReadingSearch { EveryReading, ByTables };

// Visits every reading of the rows as the shown materials that the rules
// allow, each once, until visit returns false (Stopped). TooMany, with some
// visited, where the choices to go through pass `budget`.
[[nodiscard]] ReadingsVisited VisitReadings(const std::vector<ComparedRow>& shown,
                                            const std::vector<ComparedRow>& rows, size_t budget,
                                            const std::function<bool(const MaterialReading&)>& visit,
                                            ReadingSearch search = ReadingSearch::ByTables);
