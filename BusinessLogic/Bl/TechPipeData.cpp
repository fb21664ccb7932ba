/*
 * Looks up pipe series names and ids, and inner diameters, under a product key in the technical
 * database. Each lookup reads its attribute through TechAttribute, which releases it when the
 * lookup ends. Records that are missing give a logged warning and -1 or an empty name, while a
 * search that finds no match gives 0 or an empty name.
 */
#include "Bl/TechPipeData.h"

#include "Support/Logging.h"
#include "Support/TextField.h"

#include <cmath>

namespace {

// Logged as the choice lists' own, whose operations these lookups serve.
const char* const SOURCE_FILE = "ComboListData";

// The message reads "<record> missing for <key>", with a null key printed as empty.
void WarnMissing(const char* operation, const char* record, const char* key)
{
    BL_WARNING(SOURCE_FILE, operation, PDebug::FormatOutputString("%s missing for %s", record, key ? key : ""));
}

} // namespace

TechPipeSeries::TechPipeSeries(int techDb, const char* key) : Key(key)
{
    // The series are read once, and their names and ids are copied, so the attribute is released
    // when the constructor ends and IdOf reads only the copies.
    const TechAttribute<TPIPESERIES> series(techDb, key, TPIPESERIES::ATTRIBUTE);
    Missing = series.Empty();
    for (const TPIPESERIES& serie : series) {
        const int id = serie.ID; // a packed field takes no reference
        Named.emplace_back(TrimmedField(serie.Name), id);
    }
}

int TechPipeSeries::IdOf(const std::string& name) const
{
    if (Missing) {
        WarnMissing("C_BLDll2::GetPipeSerieIDFromTechDbUsingUsercode", "TPIPESERIES", Key);
        return -1;
    }
    for (const auto& serie : Named) {
        if (serie.first == name)
            return serie.second;
    }
    return 0;
}

std::string TechPipeSerieName(int techDb, int serieId, const char* key)
{
    const TechAttribute<TPIPESERIES> series(techDb, key, TPIPESERIES::ATTRIBUTE);
    if (series.Empty()) {
        WarnMissing("C_BLDll2::GetPipeSerieNameFromTechDb", "TPIPESERIES", key);
        return "";
    }
    for (const TPIPESERIES& serie : series) {
        if (serie.ID == serieId)
            return TrimmedField(serie.Name);
    }
    return "";
}

double TechPipeInnerDim(int techDb, int serieId, double outer, const char* key)
{
    // Sizes are read only from the class "clC", while series are matched by key over all classes.
    return InnerDimIn(TechAttribute<TPIPEDIM>(techDb, "clC", key, TPIPEDIM::ATTRIBUTE), serieId, outer, key);
}

double InnerDimIn(const TechAttribute<TPIPEDIM>& sizes, int serieId, double outer, const char* key)
{
    if (sizes.Empty()) {
        WarnMissing("C_BLDll2::GetPipeInnerDimFromTechDb", "TPIPEDIM", key);
        return -1.0;
    }
    for (const TPIPEDIM& size : sizes) {
        // Outer diameters match within DIMENSION_TOLERANCE: a stored 20.00000001 matches a
        // requested 20.
        if (size.SerieID == serieId && std::fabs(size.Outer - outer) < DIMENSION_TOLERANCE)
            return size.Inner;
    }
    return 0.0;
}
