// The geometry of manifolds for the host: the sides of the bars with their
// outlets, valves and main pipes, the cabinet, and the texts of its numbers.
#include "ExampleEngineTest.h"
#include "FloorHeatingData.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"
#include "Support/TextField.h"
#include "XmlLint.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using floor_heating::CircuitXml;
using floor_heating::ManifoldXml;
using floor_heating::ProjectXml;

// PRO bars drop the return bar 200 below and 80 across; WGF bars give no
// offset. An angled main valve comes with valve type 2. Circuit valves by the
// circuit's installation: 1 a valve, 2 a key too short to be one, 3 a valve
// without a distance, 4 no record. A cabinet type 2 PRO key finds two main
// pipe sizes, an unset manifold type none of the manifold's records.
const char* const kGeometrySource = R"(
clA	MANIFOLD-F-*-*-*-PRO-*-*-*-*-*	1617	150	80	200	80	50	50
clA	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1617	150	0	200	80	50	50
clA	MANIFOLD-F-*-*-*-PRO-*-*-*-*-*	1618	BallValve	BV	BV-S	BallValve	BV	BV-R	DN25	60	0	120	150	0	45	0	30
clA	MANIFOLD-F-*-2-*-PRO-*-*-*-*-*	1618	AngleValve	AV	AV-S	AngleValve	AV	AV-R	DN25A	0	0	120	150	45	45	30	30
clA	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1618	BallValve	BV	BV-S	BallValve	BV	BV-R	DN25	60	0	120	150	0	45	0	30
clA	MANIFOLD-F-*-*-*-PRO-*-*-*-*-*	1620	Cabinet 600	600	120	700	0
clA	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1620	Cabinet 600	600	120	700	0
clA	CIRCUIT-*-1-*-*-*-*-*-*-*-*	1619	Insert	VI	VI-1	M30	40	0	150	120
clA	CIRCUIT-*-2-*-*-*-*-*-*-*-*	1619	Insert	VI	V	M30	40	0	150	120
clA	CIRCUIT-*-3-*-*-*-*-*-*-*-*	1619	Insert	VI	VI-3	M30	0	0	150	120
clC	MANIFOLD-F-*-*-*-PRO-*-*-*-*-*	1610	4	32	26
clC	MANIFOLD-F-*-*-*-WGF-*-*-*-*-*	1610	4	32	26
clC	MANIFOLD-F-2-*-*-PRO-*-*-*-*-*	1610	4	32	26
clC	MANIFOLD-F-2-*-*-PRO-*-*-*-*-*	1610	4	40	34
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1617	150	80	200	80	50	50
clA	MANIFOLD-T-*-*-*-*-*-*-*-*-*	1620	Cabinet 600	600	120	700	40
)";

// Given to TapSides as its RProductKey, so its records are looked up under a MANIFOLD-T key.
const char* const kTapKey = "MANIFOLD-T-1-1-L-C-20-1-3-C-50";

// Floor-heating fixture whose tech source carries the geometry rows below, on top of the base
// floor-heating data.
class ManifoldGeometryTest : public floor_heating::FloorHeatingTest {
protected:
    std::string TechSource() const override { return std::string(floor_heating::kTechSource) + kGeometrySource; }

    // A checked manifold "m" with circuits "c1", "c2" ... of these order numbers.
    Manifold_Floor* LoadManifold(const std::vector<int>& orders, const std::string& attributes = "")
    {
        // Each circuit carries only its order number, and is named c1, c2... by its position in
        // orders.
        std::string circuits;
        for (size_t i = 0; i < orders.size(); ++i)
            circuits += CircuitXml("c" + std::to_string(i + 1),
                                   "ROrderNumberInManifold=\"" + std::to_string(orders[i]) + "\"");
        // EXPECT inside the helper; callers check the returned pointer for null.
        EXPECT_EQ(LoadProjectText(ProjectXml(ManifoldXml("m", attributes, circuits))), 0);
        return Find<Manifold_Floor>("m");
    }
    // The manifold's error item of an order number too large for its bars, or NULL.
    const ErrorListItem* TooLargeOrder(const char* manifold) const
    {
        // Looks up the item by its text. The returned pointer points into the manifold's own list
        // and lasts only while that list is unchanged.
        const std::vector<ErrorListItem>& items = Find<Manifold_Floor>(manifold)->GetErrorList();
        const auto item = std::find_if(items.begin(), items.end(), [](const ErrorListItem& listed) {
            return std::string(listed.Text) == "Order number too large";
        });
        return item == items.end() ? nullptr : &*item;
    }
    // After fields were set by hand, without a check that would offer them again.
    static void RebuildKeys(Manifold_Floor* manifold)
    {
        // Recomputes the product key of every circuit, then of the manifold, so the writer's
        // record lookups see the fields set by hand.
        std::vector<Circuit*> circuits;
        manifold->GetCircuits(circuits, true);
        for (Circuit* circuit : circuits)
            circuit->UpdateProductKeyAndCode();
        manifold->UpdateProductKeyAndCode();
    }
    // What the writer appends to an empty manifold element, as the file shows it.
    std::string Written(const std::function<int(ticpp::Element*)>& write, int* result = nullptr)
    {
        // Builds a document around an empty manifold_floor element, runs the writer on it, saves
        // it to a file and returns that file's text. Comparisons therefore see the library's own
        // layout and indentation.
        ticpp::Document document;
        ticpp::Element element("manifold_floor");
        document.LinkEndChild(&element);
        const int status = write(&element);
        if (result)
            *result = status;
        document.SaveFile(environment.PathOf("geometry.xml"));
        return TestEnvironment::FileText(environment.PathOf("geometry.xml"));
    }
    std::string WrittenSide(Manifold* manifold, const char* systemtype)
    {
        return Written([&](ticpp::Element* element) { return manifold->SaveOneManifoldGeometry(element, systemtype); });
    }
    std::string WrittenGeometry(Manifold* manifold, int* result = nullptr)
    {
        return Written([&](ticpp::Element* element) { return manifold->SaveGeometry(element); }, result);
    }
    // The attribute of the first such element in the text, or what is missing.
    static std::string Attribute(const std::string& text, const std::string& element, const std::string& name)
    {
        // Only the first element of that name is read. An attribute found past that element's
        // closing '>' counts as missing.
        const size_t start = text.find("<" + element + " ");
        if (start == std::string::npos)
            return "(no " + element + ")";
        const size_t value = text.find(" " + name + "=\"", start);
        if (value == std::string::npos || value > text.find('>', start))
            return "(no " + name + ")";
        // For " systemtype=\"20\"", value sits at the leading space. Adding 10 + 3 skips the
        // space, the name, '=' and the quote, and the text up to the next quote is 20.
        const size_t from = value + name.size() + 3;
        return text.substr(from, text.find('"', from) - from);
    }
    // How often the text holds what.
    static int Count(const std::string& text, const std::string& what)
    {
        int count = 0;
        // Searching again from at + 1 also counts overlapping matches. "<pipeg " with its space
        // never matches inside "<mainpipeg ".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }
};

TEST_F(ManifoldGeometryTest, AManifoldWritesBothSidesAndItsCabinet)
{
    // Circuit 2 has a valve key of one character, circuit 3 a valve without a
    // distance; the order numbers leave a gap, which the bar still spans.
    Manifold_Floor* manifold = LoadManifold({1, 2, 4});
    ASSERT_NE(manifold, nullptr);
    // Installation 2 finds the valve key "V", one character long; installation 3 finds a valve row
    // with a zero distance.
    Find<Circuit>("c2")->IInstallation_ID = 2;
    Find<Circuit>("c3")->IInstallation_ID = 3;
    RebuildKeys(manifold);
    LogCapture log;
    // Preset to -2, which is neither success nor the writer's -1.
    int result = -2;
    const std::string text = WrittenGeometry(manifold, &result);
    EXPECT_EQ(result, 0);
    // Nothing is logged: the short key and the missing distance pass silently. Circuit 2's pipe
    // gets no valveg, and circuit 3's valveg lacks dist_str.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // The supply side (20) sits at the origin; the return side (21) is 80 across and 200 down.
    // Three pipeg elements for three circuits, while the shape counts 4 outlets. The cabinet
    // follows both sides.
    EXPECT_EQ(text, R"(<manifold_floor>
    <manifoldg systemtype="20" position="0 0 0" normal="0 0 1" direction="1 0 0" shape="710 300 80 4 50 50 1 0 0 0 0 0 ">
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="150">
            <valveg dist_str="40" usercode="M30" productfamilykey="VI" productkey="VI-1" zpdclass="Insert" />
        </pipeg>
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="150" />
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="150">
            <valveg usercode="M30" productfamilykey="VI" productkey="VI-3" zpdclass="Insert" />
        </pipeg>
        <mainpipeg serieid="11" diameter="32" length_str="120" length_ang="0">
            <valveg usercode="DN25" dist_str="60" productfamilykey="BV" productkey="BV-S" zpdclass="BallValve" />
        </mainpipeg>
    </manifoldg>
    <manifoldg systemtype="21" position="0 -80 -200" normal="0 0 1" direction="1 0 0" shape="710 300 80 4 50 50 1 0 0 0 0 0 ">
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="120" />
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="120" />
        <pipeg serieid="11" shapeid="0" diameter="17" length_str="120" />
        <mainpipeg serieid="11" diameter="32" length_str="150" length_ang="30">
            <valveg usercode="DN25" dist_ang="45" productfamilykey="BV" productkey="BV-R" zpdclass="BallValve" />
        </mainpipeg>
    </manifoldg>
    <cabinetg productcode="TarvexCabinet" position="200 -20 -100" dimension="600 120 700" />
</manifold_floor>
)");
}

TEST_F(ManifoldGeometryTest, TheShapeFollowsTheLargestOrderNumberAndTheBarHoldsEveryOutlet)
{
    struct Case {
        std::vector<int> orders;
        int pipePosition;
        const char* shape;
        const char* direction;
    };
    // The bar: 2 x 50 and 50 for each of the larger of the circuits and the
    // largest order number, at least 250.
    const Case cases[] = {
        {{}, 1, "710 250 80 0 50 50 1 0 0 ", "1 0 0"},
        {{1, 2}, 1, "710 250 80 2 50 50 1 0 0 0 ", "1 0 0"},
        {{1, 2, 3, 4, 5}, 1, "710 350 80 5 50 50 1 0 0 0 0 0 0 ", "1 0 0"},
        {{1, 2, 5}, 2, "710 350 80 5 50 50 2 0 0 0 0 0 0 ", "-1 0 0"},
        {{1, 1, 2, 2, 3}, 1, "710 350 80 3 50 50 1 0 0 0 0 ", "1 0 0"},
        {{3, 3, 3, 3, 3, 3}, 1, "710 400 80 3 50 50 1 0 0 0 0 ", "1 0 0"},
        {{1}, -9999, "710 250 80 1 50 50 2 0 0 ", "-1 0 0"},
    };
    // For {1, 2, 5}, the larger of 3 circuits and order 5 is 5, giving 2 x 50 + 5 x 50 = 350. Six
    // circuits at order 3 give 400. {1, 2} gives 200, raised to 250. The fourth shape value is the
    // largest order, not the circuit count: {1, 1, 2, 2, 3} gives 3. Pipe position 2, and the
    // unset -9999 as well, reverses the direction.
    for (const Case& c : cases) {
        Manifold_Floor* manifold = LoadManifold(c.orders);
        ASSERT_NE(manifold, nullptr);
        manifold->ISupplyAndReturnPipePosition_ID = c.pipePosition;
        RebuildKeys(manifold);
        const std::string text = WrittenSide(manifold, "20");
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(Attribute(text, "manifoldg", "shape"), c.shape);
        EXPECT_EQ(Attribute(text, "manifoldg", "direction"), c.direction);
        // One pipeg per circuit, however large its order number.
        EXPECT_EQ(Count(text, "<pipeg "), static_cast<int>(c.orders.size()));
    }
}

TEST_F(ManifoldGeometryTest, AnOrderNumberFarPastTheCircuitsIsACheckErrorAndLeavesOutTheBarsWhileTheRestIsSaved)
{
    // Manifold "m" of two circuits, the second of the order number; "n" beside it.
    const auto save = [&](int order) {
        // Reloads the whole project on every call, so each case starts from fresh objects and a
        // fresh check.
        const std::string circuits =
            CircuitXml("c1", "ROrderNumberInManifold=\"1\"") +
            CircuitXml("c2", "ROrderNumberInManifold=\"" + std::to_string(order) + "\"");
        EXPECT_EQ(LoadProjectText(ProjectXml(ManifoldXml("m", "IName=\"Ground floor\"", circuits) +
                                             ManifoldXml("n", "IName=\"Upper floor\"", CircuitXml("d1", "")))),
                  0);
        return SaveProjectText();
    };
    // The baseline, with the orders 1 and 2 that need no free outlets.
    const std::string plain = save(2);
    struct Case {
        int order;
        bool refused;
    };
    // Outlets without a circuit up to the bound are still drawn.
    const int largestDrawn = 2 + Manifold_Floor::MAX_FREE_OUTLETS;
    // The bound itself is drawn, one past it is refused, and so are values far beyond, up to the
    // largest int.
    const Case cases[] = {{largestDrawn, false}, {largestDrawn + 1, true}, {20000000, true}, {2147483647, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        LogCapture log;
        const std::string text = save(c.order);
        // The refused order number is still saved on its circuit.
        EXPECT_NE(text.find("ROrderNumberInManifold=\"" + std::to_string(c.order) + "\""), std::string::npos);
        // All three circuits and both cabinets stay in the file; only m's bars go.
        EXPECT_EQ(Count(text, "<circuit "), 3);
        EXPECT_EQ(Count(text, "<cabinetg "), 2);
        const std::string error = "Too many outlets for Ground floor: order numbers up to " +
                                  std::to_string(c.order) + " for 2 circuits";
        // The check tells the designer before the save leaves the bars out.
        EXPECT_EQ(TooLargeOrder("n"), nullptr);
        // The error list comes from the check run at load, before the save logs anything.
        const ErrorListItem* tooLarge = TooLargeOrder("m");
        if (!c.refused) {
            EXPECT_EQ(Count(text, "<manifoldg "), 4);
            EXPECT_FALSE(log.Has(error));
            EXPECT_EQ(tooLarge, nullptr);
            continue;
        }
        ASSERT_NE(tooLarge, nullptr);
        EXPECT_EQ(tooLarge->Level, 2);
        // The value shows the order and the allowed range, e.g. "20000000 [1..N]" with N the
        // bound.
        EXPECT_EQ(tooLarge->Value, std::to_string(c.order) + " [1.." + std::to_string(largestDrawn) + "]");
        // m's two sides are left out, and n's two remain.
        EXPECT_EQ(Count(text, "<manifoldg "), 2) << "the sides of n";
        EXPECT_LT(text.size(), plain.size());
        // Logged once for each side of m.
        EXPECT_EQ(log.Count(error), 2) << "both sides";
        EXPECT_EQ(log.Find(error).kind, PDebug::KindError);
        EXPECT_EQ(log.Find(error).operation, "Manifold_Floor::SaveOneManifoldGeometry");
    }
}

TEST_F(ManifoldGeometryTest, TheReturnBarStandsAcrossAndBelow)
{
    struct Case {
        const char* manifoldType;
        const char* position;
    };
    // The WGF record gives no offset across, which draws it 5 mm across.
    for (const Case& c : {Case{"1", "0 -80 -200"}, Case{"2", "0 -5 -200"}}) {
        Manifold_Floor* manifold = LoadManifold({1}, "IManifoldType_ID=\"" + std::string(c.manifoldType) + "\"");
        ASSERT_NE(manifold, nullptr);
        const std::string text = WrittenSide(manifold, "21");
        EXPECT_EQ(Attribute(text, "manifoldg", "position"), c.position);
    }
}

TEST_F(ManifoldGeometryTest, TheMainValveFollowsTheValveType)
{
    struct Case {
        int valveType;
        int valves; // main valves written
        const char* productKey;
    };
    // Valve type 0 is no valve; an unset type is not 0.
    for (const Case& c : {Case{0, 0, "(no valveg)"}, Case{-9999, 1, "BV-S"}, Case{2, 1, "AV-S"}}) {
        Manifold_Floor* manifold = LoadManifold({});
        ASSERT_NE(manifold, nullptr);
        manifold->IValveType_ID = c.valveType;
        RebuildKeys(manifold);
        const std::string text = WrittenSide(manifold, "20");
        SCOPED_TRACE(c.valveType);
        EXPECT_EQ(Count(text, "<valveg "), c.valves);
        // Attribute returns "(no valveg)" when nothing was written.
        EXPECT_EQ(Attribute(text, "valveg", "productkey"), c.productKey);
    }
}

TEST_F(ManifoldGeometryTest, TheCabinetStandsByTheMainPipesAndOnlyWhereThereIsOne)
{
    struct Case {
        int cabinetType;
        int valveType;
        const char* position; // of "cabinetg"
    };
    // An angled supply main pipe moves the cabinet 100 mm; an unset cabinet
    // type is not "no cabinet".
    const Case cases[] = {
        {1, 1, "200 -20 -100"},
        {1, 2, "100 -20 -100"},
        {-9999, 1, "200 -20 -100"},
        {0, 1, "(no cabinetg)"},
    };
    // The angled supply main pipe moves the cabinet from x 200 to 100. An unset type still writes
    // one; type 0 writes none.
    for (const Case& c : cases) {
        Manifold_Floor* manifold = LoadManifold({1});
        ASSERT_NE(manifold, nullptr);
        manifold->ICabinetType_ID = c.cabinetType;
        manifold->IValveType_ID = c.valveType;
        RebuildKeys(manifold);
        int result = -2;
        const std::string text = WrittenGeometry(manifold, &result);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Count(text, "<manifoldg "), 2);
        EXPECT_EQ(Attribute(text, "cabinetg", "position"), c.position);
        // The supply side is written before the return side.
        EXPECT_LT(text.find("systemtype=\"20\""), text.find("systemtype=\"21\""));
        // Whenever a cabinet is written, it comes after the last closing manifoldg.
        if (c.cabinetType != 0) {
            EXPECT_GT(text.find("<cabinetg "), text.rfind("</manifoldg>"));
        }
    }
}

TEST_F(ManifoldGeometryTest, MissingRecordsAreWarnedAndASideWithoutMainPipeIsLeftOut)
{
    struct Case {
        int manifoldType;
        int cabinetType;
        std::vector<std::string> logged;
        const char* cabinet; // "position" of "cabinetg"
    };
    // An unset manifold type finds no record of the manifold's key: the
    // sides lack their main pipe and the cabinet is drawn from zeros. Two
    // main pipe sizes leave the sides out as well.
    const std::string unsetKey = "MANIFOLD-F-1-1-L-*-17-1-*-*-*";
    const std::string doubleKey = "MANIFOLD-F-2-1-L-PRO-17-1-*-*-*";
    // The unset type finds no record at all, so the cabinet position is computed from zeros.
    // Cabinet type 2 with a PRO key finds two pipe-size rows.
    const Case cases[] = {
        {-9999,
         1,
         {"ASSERT(nitems==1) GCABINET missing for " + unsetKey, "ASSERT(nitems==1) GMANIFOLD missing for " + unsetKey,
          "ASSERT(nitems==1) GMAINVALVE missing for " + unsetKey, "TPIPEDIM missing for " + unsetKey},
         "50 0 0"},
        {1, 2, {"Too many TPIPEDIM items for " + doubleKey}, "200 -20 -100"},
    };
    for (const Case& c : cases) {
        Manifold_Floor* manifold = LoadManifold({1});
        ASSERT_NE(manifold, nullptr);
        manifold->IManifoldType_ID = c.manifoldType;
        manifold->ICabinetType_ID = c.cabinetType;
        RebuildKeys(manifold);
        LogCapture log;
        int result = 0;
        const std::string text = WrittenGeometry(manifold, &result);
        SCOPED_TRACE(manifold->GetProductKey());
        // A side without its main pipe gives -1 and writes neither manifoldg nor pipeg, while the
        // cabinet is still written.
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Count(text, "<manifoldg"), 0);
        EXPECT_EQ(Count(text, "<pipeg"), 0);
        EXPECT_EQ(Attribute(text, "cabinetg", "position"), c.cabinet);
        for (const std::string& message : c.logged)
            EXPECT_TRUE(log.Has(message)) << message;
        // The pipe-size message is an error from SaveOneManifoldGeometry, logged once for each
        // side.
        const PDebug::Entry noPipe = log.Find("TPIPEDIM");
        EXPECT_EQ(noPipe.kind, PDebug::KindError);
        EXPECT_EQ(noPipe.operation, "Manifold_Floor::SaveOneManifoldGeometry");
        EXPECT_EQ(log.Count(noPipe.message), 2) << "both sides";
    }
}

TEST_F(ManifoldGeometryTest, AnOutletWithoutRecordIsNamedByTheManifoldsKey)
{
    Manifold_Floor* manifold = LoadManifold({1});
    ASSERT_NE(manifold, nullptr);
    // Installation 4 has no valve record.
    Find<Circuit>("c1")->IInstallation_ID = 4;
    RebuildKeys(manifold);
    LogCapture log;
    const std::string text = WrittenSide(manifold, "20");
    const PDebug::Entry missing = log.Find("GMINORVALVE");
    // The warning names the manifold's key, not the circuit's. The outlet is still written, with
    // length 0 and no valve.
    EXPECT_EQ(missing.message, "ASSERT(nitems==1) GMINORVALVE missing for " + std::string(manifold->GetProductKey()));
    EXPECT_EQ(missing.kind, PDebug::KindWarning);
    EXPECT_EQ(Attribute(text, "pipeg", "length_str"), "0");
    EXPECT_EQ(Count(text, "<valveg "), 1) << "the main valve only";
}

TEST_F(ManifoldGeometryTest, WithoutAnElementNothingIsWritten)
{
    Manifold_Floor* manifold = LoadManifold({1});
    ASSERT_NE(manifold, nullptr);
    struct Case {
        std::function<int()> write;
        const char* operation;
    };
    const Case cases[] = {
        {[&] { return manifold->SaveGeometry(nullptr); }, "Manifold_Floor::SaveGeometry"},
        {[&] { return manifold->SaveOneManifoldGeometry(nullptr, "20"); }, "Manifold_Floor::SaveOneManifoldGeometry"},
    };
    // A null element gives -1 with exactly one log entry, from whichever method was called.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.write(), -1);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "(xmlel==NULL) ");
        EXPECT_EQ(log.Entries()[0].operation, c.operation);
    }
}

// Records the sides asked for and fails the supply side.
class FloorSides : public Manifold_Floor {
public:
    using Manifold_Floor::Manifold_Floor;
    // Records each side asked for, and fails only the one matching failing.
    int SaveOneManifoldGeometry(ticpp::Element*, const char* systemtype) override
    {
        sides.push_back(systemtype);
        return sides.back() == failing ? -1 : 0;
    }
    std::vector<std::string> sides;
    std::string failing;
};

// Supply "20" failing still yields 0, because the status is the last side's. Return "21" failing
// yields -1. Both sides are asked for either way.
TEST_F(ManifoldGeometryTest, TheLastSideGivesTheFloorManifoldsStatus)
{
    for (const char* failing : {"20", "21"}) {
        FloorSides manifold("m", engine);
        manifold.failing = failing;
        ticpp::Element element("manifold_floor");
        const int result = manifold.SaveGeometry(&element);
        EXPECT_EQ(manifold.sides, (std::vector<std::string>{"20", "21"}));
        EXPECT_EQ(result, std::strcmp(failing, "21") == 0 ? -1 : 0) << failing;
    }
}

// Records the sides asked for; they succeed.
class TapSides : public Manifold_Tap {
public:
    // Sets type, cabinet and key directly, without a project load.
    TapSides(C_BLDll2* owner, int type) : Manifold_Tap("t", owner)
    {
        IManifoldType_ID = type;
        ICabinetType_ID = 1;
        CopyTextField(RProductKey, kTapKey);
    }
    // Records the side and reports success, so only SaveGeometry's own choices are tested.
    int SaveOneManifoldGeometry(ticpp::Element*, const char* systemtype) override
    {
        sides.push_back(systemtype);
        return 0;
    }
    std::vector<std::string> sides;
};

TEST_F(ManifoldGeometryTest, TheTapManifoldsTypeChoosesItsSidesAndWhereItsCabinetStands)
{
    struct Case {
        int type;
        std::vector<std::string> sides;
        int result;
        const char* cabinet; // "position" of "cabinetg"
    };
    // Cabinet x: half the width less the inset; a hot side alone has its
    // cabinet above it.
    const Case cases[] = {
        {1, {"30"}, 0, "260 -20 -100"},
        {2, {"31"}, 0, "260 -20 100"},
        {3, {"30", "31"}, 0, "260 -20 -100"},
        {0, {}, -1, "260 -20 -100"},
    };
    // Type 1 gives cold 30 only, 2 gives hot 31 only with the cabinet at z +100, and 3 gives both.
    // 0 asks for no side and returns -1, yet the cabinet is still written. x 260 = 600 / 2 - 40.
    for (const Case& c : cases) {
        TapSides manifold(engine, c.type);
        int result = -2;
        const std::string text = WrittenGeometry(&manifold, &result);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(manifold.sides, c.sides);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Attribute(text, "cabinetg", "position"), c.cabinet);
        EXPECT_EQ(Attribute(text, "cabinetg", "dimension"), "600 120 700");
    }
}

// The shared texts, as both kinds write them.
class GeometryTexts : public Manifold_Floor {
public:
    using Manifold_Floor::Manifold_Floor;
    using Manifold::CoordinateText;
    using Manifold::WholeNumberText;
};

TEST_F(ManifoldGeometryTest, NumbersAreWrittenWholeAndNeverAsMinusZero)
{
    GeometryTexts texts("m", engine);
    // Halves round up: 149.5 gives 150 and -149.5 gives -149. -0.5, -0.4 and -0.0 all give "0",
    // never "-0". NULLDOUBLE and -9999 give an empty text.
    const std::pair<double, const char*> whole[] = {
        {149.5, "150"}, {-0.4, "0"}, {-0.5, "0"}, {-0.0, "0"}, {-0.6, "-1"}, {-149.5, "-149"},
        {NULLDOUBLE, ""}, {-9999.0, ""},
    };
    for (const auto& number : whole)
        EXPECT_EQ(texts.WholeNumberText(number.first), number.second) << number.first;
    // Each coordinate rounds the same way, separated by single spaces.
    EXPECT_EQ(GeometryTexts::CoordinateText(-0.0, -0.4, -200.4), "0 0 -200");
}

// An engine on the databases generated from data/.
class ExampleGeometryTest : public ExampleEngineTest {};

TEST_F(ExampleGeometryTest, TheExampleSavesItsFloorHeatingGeometryAsWellFormedXmlThatLoadsBack)
{
    std::string example = ExamplePath("tarvex_in.xml");
    // LoadProject takes a non-const char*, hence &example[0].
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    std::string path = environment.PathOf("saved.xml");
    ASSERT_EQ(engine->SaveProject(&path[0]), 0);
    // xmllint exits 0 only for well-formed XML.
    EXPECT_EQ(XmlLintStatus(path), 0) << "xmllint --noout " << path << " (scripts/setup installs xmllint)";

    ticpp::Document document(path);
    document.LoadFile();
    ticpp::Element* manifold = document.FirstChildElement()->FirstChildElement("manifold_floor");
    std::vector<std::string> children;
    for (ticpp::Element* child = manifold->FirstChildElement(false); child; child = child->NextSiblingElement(false))
        children.push_back(child->Value());
    // After the circuits and their accessories.
    ASSERT_GE(children.size(), 8u);
    // The last three children are the geometry; all five circuits come before them.
    EXPECT_EQ(std::count(children.begin(), children.end() - 3, "circuit"), 5);
    EXPECT_EQ(std::vector<std::string>(children.end() - 3, children.end()),
              (std::vector<std::string>{"manifoldg", "manifoldg", "cabinetg"}));
    // Five outlets on a bar of 2 x 95 + 5 x 50 mm, in the 700 mm cabinet of five circuits.
    ticpp::Element* supply = manifold->FirstChildElement("manifoldg");
    EXPECT_EQ(supply->GetAttribute("systemtype"), "20");
    // 2 x 95 + 5 x 50 = 440, with five outlets.
    EXPECT_EQ(supply->GetAttribute("shape"), "710 440 80 5 95 50 1 0 0 0 0 0 0 ");
    EXPECT_EQ(supply->NextSiblingElement("manifoldg")->GetAttribute("systemtype"), "21");
    EXPECT_EQ(manifold->FirstChildElement("cabinetg")->GetAttribute("dimension"), "700 110 710");

    // The geometry carries no id, so reading it back passes over it in silence.
    LogCapture log;
    // Loading the saved file back must succeed.
    ASSERT_EQ(engine->LoadProject(&path[0]), 0);
    // No log entry names a geometry element.
    for (const char* name : {"manifoldg", "pipeg", "valveg", "mainpipeg", "cabinetg"})
        EXPECT_EQ(log.Find(name).message, "") << name;
    std::vector<Circuit*> circuits;
    // The manifold's id in the example file; its five circuits survive the round trip.
    dynamic_cast<Manifold*>(engine->GetOpenProject()->FindDbObject("1561371000_0", false))->GetCircuits(circuits, true);
    EXPECT_EQ(circuits.size(), 5u);
}

TEST_F(ExampleGeometryTest, TheTapExampleSavesBothSidesAndItsCabinet)
{
    std::string example = ExamplePath("tarvex_in_tap.xml");
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    std::string path = environment.PathOf("saved.xml");
    LogCapture log;
    ASSERT_EQ(engine->SaveProject(&path[0]), 0);
    // Saving the tap example logs nothing.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(XmlLintStatus(path), 0) << "xmllint --noout " << path << " (scripts/setup installs xmllint)";

    ticpp::Document document(path);
    document.LoadFile();
    ticpp::Element* manifold = document.FirstChildElement()->FirstChildElement("manifold_tap");
    std::vector<std::string> children;
    for (ticpp::Element* child = manifold->FirstChildElement(false); child; child = child->NextSiblingElement(false))
        children.push_back(child->Value());
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(children.end() - 3, children.end()),
              (std::vector<std::string>{"manifoldg", "manifoldg", "cabinetg"}));
    // Cold: 4 down and 2 up on a bar of 2 x 60 + 3 x 50 mm. Hot: 3 down, its
    // main pipe at the other end, so it stands 600 - 2 x 40 mm beside the
    // cold side, 20 across and 150 below, and turned.
    ticpp::Element* cold = manifold->FirstChildElement("manifoldg");
    EXPECT_EQ(cold->GetAttribute("systemtype"), "30");
    // The cold bar is 2 x 60 + 3 x 50 = 270, as the comment above gives.
    EXPECT_EQ(cold->GetAttribute("shape"), "710 270 60 6 60 50 1 0 0 180 0 180 0 0 60 60 110 110 160 210 ");
    EXPECT_EQ(cold->GetAttribute("direction"), "1 0 0");
    ticpp::Element* hot = cold->NextSiblingElement("manifoldg");
    EXPECT_EQ(hot->GetAttribute("systemtype"), "31");
    // x 520 = 600 - 2 x 40, per the comment above; 20 across and 150 below.
    EXPECT_EQ(hot->GetAttribute("position"), "520 -20 -150");
    EXPECT_EQ(hot->GetAttribute("direction"), "-1 0 0");
    EXPECT_EQ(hot->GetAttribute("shape"), "710 220 60 3 60 50 2 0 0 0 0 60 110 160 ");
    int outlets = 0;
    for (ticpp::Element* pipe = hot->FirstChildElement("pipeg", false); pipe;
         pipe = pipe->NextSiblingElement("pipeg", false))
        ++outlets;
    EXPECT_EQ(outlets, 3);
    // The hot side's pipes carry a serieid of their own, 13.
    EXPECT_EQ(hot->FirstChildElement("pipeg")->GetAttribute("serieid"), "13");
    EXPECT_EQ(hot->FirstChildElement("mainpipeg")->GetAttribute("diameter"), "26");
    EXPECT_NE(hot->FirstChildElement("mainpipeg")->FirstChildElement("valveg", false), nullptr);
    ticpp::Element* cabinet = manifold->FirstChildElement("cabinetg");
    // The cabinet of a tap manifold with both sides.
    EXPECT_EQ(cabinet->GetAttribute("position"), "260 -25 -75");
    EXPECT_EQ(cabinet->GetAttribute("dimension"), "600 110 600");
}

} // namespace
