// The sides and the cabinet of a tap-water manifold's geometry for the host:
// the cold side at the manifold's origin, the hot side below it and, when
// their main pipes leave at opposite ends, beside it.
#include "ObjectModel/ManifoldTap.h"

#include "Support/Logging.h"
#include "ticpp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTapGeometry";

constexpr int PIPE_POSITION_RIGHT = 2;
constexpr double MIN_MANIFOLD_LENGTH = 200.0;
constexpr int FIRST_MAIN_VALVE_TYPE = 4;
constexpr int LAST_MAIN_VALVE_TYPE = 6;
constexpr const char* ANGLE_UP = "180 ";
constexpr const char* ANGLE_DOWN = "0 ";

// An unset or negative count from the file has no pipes.
int PipeCount(int count) { return std::max(count, 0); }

// Up pipes alternate with the first down pipes: outlet i (from 1) points up
// when it is even and among the first 2 x up.
bool PointsUp(int outlet, int up) { return outlet % 2 == 0 && outlet <= 2 * up; }

} // namespace

int Manifold_Tap::SaveGeometry(ticpp::Element* xmlel)
{
    std::vector<const char*> sides;
    if (HasSide(SIDE_COLD))
        sides.push_back(SYSTEM_TAP_COLD);
    if (HasSide(SIDE_HOT))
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

int Manifold_Tap::SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype)
{
    const GeometryLog log{SOURCE_FILE, __LINE__, "Manifold_Tap::SaveOneManifoldGeometry"};
    return AppendManifoldGeometry(xmlel, log,
                                  [&](ticpp::Element& side) { return BuildSideGeometry(side, systemtype, log); });
}

int Manifold_Tap::BuildSideGeometry(ticpp::Element& element, const char* systemtype, const GeometryLog& log)
{
    const bool cold = systemtype && std::strcmp(systemtype, SYSTEM_TAP_COLD) == 0;
    const int side = cold ? SIDE_COLD : SIDE_HOT;
    const std::string key = GetSideProductKey(side, KIND_OUTLETS);
    const SideValues values = ValuesOf(side);
    const int down = PipeCount(values.pipesDown);
    const int up = PipeCount(values.pipesUp);
    if (HasTooManyPipes(side)) {
        BL_LOG_AT(Error, log.file, log.line, log.operation,
                  PDebug::FormatOutputString("Too many pipes for %s: %d down, %d up", key.c_str(), down, up));
        return -1;
    }
    const int outlets = down + up;
    const bool left = values.mainPipePosition == PIPE_POSITION_LEFT;
    const double length = CalculateManifoldLength(side);
    const GMANIFOLD bar = ReadGeometryRecord<GMANIFOLD>(key.c_str(), log);
    const GMAINVALVE valves = ReadGeometryRecord<GMAINVALVE>(key.c_str(), log);
    // Only warned about when missing: nothing of the cabinet stands on a side.
    ReadGeometryRecord<GCABINET>(key.c_str(), log);

    std::string position = CoordinateText(0, 0, 0);
    if (!cold && !(IsPositionDefined() && IManifoldType_ID == TYPE_HOT))
        position = CoordinateText(GetHotManifoldXCoordinate(key.c_str()), -bar.LowerOffset, -bar.LowerDrop);
    // A placed manifold draws its cold side forward and turns the hot side
    // only when the main pipes leave at opposite ends.
    bool forward = left;
    if (GUID[0])
        forward = cold || !(IManifoldType_ID == TYPE_COLD_AND_HOT &&
                            IMainPipePosition_Cold_ID != IMainPipePosition_Hot_ID);

    // A bar of fewer than two outlets is still drawn with two places.
    const int places = std::max(outlets, 2);
    std::string shape = ShapeTextHead(length, bar, outlets, left);
    for (int i = 1; i <= places; ++i)
        shape += PointsUp(i, up) ? ANGLE_UP : ANGLE_DOWN;
    // An up pipe stands at the place of the pipe before it.
    double x = bar.EndLength;
    for (int j = 1; j <= places; ++j) {
        if (j > 1 && !PointsUp(j, up))
            x += bar.OutletSpacing;
        shape += WholeNumberText(x) + " ";
    }
    SetManifoldGeometryHead(element, systemtype, position, forward, shape);

    const std::string serieId = outlets > 0 ? GetPlandorPipeSerieID_Circuit(key.c_str(), side) : "";
    for (int i = 1; i <= outlets; ++i) {
        const GMINORVALVE outlet = ReadGeometryRecord<GMINORVALVE>(key.c_str(), log);
        ticpp::Element pipe("pipeg");
        SetOutletPipe(pipe, serieId, values.pipeDiameter,
                      PointsUp(i, up) ? outlet.OutletPipeLengthStr2 : outlet.OutletPipeLengthStr1);
        element.LinkEndChild(&pipe);
    }
    const bool mainValve = values.valveType >= FIRST_MAIN_VALVE_TYPE && values.valveType <= LAST_MAIN_VALVE_TYPE;
    return AppendMainPipe(element, GetSideProductKey(side, KIND_MAIN_PIPE).c_str(), key.c_str(), valves, true,
                          mainValve, log);
}

double Manifold_Tap::CalculateManifoldLength(int side)
{
    const int bar = side == SIDE_COLD ? SIDE_COLD : SIDE_HOT;
    const double down = PipeCount(ValuesOf(bar).pipesDown);
    const GMANIFOLD record = ReadGeometryRecord<GMANIFOLD>(
        GetSideProductKey(bar, KIND_OUTLETS).c_str(), {SOURCE_FILE, __LINE__, "Manifold_Tap::CalculateManifoldLength"});
    const double length = 2.0 * record.EndLength + (down - 1.0) * record.OutletSpacing;
    return std::max(length, MIN_MANIFOLD_LENGTH);
}

// Computed in single precision, as the host expects it.
double Manifold_Tap::GetHotManifoldXCoordinate(const char* key)
{
    const GCABINET cabinet =
        ReadGeometryRecord<GCABINET>(key, {SOURCE_FILE, __LINE__, "Manifold_Tap::GetHotManifoldXCoordinate"});
    const bool coldLeft = IMainPipePosition_Cold_ID == PIPE_POSITION_LEFT;
    const bool coldRight = IMainPipePosition_Cold_ID == PIPE_POSITION_RIGHT;
    const bool hotLeft = IMainPipePosition_Hot_ID == PIPE_POSITION_LEFT;
    const bool hotRight = IMainPipePosition_Hot_ID == PIPE_POSITION_RIGHT;
    if (!(coldLeft && hotRight) && !(coldRight && hotLeft))
        return 0.0f;
    const float beside = ICabinetType_ID != NO_CABINET ? cabinet.CabinetWidth - 2.0f * cabinet.ManifoldInset
                                                       : static_cast<float>(CalculateManifoldLength(SIDE_HOT));
    return coldLeft ? beside : -beside;
}
