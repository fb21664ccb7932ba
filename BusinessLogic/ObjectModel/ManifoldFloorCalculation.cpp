// The calculation of a floor-heating manifold: its checks, its circuits in
// order and the maxima and sums over them, and its result rows.
#include "ObjectModel/ManifoldFloor.h"

#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/EditField.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/UnitTexts.h"
#include "ResultRows/ValueRows.h"
#include "TextAPI.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The name under which this file's warnings and errors are logged; the dialog file logs under the
// same name.
const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldFloor";

// The edit field in the technical database whose Min and Max bound how many circuits a manifold
// may have.
const char* const NUMBER_OF_CIRCUITS = "Manifold_NumberOfCircuits";
constexpr double TEMPERATURE_TOLERANCE = 1e-5;

// Text ids in the text database: the field name for the out-of-range message, then the warnings of
// the checks before and after.
constexpr int TEXT_NUMBER_OF_CIRCUITS = 10101;
constexpr int TEXT_NO_CIRCUITS = 10147;
constexpr int TEXT_DIFFERENCE_NOT_SYSTEMS = 10153;
constexpr int TEXT_DIFFERENCE_NOT_COMPARED = 10213;

// How a circuit result goes into the manifold's.
struct Fold {
    // The manifold result that collects the value.
    double Manifold_Floor::*total;
    // The circuit result read from each circuit.
    double Circuit::*value;
    bool maximum; // else the sum
};
// Pressure drops and temperatures take the largest circuit value, while flow, volume and heating
// demand add up: circuits with 12 and 18 kPa and 0.05 and 0.03 l/s give 18 kPa and 0.08 l/s.
const Fold FOLDS[] = {
    {&Manifold_Floor::RPressureDrop_kPa, &Circuit::RPressureDropCircuit_kPa, true},
    {&Manifold_Floor::RPressureDropWithValve_kPa, &Circuit::RPressureDropCircuitAndValve_kPa, true},
    {&Manifold_Floor::RPressureDropMax_kPa, &Circuit::RPressureDropMax_kPa, true},
    {&Manifold_Floor::RWaterFlow_l_s, &Circuit::RWaterFlow_l_s, false},
    {&Manifold_Floor::RWaterTempIn_C, &Circuit::RWaterTempIn_C, true},
    {&Manifold_Floor::RFloorTemp_C, &Circuit::RFloorTemp_C, true},
    {&Manifold_Floor::RWaterVolyme_m3, &Circuit::RWaterVolyme_m3, false},
    {&Manifold_Floor::RHeatingDemand_W, &Circuit::RHeatingDemand_W, false},
};

} // namespace

int Manifold_Floor::Calculate()
{
    Manifold::Calculate();
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    // Folding adds to the sums and compares with the current maxima, so without this reset a
    // second calculation would double every sum.
    ClearCalculationResults();
    const int before = CalculateCheckBefore();
    // A stopped calculation clears the circuits' results too, so none of them shows values from an
    // earlier run.
    if (before != 0) {
        EmptyCalculationResults();
        return before;
    }
    // A circuit whose own calculation stopped is folded with its cleared results.
    for (Circuit* circuit : circuits) {
        // Each circuit is calculated just before its results are folded, so the fold reads fresh
        // values.
        circuit->Calculate();
        FoldCircuitResults(*circuit);
    }
    // The checks after decide the result: 0, or -1 without a project.
    return CalculateCheckAfter();
}

void Manifold_Floor::FoldCircuitResults(const Circuit& circuit)
{
    // Maxima start from the 0.0 of ClearCalculationResults, so a circuit value below zero leaves a
    // maximum at 0.0.
    for (const Fold& fold : FOLDS) {
        double& total = this->*fold.total;
        const double value = circuit.*fold.value;
        if (!fold.maximum)
            total += value;
        else if (value >= total)
            total = value;
    }
}

int Manifold_Floor::ClearCalculationResults()
{
    // The eight results are exactly the FOLDS rows, so a result that needs clearing needs a row
    // there.
    for (const Fold& fold : FOLDS)
        this->*fold.total = 0.0;
    return 0;
}

void Manifold_Floor::EmptyCalculationResults()
{
    ClearCalculationResults();
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    for (Circuit* circuit : circuits)
        circuit->EmptyCalculationResults();
}

int Manifold_Floor::CalculateCheckBefore()
{
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    const int n = static_cast<int>(circuits.size());
    const int hTextDb = Owner->GetTextDbHandle();
    // A missing range is only a warning: the calculation then goes on with just the zero-circuit
    // check.
    const std::optional<TEDITFIELD> range = ReadEditField(Owner->GetTechDbHandle(), NUMBER_OF_CIRCUITS);
    if (!range) {
        const std::string text = PDebug::FormatOutputString("TEDITFIELD missing for %s", NUMBER_OF_CIRCUITS);
        AddErrorListItem(WARNING, text.c_str(), "", "");
        BL_WARNING(SOURCE_FILE, "Manifold_Floor::CalculateCheckBefore", text);
    }
    int result = 0;
    if (n == 0) {
        AddErrorListText(DESIGN_ERROR, TEXT_NO_CIRCUITS);
        result = 1;
    } else if (range && (n < range->Min || n > range->Max)) {
        const std::string text = PDebug::FormatOutputString("%s : %s", TextAPI_Str(hTextDb, TEXT_NUMBER_OF_CIRCUITS),
                                                            TextAPI_Str(hTextDb, TEXT_OUT_OF_RANGE));
        const std::string value = PDebug::FormatOutputString("%d [%.0f..%.0f]", n, range->Min, range->Max);
        AddErrorListItem(DESIGN_ERROR, text.c_str(), value.c_str(), "");
        result = 1;
    }
    // The name check runs whatever the count gave, and its warning never changes the result.
    CheckDuplicateName();
    return result;
}

// A manifold outside a project has no others to compare with.
void Manifold_Floor::CheckDuplicateName()
{
    DbObject* parent = GetParent();
    Project* project = dynamic_cast<Project*>(parent);
    if (project && project->IsManifoldNameShared(*this))
        AddErrorListText(WARNING, TEXT_SAME_NAME);
}

int Manifold_Floor::CalculateCheckAfter()
{
    Project* project = GetProject();
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, "Manifold_Floor::CalculateCheckAfter", "proj", "proj == NULL");
        return -1;
    }
    // The host system's supply and return temperatures for the manifold's system; either one
    // missing means no comparison.
    const std::optional<double> supply = project->GetPlandor_WaterTemperatureIn_C(ISystem_ID);
    const std::optional<double> back = project->GetPlandor_WaterTemperatureOut_C(ISystem_ID);
    if (!supply || !back)
        AddErrorListText(WARNING, TEXT_DIFFERENCE_NOT_COMPARED);
    else if (std::fabs(*supply - *back - IWaterTemperatureDifference_C) > TEMPERATURE_TOLERANCE)
        AddErrorListText(WARNING, TEXT_DIFFERENCE_NOT_SYSTEMS);
    // Both warnings leave the result at 0.
    return 0;
}

int Manifold_Floor::GetCalculationResults(CalculationResultItem** results, int flags, int a, int level)
{
    if (!results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Manifold_Floor::GetCalculationResults", "_Results == NULL",
                         "Wrong parameters");
        return -1;
    }
    // All other results come from the part's common collection.
    return Part::GetCalculationResults(results, flags, a, level);
}

int Manifold_Floor::CollectValueRows(ResultRowCollection& rows)
{
    // Each row is a text id, a value and its unit, converted through the owner's converter: flow,
    // pressure drop with valve, supply water temperature and floor temperature.
    ValueRows(rows, Owner->GetTextDbHandle(), Owner->Converter)
        .Add({{10015, RWaterFlow_l_s, UNIT_L_S},
              {10016, RPressureDropWithValve_kPa, UNIT_KPA},
              {10017, RWaterTempIn_C, UNIT_C},
              {10018, RFloorTemp_C, UNIT_C}});
    return 0;
}
