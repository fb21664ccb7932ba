// The sides and the cabinet of a tap-water manifold's geometry for the host.
#include "ObjectModel/ManifoldTap.h"

#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTapGeometry";

constexpr int TYPE_COLD = 1;
constexpr int TYPE_HOT = 2;
constexpr int TYPE_COLD_AND_HOT = 3;

} // namespace

int Manifold_Tap::SaveGeometry(ticpp::Element* xmlel)
{
    std::vector<const char*> sides;
    if (IManifoldType_ID == TYPE_COLD || IManifoldType_ID == TYPE_COLD_AND_HOT)
        sides.push_back(SYSTEM_TAP_COLD);
    if (IManifoldType_ID == TYPE_HOT || IManifoldType_ID == TYPE_COLD_AND_HOT)
        sides.push_back(SYSTEM_TAP_HOT);
    // A manifold of the hot side alone has its cabinet above it.
    return SaveGeometrySides(xmlel, {SOURCE_FILE, __LINE__, "Manifold_Tap::SaveGeometry"}, sides,
                             IManifoldType_ID == TYPE_HOT);
}

double Manifold_Tap::GetCabinetXCoordinate()
{
    const GCABINET cabinet =
        ReadGeometryRecord<GCABINET>(RProductKey, {SOURCE_FILE, __LINE__, "Manifold_Tap::GetCabinetXCoordinate"});
    return cabinet.CabinetWidth / 2.0f - cabinet.ManifoldInset;
}
