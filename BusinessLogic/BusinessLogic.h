/*
 * Declares the abstract class that the shared library exports and that the user interface holds.
 * Create builds the derived C_BLDll2 object and Dispose deletes it; outside code never constructs
 * or destroys the class directly. The operations are called through their virtual slots, so the
 * order of declaration is part of the contract. Inserting, removing or reordering a virtual
 * function moves every later slot.
 */
#pragma once
// The exported interface of the engine. The user interface calls its virtual
// operations by position: their order is fixed.
#include <string>

struct CalculationResultItem;
struct TreeItem;
struct ComboListItem;
struct ManifoldFloorDialogVars;
struct ManifoldTapDialogVars;
struct CircuitDialogVars;
struct ThermostatDialogVars;
struct ProjectDialogVars;
struct FloorCoveringMaterialDialogVars;
struct DrawingConfigurationDialogVars;
struct EditFloorCoveringMaterialDialogVars;

// The default visibility exports the class from the shared library.
class __attribute__((visibility("default"))) C_BLDll {
protected:
    // The protected constructor and destructor let only derived classes construct it, and let
    // Dispose, as a member, delete it.
    C_BLDll() {}
    // First in the fixed order; callers release the object only through Dispose.
    virtual ~C_BLDll() {}

public:
    // A new interface object, or NULL when memory runs out. A failed
    // database open throws its text (const char*) to the caller.
    static C_BLDll* Create(int, char*);
    static int Dispose(C_BLDll* p);

    C_BLDll(const C_BLDll&) {}
    C_BLDll& operator=(const C_BLDll&) { return *this; }

    // In the derived class, this only sets the converter's owner and returns 0.
    virtual int Initialize() = 0;
    virtual int GetTextDbHandle() = 0;
    virtual const char* GetProgramFilePath() = 0;
    virtual const char* GetProgramTitle() = 0;
    virtual int NoOp() = 0;
    virtual int LoadProject(char* _FileName) = 0;
    virtual int SaveProject(char* _FileName) = 0;
    virtual int SaveProjectSettings() = 0;
    // Each Free operation takes the caller's pointer by address, so that it can set the pointer to
    // null after releasing.
    virtual int FreeResults(CalculationResultItem** p) = 0;
    virtual int FreeArray(void** p) = 0;
    virtual int FreeTreeItems(TreeItem** p) = 0;
    virtual int FreeComboListData(ComboListItem** list) = 0;
    virtual std::string GetCurrentID() = 0;
    virtual std::string GetClassType(const char* id) = 0;
    virtual int UpdateAndCalculateManifold(const char* id, CalculationResultItem** results) = 0;
    virtual int UpdateAndCalculateAllManifolds(CalculationResultItem** results) = 0;
    virtual int SaveAsDefaultToRegistry(const char* id) = 0;
    virtual int CreateBillOfMaterials() = 0;
    virtual void WriteBomLinesForQuantity(std::string& bom, const char* keys, double quantity) = 0;
    // Each overload takes its own slot, in the order of declaration, like any other virtual
    // function.
    virtual int DialogVarUpdate(ManifoldFloorDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                bool calculate) = 0;
    virtual int DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                bool calculate) = 0;
    virtual int DialogVarUpdate(CircuitDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                bool calculate) = 0;
    virtual int DialogVarUpdate(ThermostatDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                bool calculate) = 0;
    virtual int DialogVarUpdate(ProjectDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                                bool calculate) = 0;
    virtual int FloorCoveringMaterialDialogVarUpdate(FloorCoveringMaterialDialogVars* dlg, bool, bool, bool,
                                                     bool) = 0;
    virtual int DrawingConfigurationDialogVarUpdate(DrawingConfigurationDialogVars* dlg, bool, bool, bool,
                                                    bool) = 0;
    virtual int EditFloorCoveringMaterialDialogVarUpdate(EditFloorCoveringMaterialDialogVars* dlg, bool, bool,
                                                         bool, bool) = 0;
    virtual int DeleteFloorCoveringMaterial(int index) = 0;
};
