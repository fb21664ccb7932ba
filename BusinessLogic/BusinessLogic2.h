#pragma once
// The one implementation of the exported interface: owns the databases, the
// rule table, the open project and the part factory.
#include "BomRecord.h"
#include "BusinessLogic.h"
#include "Converter.h"
#include "PartFactory.h"

#include <string>
#include <vector>

class Project;

class C_BLDll2 : public C_BLDll {
public:
    C_BLDll2(int, char*);
    ~C_BLDll2() override;

    int Initialize() override;
    int GetTextDbHandle() override;
    const char* GetProgramFilePath() override;
    const char* GetProgramTitle() override;
    int NoOp() override;
    int LoadProject(char* _FileName) override;
    int SaveProject(char* _FileName) override;
    int SaveProjectSettings() override;
    int FreeResults(CalculationResultItem** p) override;
    int FreeArray(void** p) override;
    int FreeTreeItems(TreeItem** p) override;
    int FreeComboListData(ComboListItem** list) override;
    std::string GetCurrentID() override;
    std::string GetClassType(const char* id) override;
    int UpdateAndCalculateManifold(const char* id, CalculationResultItem** results) override;
    int UpdateAndCalculateAllManifolds(CalculationResultItem** results) override;
    int SaveAsDefaultToRegistry(const char* id) override;
    int CreateBillOfMaterials() override;
    void WriteBomLinesForQuantity(std::string& bom, const char* keys, double quantity) override;
    int DialogVarUpdate(ManifoldFloorDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                        bool calculate) override;
    int DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                        bool calculate) override;
    int DialogVarUpdate(CircuitDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate) override;
    int DialogVarUpdate(ThermostatDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                        bool calculate) override;
    int DialogVarUpdate(ProjectDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate) override;
    int FloorCoveringMaterialDialogVarUpdate(FloorCoveringMaterialDialogVars* dlg, bool, bool, bool, bool) override;
    int DrawingConfigurationDialogVarUpdate(DrawingConfigurationDialogVars* dlg, bool, bool, bool, bool) override;
    int EditFloorCoveringMaterialDialogVarUpdate(EditFloorCoveringMaterialDialogVars* dlg, bool, bool, bool,
                                                 bool) override;
    int DeleteFloorCoveringMaterial(int index) override;

    int GetTechDbHandle();
    int CreateProject();
    int DisposeProject();
    ::Project* GetOpenProject() const { return Project; }

    // Placement vectors as blank-separated texts of "%.20f" numbers.
    std::string DoubleArrayToString(const double* v, int n);
    int StringToDoubleArray(const char* text, double* v, int n);
    static std::vector<std::string> Tokenize(const std::string& text, const std::string& separators);

    char ProgramFilePath[260];
    char ProgramTitle[260];
    char ProgramDirectory[260];
    std::vector<TBOM> BomRecords;
    ::Project* Project;
    int hTechDb;
    int hTextDb;
    CPartFactory PartFactory;
    BL_Converter Converter;

private:
    void OpenTextDatabase();
    void OpenTechnicalDatabase();
};
