#pragma once
// Small product data for the tests of floor-heating manifolds and circuits:
// the choice lists, pipe data and edit-field limits their checks read, the
// texts of their messages, and a project that names its host records.
#include "EngineTest.h"

#include <string>
#include <utility>
#include <vector>

namespace floor_heating {

// Manifold types 1 PRO and 2 WGF; the WGF manifold offers valve types 1 and
// 2 only. Pipe series 1 "PE-X 17" (17 mm) and 2 "PE-RT 20" (20 mm); the
// manifold's main pipe is series 4.
inline const char* const kTechSource = R"(
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1604	1	0	PRO
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1604	2	0	WGF
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1605	0	0	none
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1605	1	0	small
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1605	2	0	large
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1606	1	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1606	2	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1606	3	0	
clC	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1606	1	0	
clC	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1606	2	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1607	1	0	left
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1607	2	0	right
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1612	1	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1612	2	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1612	3	0	
clC	MANIFOLD-F-*-*-*-*-*-*-*-*-*	1616	4	PE-X 17
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1609	100	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1609	200	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1614	1	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1614	2	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1612	0	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1612	1	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1612	2	0	
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1616	1	PE-X 17
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1616	2	PE-RT 20
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1610	1	17	13
clC	CIRCUIT-*-*-*-*-*-*-*-*-*-*	1610	2	20	16
clC	FLOORCOVER-*	1615	0.02	10400	
clB	Manifold_SupplyManifoldLevel_mm	1603	100	2500	620
clB	Manifold_ReturnManifoldLevel_mm	1603	0	2500	410
clB	Manifold_CabinetBottomLevel_mm	1603	-500	2000	100
clB	Manifold_CabinetTopLevel_mm	1603	0	3000	810
clB	Manifold_IWaterTemperatureDifference_C	1603	1	20	7
clB	Circuit_EditInstallationDistanceFromWall_mm	1603	0	500	100
clB	Circuit_EditPipeSpacing_mm	1603	100	300	200
clB	Circuit_EditRoomTemperature_C	1603	5	35	20
clB	Circuit_EditPipesHeightLevel_mm	1603	-200	200	-50
clB	Circuit_EditHeatingDemand_Wm2	1603	1	150	50
clB	Circuit_EditHeatingDemand_W	1603	1	15000	1000
)";

inline const char* const kTextSource = R"(1	Tarvex
2	Manifold design
3	Tarvex.exe
8013	C
8017	mm
8031	m2
8030	W
8033	W/m2
10051	Distance from walls
10052	Pipe spacing
10053	Room area
10054	Room temperature
10055	Heating demand
10099	out of range
10100	no value
10148	2 to 6 circuits
10149	7 to 12 circuits
10154	Supply level
10155	Return level
10156	Cabinet bottom
10157	Cabinet top
10158	Pipe level
10205	Temperature difference
10206	Different diameters
10212	Order number too large
10400	Tiles
)";

// The host's records of a project; manifolds go where the text says.
inline std::string ProjectXml(const std::string& parts)
{
    return R"(<Project id="0">
  <HeatingSystem ID="1" Name="45/35" TempSupply_C="45" TempReturn_C="35"/>
  <HeatingSystem ID="2" Name="35/28" TempSupply_C="35" TempReturn_C="28"/>
  <PipeSerie ID="11" Name="PE-X 17"><PipeSerieSize Din="13" Dout="17"/></PipeSerie>
  <PipeSerie ID="12" Name="PE-RT 20"><PipeSerieSize Din="16" Dout="20"/></PipeSerie>
)" + parts + "</Project>";
}

// The attributes of a part element: the given ones, then each default whose
// name they do not hold.
inline std::string Attributes(const std::string& given,
                              const std::vector<std::pair<std::string, std::string>>& defaults)
{
    std::string text = given;
    for (const auto& attribute : defaults) {
        if ((" " + given).find(" " + attribute.first + "=\"") == std::string::npos)
            text += " " + attribute.first + "=\"" + attribute.second + "\"";
    }
    return text;
}

// A manifold all of whose choices are offered: PRO, small cabinet, valve 1,
// left, system 1, control equipment 2, the supply level given.
inline std::string ManifoldXml(const std::string& id, const std::string& attributes,
                               const std::string& children = "")
{
    return "<manifold_floor id=\"" + id + "\" " +
           Attributes(attributes, {{"IManifoldType_ID", "1"}, {"ICabinetType_ID", "1"}, {"IValveType_ID", "1"},
                                   {"ISupplyAndReturnPipePosition_ID", "1"}, {"ISystem_ID", "1"},
                                   {"IControlEquipment_ID", "2"}, {"IHeighLevel_ID", "1"},
                                   {"ISupplyManifoldLevel_mm", "620"}, {"IReturnManifoldLevel_mm", "410"},
                                   {"ICabinetBottomLevel_mm", "100"}, {"ICabinetTopLevel_mm", "810"},
                                   {"IWaterTemperatureDifference_C", "7"}}) +
           ">" + children + "</manifold_floor>\n";
}

// A circuit all of whose inputs are set and offered: series 1, 17 mm, 12 m2
// at 200 mm, 45 W/m2, tiles.
inline std::string CircuitXml(const std::string& id, const std::string& attributes)
{
    return "<circuit id=\"" + id + "\" " +
           Attributes(attributes, {{"IPipeSeries_ID", "1"}, {"IPipeOuterDiameter_mm", "17"},
                                   {"IInstallation_ID", "1"}, {"IArea_m2", "12"}, {"IDistanceFromWall_mm", "100"},
                                   {"IPipeSpacing_mm", "200"}, {"IRoomTemperature_C", "20"},
                                   {"IHeatingDemandPerArea_W_m2", "45"}, {"IHeatingDemand_W", "540"},
                                   {"ICalcMethodHeating_ID", "1"}, {"IControlEquipment_ID", "0"},
                                   {"IPipesHeightLevel_mm", "-50"}, {"IFloorCoveringMaterial_Name", "Tiles"},
                                   {"IFloorCoveringMaterial_RValue", "0.02"}}) +
           "/>\n";
}

// An engine on the data above.
class FloorHeatingTest : public EngineTest {
protected:
    std::string TextSource() const override { return kTextSource; }
    std::string TechSource() const override { return kTechSource; }
};

} // namespace floor_heating
