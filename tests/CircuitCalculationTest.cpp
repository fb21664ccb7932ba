/*
 * Checks the circuit formulas against a worked example whose printed digits are known. The free
 * functions of CircuitFormulas are called directly, and the object from CreateCircuitCalculation
 * is called through CircuitCalculationI. Each step's result feeds the next: the supply temperature
 * goes into density, flow and viscosity, and the flow goes into velocity and pressure drop. Each
 * test starts from the defaults of Inputs and changes one field. The tests also cover the switch
 * of interpolation span, the pipe-size lines picked by the rounded outer diameter, inputs that
 * give exactly zero, glycol content, and inputs that must give a result that is not finite.
 */
#include "ObjectModel/CircuitCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <memory>

namespace {

using namespace CircuitFormulas;

constexpr int KIND_1 = CircuitCalculationI::KIND_SPACING_FACTORS;
constexpr int KIND_7 = CircuitCalculationI::KIND_PIPE_SIZE_LINES;
// The same coefficient goes into every supply call, including the direct calls in the test of
// results that are not finite.
constexpr double X = CircuitCalculationI::PIPE_SIZE_COEFFICIENT;

// 80 m of 17/13 mm pipe at 200 mm spacing, 60 W/m2 through R 0.1 into a room
// of 20 degrees, 5 K between supply and return.
struct Inputs {
    // The default kind is the pipe-size lines, so a test that wants the spacing and diameter
    // factors must set KIND_1 itself.
    int kind = KIND_7;
    double room = 20.0;
    double q = 60.0;
    double outer = 17.0;
    double inner = 13.0;
    double R = 0.1;
    double spacing = 200.0;
    double deltaT = 5.0;
    double length = 80.0;
};

class CircuitCalculationTest : public ::testing::Test {
protected:
    // Passes every field in the order the interface takes them, with X between the diameters and
    // R, so a test changes one field of Inputs and calls this.
    double Supply(const Inputs& in)
    {
        return calc->CalculateSupplyTemperature(in.kind, in.room, in.q, in.outer, in.inner, X, in.R, in.spacing,
            in.deltaT);
    }

    // The fixture builds this afresh for each TEST_F, so no state carries from one test to the
    // next.
    std::unique_ptr<CircuitCalculationI> calc{CreateCircuitCalculation()};
};

// The result lies within the tolerance of the expected number (half a unit of
// the last digit printed).
::testing::AssertionResult Near(double value, double expected, double tolerance)
{
    // The comparison is inclusive, so a tolerance of 0 demands exact equality; tests use that for
    // results that must be exactly zero or unchanged.
    if (std::fabs(value - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    // Twelve significant digits show how far a failing value lies beyond the digits that were
    // printed.
    return ::testing::AssertionFailure() << std::setprecision(12) << value << " is not " << expected << " within "
                                         << tolerance;
}

TEST_F(CircuitCalculationTest, WorkedExampleComesOutToThePrintedDigits)
{
    // Every later call dereferences calc, so a null pointer must stop the test here.
    ASSERT_NE(calc, nullptr);
    const Inputs in;
    const double supply = Supply(in);
    // A tolerance of 5e-5 is half a unit of the fourth decimal of 46.8342.
    ASSERT_TRUE(Near(supply, 46.8342, 5e-5));

    EXPECT_NEAR(WaterDensity(supply, 0.0), 989.21, 5e-3);
    // The flow takes the supply just computed, not the rounded printed value, so any error in the
    // supply carries through to the flow and the drop.
    const double flow = calc->CalculateFlow(in.deltaT, in.q, in.length, supply, 0.0, in.spacing);
    ASSERT_TRUE(Near(flow, 4.6434e-5, 5e-10));

    // The inner diameter is given in mm and divided by 1000 here, while CalculatePressureDrop
    // takes it in mm as it stands.
    EXPECT_NEAR(FlowVelocity(flow, in.inner / 1000), 0.34983, 5e-6);
    EXPECT_NEAR(WaterViscosity(supply, 0.0), 5.7365e-7, 5e-12);
    const double drop = calc->CalculatePressureDrop(flow, supply, in.length, 0.0, in.inner, 0.0);
    ASSERT_TRUE(Near(drop, 10996.3, 5e-2));
    // A length of 70 plus an extra 10 must give the drop of 80 plus 0.
    EXPECT_TRUE(Near(calc->CalculatePressureDrop(flow, supply, 70.0, 10.0, in.inner, 0.0), drop, 1e-9))
        << "the extra length adds to the pipe length";
    EXPECT_TRUE(Near(calc->AddValvePressureDrop(drop, flow, 0.0), drop, 0.0)) << "a kv of 0 adds nothing";

    // The floor surface depends only on the two arguments, so pipe data and kind play no part.
    EXPECT_TRUE(Near(calc->CalculateFloorSurfaceTemperature(in.q, in.room), 25.6563, 5e-5));
}

TEST_F(CircuitCalculationTest, KindOneTakesSpacingAndDiameterFactorsWhateverThePipeSize)
{
    // Spacing 0.2 and diameter 0.013 are the 200 mm and 13 mm of Inputs expressed in metres.
    EXPECT_NEAR(CalculationFactorA(0.2, 60.0), 0.944980, 5e-7);
    EXPECT_NEAR(CalculationFactorB(0.013, 60.0), 1.127987, 5e-7);
    Inputs in;
    in.kind = KIND_1;
    // Outer diameters of 16 and 25 have no pipe-size line, yet kind 1 gives 37.7824 for them as it
    // does for 17.
    for (double outer : {17.0, 16.0, 25.0}) {
        in.outer = outer;
        EXPECT_TRUE(Near(Supply(in), 37.7824, 5e-5));
    }
}

TEST_F(CircuitCalculationTest, FactorsSwitchInterpolationSpanAt51)
{
    // 200 mm spacing, 13 mm inner diameter.
    const struct {
        double q, A, B;
    } cases[] = {
        {25.0, 0.9635, 1.07633241183},
        {50.0, 0.9524, 1.1176960169},
        {50.5, 0.952178, 1.1185232890014}, // still the 25-to-50 line
        {51.0, 0.951658, 1.1187251329},    // the 50-to-100 line
        {100.0, 0.9153, 1.1691518169},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CalculationFactorA(0.2, c.q), c.A, 1e-12) << "q " << c.q;
        EXPECT_NEAR(CalculationFactorB(0.013, c.q), c.B, 1e-12) << "q " << c.q;
    }
}

TEST_F(CircuitCalculationTest, PipeSizeLinesFollowTheRoundedOuterDiameter)
{
    // The rounded outer diameter picks the line. Cases 11.5, 12 and 12.0 fall on the 12 line, 16.6
    // to 17.4 on the 17 line and 20 on its own line. Cases 11.4, 12.5, 16, 20.6 and 25 round to
    // sizes without a line and give noPipeStep.
    const double noPipeStep = 34.3344929; // mean 31.6563: covering and surface steps only
    const struct {
        double outer, supply;
    } cases[] = {
        {11.4, noPipeStep}, {11.5, 43.5061631}, {12.0, 43.5061631}, {12.5, noPipeStep},
        {16.0, noPipeStep}, {16.6, 46.8341643}, {17.0, 46.8341643}, {17.4, 46.8341643},
        {20.0, 55.3398460}, {20.6, noPipeStep}, {25.0, noPipeStep},
    };
    Inputs in;
    for (const auto& c : cases) {
        in.outer = c.outer;
        EXPECT_TRUE(Near(Supply(in), c.supply, 5e-8));
    }
}

TEST_F(CircuitCalculationTest, SupplyStaysFiniteWhenTheMeanLiesBesideTheRoomTemperature)
{
    // 16 mm has no pipe step, so the mean is the room temperature plus the
    // surface and covering steps, here within a millionth of a kelvin.
    const struct {
        double R, supply;
    } cases[] = {
        {0.0, 25.0},  // barely above: the supply is room plus difference
        {-1.0, 20.0}, // barely below: the supply is the room temperature
    };
    Inputs in;
    in.outer = 16.0;
    // This tiny value puts the mean within a millionth of a kelvin of the room, just above when R
    // is 0 and just below when R is -1.
    in.q = 1e-6;
    for (const auto& c : cases) {
        in.R = c.R;
        EXPECT_TRUE(Near(Supply(in), c.supply, 1e-12));
    }
}

TEST_F(CircuitCalculationTest, DegenerateInputsGiveZero)
{
    Inputs meanIsRoom;
    meanIsRoom.outer = 16.0;
    meanIsRoom.q = 0.0;
    // A mean equal to the room temperature gives exactly 0 rather than 20.
    EXPECT_TRUE(Near(Supply(meanIsRoom), 0.0, 0.0)) << "not the room temperature";

    Inputs noDifference;
    noDifference.deltaT = 0.0;
    EXPECT_TRUE(Near(Supply(noDifference), 0.0, 0.0));
    // A difference of zero gives zero for the supply and the flow alike.
    EXPECT_TRUE(Near(calc->CalculateFlow(0.0, 60.0, 80.0, 46.8, 0.0, 200.0), 0.0, 0.0));

    // An inner diameter of 0 or below gives exactly 0, as does a flow of 0.
    for (double inner : {0.0, -13.0})
        EXPECT_TRUE(Near(calc->CalculatePressureDrop(4.6e-5, 46.8, 80.0, 0.0, inner, 0.0), 0.0, 0.0));
    EXPECT_TRUE(Near(calc->CalculatePressureDrop(0.0, 46.8, 80.0, 0.0, 13.0, 0.0), 0.0, 0.0)) << "no flow, no drop";
}

TEST_F(CircuitCalculationTest, ValveAddsSquareOfFlowOverKvInBar)
{
    // Worked: 0.0001 times 3600 is 0.36; over kv 2 that is 0.18, squared 0.0324 bar, which is 3240
    // Pa. The second call adds that to 1000.
    EXPECT_TRUE(Near(calc->AddValvePressureDrop(0.0, 0.0001, 2.0), 3240.0, 1e-9));
    EXPECT_TRUE(Near(calc->AddValvePressureDrop(1000.0, 0.0001, 2.0), 4240.0, 1e-9));
    // A kv as small as 1e-13 counts as zero and returns the drop exactly.
    EXPECT_TRUE(Near(calc->AddValvePressureDrop(1000.0, 0.0001, 1e-13), 1000.0, 0.0)) << "a kv of zero adds nothing";
}

TEST_F(CircuitCalculationTest, GlycolMakesTheWaterDenserAndMoreViscous)
{
    const struct {
        double T, g, density, viscosity;
    } cases[] = {
        {20.0, 0.0, 997.6682413, 9.897213054e-7},
        {20.0, 30.0, 1040.823601, 2.156460273e-6},
        {46.8341643, 30.0, 1026.983578, 1.143971248e-6},
        {60.0, 50.0, 1041.697896, 1.370563197e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.T) + " degrees, glycol " + std::to_string(c.g));
        // At 20 degrees a glycol content of 30 raises the density from about 997.7 to 1040.8, and
        // the viscosity more than doubles.
        EXPECT_NEAR(WaterDensity(c.T, c.g), c.density, 5e-7);
        EXPECT_NEAR(WaterViscosity(c.T, c.g), c.viscosity, 5e-16);
    }
    // The content reaches the flow and the pressure drop of the worked example.
    const Inputs in;
    const double supply = 46.8341643;
    // With glycol 30 the flow falls from 4.6434e-5 to about 4.4726e-5. At the unchanged flow of
    // the worked example, the drop rises from 10996.3 to 13225.2.
    EXPECT_TRUE(Near(calc->CalculateFlow(in.deltaT, in.q, in.length, supply, 30.0, in.spacing), 4.472614297e-5,
        5e-15));
    EXPECT_TRUE(Near(calc->CalculatePressureDrop(4.6434e-5, supply, in.length, 0.0, in.inner, 30.0), 13225.22971,
        5e-5));
}

// The circuit refuses such results before it stores any: a formula must never
// turn them into a plausible number.
TEST_F(CircuitCalculationTest, InputsOutsideTheFormulasGiveResultsThatAreNotFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        // std::function lets the captureless lambdas share one array with those that capture nan
        // and inf by reference.
        std::function<double(CircuitCalculationI&)> call;
    } cases[] = {
        {"negative heat flux", [](CircuitCalculationI& c) { return c.CalculateFloorSurfaceTemperature(-1.0, 20.0); }},
        {"room not a number", [&](CircuitCalculationI& c) { return c.CalculateFloorSurfaceTemperature(60.0, nan); }},
        {"supply from negative heat flux",
            [](CircuitCalculationI& c) { return c.CalculateSupplyTemperature(7, 20, -60, 17, 13, X, 0.1, 200, 5); }},
        {"supply with infinite resistance",
            [&](CircuitCalculationI& c) { return c.CalculateSupplyTemperature(7, 20, 60, 17, 13, X, inf, 200, 5); }},
        {"density below 0 degrees", [](CircuitCalculationI& c) { return c.CalculateFlow(5, 60, 80, -5, 0, 200); }},
        {"infinite length", [&](CircuitCalculationI& c) { return c.CalculateFlow(5, 60, inf, 46.8, 0, 200); }},
        {"water at -37 degrees",
            [](CircuitCalculationI& c) { return c.CalculatePressureDrop(4.6e-5, -37, 80, 0, 13, 0); }},
        {"inner diameter not a number",
            [&](CircuitCalculationI& c) { return c.CalculatePressureDrop(4.6e-5, 46.8, 80, 0, nan, 0); }},
        {"valve drop overflows", [](CircuitCalculationI& c) { return c.AddValvePressureDrop(0, 1e160, 1.0); }},
    };
    // NaN and infinity both pass; zero, a clamped value or any other finite number fails.
    for (const auto& c : cases)
        EXPECT_FALSE(std::isfinite(c.call(*calc))) << c.what;
}

} // namespace
