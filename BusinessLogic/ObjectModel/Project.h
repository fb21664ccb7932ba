#pragma once
// Root part of a design: the host's records, the drawing configuration,
// display settings and floor covering materials.
#include "ObjectModel/FloorCoveringMaterial.h"
#include "ObjectModel/FreeNumbers.h"
#include "ObjectModel/HostRecords.h"
#include "ObjectModel/Part.h"

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Manifold;
class Thermostat;
struct TreeItem;

// The project's dialog block: only its leading id is read.
#pragma pack(push, 1)
struct ProjectDialogVars {
    char PartID[32];
};
#pragma pack(pop)
static_assert(sizeof(ProjectDialogVars) == 32, "ProjectDialogVars layout");

class Project : public Part {
public:
    Project(const char* id, C_BLDll2* owner);
    ~Project() override;

    int Load(ticpp::Element* xmlel) override;
    // Both checks of the project (its own, and Part's frame that a load
    // runs) number and name its manifolds from one index.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    bool CheckAndUpdateAll() override;
    // fromDialog rebuilds the list from the items (up to the first empty
    // name); toDialog replaces *items by the list. 0; 1 when the rebuild
    // refused an item (each refused number is an input error of the
    // project's own list, which the rebuild clears first); -1 for a NULL
    // items or an array that cannot be allocated.
    virtual int DialogVarUpdateFloorCoveringMaterials(FloorCoveringMaterialItem** items, int, bool fromDialog,
                                                      bool toDialog, bool);

    int DialogVarUpdate(ProjectDialogVars* dlg, bool, bool, bool, bool);
    void GetManifolds(std::vector<Manifold*>& out, bool clear);
    void GetThermostats(std::vector<Thermostat*>& out, bool clear);
    int GetManifoldCount();
    int GetNumberedManifoldCount();
    // The number in the project for a manifold without one: the count of
    // the numbered manifolds plus 1. REQUIRES: the manifold stores it at
    // once; while the project's check runs, a manifold child then counts as
    // numbered.
    [[nodiscard]] int TakeManifoldNumber(const Manifold& manifold);
    // The name for a manifold without one: the smallest number from the
    // count of manifolds up that no manifold carries as its name, printed
    // with "%d". REQUIRES: the manifold stores it at once; while the
    // project's check runs, the name of a manifold child then counts as
    // taken.
    [[nodiscard]] std::string TakeManifoldName(const Manifold& manifold);
    // The project's child of the id (the first, as FindDbObject without
    // descending) when it is a manifold; NULL otherwise.
    [[nodiscard]] Manifold* FindManifold(const char* id);
    // Whether a manifold child of the project other than this one, and of
    // its class, carries its name.
    [[nodiscard]] bool IsManifoldNameShared(Manifold& manifold);
    // While one lives, the manifolds' checks and calculations ask one index
    // of the project's manifolds for numbers, free names and shared names,
    // built once, rather than every manifold again, and find them by id:
    // for a run over all of them. REQUIRES: nothing but those checks numbers
    // or names a manifold child, or adds or removes one, while it lives.
    class ManifoldIndexScope;
    // REQUIRES: called by the project's load for each part below it, in
    // file order, once the part's id is final. The first part whose element
    // has the id the file names as current becomes the current part under
    // the id it ended with.
    void NoteLoadedPart(const std::string& idInFile, const DbObject& part);
    // The supply, and the return, temperature of the first heating system
    // of the id: none where the host's is missing or cannot be read, or
    // (logged) where no system has the id. Every number the file gives is a
    // temperature known, -1e9 too.
    [[nodiscard]] std::optional<double> GetPlandor_WaterTemperatureIn_C(int systemId);
    [[nodiscard]] std::optional<double> GetPlandor_WaterTemperatureOut_C(int systemId);

    // The host records with a note (what the load could not read of them)
    // that a part's choices use, for its result rows; ProjectHostNotes.cpp.
    //
    // A choice of the host system of the kind: the note on the system of
    // the id current; and when the choice the file gave (loaded) is no
    // system kept, the system left out that had that ID, or, none having
    // it, those left out whose ID is not known, as changed.
    [[nodiscard]] std::vector<HostNoteUse> HostNotesOnSystem(HostRecordKind kind, int current,
                                                             std::optional<int> loaded) const;
    // A choice of the pipe series of the name and a diameter of it: the
    // notes on the series and on the size kept that the diameter current
    // chooses; and when no size kept has the diameter the file gave
    // (loaded, in the same series), the first size left out that had it,
    // or, none having it, those left out whose Dout is not known, as changed.
    [[nodiscard]] std::vector<HostNoteUse> HostNotesOnPipe(const std::string& serie, double current,
                                                           std::optional<double> loaded) const;
    // What a choice takes, as a row says it in the texts of hTextDb: "system
    // 2 'Floor heating 35/28'" or "no system"; the size's name, "'12x1.5'",
    // or "no size".
    [[nodiscard]] std::string TakenSystemText(int hTextDb, HostRecordKind kind, int id) const;
    [[nodiscard]] std::string TakenSizeText(int hTextDb, const std::optional<std::string>& serie,
                                            double diameter) const;
    std::string GetCurrentID();

    // Each floor-heating manifold followed by its circuits, then an all-zero
    // end item, into *items (MT_Alloc; released through FreeTreeItems). 0, or
    // -1 when memory runs out (*items released and NULL). Without
    // floor-heating manifolds *items stays as it was.
    int FillTreeItems(TreeItem** items);
    // Appends the title, the header and the package lines of the accessory
    // quantities summed by code; 0.
    int CreateBillOfMaterials(std::string& text);

    // Floor covering materials, addressed by their index in the list.
    int AddFloorCoveringMaterial(const FloorCoveringMaterial& m);
    int GetFloorCoveringMaterials(std::vector<FloorCoveringMaterial>& out, bool clear);
    int SetFloorCoveringMaterial(int index, const FloorCoveringMaterial& m);
    // Removes the material; the circuits' material indices follow the list.
    int DeleteFloorCoveringMaterial(int index);
    bool GetFloorCoveringMaterial(int index, FloorCoveringMaterial* out);

    // Settings and materials kept in the registry.
    int LoadProjectSettings();
    int LoadFloorCoverialsFromDatabase();
    int SaveProjectSettings();

private:
    int MemoryTestTagB;

public:
    int SettingsVersion;
    char ICurrent_id[128];
    int IDrawingConfiguration_ID;
    int IDrawingConfigurationResult;
    bool DataCircle_ManifoldAndCircuitNumber;
    bool DataCircle_CircuitLength;
    bool DataCircle_HeatingEffect;
    std::vector<FloorCoveringMaterial> FloorCoveringMaterials;
    std::vector<PipeSerie> PipeSeries;
    std::vector<PlandorHeatingSystem> HeatingSystems;
    std::vector<PlandorWaterSystem> WaterSystems;

private:
    int MemoryTestTagE;

    HostRecordNotes HostNotes;

    // What a check of the project keeps of its manifold children.
    struct ManifoldIndex {
        int numbered;
        FreeNumbers<std::string> names; // from the count of manifolds up
        // How many of each class carry each name.
        std::unordered_map<std::type_index, std::unordered_map<std::string, int>> named;
        std::unordered_map<std::string, DbObject*> children; // by id, the first of each
    };
    CheckIndex<ManifoldIndex> ManifoldCheckIndex;

    // While a load runs: the current id as the file has it, and the id its
    // part ended with once one was met.
    std::optional<std::string> CurrentIdInFile;
    std::optional<std::string> LoadedCurrentId;

    ManifoldIndex IndexManifolds();
    std::vector<XmlField> OwnFields();
    int LoadOwnAttributes(ticpp::Element* xmlel);
    void SaveAttributesBeforeChildren(ticpp::Element* xmlel) override;
    // After the material at deletedIndex left the list: every circuit's
    // material index above it moves down by one, so each circuit keeps its
    // material, and a circuit that held the deleted one falls back to the
    // default material.
    void RenumberCircuitFloorMaterials(int deletedIndex);
    // After the list was rebuilt: each circuit follows its material to the
    // index moved gives it (moved holds one per material before); one whose
    // material is gone (moved -1) falls back as after a delete. Indices
    // outside moved stay as they are. Each circuit is told what its material
    // was before and became (Circuit::FollowFloorCoveringSentBack).
    void FollowCircuitFloorMaterials(const std::vector<FloorCoveringMaterial>& before, const std::vector<int>& moved);
    // Every circuit's material index becomes newIndex of it.
    void RemapCircuitFloorMaterials(const std::function<int(int)>& newIndex);
    // The list from the dialog's items, each circuit on the item its material
    // became (ShownFloorCoveringMaterials); a refused item is reported and
    // its material stays as it was. Whether every item was taken.
    bool RebuildFloorCoveringMaterials(FloorCoveringMaterialItem* items);
    // m merged into the material at index named (as AddFloorCoveringMaterial
    // merges a name), or appended when named is -1; the index it is at.
    int PutFloorCoveringMaterial(int named, const FloorCoveringMaterial& m);
    // An input error for a name that is empty once written, and for each
    // number of the item that a material refuses.
    void ReportRefusedMaterial(const FloorCoveringMaterialItem& item, const FloorCoveringMaterialNumbers& typed);
};

class Project::ManifoldIndexScope {
public:
    explicit ManifoldIndexScope(Project& project) : Opened(project.ManifoldCheckIndex) {}

private:
    CheckIndex<ManifoldIndex>::Scope Opened;
};
