// The sides and the cabinet of a tap-water manifold's geometry for the host.
#include "ObjectModel/ManifoldTap.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTapGeometry";

constexpr int TYPE_COLD = 1;
constexpr int TYPE_HOT = 2;
constexpr int TYPE_COLD_AND_HOT = 3;

} // namespace

int Manifold_Tap::SaveGeometry(ticpp::Element* xmlel)
{
    const GeometryLog log{SOURCE_FILE, __LINE__, "Manifold_Tap::SaveGeometry"};
    // A manifold of the hot side alone has its cabinet above it.
    const bool cabinetUp = IManifoldType_ID == TYPE_HOT;
    switch (IManifoldType_ID) {
    case TYPE_COLD:
        return SaveGeometrySides(xmlel, log, {SYSTEM_TAP_COLD}, cabinetUp);
    case TYPE_HOT:
        return SaveGeometrySides(xmlel, log, {SYSTEM_TAP_HOT}, cabinetUp);
    case TYPE_COLD_AND_HOT:
        return SaveGeometrySides(xmlel, log, {SYSTEM_TAP_COLD, SYSTEM_TAP_HOT}, cabinetUp);
    default:
        return SaveGeometrySides(xmlel, log, {}, cabinetUp);
    }
}

double Manifold_Tap::GetCabinetXCoordinate()
{
    const GCABINET cabinet =
        ReadGeometryRecord<GCABINET>(RProductKey, {SOURCE_FILE, __LINE__, "Manifold_Tap::GetCabinetXCoordinate"});
    return cabinet.CabinetWidth / 2.0f - cabinet.ManifoldInset;
}
