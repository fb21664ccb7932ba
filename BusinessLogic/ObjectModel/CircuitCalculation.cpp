/*
 * Computes the heat output and hydraulics of one floor-heating circuit from its arguments alone,
 * and keeps no state between calls. Each public Calculate method converts its millimetre diameters
 * and spacings to metres, then passes them to private static steps built on the CircuitFormulas
 * functions. The mean water temperature becomes a supply temperature. Flow comes from the heat
 * output and the water density. The pressure drop comes from the velocity, the density and a
 * friction factor taken from the Reynolds number. Velocity, Reynolds number, friction factor, flow
 * and valve drop each return 0 rather than divide by a value IsZero accepts.
 */
#include "ObjectModel/CircuitCalculation.h"

#include "Support/NumberCast.h"

#include <cmath>
#include <new>

namespace {

constexpr double EULER = 2.718281828459045;
// Bound for IsZero: a magnitude of 1e-13 counts as zero, one of 1e-11 does not.
constexpr double ZERO_LIMIT = 1e-12;

// Converts the public methods' millimetre arguments to metres, and converts the spacing back to
// millimetres for factor A.
constexpr double MM_PER_M = 1000.0;

// Interpolation spans of the A and B factors over q.
constexpr double Q_LOW = 25.0;
constexpr double Q_MID = 50.0;
constexpr double Q_SWITCH = 51.0;

struct Quadratic {
    double a, b, c;
    // Example on factor A's 25 line at a 100 mm spacing: 1e-7·10000 + 0.0003·100 + 0.8995 =
    // 0.9305.
    double operator()(double x) const { return a * x * x + b * x + c; }
};

struct FactorLines {
    Quadratic at25, at50, at100;
};

// Factor A over the spacing in millimetres, factor B over the inner diameter
// in metres (as it arrives).
constexpr FactorLines FACTOR_A = {{1e-7, 0.0003, 0.8995}, {2e-7, 0.0005, 0.8444}, {5e-7, 0.0005, 0.7953}};
constexpr FactorLines FACTOR_B = {{7e-5, -0.0052, 1.0764}, {1e-4, -0.008, 1.1178}, {1e-4, -0.0114, 1.1693}};

double InterpolateOverQ(const FactorLines& lines, double x, double q)
{
    // All three lines are evaluated at the same x first; q then blends two of them.
    const double v25 = lines.at25(x), v50 = lines.at50(x), v100 = lines.at100(x);
    // The blend is linear in q, and a q below 25 or above 100 extrapolates the nearest span.
    // Example: q = 40 gives v25 + (v50 - v25) · 15/25.
    if (q < Q_SWITCH)
        return v25 + (v50 - v25) / (Q_MID - Q_LOW) * (q - Q_LOW);
    return v50 + (v100 - v50) / (100.0 - Q_MID) * (q - Q_MID);
}

} // namespace

namespace CircuitFormulas {

// Halves round up, so 16.5 gives 17 and -2.5 gives -2.
int RoundToInt(double x) { return TruncateToInt(std::floor(x + 0.5)); }

bool IsZero(double x) { return std::fabs(x) <= ZERO_LIMIT; }

bool IsNonZero(double x) { return !IsZero(x); }

double SurfaceOvertemperature(double q) { return std::pow(q / 8.92, 0.9090909090909091); }

double CoveringTemperatureDrop(double q, double R) { return q * R; }

// The spacing arrives in metres while factor A's lines take millimetres, so 0.15 m is read at x =
// 150.
double CalculationFactorA(double spacing, double q) { return InterpolateOverQ(FACTOR_A, spacing * MM_PER_M, q); }

double CalculationFactorB(double innerDiameter, double q) { return InterpolateOverQ(FACTOR_B, innerDiameter, q); }

double WaterDensity(double T, double g) { return (1.0 - std::pow(T / 580.0, 1.8) + g / 636.0 * (1.0 - T / 235.0)) * 1000.0; }

double WaterViscosity(double T, double g)
{
    // With g = 0 this factor is 1, and only the water term remains.
    const double glycolFactor = std::pow(EULER, 1.1 * g * (256.0 - T) * 0.0001);
    const double waterTerm = (1.0 - std::pow(EULER, -0.111 * (T + 37.0))) / (T + 37.0);
    return glycolFactor * 309.0 * std::pow(waterTerm, 1.42) * 1e-6;
}

double FlowVelocity(double V, double d)
{
    // Example: a 16 mm bore (d = 0.016) has a cross-section of about 2.01e-4 m2, so 1e-4 m3/s
    // flows at about 0.5 m/s.
    const double crossSection = CircuitCalculationI::PI * d * d / 4.0;
    return IsZero(crossSection) ? 0.0 : V / crossSection;
}

double ValvePressureDrop(double V, double kv)
{
    if (IsZero(kv))
        return 0.0;
    // (m3/h / kv) squared is the drop in bar.
    const double c = 36000.0 * V / kv;
    return c * c * 1000.0;
}

double FloorSurfaceTemperature(double q, double room) { return SurfaceOvertemperature(q) + room; }

} // namespace CircuitFormulas

using namespace CircuitFormulas;

// Kind 1 multiplies the two interpolated factors by a term linear in q. Any other kind picks a
// line by the outer diameter rounded with RoundToInt, so 16.6 mm takes the 17 line and 13 mm falls
// to the default.
double CircuitCalculation::PipeToSurfaceDifference(int kind, double q, double outerDiameter_mm, double innerDiameter,
    double x, double spacing)
{
    if (kind == KIND_SPACING_FACTORS)
        return CalculationFactorA(spacing, q) * CalculationFactorB(innerDiameter, q) * (q * 0.05455);
    switch (RoundToInt(outerDiameter_mm)) {
    case 12:
        return -0.00001 * q * q + 0.1552 * q - 0.0257;
    case 17:
        return q * (0.3875 - 0.235 * x) + 0.622;
    case 20:
        return q * (0.54 - 0.235 * x);
    default:
        // A pipe size without a line adds nothing to the mean water temperature.
        return 0.0;
    }
}

double CircuitCalculation::MeanWaterTemperature(int kind, double room, double q, double outerDiameter_mm,
    double innerDiameter, double x, double R, double spacing)
{
    // innerDiameter and spacing must already be in metres here, while the outer diameter stays in
    // millimetres for the switch.
    return PipeToSurfaceDifference(kind, q, outerDiameter_mm, innerDiameter, x, spacing) +
           CoveringTemperatureDrop(q, R) + SurfaceOvertemperature(q) + room;
}

double CircuitCalculation::SupplyTemperatureFromMean(double mean, double room, double deltaT)
{
    // Only exact equality is rejected. A mean a hair above the room gives a huge exponent, which
    // the positive branch below keeps finite.
    if (mean == room || IsZero(deltaT))
        return 0.0;
    // Example: a mean of 35, a room of 20 and a difference of 5 give an exponent of 1/3 and a
    // supply of 20 + 5/(1 - e^-1/3) ≈ 37.6.
    const double exponent = deltaT / (mean - room);
    // room - dT E / (1 - E) with E = e^exponent equals room + dT / (1 - 1/E);
    // raising e only to a non-positive power keeps both from overflowing when
    // the mean lies barely beside the room temperature.
    if (exponent > 0.0)
        return room + deltaT / (1.0 - std::pow(EULER, -exponent));
    // Reached when the mean lies below the room. E is at most 1 here, so the power cannot
    // overflow.
    const double E = std::pow(EULER, exponent);
    return room - deltaT * E / (1.0 - E);
}

double CircuitCalculation::ReynoldsNumber(double V, double T, double d, double g)
{
    const double viscosity = WaterViscosity(T, g);
    // Velocity times diameter over viscosity. A viscosity that IsZero accepts gives 0 instead of
    // infinity.
    return IsZero(viscosity) ? 0.0 : FlowVelocity(V, d) * d / viscosity;
}

double CircuitCalculation::FrictionFactor(double V, double T, double d, double g)
{
    const double Re = ReynoldsNumber(V, T, d, g);
    // A Re of 0 would raise 0 to a negative power and give infinity. It yields a factor of 0
    // instead, and with it a pressure drop of 0.
    return IsZero(Re) ? 0.0 : 0.221 * std::pow(Re, -0.237) + 0.0032;
}

double CircuitCalculation::PressureDrop(double V, double T, double L, double d, double g)
{
    // Rejects a negative d as well as zero: its squared cross-section is positive, so FlowVelocity
    // alone would not stop it.
    if (d <= 0.0)
        return 0.0;
    const double v = FlowVelocity(V, d);
    // ρ v² L / (2 d) times the friction factor, which recomputes the same velocity from V and d.
    return WaterDensity(T, g) * v * v * L / (2.0 * d) * FrictionFactor(V, T, d, g);
}

double CircuitCalculation::Flow(double deltaT, double q, double L, double T, double g, double spacing)
{
    // Example: with a density of 1000, a difference of 5 K, L = 100 m, spacing 0.15 m and q = 60
    // W/m2, 900 W over 2.09e7 gives about 4.3e-5 m3/s.
    const double den = WaterDensity(T, g) * 4.18 * deltaT * 1000.0;
    // L times spacing is the heated area, so L·spacing·q is the heat output in W.
    return IsNonZero(den) ? L * spacing * q / den : 0.0;
}

double CircuitCalculation::CalculateSupplyTemperature(int kind, double roomTemperature_C, double q_W_m2,
    double pipeOuterDiameter_mm, double pipeInnerDiameter_mm, double x, double heatResistance_m2K_W,
    double pipeSpacing_mm, double waterTemperatureDifference_K)
{
    // Only the inner diameter and the spacing become metres; the outer diameter stays in
    // millimetres for the pipe-size lines.
    const double mean = MeanWaterTemperature(kind, roomTemperature_C, q_W_m2, pipeOuterDiameter_mm,
        pipeInnerDiameter_mm / MM_PER_M, x, heatResistance_m2K_W, pipeSpacing_mm / MM_PER_M);
    return SupplyTemperatureFromMean(mean, roomTemperature_C, waterTemperatureDifference_K);
}

double CircuitCalculation::CalculateFlow(double waterTemperatureDifference_K, double q_W_m2,
    double pipeLength_m, double waterTemperature_C, double glycol, double pipeSpacing_mm)
{
    return Flow(waterTemperatureDifference_K, q_W_m2, pipeLength_m, waterTemperature_C, glycol,
        pipeSpacing_mm / MM_PER_M);
}

double CircuitCalculation::CalculatePressureDrop(double flow_m3_s, double waterTemperature_C,
    double pipeLength_m, double extraLength_m, double pipeInnerDiameter_mm, double glycol)
{
    // The extra length simply lengthens the pipe in Darcy-Weisbach.
    return PressureDrop(flow_m3_s, waterTemperature_C, pipeLength_m + extraLength_m,
        pipeInnerDiameter_mm / MM_PER_M, glycol);
}

double CircuitCalculation::AddValvePressureDrop(double pressureDrop_Pa, double flow_m3_s, double valveKv)
{
    return ValvePressureDrop(flow_m3_s, valveKv) + pressureDrop_Pa;
}

double CircuitCalculation::CalculateFloorSurfaceTemperature(double q_W_m2, double roomTemperature_C)
{
    return FloorSurfaceTemperature(q_W_m2, roomTemperature_C);
}

// nothrow new returns null instead of throwing, and Calculate checks for that before using the
// object.
CircuitCalculationI* CreateCircuitCalculation() { return new (std::nothrow) CircuitCalculation(); }
