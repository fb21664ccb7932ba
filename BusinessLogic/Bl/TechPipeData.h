#pragma once
// Pipe series and sizes of the technical database under a product key.
// Lookups that find no records of the key log a warning naming them.
#include "Bl/ComboListData.h"
#include "Bl/TechAttribute.h"

#include <string>
#include <utility>
#include <vector>

// Two diameters closer than this are the same.
constexpr double DIMENSION_TOLERANCE = 1e-7;

// The pipe series of a key, their names trimmed once for every lookup by name.
class TechPipeSeries {
public:
    TechPipeSeries(int techDb, const char* key);

    // The id of the first serie named name; 0 when none is, -1 (logged) when
    // the key has no series.
    [[nodiscard]] int IdOf(const std::string& name) const;

private:
    const char* Key;
    bool Missing = true;
    std::vector<std::pair<std::string, int>> Named;
};

// The name of the serie of the id, trimmed; empty when the key has none of
// that id, or no series (logged).
[[nodiscard]] std::string TechPipeSerieName(int techDb, int serieId, const char* key);
// The inner diameter of the size of the serie with the outer diameter; 0
// when there is none, -1 (logged) when the key has no sizes.
[[nodiscard]] double TechPipeInnerDim(int techDb, int serieId, double outer, const char* key);
// The same among sizes already read.
[[nodiscard]] double InnerDimIn(const TechAttribute<TPIPEDIM>& sizes, int serieId, double outer, const char* key);
