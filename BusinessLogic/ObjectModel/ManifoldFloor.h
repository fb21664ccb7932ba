#pragma once
// A floor-heating manifold: its choices, levels, design water temperature
// difference and the results over its circuits, which are its children.
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/Manifold.h"

#include <string>
#include <vector>

struct ManifoldFloorDialogVars;

class Manifold_Floor : public Manifold {
public:
    Manifold_Floor(const char* id, C_BLDll2* owner);
    ~Manifold_Floor() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    // Passes over the six choices against the lists of the current product
    // key until all are offered, then levels, name, limits and the messages
    // on the circuits. Whether a field changed; false when a list is missing.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    // The checks before, each circuit in order, the maxima and sums over
    // them, the checks after: 0; 1 when the check before stopped it (its
    // results and its circuits' 0.0); -1 without a project after the
    // circuits were calculated.
    int Calculate() override;
    // From VALUE_ROW on first the four value rows; -1 for a NULL array.
    int GetCalculationResults(CalculationResultItem** results, int flags, int a, int level) override;
    // The eight results become 0.0; 0.
    int ClearCalculationResults();
    // Its eight results and every circuit's become 0.0.
    void EmptyCalculationResults() override;
    // 1 when the calculation must not run (no circuits, or a number outside
    // the edit-field range), else 0; the findings go to the error list.
    int CalculateCheckBefore();
    // Warns when the water temperature difference differs from the host
    // system's; 0, or -1 without a project.
    int CalculateCheckAfter();
    int UpdateProductKeyAndCode() override;
    int SaveAsDefaultToRegistry() override;
    int UpdateLevelAttributes() override;
    int SaveGeometry(ticpp::Element* xmlel) override;
    // "20" writes the supply side, any other text the return side. A bar
    // with too many outlets is not written: -1 and the error "Too many
    // outlets for <name>: order numbers up to <n> for <count> circuits".
    int SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype) override;
    // The bar draws one outlet for each order number up to the largest; this
    // many outlets without a circuit are gaps in the numbering, more are a
    // damaged number that would blow the file up.
    static constexpr int MAX_FREE_OUTLETS = 100;
    // Whether a bar whose outlets run up to that largest order number has
    // more than MAX_FREE_OUTLETS beyond its circuits: the check reports it
    // as an error, and the geometry is left out of the file.
    static constexpr bool HasTooManyOutlets(int outlets, int circuits)
    {
        return outlets - circuits > MAX_FREE_OUTLETS;
    }
    // Reads the block into the manifold, checks it, recalculates it and
    // writes it back, as the flags ask. 1 when the check found an input
    // error in the manifold's own list, else 0; -1 (logged) for no block or
    // a missing choice list, the block written up to that list.
    int DialogVarUpdate(ManifoldFloorDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool recalc);

private:
    int MemoryTestTagB;

public:
    std::string Supply_ID; // carried through the file only
    std::string Return_ID;
    double RPressureDrop_kPa;
    double RPressureDropWithValve_kPa;
    double RPressureDropMax_kPa;
    double RWaterFlow_l_s;
    double RWaterTempIn_C;
    double RFloorTemp_C;
    double RWaterVolyme_m3;
    double RHeatingDemand_W;
    int IValveType_ID;
    int ISupplyAndReturnPipePosition_ID; // 1 left, 2 right
    int IControlEquipment_ID;            // circuits with 0 take it
    double ISupplyManifoldLevel_mm;
    double IReturnManifoldLevel_mm;
    int RNumberOfCircuitsConnected;
    double IWaterTemperatureDifference_C;

protected:
    // Its heating system, and the pipe series and sizes of its circuits,
    // whose results it takes: each record once, with what the choices it
    // changed take now.
    std::vector<std::string> NotesOnUsedHostRecords() override;
    // So its rows with its circuits' name each record once.
    bool NamesHostRecordsOfChildren() const override { return true; }
    // The four value rows.
    int CollectValueRows(ResultRowCollection& rows) override;

private:
    int MemoryTestTagE;

    std::vector<XmlField> OwnFields();
    void FoldCircuitResults(const Circuit& circuit);
    void CheckDuplicateName();
    // One pass over the six choices: InList when all are offered.
    ChoiceCheck CheckChoices();
    ComboListItem* HeatingSystemComboItems();
    bool CompleteLevelsAndName();
    void CheckCircuits(const std::vector<Circuit*>& circuits);
    int BuildSideGeometry(ticpp::Element& side, const char* systemtype, const GeometryLog& log);
    void AppendCircuitPipe(ticpp::Element& side, Circuit& circuit, bool supply, const GeometryLog& log);
};
