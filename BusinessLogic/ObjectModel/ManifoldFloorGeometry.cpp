// The geometry of a floor-heating manifold for the host: the supply bar
// above, the return bar below, one outlet pipe for each circuit.
#include "ObjectModel/ManifoldFloor.h"

#include "Support/Logging.h"
#include "ObjectModel/Circuit.h"
#include "Support/TextField.h"
#include "ticpp.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Geometry errors are logged under a name of their own.
const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldFloorGeometry";

// An IValveType_ID of 0 means the main pipe gets no valve.
constexpr int NO_VALVE = 0;
// The return bar stands this far across when the record gives no offset.
constexpr double DEFAULT_LOWER_OFFSET = 5.0;
// An offset below this, zero or negative included, counts as not given.
constexpr double MIN_LOWER_OFFSET = 0.001;
// Shorter valve keys name no valve.
constexpr size_t MIN_VALVE_KEY_LENGTH = 2;

} // namespace

int Manifold_Floor::SaveGeometry(ticpp::Element* xmlel)
{
    // Both sides are written, the supply side first.
    return SaveGeometrySides(xmlel, {SOURCE_FILE, __LINE__, "Manifold_Floor::SaveGeometry"},
                             {SYSTEM_FLOOR_SUPPLY, SYSTEM_FLOOR_RETURN}, false);
}

int Manifold_Floor::SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype)
{
    const GeometryLog log{SOURCE_FILE, __LINE__, "Manifold_Floor::SaveOneManifoldGeometry"};
    // The callback builds the side's content; a -1 from it stops that side.
    return AppendManifoldGeometry(xmlel, log,
                                  [&](ticpp::Element& side) { return BuildSideGeometry(side, systemtype, log); });
}

int Manifold_Floor::BuildSideGeometry(ticpp::Element& side, const char* systemtype, const GeometryLog& log)
{
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    const int circuitCount = static_cast<int>(circuits.size());
    // The largest order number, not the count: three circuits numbered 1, 2 and 5 give five
    // outlets, two of them free, while three circuits numbered up to 104 leave 101 free and fail.
    const int outlets = GetMaxCircuitOrderNumber();
    if (HasTooManyOutlets(outlets, circuitCount)) {
        BL_LOG_AT(Error, log.file, log.line, log.operation,
                  PDebug::FormatOutputString("Too many outlets for %s: order numbers up to %d for %d circuits",
                                             GetName().c_str(), outlets, circuitCount));
        return -1;
    }
    const GMANIFOLD bar = ReadGeometryRecord<GMANIFOLD>(RProductKey, log);
    const GMAINVALVE valves = ReadGeometryRecord<GMAINVALVE>(RProductKey, log);
    // A missing system type writes the return side.
    const bool supply = systemtype && std::strcmp(systemtype, SYSTEM_FLOOR_SUPPLY) == 0;
    const double offset = bar.LowerOffset < MIN_LOWER_OFFSET ? DEFAULT_LOWER_OFFSET : bar.LowerOffset;
    // The supply bar sits at the origin; the return bar is moved back by the offset and down by
    // the record's drop.
    const std::string position = supply ? CoordinateText(0, 0, 0) : CoordinateText(0, -offset, -bar.LowerDrop);
    const bool left = ISupplyAndReturnPipePosition_ID == PIPE_POSITION_LEFT;
    std::string shape = ShapeTextHead(CalculateManifoldLength(), bar, outlets, left);
    // One "0 " per outlet, with at least one, so a bar with no order numbers still has an outlet.
    for (int i = 0; i < std::max(outlets, 1); ++i)
        shape += "0 ";
    SetManifoldGeometryHead(side, systemtype, position, left, shape);

    // The circuit pipes follow the order of GetCircuits.
    for (Circuit* circuit : circuits)
        AppendCircuitPipe(side, *circuit, supply, log);
    // The main pipe gets a valve only when a valve type is chosen.
    return AppendMainPipe(side, RProductKey, RProductKey, valves, supply, IValveType_ID != NO_VALVE, log);
}

// The circuit's record is looked up by its own key but named by the manifold's.
void Manifold_Floor::AppendCircuitPipe(ticpp::Element& side, Circuit& circuit, bool supply, const GeometryLog& log)
{
    const GMINORVALVE outlet = ReadGeometryRecord<GMINORVALVE>(circuit.GetProductKey(), log, RProductKey);
    ticpp::Element pipe("pipeg");
    SetOutletPipe(pipe, circuit.GetPlandorPipeSerieID(), circuit.IPipeOuterDiameter_mm,
                  supply ? outlet.OutletPipeLengthStr1 : outlet.OutletPipeLengthStr2);
    const std::string valveKey = ReadTextField(outlet.CircuitValveKey);
    // Circuit valves are drawn on the supply side only.
    if (supply && valveKey.size() >= MIN_VALVE_KEY_LENGTH) {
        ticpp::Element valve("valveg");
        // A distance of zero or less is left out.
        if (outlet.CircuitValveDistStr > 0)
            valve.SetAttribute("dist_str", WholeNumberText(outlet.CircuitValveDistStr));
        valve.SetAttribute("usercode", ReadTextField(outlet.CircuitValveUserCode));
        valve.SetAttribute("productfamilykey", ReadTextField(outlet.CircuitValveFamilyKey));
        valve.SetAttribute("productkey", valveKey);
        valve.SetAttribute("zpdclass", ReadTextField(outlet.CircuitValveClass));
        pipe.LinkEndChild(&valve);
    }
    side.LinkEndChild(&pipe);
}
