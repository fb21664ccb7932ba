#pragma once
// Heat and flow physics of one floor-heating circuit. The mean water
// temperature is the room temperature plus three steps (pipe to floor surface,
// through the covering, surface to room); supply follows from it by the
// logarithmic mean over the water temperature difference; the pressure drop is
// Darcy-Weisbach with a smooth-pipe friction factor.
//
// Units: temperatures in degrees C (differences in K), heat flux q in W/m2,
// R in m2K/W, flows in m3/s, pressures in Pa. Inputs outside the formulas'
// range give NaN or infinity, never a plausible number: the caller refuses
// such results before it stores them.

class CircuitCalculationI {
public:
    // Installation kinds: kind 1 takes the pipe-to-surface step from spacing
    // and pipe factors, every other kind from the line of its pipe size.
    static constexpr int KIND_SPACING_FACTORS = 1;
    static constexpr int KIND_PIPE_SIZE_LINES = 7;
    // The pipe-size coefficient x the circuits pass.
    static constexpr double PIPE_SIZE_COEFFICIENT = 0.8;
    static constexpr double PI = 3.141592653589793;

    virtual ~CircuitCalculationI() = default;

    // Only 12, 17 and 20 mm (outer diameter rounded) have a pipe-size line; a
    // mean temperature equal to the room's, or a zero difference, gives 0.
    [[nodiscard]] virtual double CalculateSupplyTemperature(int kind, double roomTemperature_C,
        double q_W_m2, double pipeOuterDiameter_mm, double pipeInnerDiameter_mm, double x, double heatResistance_m2K_W,
        double pipeSpacing_mm, double waterTemperatureDifference_K) = 0;
    // The density is taken at waterTemperature_C; glycol is the antifreeze
    // content (0 for plain water).
    [[nodiscard]] virtual double CalculateFlow(double waterTemperatureDifference_K, double q_W_m2,
        double pipeLength_m, double waterTemperature_C, double glycol, double pipeSpacing_mm) = 0;
    // 0 for an inner diameter of 0 or less.
    [[nodiscard]] virtual double CalculatePressureDrop(double flow_m3_s, double waterTemperature_C,
        double pipeLength_m, double extraLength_m, double pipeInnerDiameter_mm, double glycol) = 0;
    // kv in m3/h at 1 bar; a kv of 0 adds nothing.
    [[nodiscard]] virtual double AddValvePressureDrop(double pressureDrop_Pa, double flow_m3_s,
        double valveKv) = 0;
    [[nodiscard]] virtual double CalculateFloorSurfaceTemperature(double q_W_m2,
        double roomTemperature_C) = 0;
};

// Holds no data: every result depends only on the arguments.
class CircuitCalculation : public CircuitCalculationI {
public:
    double CalculateSupplyTemperature(int kind, double roomTemperature_C, double q_W_m2,
        double pipeOuterDiameter_mm, double pipeInnerDiameter_mm, double x, double heatResistance_m2K_W,
        double pipeSpacing_mm, double waterTemperatureDifference_K) override;
    double CalculateFlow(double waterTemperatureDifference_K, double q_W_m2, double pipeLength_m,
        double waterTemperature_C, double glycol, double pipeSpacing_mm) override;
    double CalculatePressureDrop(double flow_m3_s, double waterTemperature_C, double pipeLength_m,
        double extraLength_m, double pipeInnerDiameter_mm, double glycol) override;
    double AddValvePressureDrop(double pressureDrop_Pa, double flow_m3_s, double valveKv) override;
    double CalculateFloorSurfaceTemperature(double q_W_m2, double roomTemperature_C) override;

private:
    // Diameters and spacings in metres unless the name says millimetres.
    static double PipeToSurfaceDifference(int kind, double q, double outerDiameter_mm, double innerDiameter,
        double x, double spacing);
    static double MeanWaterTemperature(int kind, double room, double q, double outerDiameter_mm,
        double innerDiameter, double x, double R, double spacing);
    static double SupplyTemperatureFromMean(double mean, double room, double deltaT);
    static double ReynoldsNumber(double V, double T, double d, double g);
    static double FrictionFactor(double V, double T, double d, double g);
    static double PressureDrop(double V, double T, double L, double d, double g);
    static double Flow(double deltaT, double q, double L, double T, double g, double spacing);
};

// A new calculation object, or NULL when no memory is available; the caller
// deletes it.
[[nodiscard]] CircuitCalculationI* CreateCircuitCalculation();

// The formulas without state, lengths in metres unless the name says otherwise.
namespace CircuitFormulas {

// floor(x + 0.5); NaN and values outside the int range give -9999.
int RoundToInt(double x);
// Magnitude at most 1e-12.
bool IsZero(double x);
bool IsNonZero(double x);
double SurfaceOvertemperature(double q);
double CoveringTemperatureDrop(double q, double R);
// Interpolated over q from the values at 25, 50 and 100 W/m2; the second span
// starts at 51, so 50 to 51 extends the first.
double CalculationFactorA(double spacing, double q);
double CalculationFactorB(double innerDiameter, double q);
double WaterDensity(double T, double g);
double WaterViscosity(double T, double g);
// 0 when the cross-section is zero.
double FlowVelocity(double V, double d);
double ValvePressureDrop(double V, double kv);
double FloorSurfaceTemperature(double q, double room);

} // namespace CircuitFormulas
