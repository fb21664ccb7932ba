#pragma once
// The one implementation of the exported interface: owns the databases, the
// rule table, the open project and the part factory.
#include "Bl/BomRecord.h"
#include "BusinessLogic.h"
#include "Bl/ComboListData.h"
#include "Bl/Converter.h"
#include "ObjectModel/PartFactory.h"

#include <string>
#include <utility>
#include <vector>

class Accessory;
class Project;
struct AccItem;
struct PlandorHeatingSystem;
struct PlandorWaterSystem;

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

    // The frame of the part dialogs: the part that the block's leading id
    // names anywhere in the project, of class PartClass, gets its error lists
    // and those below it cleared and then exchanges the block; asking to
    // check or to read the block does both. The exchange's result, or -1
    // (logged) for no block, no project or no such part.
    template <class PartClass, class Block>
    int PartDialogVarUpdate(Block* dlg, bool check, bool fromDialog, bool toDialog, bool calculate)
    {
        Part* part = FindDialogPart(dlg ? dlg->PartID : nullptr, sizeof(Block::PartID), IsPartOf<PartClass>);
        if (!part)
            return -1;
        const bool read = check || fromDialog;
        return static_cast<PartClass*>(part)->DialogVarUpdate(dlg, read, read, toDialog, calculate);
    }

    int GetTechDbHandle();
    int CreateProject();
    int DisposeProject();
    ::Project* GetOpenProject() const { return Project; }

    // Placement vectors as blank-separated texts of "%.20f" numbers.
    std::string DoubleArrayToString(const double* v, int n);
    int StringToDoubleArray(const char* text, double* v, int n);
    static std::vector<std::string> Tokenize(const std::string& text, const std::string& separators);

    // Choice lists: 0 or -1; a failed growth leaves the list as it was.
    int InsertComboListDataItem(ComboListItem** list, double value, int textId, const char* text);
    // The first item within CHOICE_TOLERANCE of the value, or NULL.
    static ComboListItem* FindComboListDataItem(ComboListItem** list, double value);
    // Clears trailing blanks, LF and CR of a fixed-width field (TrimFieldRight).
    static char* TrimRight(char* text, int width);
    int GetComboListDataFromPTech(ComboListItem** list, int techDb, const char* key, int attId);
    ComboListItem* GetManifoldTypeComboItems(const char* key);
    ComboListItem* GetCabinetTypeComboItems(const char* key);
    ComboListItem* GetValveTypeComboItems(const char* key);
    ComboListItem* GetPipePositionComboItems(const char* key);
    ComboListItem* GetPipeSpacingComboItems(const char* key);
    ComboListItem* GetControlEquipmentComboItems(const char* key);
    ComboListItem* GetRoomThermostatComboItems(const char* key);
    ComboListItem* GetInstallationComboItems(const char* key);

    // Pipe data of the technical database.
    int GetPipeSerieIDFromTechDbUsingUsercode(std::string name, const char* key);
    std::string GetPipeSerieNameFromTechDb(int serieId, const char* key);
    double GetPipeInnerDimFromTechDb(int serieId, double outer, const char* key);

    // Lists from the open project's records.
    ComboListItem* GetPipeSeriesComboItems(const char* key, std::vector<TPIPESERIES>* rejected);
    ComboListItem* GetPipeOuterDimensionComboItems(const char* key, int serieId,
                                                   std::vector<std::pair<double, double>>* rejected);
    ComboListItem* GetFloorCoveringMaterialComboItems();
    ComboListItem* GetHeatingSystemComboItems(const std::vector<PlandorHeatingSystem>& systems);
    ComboListItem* GetWaterSystemComboItems(const std::vector<PlandorWaterSystem>& systems);

    // The bill-of-materials table, read from the technical database by the
    // first request that finds it empty.
    std::vector<TBOM>* GetBomRecords();
    // Appends the rule records of a product key: those of its class whose key
    // matches it by segments, or for an accessory those keyed by its code.
    void FindBomRecords(const char* key, std::vector<TBOM>& out, bool clear);
    // Appends the accessories whose RID no record names; the number given.
    int GetAccessoriesWithoutBomRecord(const std::vector<Accessory*>& accessories, const std::vector<TBOM>& records,
                                       std::vector<Accessory*>& out);
    // Writes the RQuantity ("%f", cut to the field) of the accessory an item
    // names into each item whose quantity text is empty.
    void FillAccessoryQuantities(const std::vector<Accessory*>& accessories, AccItem** items);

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
    // The work of WriteBomLinesForQuantity within its guard: the package lines
    // of the keys for the quantity.
    void WriteBomLines(std::string& bom, const char* keys, double quantity);
    void OpenTextDatabase();
    void OpenTechnicalDatabase();
    ComboListItem* GetTechComboItems(const char* key, int attId);

    template <class PartClass>
    static bool IsPartOf(DbObject* object)
    {
        return dynamic_cast<PartClass*>(object) != nullptr;
    }
    // The part whose id the field holds (read within its width) when isClass
    // accepts it, with its error lists cleared; NULL (logged) when partId is
    // NULL, no project is open or no such part is found.
    Part* FindDialogPart(const char* partId, size_t width, bool (*isClass)(DbObject*));
    // Whether a project is open; logs "Project is NULL" under the caller's
    // file, line and operation when none is.
    bool HasOpenProject(const char* file, int line, const char* operation);
    // Whether a block is given and a project is open; logs "Wrong parameter"
    // or "Project is NULL" like HasOpenProject when not.
    bool HasBlockAndProject(const void* dlg, const char* file, int line, const char* operation);
};
