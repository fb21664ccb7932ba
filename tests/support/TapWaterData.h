#pragma once
// Small product data for the tests of tap-water manifolds: the choice lists,
// pipe data and level limits their checks read, the texts of their messages,
// and a project with host water systems and pipe series.
#include "EngineTest.h"
#include "FloorHeatingData.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"

#include <string>

namespace tap_water {

// Types 1 cold, 2 hot, 3 both; cabinets 0 to 7; valve types 1 to 6, the hot
// side without 6. Outlets of series 3 "PE-X Tap" (16 and 20 mm), main pipes
// of series 4 "ML 26" (26 mm). The bars: 400 above the cabinet bottom, the
// hot one 20 across and 150 below, 60 deep, ends of 50, outlets 50 apart;
// cabinet M 600 wide and high, the bars 40 in from its sides.
inline const char* const kTechSource = R"(
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1604	1	0	cold
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1604	2	0	hot
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1604	3	0	both
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	0	0	none
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	1	0	S
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	2	0	M
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	3	0	M deep
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	4	0	L
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	5	0	S flush
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	6	0	M flush
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1605	7	0	L flush
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	1	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	2	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	3	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	4	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	5	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1606	6	0	
clC	MANIFOLD-T-*-*-*-H-*-*-*-*-*	1606	1	0	
clC	MANIFOLD-T-*-*-*-H-*-*-*-*-*	1606	2	0	
clC	MANIFOLD-T-*-*-*-H-*-*-*-*-*	1606	3	0	
clC	MANIFOLD-T-*-*-*-H-*-*-*-*-*	1606	4	0	
clC	MANIFOLD-T-*-*-*-H-*-*-*-*-*	1606	5	0	
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1607	1	0	left
clC	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1607	2	0	right
clC	MANIFOLD-T-*-*-*-*-*-*-*-C-*	1616	3	PE-X Tap
clC	MANIFOLD-T-*-*-*-*-*-*-*-C-*	1610	3	16	11.6
clC	MANIFOLD-T-*-*-*-*-*-*-*-C-*	1610	3	20	14.4
clC	MANIFOLD-T-*-*-*-*-*-*-*-M-*	1616	4	ML 26
clC	MANIFOLD-T-*-*-*-*-*-*-*-M-*	1610	4	26	20
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1617	400	20	150	60	50	50
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1618	VC	VF	VK	RC	RF	RK	MSV	30	0	120	0	45	0	60	0
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1619					0	0	100	130
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1620	none	0	0	0	0
clA	MANIFOLD-T-2-*-*-*-*-*-*-*-*	1620	M	600	130	600	40
clB	Manifold_ColdManifoldLevel_mm	1603	100	2500	700
clB	Manifold_HotManifoldLevel_mm	1603	0	2500	550
clB	Manifold_CabinetBottomLevel_mm	1603	-500	2000	100
clB	Manifold_CabinetTopLevel_mm	1603	0	3000	810
)";

inline const char* const kTextSource = R"(1	Tarvex
2	Manifold design
3	Tarvex.exe
8017	mm
10099	out of range
10100	no value
10154	Cold level
10155	Hot level
10156	Cabinet bottom
10157	Cabinet top
10211	Same name
)";

// The host's records of a project; the parts go where the text says.
inline std::string ProjectXml(const std::string& parts)
{
    return R"(<Project id="0">
  <WaterSystem ID="1" Name="10/55" TempCold_C="10" TempHot_C="55"/>
  <WaterSystem ID="2" Name="10/60" TempCold_C="10" TempHot_C="60"/>
  <PipeSerie ID="21" Name="PE-X Tap"><PipeSerieSize Din="11.6" Dout="16"/><PipeSerieSize Din="14.4" Dout="20"/></PipeSerie>
  <PipeSerie ID="22" Name="ML 26"><PipeSerieSize Din="20" Dout="26"/></PipeSerie>
)" + parts + "</Project>";
}

// A named, numbered manifold of both sides all of whose choices are offered:
// cabinet M, series 3 of 16 mm, cold 4 down and 2 up, hot 3 down, main
// valves (4), cold main pipe left and hot right, the cold level given and
// the others as they follow from it.
inline std::string ManifoldXml(const std::string& id, const std::string& attributes)
{
    return "<manifold_tap id=\"" + id + "\" " +
           floor_heating::Attributes(
               attributes, {{"IName", id}, {"ROrderNumberInProject", "1"}, {"IManifoldType_ID", "3"},
                            {"ICabinetType_ID", "2"}, {"ISystem_ID", "1"}, {"IPipeSeries_Cold_ID", "3"},
                            {"IPipeSeries_Hot_ID", "3"}, {"IPipeOuterDiameter_Cold_mm", "16"},
                            {"IPipeOuterDiameter_Hot_mm", "16"}, {"INumberOfPipes_Cold_Down", "4"},
                            {"INumberOfPipes_Cold_Up", "2"}, {"INumberOfPipes_Hot_Down", "3"},
                            {"INumberOfPipes_Hot_Up", "0"}, {"IValveType_Cold_ID", "4"},
                            {"IValveType_Hot_ID", "4"}, {"IMainPipePosition_Cold_ID", "1"},
                            {"IMainPipePosition_Hot_ID", "2"}, {"IHeighLevel_ID", "5"},
                            {"IColdManifoldLevel_mm", "700"}, {"IHotManifoldLevel_mm", "550"},
                            {"ICabinetBottomLevel_mm", "300"}, {"ICabinetTopLevel_mm", "900"}}) +
           "/>\n";
}

// An engine on the data above, with the tests' own additions.
class TapWaterTest : public EngineTest {
protected:
    std::string TextSource() const override { return kTextSource; }
    std::string TechSource() const override { return std::string(kTechSource) + ExtraTechSource(); }
    virtual std::string ExtraTechSource() const { return ""; }

    Manifold_Tap* Tap(const char* id) const
    {
        return dynamic_cast<Manifold_Tap*>(project()->FindDbObject(id, false));
    }
    // Loads a project of the host records and the parts; its check has run.
    Manifold_Tap* LoadManifold(const std::string& parts, const char* id = "t")
    {
        EXPECT_EQ(LoadProjectText(ProjectXml(parts)), 0);
        return Tap(id);
    }
};

} // namespace tap_water
