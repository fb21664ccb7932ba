// The geometry of a tap-water manifold's sides for the host, and the levels
// of both manifold kinds that follow from their reference level.
#include "ExampleEngineTest.h"
#include "FloorHeatingData.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/ManifoldFloor.h"
#include "TapWaterData.h"
#include "Support/TextField.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using tap_water::ManifoldXml;

// Reads each named attribute in order and gives "(none)" for one that is absent. An absent
// attribute then fails a comparison visibly instead of matching some expected value.
std::vector<std::string> Attributes(ticpp::Element* element, const std::vector<std::string>& names)
{
    std::vector<std::string> values;
    for (const std::string& name : names)
        values.push_back(element->HasAttribute(name) ? element->GetAttribute(name) : "(none)");
    return values;
}

// A hot main pipe of 20 mm finds two sizes, so its side cannot be drawn.
class TapGeometryTest : public tap_water::TapWaterTest {
protected:
    std::string ExtraTechSource() const override
    {
        // Both rows match the same hot 20 mm key, so a hot side with a 20 mm main pipe finds two
        // sizes.
        return "clC\tMANIFOLD-T-*-*-*-H-20-*-*-M-*\t1610\t4\t26\t20\n"
               "clC\tMANIFOLD-T-*-*-*-H-20-*-*-M-*\t1610\t4\t32\t26\n";
    }
    // The checked manifold "t" of the attributes.
    Manifold_Tap* Load(const std::string& attributes)
    {
        Manifold_Tap* manifold = LoadManifold(ManifoldXml("t", attributes));
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. Callers check for null themselves.
        EXPECT_NE(manifold, nullptr);
        return manifold;
    }
    // Writes one side into a fresh element; its "manifoldg", or NULL.
    ticpp::Element* Side(Manifold_Tap* manifold, const char* systemtype, int* result = nullptr)
    {
        // Each call replaces the element and destroys the one before it. A pointer returned by an
        // earlier Side call must not be used after the next call.
        element = std::make_unique<ticpp::Element>("manifold_tap");
        const int status = manifold->SaveOneManifoldGeometry(element.get(), systemtype);
        if (result)
            *result = status;
        // The false argument makes ticpp return null instead of throwing when the save appended no
        // "manifoldg".
        return element->FirstChildElement("manifoldg", false);
    }
    static std::vector<ticpp::Element*> Pipes(ticpp::Element* side)
    {
        std::vector<ticpp::Element*> pipes;
        // Walks only the "pipeg" siblings, so the main pipe element is not counted as an outlet.
        for (ticpp::Element* pipe = side->FirstChildElement("pipeg", false); pipe;
             pipe = pipe->NextSiblingElement("pipeg", false))
            pipes.push_back(pipe);
        return pipes;
    }
    std::unique_ptr<ticpp::Element> element;
};

TEST_F(TapGeometryTest, TheShapeAlternatesUpPipesWithTheFirstDownPipes)
{
    struct Case {
        int down;
        int up;
        const char* shape;
        std::vector<std::string> lengths; // length_str of the outlets
    };
    // Ends of 50, outlets 50 apart, 60 deep; down pipes 100 long, up pipes 130.
    const Case cases[] = {
        {3, 1, "710 200 60 4 50 50 1 0 0 180 0 0 50 50 100 150 ", {"100", "130", "100", "100"}},
        {4, 2, "710 250 60 6 50 50 1 0 0 180 0 180 0 0 50 50 100 100 150 200 ",
         {"100", "130", "100", "130", "100", "100"}},
        // A bar of one outlet or none still has two places.
        {1, 0, "710 200 60 1 50 50 1 0 0 0 50 100 ", {"100"}},
        {0, 0, "710 200 60 0 50 50 1 0 0 0 50 100 ", {}},
        // Unset counts have no pipes.
        {-9999, -9999, "710 200 60 0 50 50 1 0 0 0 50 100 ", {}},
    };
    // The bar is two ends plus one 50 gap per pipe down after the first: 3 down gives 50+50+2×50 =
    // 200, and 4 down gives 250. The outlet lengths alternate 100 and 130 while up pipes remain,
    // then stay at 100; for example, 3 down and 1 up give 100, 130, 100, 100.
    Manifold_Tap* manifold = Load("");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.down) + " down, " + std::to_string(c.up) + " up");
        manifold->INumberOfPipes_Cold_Down = c.down;
        manifold->INumberOfPipes_Cold_Up = c.up;
        // Starts at -2, so a call that never writes the status fails the check for 0.
        int result = -2;
        ticpp::Element* side = Side(manifold, "30", &result);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Attributes(side, {"systemtype", "position", "normal", "direction", "shape"}),
                  (std::vector<std::string>{"30", "0 0 0", "0 0 1", "1 0 0", c.shape}));
        std::vector<std::string> lengths;
        for (ticpp::Element* pipe : Pipes(side)) {
            // Every outlet here is series 21, shape 0 and diameter 16.
            EXPECT_EQ(Attributes(pipe, {"serieid", "shapeid", "diameter"}),
                      (std::vector<std::string>{"21", "0", "16"}));
            lengths.push_back(pipe->GetAttribute("length_str"));
        }
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST_F(TapGeometryTest, ASideOfMorePipesThanAnyListOffersIsRefused)
{
    Manifold_Tap* manifold = Load("");
    // 13 pipes in either direction is refused, and so is the int maximum, each with -1 and no side
    // element. 12 and 12 is accepted, so the limit is 12 in each direction.
    const std::pair<int, int> cases[] = {{13, 0}, {2, 13}, {2147483647, 2147483647}};
    for (const auto& c : cases) {
        manifold->INumberOfPipes_Cold_Down = c.first;
        manifold->INumberOfPipes_Cold_Up = c.second;
        LogCapture log;
        int result = 0;
        EXPECT_EQ(Side(manifold, "30", &result), nullptr);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(log.Find("Too many pipes for").operation, "Manifold_Tap::SaveOneManifoldGeometry");
    }
    manifold->INumberOfPipes_Cold_Down = 12;
    manifold->INumberOfPipes_Cold_Up = 12;
    ASSERT_NE(Side(manifold, "30"), nullptr);
    // 12 down plus 12 up gives 24 "pipeg" elements.
    EXPECT_EQ(Pipes(element->FirstChildElement("manifoldg")).size(), 24u);
}

TEST_F(TapGeometryTest, TheHotSideStandsBelowAndBesideTheColdSide)
{
    struct Case {
        const char* attributes;
        const char* position; // of the hot side
    };
    // Cabinet M: 600 wide, bars 40 in; without it the hot bar's own length
    // (5 down: 2 x 50 + 4 x 50).
    const Case cases[] = {
        {R"(IMainPipePosition_Cold_ID="1" IMainPipePosition_Hot_ID="2")", "520 -20 -150"},
        {R"(IMainPipePosition_Cold_ID="2" IMainPipePosition_Hot_ID="1")", "-520 -20 -150"},
        {R"(IMainPipePosition_Cold_ID="1" IMainPipePosition_Hot_ID="1")", "0 -20 -150"},
        {R"(IMainPipePosition_Cold_ID="2" IMainPipePosition_Hot_ID="2")", "0 -20 -150"},
        {R"(ICabinetType_ID="0" INumberOfPipes_Hot_Down="5")", "300 -20 -150"},
        // A hot side alone stands where the manifold was placed, once it was.
        {R"(IManifoldType_ID="2" position="10 0 0" direction="1 0 0")", "0 0 0"},
        {R"(IManifoldType_ID="2")", "520 -20 -150"},
        // Without a direction the file keeps no position: a reload finds it unplaced.
        {R"(IManifoldType_ID="2" position="10 0 0")", "520 -20 -150"},
    };
    // The hot side's x is the cabinet width 600 less twice the 40 inset, so 520. It is positive
    // when the cold main pipe is at 1 and the hot at 2, negative when they are swapped, and 0 when
    // they match. Without a cabinet it is the hot bar's own length, 2×50+4×50 = 300.
    for (const Case& c : cases) {
        ticpp::Element* side = Side(Load(c.attributes), "31");
        ASSERT_NE(side, nullptr) << c.attributes;
        EXPECT_EQ(side->GetAttribute("position"), c.position) << c.attributes;
    }
}

TEST_F(TapGeometryTest, DirectionsFollowTheMainPipesOrThePlacedManifold)
{
    struct Case {
        const char* attributes;
        const char* cold;
        const char* hot;
    };
    const Case cases[] = {
        {R"(GUID="" IMainPipePosition_Cold_ID="1" IMainPipePosition_Hot_ID="2")", "1 0 0", "-1 0 0"},
        {R"(GUID="" IMainPipePosition_Cold_ID="2" IMainPipePosition_Hot_ID="1")", "-1 0 0", "1 0 0"},
        {R"(GUID="{g}" IMainPipePosition_Cold_ID="2" IMainPipePosition_Hot_ID="1")", "1 0 0", "-1 0 0"},
        {R"(GUID="{g}" IMainPipePosition_Cold_ID="2" IMainPipePosition_Hot_ID="2")", "1 0 0", "1 0 0"},
        {R"(GUID="{g}" IManifoldType_ID="2" IMainPipePosition_Hot_ID="2")", "1 0 0", "1 0 0"},
    };
    // Without a GUID, main pipe position 1 gives "1 0 0" and position 2 gives "-1 0 0" on either
    // side. With a GUID, the cold side always points along +x, and the hot side points along +x
    // only when its position matches the cold one.
    for (const Case& c : cases) {
        Manifold_Tap* manifold = Load(c.attributes);
        EXPECT_EQ(Side(manifold, "30")->GetAttribute("direction"), c.cold) << c.attributes;
        EXPECT_EQ(Side(manifold, "31")->GetAttribute("direction"), c.hot) << c.attributes;
    }
}

TEST_F(TapGeometryTest, AMainValveOnlyForValveTypesFourToSix)
{
    Manifold_Tap* manifold = Load("");
    // The loop covers -9999 (unset), 0, 7 and the values between.
    for (int valve : {-9999, 0, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(valve);
        manifold->IValveType_Cold_ID = valve;
        ticpp::Element* side = Side(manifold, "30");
        ASSERT_NE(side, nullptr);
        ticpp::Element* mainPipe = side->FirstChildElement("mainpipeg");
        // The main pipe element is the side's last child.
        EXPECT_EQ(mainPipe->NextSiblingElement(false), nullptr) << "after the outlets";
        EXPECT_EQ(Attributes(mainPipe, {"serieid", "diameter", "length_str", "length_ang"}),
                  (std::vector<std::string>{"22", "26", "120", "60"}));
        ticpp::Element* valveElement = mainPipe->FirstChildElement("valveg", false);
        // A main valve is written exactly for valve types 4, 5 and 6.
        EXPECT_EQ(valveElement != nullptr, valve >= 4 && valve <= 6);
        if (valveElement) {
            EXPECT_EQ(Attributes(valveElement,
                                 {"usercode", "dist_str", "dist_ang", "productfamilykey", "productkey", "zpdclass"}),
                      (std::vector<std::string>{"MSV", "30", "45", "VF", "VK", "VC"}));
        }
    }
}

TEST_F(TapGeometryTest, ASideWhoseMainPipeHasNotOneSizeIsLeftOut)
{
    Manifold_Tap* manifold = Load("");
    manifold->IPipeOuterDiameter_Hot_mm = 20;
    // The key is taken before the save so that the log line naming it can be matched.
    const std::string hotKey = manifold->GetSideProductKey(Manifold_Tap::SIDE_HOT, Manifold_Tap::KIND_OUTLETS);
    LogCapture log;
    int result = 0;
    EXPECT_EQ(Side(manifold, "31", &result), nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(log.Has("Too many TPIPEDIM items for " + hotKey)) << "named by the outlet key";
    // The refused side leaves the fresh element with no child at all.
    EXPECT_EQ(element->FirstChildElement(false), nullptr) << "nothing of the side is appended";

    // The whole geometry keeps the cold side and the cabinet.
    ticpp::Element whole("manifold_tap");
    // The status returned is that of the last side written, the hot one. The cold side is still
    // written first, followed by the cabinet element.
    EXPECT_EQ(manifold->SaveGeometry(&whole), -1) << "the status of the last side";
    ticpp::Element* first = whole.FirstChildElement();
    EXPECT_EQ(first->GetAttribute("systemtype"), "30");
    EXPECT_EQ(first->NextSiblingElement()->Value(), "cabinetg");
}

// Main pipes have a size only on the cold side.
class ColdMainPipeOnlyTest : public TapGeometryTest {
protected:
    std::string TechSource() const override
    {
        std::string source = tap_water::kTechSource;
        const std::string anyMainPipe = "clC\tMANIFOLD-T-*-*-*-*-*-*-*-M-*\t1610\t4\t26\t20\n";
        // If this row were not in kTechSource, find would return npos and erase would throw
        // std::out_of_range. The cold-only row is then appended in its place.
        source.erase(source.find(anyMainPipe), anyMainPipe.size());
        return source + "clC\tMANIFOLD-T-*-*-*-C-*-*-*-M-*\t1610\t4\t26\t20\n";
    }
};

TEST_F(ColdMainPipeOnlyTest, ASideWhoseMainPipeHasNoSizeIsLeftOut)
{
    Manifold_Tap* manifold = Load("");
    const std::string hotKey = manifold->GetSideProductKey(Manifold_Tap::SIDE_HOT, Manifold_Tap::KIND_OUTLETS);
    LogCapture log;
    int result = 0;
    EXPECT_EQ(Side(manifold, "31", &result), nullptr);
    EXPECT_EQ(result, -1);
    // With no size row for the hot main pipe, the hot side is refused with -1 and a log line under
    // SaveOneManifoldGeometry. The cold side is still drawn.
    EXPECT_TRUE(log.Has("TPIPEDIM missing for " + hotKey));
    EXPECT_EQ(log.Find("TPIPEDIM missing").operation, "Manifold_Tap::SaveOneManifoldGeometry");
    EXPECT_NE(Side(manifold, "30"), nullptr);
}

// The hot side has geometry records, a main pipe size and a main pipe series
// of its own; the cold side keeps the records for every key.
class HotSideRecordsTest : public TapGeometryTest {
protected:
    std::string ExtraTechSource() const override
    {
        const std::string hot = "MANIFOLD-T-*-*-*-H-*-*-*-*-*";
        // Keeps the base's two hot 20 mm rows and adds records whose keys match only the hot side.
        // That includes a row that applies only to keys with 2 in the third part.
        return TapGeometryTest::ExtraTechSource() +
               "clA\t" + hot + "\t1617\t400\t30\t170\t70\t45\t70\n"
               "clA\t" + hot + "\t1618\tHVC\tHVF\tHVK\tHRC\tHRF\tHRK\tHMSV\t35\t5\t140\t7\t55\t9\t80\t11\n"
               "clA\t" + hot + "\t1619\t\t\t\t\t0\t0\t110\t135\n"
               "clA\tMANIFOLD-T-2-*-*-H-*-*-*-*-*\t1620\tM hot\t700\t130\t600\t50\n"
               "clC\tMANIFOLD-T-*-*-*-H-*-*-*-M-*\t1616\t5\tML 32\n"
               "clC\tMANIFOLD-T-*-*-*-H-*-*-*-M-*\t1610\t5\t32\t26\n";
    }
    // The checked manifold "t" of the attributes, with the host's series of the hot main pipe.
    Manifold_Tap* Load(const std::string& attributes)
    {
        // The series with ID 23 and outer diameter 32 is the one the hot main pipe resolves to;
        // its "mainpipeg" shows serieid 23 and diameter 32.
        Manifold_Tap* manifold = LoadManifold(
            R"(<PipeSerie ID="23" Name="ML 32"><PipeSerieSize Din="26" Dout="32"/></PipeSerie>)" "\n" +
            ManifoldXml("t", attributes));
        EXPECT_NE(manifold, nullptr);
        return manifold;
    }
};

TEST_F(HotSideRecordsTest, EachSideIsDrawnFromItsOwnKeyAndFields)
{
    struct Case {
        const char* systemtype;
        std::vector<std::string> head; // position, direction, shape
        std::vector<std::string> lengths; // length_str of the outlets
        std::vector<std::string> mainPipe;
        std::vector<std::string> valve;
    };
    const Case cases[] = {
        // 4 down and 2 up on bars of ends 50, outlets 50 apart, 60 deep.
        {"30",
         {"0 0 0", "1 0 0", "710 250 60 6 50 50 1 0 0 180 0 180 0 0 50 50 100 100 150 200 "},
         {"100", "130", "100", "130", "100", "100"},
         {"22", "26", "120", "60"},
         {"MSV", "30", "45", "VF", "VK", "VC"}},
        // 5 down and 2 up on bars of ends 45, outlets 70 apart, 70 deep, 30
        // across and 170 below the cold one, in a cabinet 700 wide with the
        // bars 50 in.
        {"31",
         {"600 -30 -170", "-1 0 0", "710 370 70 7 45 70 2 0 0 180 0 180 0 0 0 45 45 115 115 185 255 325 "},
         {"110", "135", "110", "135", "110", "110", "110"},
         {"23", "32", "140", "80"},
         {"HMSV", "35", "55", "HVF", "HVK", "HVC"}},
    };
    // The hot side's bar is 2×45 + 4×70 = 370. Its x is 700 − 2×50 = 600, and its 7 outlets
    // alternate 110 and 135 for the two up pipes, then stay at 110.
    Manifold_Tap* manifold = Load(R"(INumberOfPipes_Hot_Down="5" INumberOfPipes_Hot_Up="2")");
    ASSERT_NE(manifold, nullptr);
    // Checks that the load kept the counts given, so any difference between the sides comes from
    // the records and not from a changed count.
    ASSERT_EQ(manifold->INumberOfPipes_Hot_Up, 2) << "offered";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemtype);
        ticpp::Element* side = Side(manifold, c.systemtype);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(Attributes(side, {"position", "direction", "shape"}), c.head);
        std::vector<std::string> lengths;
        for (ticpp::Element* pipe : Pipes(side))
            lengths.push_back(pipe->GetAttribute("length_str"));
        EXPECT_EQ(lengths, c.lengths);
        ticpp::Element* mainPipe = side->FirstChildElement("mainpipeg");
        EXPECT_EQ(Attributes(mainPipe, {"serieid", "diameter", "length_str", "length_ang"}), c.mainPipe);
        ticpp::Element* valve = mainPipe->FirstChildElement("valveg", false);
        ASSERT_NE(valve, nullptr);
        EXPECT_EQ(Attributes(valve, {"usercode", "dist_str", "dist_ang", "productfamilykey", "productkey", "zpdclass"}),
                  c.valve);
    }
}

TEST_F(HotSideRecordsTest, EachSideHasAMainValveByItsOwnValveType)
{
    const struct {
        int cold, hot;
    } cases[] = {{4, 1}, {1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cold) + " cold, " + std::to_string(c.hot) + " hot");
        // Cold 4 with hot 1, then cold 1 with hot 5: each side's main valve follows its own valve
        // type only.
        Manifold_Tap* manifold = Load("IValveType_Cold_ID=\"" + std::to_string(c.cold) + "\" IValveType_Hot_ID=\"" +
                                      std::to_string(c.hot) + "\"");
        ASSERT_NE(manifold, nullptr);
        ASSERT_EQ(manifold->IValveType_Cold_ID, c.cold) << "offered";
        ASSERT_EQ(manifold->IValveType_Hot_ID, c.hot) << "offered";
        const std::pair<const char*, int> sides[] = {{"30", c.cold}, {"31", c.hot}};
        for (const auto& side : sides) {
            ticpp::Element* element = Side(manifold, side.first);
            ASSERT_NE(element, nullptr) << side.first;
            // ">= 4" is enough here, because every valve type in these cases lies between 1 and 5.
            EXPECT_EQ(element->FirstChildElement("mainpipeg")->FirstChildElement("valveg", false) != nullptr,
                      side.second >= 4)
                << side.first;
        }
    }
}

// The floor bars: 150 above the cabinet bottom, the return bar 200 below;
// the cabinet 700 high. A WGF key finds no record.
class LevelTest : public tap_water::TapWaterTest {
protected:
    std::string ExtraTechSource() const override
    {
        // Both rows match only keys with PRO in the sixth part.
        return "clA\tMANIFOLD-F-*-*-*-PRO-*-*-*-*-*\t1617\t150\t80\t200\t80\t50\t50\n"
               "clA\tMANIFOLD-F-*-*-*-PRO-*-*-*-*-*\t1620\tCabinet\t600\t120\t700\t0\n";
    }
    // Upper manifold, lower manifold, cabinet bottom and top of either kind.
    static std::vector<double*> Levels(Manifold* manifold)
    {
        // The order is upper, lower, cabinet bottom, cabinet top, so floor supply and return line
        // up with tap cold and hot.
        if (Manifold_Floor* floor = dynamic_cast<Manifold_Floor*>(manifold))
            return {&floor->ISupplyManifoldLevel_mm, &floor->IReturnManifoldLevel_mm, &floor->ICabinetBottomLevel_mm,
                    &floor->ICabinetTopLevel_mm};
        Manifold_Tap* tap = dynamic_cast<Manifold_Tap*>(manifold);
        return {&tap->IColdManifoldLevel_mm, &tap->IHotManifoldLevel_mm, &tap->ICabinetBottomLevel_mm,
                &tap->ICabinetTopLevel_mm};
    }
    template <class Kind>
    Kind* New(const char* type, int manifoldType, int cabinet, int reference)
    {
        // The project is created on first use only. Later cases in the same test add more parts to
        // that project.
        if (!project()) {
            EXPECT_EQ(engine->CreateProject(), 0);
        }
        Kind* manifold = dynamic_cast<Kind*>(project()->AddPart(type, nullptr));
        manifold->IManifoldType_ID = manifoldType;
        manifold->ICabinetType_ID = cabinet;
        manifold->IHeighLevel_ID = reference;
        return manifold;
    }
};

TEST_F(LevelTest, TheOtherLevelsFollowTheReference)
{
    struct Case {
        const char* kind;
        int manifoldType;
        int cabinet;
        int reference;
        std::vector<double> before; // upper, lower, cabinet bottom, cabinet top
        std::vector<double> after;
    };
    const std::vector<double> floorLevels = {1000, 800, 850, 1550};
    const std::vector<double> tapLevels = {700, 550, 300, 900};
    const double unset = NULLDOUBLE;
    // Floor with supply 1000: return 1000−200 = 800, bottom 1000−150 = 850, top 850+700 = 1550.
    // Any one given level yields this same set. Tap: cold 700, hot 150 below, and a cabinet from
    // 300 to 900.
    const Case cases[] = {
        {"manifold_floor", 1, 1, 1, {1000, unset, unset, unset}, floorLevels},
        {"manifold_floor", 1, 1, 2, {unset, 800, unset, unset}, floorLevels},
        {"manifold_floor", 1, 1, 3, {unset, unset, 850, unset}, floorLevels},
        {"manifold_floor", 1, 1, 4, {unset, unset, unset, 1550}, floorLevels},
        // Without a cabinet its levels end as 0, after they placed the bars.
        {"manifold_floor", 1, 0, 4, {unset, unset, unset, 1550}, {1000, 800, 0, 0}},
        {"manifold_floor", 1, 0, 1, {1000, unset, unset, unset}, {1000, 800, 0, 0}},
        // No record: warned, and the sizes are 0.
        {"manifold_floor", 2, 1, 1, {1000, unset, unset, unset}, {1000, 1000, 1000, 1000}},
        {"manifold_tap", 3, 2, 5, {700, unset, unset, unset}, tapLevels},
        {"manifold_tap", 3, 2, 6, {unset, 550, unset, unset}, tapLevels},
        {"manifold_tap", 3, 2, 3, {unset, unset, 300, unset}, tapLevels},
        {"manifold_tap", 1, 2, 4, {unset, unset, unset, 900}, tapLevels},
        {"manifold_tap", 2, 0, 3, {unset, unset, 300, unset}, {700, 550, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " type " + std::to_string(c.manifoldType) + " cabinet " +
                     std::to_string(c.cabinet) + " reference " + std::to_string(c.reference));
        Manifold* manifold = New<Manifold>(c.kind, c.manifoldType, c.cabinet, c.reference);
        const std::vector<double*> fields = Levels(manifold);
        for (size_t i = 0; i < fields.size(); ++i)
            *fields[i] = c.before[i];
        // The key is built before the levels are updated. The type-2 floor case, whose key matches
        // no record, shows that the records are found by key.
        manifold->UpdateProductKeyAndCode();
        const int result = manifold->UpdateLevelAttributes();
        std::vector<double> levels;
        for (double* field : fields)
            levels.push_back(*field);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(levels, c.after);
    }
}

TEST_F(LevelTest, AReferenceTheKindDoesNotKnowChangesNothing)
{
    struct Case {
        const char* kind;
        int reference;
        const char* operation;
    };
    // Floor accepts references 1 to 4 and tap accepts 3 to 6. Any other value returns -1, logs
    // "Unknown value" under the kind's own operation, and leaves the cabinet levels at 123 and
    // 456.
    const Case cases[] = {
        {"manifold_floor", 5, "Manifold_Floor::UpdateLevelAttributes"},
        {"manifold_floor", 6, "Manifold_Floor::UpdateLevelAttributes"},
        {"manifold_floor", 0, "Manifold_Floor::UpdateLevelAttributes"},
        {"manifold_tap", 1, "Manifold_Tap::UpdateLevelAttributes"},
        {"manifold_tap", 2, "Manifold_Tap::UpdateLevelAttributes"},
        {"manifold_tap", 0, "Manifold_Tap::UpdateLevelAttributes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " reference " + std::to_string(c.reference));
        Manifold* manifold = New<Manifold>(c.kind, 1, 1, c.reference);
        manifold->ICabinetBottomLevel_mm = 123;
        manifold->ICabinetTopLevel_mm = 456;
        LogCapture log;
        EXPECT_EQ(manifold->UpdateLevelAttributes(), -1);
        EXPECT_EQ(log.Find("Unknown value").message, std::string(c.operation) + "() : Unknown value.");
        EXPECT_EQ(log.Find("Unknown value").operation, c.operation);
        EXPECT_EQ(manifold->ICabinetBottomLevel_mm, 123);
        EXPECT_EQ(manifold->ICabinetTopLevel_mm, 456);
    }
}


// A file whose check cannot run (it names no water system, so no choice is
// checked) keeps the pipe counts it gives. A side of more pipes in one
// direction than any manifold takes is left out of the saved geometry, and the
// rows of the calculation of all manifolds say so, for every side the type
// has: every type with counts in range, too many down and too many up.
class TapSideWithTooManyPipesTest : public ExampleEngineTest {
protected:
    struct Counts {
        int down;
        int up;
    };
    // TW1 of the tap-water example, without water systems, of the type and counts.
    void Load(int type, Counts cold, Counts hot)
    {
        // The example is edited as plain text. The water systems are renamed to Ignored, so the
        // check finds none and keeps the counts, and each count is swapped by matching the
        // example's own attribute value.
        std::string text = TestEnvironment::FileText(ExamplePath("tarvex_in_tap.xml"));
        const std::pair<std::string, std::string> edits[] = {
            {"<WaterSystem ID=\"1\"", "<Ignored ID=\"1\""},
            {"<WaterSystem ID=\"2\"", "<Ignored ID=\"2\""},
            {"IManifoldType_ID=\"3\"", "IManifoldType_ID=\"" + std::to_string(type) + "\""},
            {"INumberOfPipes_Cold_Down=\"4\"", "INumberOfPipes_Cold_Down=\"" + std::to_string(cold.down) + "\""},
            {"INumberOfPipes_Cold_Up=\"2\"", "INumberOfPipes_Cold_Up=\"" + std::to_string(cold.up) + "\""},
            {"INumberOfPipes_Hot_Down=\"3\"", "INumberOfPipes_Hot_Down=\"" + std::to_string(hot.down) + "\""},
            {"INumberOfPipes_Hot_Up=\"0\"", "INumberOfPipes_Hot_Up=\"" + std::to_string(hot.up) + "\""},
        };
        for (const auto& edit : edits)
            text = Replaced(text, edit.first, edit.second);
        ASSERT_EQ(LoadProjectText(text, "tap.xml"), 0);
    }
    // The error rows of the calculation of all manifolds, as "text = value".
    std::vector<std::string> ErrorRows()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        std::vector<std::string> rows;
        // The rows end at the first row whose Text is empty. Only rows of type 2 are kept, and the
        // array is released through the engine.
        for (const CalculationResultItem* row = results; row && row->Text[0]; ++row) {
            if (row->Type == 2)
                rows.push_back(ReadTextField(row->Text) + " = " + ReadTextField(row->Value));
        }
        engine->FreeResults(&results);
        return rows;
    }
    // The system types of the sides the saved file draws.
    std::vector<std::string> SavedSides()
    {
        std::string path = environment.PathOf("saved.xml");
        // &path[0] passes a writable char buffer to SaveProject.
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        const std::string text = TestEnvironment::FileText(path);
        std::vector<std::string> sides;
        const std::string head = "<manifoldg systemtype=\"";
        // For each "<manifoldg systemtype=\"" found, the two characters after it, "30" or "31",
        // are kept in file order.
        for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1))
            sides.push_back(text.substr(at + head.size(), 2));
        return sides;
    }
};

TEST_F(TapSideWithTooManyPipesTest, IsLeftOutOfTheGeometryAndNamedInTheRows)
{
    // The counts cover one set in range, 13 down and 14 up. Types are 1 (cold only), 2 (hot only)
    // and 3 (both sides).
    const Counts counts[] = {{4, 2}, {13, 0}, {2, 14}};
    for (int type : {1, 2, 3}) {
        for (const Counts& cold : counts) {
            for (const Counts& hot : counts) {
                SCOPED_TRACE("type " + std::to_string(type) + ", cold " + std::to_string(cold.down) + "/" +
                             std::to_string(cold.up) + ", hot " + std::to_string(hot.down) + "/" +
                             std::to_string(hot.up));
                Load(type, cold, hot);
                std::vector<std::string> rows;
                std::vector<std::string> sides;
                const struct {
                    bool present;
                    Counts counts;
                    const char* systemtype;
                    const char* name;
                } each[] = {{type != 2, cold, "30", "cold"}, {type != 1, hot, "31", "hot"}};
                for (const auto& side : each) {
                    // For example, hot counts of 2 and 14 give 14, so the expected row ends "= 14
                    // [0..12]" and no "31" side is saved. Cold is listed before hot in both
                    // vectors.
                    const int most = std::max(side.counts.down, side.counts.up);
                    if (side.present && most > 12)
                        rows.push_back(std::string("TW1: The ") + side.name +
                                       " water manifold has too many pipes in one direction: it is saved without "
                                       "its geometry for the drawing = " +
                                       std::to_string(most) + " [0..12]");
                    if (side.present && most <= 12)
                        sides.push_back(side.systemtype);
                }
                EXPECT_EQ(ErrorRows(), rows);
                EXPECT_EQ(SavedSides(), sides);
            }
        }
    }
}

} // namespace
