#pragma once
// One floor-heating circuit: a loop of pipe laid in a room and connected to
// its floor-heating manifold, the circuit's parent.
#include "ObjectModel/FloorCoveringMaterial.h"
#include "ObjectModel/HostRecords.h"
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/Part.h"

#include <optional>
#include <string>
#include <vector>

class CircuitCalculationI;
struct CircuitDialogVars;

class Circuit : public Part {
public:
    // ICalcMethodHeating_ID: the demand is typed per area, or in total.
    static constexpr int METHOD_PER_AREA = 1;
    static constexpr int METHOD_TOTAL = 2;

    Circuit(const char* id, C_BLDll2* owner);
    ~Circuit() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    // Rounds of choice checks against the lists of the current product key;
    // a round that replaces a choice starts the next with the rebuilt key,
    // one that passes completes the circuit. Whether an input, the name or
    // the product key changed.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override;
    std::string GetName() override;
    // Heat resistance, pre-checks, the heat calculation and the after-checks:
    // 0 calculated; 1 a pre-check or a result that is not finite added an
    // error (the results stay cleared); -1 an after-check warned, or the
    // calculation object or the floor-heating manifold was missing.
    int Calculate() override;
    // From VALUE_ROW on first the eight value rows, then the error items up
    // to the level; -1 for a NULL array, or from VALUE_ROW on without
    // project or manifold.
    int GetCalculationResults(CalculationResultItem** _Results, int flags, int options, int level) override;

    // R-value of the floor covering (m2K/W); 0 (with a warning) when it cannot
    // be had, -1.0 without a project. An inactive material is replaced by the
    // first active one.
    double GetHeatResistanceValue();
    // The nine results from the water temperatures to the volume become 0;
    // the heat resistance stays. 0.
    int ClearCalculationResults();
    // All ten results, the heat resistance too, become 0, as before the
    // first calculation: for a calculation of its manifold held back.
    void EmptyCalculationResults();
    // False, with a level-2 error of the text, for an unset value or, unless
    // allowed, one of 0 or less.
    bool CheckCalculationInput(double value, int textId, bool allowNonPositive);
    // 1 when an input the calculation needs is missing (level-2 errors), else
    // 0; length and name warnings do not count.
    int CalculateCheckBefore();
    // 0, or -1 when a result warning was added or project or manifold is missing.
    int CalculateCheckAfter();
    // Writes the inputs as the user's defaults, and the manifold's GUID when
    // there is one; -1 when the settings key cannot be opened.
    int SaveAsDefaultToRegistry();
    // Reads the block into the circuit, checks it, recalculates its manifold
    // and writes it back, as the flags ask. 1 when the check found an input
    // error in the circuit's own list, else 0; -1 (logged) for no block or a
    // missing choice list, the block written up to that list.
    int DialogVarUpdate(CircuitDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool recalc);

    // The host's id text of the circuit's pipe series; "0" when not found.
    std::string GetPlandorPipeSerieID();
    // The notes on the host's pipe series and size of the circuit's choice,
    // and on the size left out that the file gave it
    // (Project::HostNotesOnPipe).
    [[nodiscard]] std::vector<HostNoteUse> PipeNoteUses();
    // What the circuit's pipe choice takes now, as a row says it.
    [[nodiscard]] std::string TakenSizeText();
    // False when every coordinate of the position a save keeps is below 1e-7
    // in magnitude (Part::SavedPosition).
    bool IsPositionDefined() const;
    // The own control equipment, or for 0 the floor-heating manifold's; 0
    // for anything of 0 or less (an unset own value is not replaced).
    int GetControlEquipmentID();
    // A list sent back from the floor-covering dialog put the circuit from
    // the material it had onto now (NULL: left out). When that changed what
    // the circuit calculates with, its rows say so, with the material it
    // takes once it takes an active one, until the designer chooses its
    // floor covering; each text is logged as it is given.
    void FollowFloorCoveringSentBack(const FloorCoveringMaterial& had, const FloorCoveringMaterial* now);
    // The designer chose the circuit's floor covering: its note ends.
    void FloorCoveringChosen();

    // Pipe length in whole metres of a room of the area: the area inside the
    // distance from the walls covered at the pipe spacing, plus the way to the
    // manifold and back. 0 (with a warning) without a positive spacing.
    double CalculateCircuitLength(double area_m2);
    // Metres from the manifold's saved position to the circuit's; 0 without
    // a manifold or without a saved position of the circuit.
    double CalculateConnectionLength();
    // Demand per area of a total demand; 0 (with a warning) without a
    // positive area.
    double CalculateHeatingDemand_Wm2(double demand_W);
    double CalculateHeatingDemand_W(double demand_W_m2);

    // The completion steps of the check, usable by the dialogs too; each
    // keeps its field when an input it needs is not set, and makes it unset
    // (logged) when the area gives no finite number. Whether it gave one.
    // The length of pipes that are not drawn, from the area.
    bool CompleteCircuitLength();
    // The demand that the method does not take as input follows the other
    // (method 1 per area, 2 total; any other method leaves both).
    bool CompleteHeatingDemand();
    // Whether the length or the demand follows from the area, so that a
    // circuit without one cannot be calculated.
    bool NeedsArea() const;

private:
    int MemoryTestTagB;

public:
    char IName[128];
    double RHeatResistance_m2K_W;
    double RWaterTempIn_C;
    double RWaterTempOut_C;
    double RFloorTemp_C;
    double RWaterFlow_l_s;
    double RPressureDropCircuitAndValve_kPa;
    double RPressureDropCircuit_kPa;
    double RPressureDropMax_kPa;
    double RHeatingDemand_W;
    double RWaterVolyme_m3; // litres, whatever the name says
    char INote[1024];
    int IPipesDrawn_Flag; // nonzero: the length comes from the drawing
    double ILength_m;
    double IArea_m2;
    int IPipeSeries_ID;
    double IPipeOuterDiameter_mm;
    double PipeInnerDiameter_mm; // from the technical database; not stored
    int IInstallation_ID;
    double IDistanceFromWall_mm;
    double IPipeSpacing_mm;
    int IFloorMaterial_ID; // index in the project's floor covering materials
    double IRoomTemperature_C;
    double IHeatingDemandPerArea_W_m2;
    double IHeatingDemand_W;
    int ICalcMethodHeating_ID; // 1 per area, 2 total, 0 unset
    int IControlEquipment_ID;  // 0: the manifold's
    int CalcInstallationKind;  // derived at each calculation; not stored
    int ROrderNumberInManifold;
    double IPipesHeightLevel_mm;
    int IDraftingMode_Flag;
    std::string RoomID;
    std::string RoomBorders;
    std::string RoomPipeInputPoint;
    std::string RoomColdWallPoint;
    int IsCircuitValid; // 1 valid
    double ValveKv;     // 0: no valve pressure drop; not stored

protected:
    // Its pipe series, and the heating system of its manifold, whose
    // temperatures its checks and rows take.
    std::vector<std::string> NotesOnUsedHostRecords() override;
    // The eight value rows; -1 (logged) without project or manifold.
    int CollectValueRows(ResultRowCollection& rows) override;

private:
    int MemoryTestTagE;

    // The pipe series and diameter the file gave the circuit; none when it gave neither.
    std::optional<PipeChoice> LoadedPipe;
    // Why the circuit's floor covering is not the one the designer chose,
    // while its note stands (empty: no note), and the note as last given.
    std::string FloorCoveringCause;
    std::string FloorCoveringNote;

    // Starts the floor covering's note of the cause (RenewFloorCoveringNote).
    void NoteFloorCoveringChange(const std::string& cause);
    // The note of the cause with the material the circuit takes now, once
    // that is an active one (until then the note waits for the check that
    // gives it one); logged when its text changes.
    void RenewFloorCoveringNote();

    // The name of the host's pipe series of the choice; none (logged) without a list.
    std::optional<std::string> PlandorPipeSerieName();
    // How a round of the check ended: it passed every check, it replaced a
    // choice (the next round starts with the rebuilt key), or a list was missing.
    CheckPass CheckRound(int flags, int options, bool addMessages, bool& changed, bool& structural);
    // The round's choices in order, each followed by the steps that come
    // after it; Done when every choice is offered.
    CheckPass CheckChoicesOfRound(bool& changed, bool& structural);
    // A replaced choice sets the flag and repeats; a missing list fails.
    static CheckPass EndOfRound(ChoiceCheck result, bool& flag);
    // The numbers held to their edit-field limits; whether one changed. The
    // fields reported as input errors (addMessages) are added to outOfRange.
    bool CheckRanges(bool addMessages, std::vector<const double*>& outOfRange);
    // Stores a completed value, or unset for one that is not finite; whether
    // it was finite.
    bool StoreCompleted(double* field, double value, const char* name);
    // Completes the length and the demand; whether either gave no number on
    // account of the area, not of another input of it out of range (which
    // has an error of its own).
    [[nodiscard]] bool CompletionFailsOnArea(const std::vector<const double*>& outOfRange);
    // The input error of an area that is negative, or that the completion
    // can make no number of.
    void ReportAreaOutOfRange();
    void CompleteOrderNumberAndName(bool& changed, bool& structural);
    void LoadOwnAttributes(ticpp::Element* xmlel);
    // The attributes before the floor covering.
    std::vector<XmlField> InputAndResultFields();
    void AddFloorCovering(const FloorCoveringMaterial& material);
    void SaveOwnAttributes(ticpp::Element* xmlel);
    // The project and the manifold above; false, logged under the operation,
    // when either is missing.
    bool FindProjectAndManifold(const char* operation, Project*& project, Manifold*& manifold);
    void CheckLengthForPipeSize();
    void CheckDuplicateName();
    // False, with an error, unless the manifold's water temperature
    // difference is a number above 0.
    bool CheckWaterTemperatureDifference();
    // Runs the formulas and stores the results; false, with an error and the
    // results left cleared, when one of them is not finite.
    bool StoreCalculatedValues(CircuitCalculationI& calculation, double waterTemperatureDifference_K);
};
