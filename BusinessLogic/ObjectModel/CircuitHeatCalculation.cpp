// The heat calculation of a circuit: the heat resistance of its floor
// covering, the checks before and after, the formulas and the result rows.
#include "ObjectModel/Circuit.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/CircuitCalculation.h"
#include "ObjectModel/EditField.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/UnitTexts.h"
#include "ResultRows/ValueRows.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Names passed to the logging macros.
const char* const SOURCE_FILE = ".\\ObjectModel\\Circuit";
const char* const RESULTS_OPERATION = "Circuit::GetCalculationResults";

// Convert Pa to kPa and m3/s to l/s for the stored results.
constexpr double PA_PER_KPA = 1000.0;
constexpr double LITRES_PER_M3 = 1000.0;
// An outer diameter within 0.001 mm of a limit's size matches it, so 17.0004 takes the 17 mm
// limit.
constexpr double DIAMETER_TOLERANCE = 0.001;
// The supply the circuit needs must stay this far below the heating system's.
constexpr double SUPPLY_MARGIN_K = 1.0;
// Installation IDs 1 to 5 count as wet and 6 to 8 as dry.
constexpr int LAST_WET_INSTALLATION = 5;
constexpr int LAST_DRY_INSTALLATION = 8;

// Text IDs added to the error list; each input check has its own.
constexpr int TEXT_NO_HEAT_RESISTANCE = 10109;
constexpr int TEXT_NO_INSTALLATION = 10110;
constexpr int TEXT_NO_ROOM_TEMPERATURE = 10111;
constexpr int TEXT_NO_DEMAND_PER_AREA = 10112;
constexpr int TEXT_NO_OUTER_DIAMETER = 10113;
constexpr int TEXT_NO_INNER_DIAMETER = 10114;
constexpr int TEXT_NO_SPACING = 10115;
constexpr int TEXT_NO_TEMPERATURE_DIFFERENCE = 10116;
constexpr int TEXT_NO_DEMAND = 10117;
constexpr int TEXT_NOT_FINITE = 10118;
constexpr int TEXT_NO_AREA = 10119;
constexpr int TEXT_DEMAND_NOT_COVERED = 10160;
constexpr int TEXT_FLOOR_TOO_WARM = 10161;
constexpr int TEXT_SUPPLY_TOO_CLOSE = 10199;
constexpr int TEXT_SYSTEM_TOO_HOT = 10200;
constexpr int TEXT_NO_LENGTH = 10203;
constexpr int TEXT_NOT_VALID = 10204;
constexpr int TEXT_SAME_NAME = 10210;
constexpr int TEXT_SUPPLY_NOT_COMPARED = 10214;

// From this length on a circuit of the pipe size is too long.
struct LengthLimit {
    double outerDiameter_mm;
    double length_m;
    int textId;
};
// The limit uses >=, so a 17 mm circuit of 80.5 m already gets text 10093 while one of 80.4 m does
// not. A pipe size without an entry has no limit.
const LengthLimit LENGTH_LIMITS[] = {{20, 90.5, 10092}, {17, 80.5, 10093}, {12, 50.5, 10094}};

// Wet systems take the pipe-size lines of the formulas, dry systems the
// spacing and diameter factors.
int InstallationKind(int installation)
{
    // Example: installation 3 gives the pipe-size lines and 7 the spacing factors.
    if (installation >= 1 && installation <= LAST_WET_INSTALLATION)
        return CircuitCalculationI::KIND_PIPE_SIZE_LINES;
    if (installation > LAST_WET_INSTALLATION && installation <= LAST_DRY_INSTALLATION)
        return CircuitCalculationI::KIND_SPACING_FACTORS;
    // An ID outside 1 to 8, 0 included, is logged and falls back to the pipe-size lines, so the
    // kind check in CalculateCheckBefore always passes.
    BL_WARNING(SOURCE_FILE, "Circuit::Calculate", "Unknown IInstallation_ID");
    return CircuitCalculationI::KIND_PIPE_SIZE_LINES;
}

} // namespace

// Returns 0 on success and 1 when an input check or a non-finite result stops the run. It returns
// -1 when an object is missing or CalculateCheckAfter warns. before is 0 by the final OR, so that
// OR returns CalculateCheckAfter's value.
int Circuit::Calculate()
{
    const char* const operation = "Circuit::Calculate";
    // No valve data enters the calculation: the valve adds no pressure drop.
    ValveKv = 0.0;
    RHeatResistance_m2K_W = GetHeatResistanceValue();
    CalcInstallationKind = InstallationKind(IInstallation_ID);
    // Cleared before the checks, so a circuit that fails them shows zeros rather than the last
    // run's results.
    ClearCalculationResults();
    const int before = CalculateCheckBefore();
    if (before != 0)
        return before;
    // unique_ptr deletes the object on every return below.
    const std::unique_ptr<CircuitCalculationI> calculation(CreateCircuitCalculation());
    if (!calculation) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "Calc", "Calc == NULL");
        return -1;
    }
    // Only a floor manifold carries the water temperature difference; any other manifold type
    // counts as missing.
    const Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(GetManifold());
    if (!manifold) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "mf", "mf == NULL");
        return -1;
    }
    // On failure the non-finite text is already on the error list, and 1 marks an input failure
    // like CalculateCheckBefore does.
    if (!StoreCalculatedValues(*calculation, manifold->IWaterTemperatureDifference_C))
        return 1;
    return before | CalculateCheckAfter();
}

bool Circuit::StoreCalculatedValues(CircuitCalculationI& calculation, double waterTemperatureDifference_K)
{
    const double deltaT = waterTemperatureDifference_K;
    const double q = IHeatingDemandPerArea_W_m2;
    // The supply temperature also serves as the water temperature for density and viscosity in the
    // flow and pressure steps.
    const double supply = calculation.CalculateSupplyTemperature(CalcInstallationKind, IRoomTemperature_C, q,
        IPipeOuterDiameter_mm, PipeInnerDiameter_mm, CircuitCalculationI::PIPE_SIZE_COEFFICIENT,
        RHeatResistance_m2K_W, IPipeSpacing_mm, deltaT);
    // Glycol 0: the water is treated as plain water.
    const double flow = calculation.CalculateFlow(deltaT, q, ILength_m, supply, 0.0, IPipeSpacing_mm);
    const double pipeDrop = calculation.CalculatePressureDrop(flow, supply, ILength_m, 0.0, PipeInnerDiameter_mm, 0.0);
    // With the ValveKv of 0 set in Calculate, the total equals the pipe drop.
    const double totalDrop = calculation.AddValvePressureDrop(pipeDrop, flow, ValveKv);
    const double r = PipeInnerDiameter_mm / 2;
    // Each result is paired with its field, so the finite check and the stores cover the same
    // list. RPressureDropMax_kPa takes the same total, and RHeatingDemand_W copies the input
    // demand.
    const std::pair<double*, double> results[] = {
        {&RWaterTempIn_C, supply},
        {&RWaterTempOut_C, supply - deltaT},
        {&RWaterFlow_l_s, flow * LITRES_PER_M3},
        {&RPressureDropCircuit_kPa, pipeDrop / PA_PER_KPA},
        {&RPressureDropCircuitAndValve_kPa, totalDrop / PA_PER_KPA},
        {&RPressureDropMax_kPa, totalDrop / PA_PER_KPA},
        {&RFloorTemp_C, calculation.CalculateFloorSurfaceTemperature(q, IRoomTemperature_C)},
        {&RHeatingDemand_W, IHeatingDemand_W},
        // r in millimetres and the length in metres: litres.
        {&RWaterVolyme_m3, r * (r * CircuitCalculationI::PI) * ILength_m / 1000},
    };
    // A result that is not finite stores nothing: the fields stay cleared.
    const bool finite = std::all_of(std::begin(results), std::end(results),
                                    [](const std::pair<double*, double>& result) {
                                        // A NaN or infinity in any one result rejects the whole
                                        // set.
                                        return std::isfinite(result.second);
                                    });
    if (finite) {
        for (const auto& result : results)
            *result.first = result.second;
        return true;
    }
    AddErrorListText(DESIGN_ERROR, TEXT_NOT_FINITE);
    return false;
}

// Always returns 0. The heat resistance is kept, since Calculate has just set it.
int Circuit::ClearCalculationResults()
{
    for (double* result : {&RWaterTempIn_C, &RWaterTempOut_C, &RFloorTemp_C, &RWaterFlow_l_s,
                           &RPressureDropCircuitAndValve_kPa, &RPressureDropCircuit_kPa, &RPressureDropMax_kPa,
                           &RHeatingDemand_W, &RWaterVolyme_m3})
        *result = 0.0;
    return 0;
}

void Circuit::EmptyCalculationResults()
{
    ClearCalculationResults();
    // Unlike ClearCalculationResults, this also drops the heat resistance.
    RHeatResistance_m2K_W = 0.0;
}

double Circuit::GetHeatResistanceValue()
{
    // Returns -1 without a project and 0 on any other failure; both fail the > 0 check in
    // CalculateCheckBefore.
    const char* const operation = "Circuit::GetHeatResistanceValue";
    Project* project = GetProject();
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "Proj == NULL");
        return -1.0;
    }
    std::vector<FloorCoveringMaterial> materials;
    // IFloorMaterial_ID is used as an index into this list.
    project->GetFloorCoveringMaterials(materials, true);
    if (materials.empty()) {
        BL_WARNING(SOURCE_FILE, operation, "Floor covering material list is empty. Cannot get R-value.");
        return 0;
    }
    if (IFloorMaterial_ID < 0) {
        BL_WARNING(SOURCE_FILE, operation, "IFloorMaterial_ID < 0. Cannot get R-value.");
        return 0;
    }
    if (IFloorMaterial_ID >= static_cast<int>(materials.size())) {
        BL_WARNING(SOURCE_FILE, operation, "IFloorMaterial_ID >= list.size(). Cannot get R-value.");
        return 0;
    }
    // An inactive material is replaced by an active one. The ID is kept if the active combo list
    // still holds it; otherwise the first active item's value becomes the ID. The note is renewed
    // in both cases.
    if (!materials[IFloorMaterial_ID].Active) {
        ComboListHolder active(Owner->GetFloorCoveringMaterialComboItems());
        if (!active.p) {
            BL_WARNING(SOURCE_FILE, operation, "No active floor covering material. Cannot get R-value");
            return 0;
        }
        if (!C_BLDll2::FindComboListDataItem(&active.p, IFloorMaterial_ID))
            IFloorMaterial_ID = TruncateToInt(active.p[0].Value);
        RenewFloorCoveringNote();
    }
    // Read after any swap above, so the R-value belongs to the ID now stored.
    const FloorCoveringMaterial& material = materials[IFloorMaterial_ID];
    const double R = material.GetRValue();
    // An infinite resistance is as wrong as none.
    if (R > 0 && std::isfinite(R))
        return R;
    BL_WARNING(SOURCE_FILE, operation,
               PDebug::FormatOutputString("R-value is wrong for floor material %s.", ReadTextField(material.Name).c_str()));
    return 0;
}

bool Circuit::CheckCalculationInput(double value, int textId, bool allowNonPositive)
{
    // Either sentinel means unset. allowNonPositive lets 0 and negative values through, but never
    // an unset one. Example: a room temperature of 0 passes, a spacing of 0 fails.
    const bool unset = value == NULLDOUBLE || value == UNSET_INT;
    if (!unset && (allowNonPositive || value > 0))
        return true;
    AddErrorListText(DESIGN_ERROR, textId);
    return false;
}

int Circuit::CalculateCheckBefore()
{
    // Adds warnings only; a circuit that is too long does not fail the check.
    CheckLengthForPipeSize();
    struct Input {
        double value;
        int textId;
        bool allowNonPositive;
    };
    const Input inputs[] = {
        {RHeatResistance_m2K_W, TEXT_NO_HEAT_RESISTANCE, false},
        {static_cast<double>(CalcInstallationKind), TEXT_NO_INSTALLATION, true},
        {IRoomTemperature_C, TEXT_NO_ROOM_TEMPERATURE, true},
        {IHeatingDemandPerArea_W_m2, TEXT_NO_DEMAND_PER_AREA, false},
        {IPipeOuterDiameter_mm, TEXT_NO_OUTER_DIAMETER, false},
        {PipeInnerDiameter_mm, TEXT_NO_INNER_DIAMETER, false},
        {IPipeSpacing_mm, TEXT_NO_SPACING, false},
        {ILength_m, TEXT_NO_LENGTH, false},
        {IHeatingDemand_W, TEXT_NO_DEMAND, false},
    };
    bool failed = false;
    // |= runs every check, so each missing input gets its own message rather than only the first.
    for (const Input& input : inputs)
        failed |= !CheckCalculationInput(input.value, input.textId, input.allowNonPositive);
    // Without the area the length or the demand would be the one left from
    // before, not the one of this room.
    if (NeedsArea())
        failed |= !CheckCalculationInput(IArea_m2, TEXT_NO_AREA, true);
    failed |= !CheckWaterTemperatureDifference();
    // Only exactly 1 counts as valid.
    if (IsCircuitValid != 1) {
        AddErrorListText(DESIGN_ERROR, TEXT_NOT_VALID);
        failed = true;
    }
    // A duplicate name warns but does not fail the check.
    CheckDuplicateName();
    return failed ? 1 : 0;
}

void Circuit::CheckLengthForPipeSize()
{
    for (const LengthLimit& limit : LENGTH_LIMITS) {
        if (std::fabs(IPipeOuterDiameter_mm - limit.outerDiameter_mm) <= DIAMETER_TOLERANCE &&
            ILength_m >= limit.length_m)
            AddErrorListText(WARNING, limit.textId);
    }
}

// Temperatures and flows computed from an unset or non-positive difference
// would be numbers from nothing.
bool Circuit::CheckWaterTemperatureDifference()
{
    const Manifold_Floor* manifold = dynamic_cast<Manifold_Floor*>(GetManifold());
    if (!manifold)
        return true; // the calculation reports the missing manifold itself
    const double deltaT = manifold->IWaterTemperatureDifference_C;
    // isfinite rejects NaN and infinity, and > 0 rejects zero and negatives.
    if (std::isfinite(deltaT) && deltaT > 0)
        return true;
    AddErrorListText(DESIGN_ERROR, TEXT_NO_TEMPERATURE_DIFFERENCE);
    return false;
}

void Circuit::CheckDuplicateName()
{
    Manifold* manifold = GetManifold();
    if (!manifold)
        return;
    std::vector<Circuit*> circuits;
    manifold->GetCircuits(circuits, true);
    // The predicate returns true for every circuit, so it excludes none of them.
    if (NamedAsAnother(circuits, [](Circuit*) { return true; }))
        AddErrorListText(WARNING, TEXT_SAME_NAME);
}

// Both out-parameters are written before any failure return, so project can be set while manifold
// is null.
bool Circuit::FindProjectAndManifold(const char* operation, Project*& project, Manifold*& manifold)
{
    project = GetProject();
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "proj", "proj == NULL");
        return false;
    }
    manifold = GetManifold();
    if (!manifold) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "manifold", "manifold == NULL");
        return false;
    }
    return true;
}

int Circuit::CalculateCheckAfter()
{
    Project* project = nullptr;
    Manifold* manifold = nullptr;
    if (!FindProjectAndManifold("Circuit::CalculateCheckAfter", project, manifold))
        return -1;
    const int hTechDb = Owner->GetTechDbHandle();
    // A missing limit field or an unknown system supply temperature turns its check off rather
    // than failing it.
    const std::optional<TEDITFIELD> floorLimit = ReadEditField(hTechDb, "Circuit_CalculatedFloorTemp_C");
    const std::optional<TEDITFIELD> supplyLimit = ReadEditField(hTechDb, "Circuit_Plandor_WaterTempIn_C");
    const std::optional<double> systemSupply = project->GetPlandor_WaterTemperatureIn_C(manifold->GetSystemID());
    // Every finding is evaluated; each true one adds its warning and makes the result -1. Example:
    // a supply of 44.5 with the system at 45 warns, since 44.5 + 1 > 45.
    const std::pair<bool, int> findings[] = {
        {IHeatingDemand_W > RHeatingDemand_W, TEXT_DEMAND_NOT_COVERED},
        {floorLimit && RFloorTemp_C > floorLimit->Max, TEXT_FLOOR_TOO_WARM},
        {!systemSupply, TEXT_SUPPLY_NOT_COMPARED},
        {systemSupply && RWaterTempIn_C + SUPPLY_MARGIN_K > *systemSupply, TEXT_SUPPLY_TOO_CLOSE},
        {systemSupply && supplyLimit && *systemSupply > supplyLimit->Max, TEXT_SYSTEM_TOO_HOT},
    };
    int result = 0;
    for (const auto& finding : findings) {
        if (finding.first) {
            AddErrorListText(WARNING, finding.second);
            result = -1;
        }
    }
    return result;
}

int Circuit::GetCalculationResults(CalculationResultItem** _Results, int flags, int options, int level)
{
    // Rejects a null output pointer before the base class fills it.
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, RESULTS_OPERATION, "_Results == NULL", "Wrong parameters");
        return -1;
    }
    return Part::GetCalculationResults(_Results, flags, options, level);
}

int Circuit::CollectValueRows(ResultRowCollection& rows)
{
    Project* project = nullptr;
    Manifold* manifold = nullptr;
    if (!FindProjectAndManifold(RESULTS_OPERATION, project, manifold))
        return -1;
    const int system = manifold->GetSystemID();
    ValueRows values(rows, Owner->GetTextDbHandle(), Owner->Converter);
    // Rows appear in this order: resistance, flow, total pressure drop, supply and return, then
    // the two host temperatures, then the floor temperature.
    values.Add({{10057, RHeatResistance_m2K_W, UNIT_M2K_W},
                {10058, RWaterFlow_l_s, UNIT_L_S},
                {10059, RPressureDropCircuitAndValve_kPa, UNIT_KPA},
                {10060, RWaterTempIn_C, UNIT_C},
                {10150, RWaterTempOut_C, UNIT_C}});
    // A temperature the host did not give shows empty; every one it gave shows.
    values.AddKnown(10151, project->GetPlandor_WaterTemperatureIn_C(system), UNIT_C);
    values.AddKnown(10152, project->GetPlandor_WaterTemperatureOut_C(system), UNIT_C);
    values.Add({{10061, RFloorTemp_C, UNIT_C}});
    // Only a missing project or manifold gives -1.
    return 0;
}
