#pragma once
// Common base of the floor-heating and the tap-water manifold: what both
// kinds share, their number in the project and the order of their circuits.
#include "ObjectModel/Part.h"

#include <string>
#include <vector>

class Circuit;

class Manifold : public Part {
public:
    Manifold(const char* id, C_BLDll2* owner);
    ~Manifold() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    // The base check, then a number in the project for an unnumbered manifold.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override = 0;
    std::string GetName() override;

    // Writes the kind's inputs as the user's defaults; -1 when the settings
    // key cannot be opened.
    virtual int SaveAsDefaultToRegistry() = 0;
    // Derives the other levels from the one IHeighLevel_ID names; -1 for a
    // reference the kind does not know.
    virtual int UpdateLevelAttributes() = 0;

    // The direct circuit children by their order number in the manifold;
    // circuits of equal numbers keep their child order.
    void GetCircuits(std::vector<Circuit*>& out, bool clear);
    static bool CompareCircuitOrder(const Circuit* a, const Circuit* b);
    // The smallest number of 1 or more that no circuit carries.
    int GetNextFreeCircuitOrderNumber();
    // 0 without circuits or when none is numbered.
    int GetMaxCircuitOrderNumber();
    bool HasDrawnCircuits();
    // False when every coordinate of the position is below 1e-7 in magnitude.
    bool IsPositionDefined() const;
    // The id text of the project's host pipe series that the key's pipe
    // series of the technical database names; "0" when there is none.
    std::string GetPlandorPipeSerieID(const char* productKey);
    int GetManifoldTypeID() const { return IManifoldType_ID; }
    int GetSystemID() const { return ISystem_ID; }

    // Reference level ids (IHeighLevel_ID): which level is the given one.
    enum LevelReference {
        LEVEL_SUPPLY = 1,
        LEVEL_RETURN = 2,
        LEVEL_CABINET_BOTTOM = 3,
        LEVEL_CABINET_TOP = 4,
        LEVEL_COLD = 5,
        LEVEL_HOT = 6,
    };
    static constexpr int NO_CABINET = 0;

protected:
    // Names of the four levels in the order upper manifold, lower manifold,
    // cabinet bottom, cabinet top.
    struct LevelNames {
        const char* upper;
        const char* lower;
        const char* bottom;
        const char* top;
    };
    // Unset levels take the user's registry defaults stored under the names.
    // Whether some level was unset.
    bool FillUnsetLevels(double* upper, double* lower, const LevelNames& registryNames);
    // The four levels against their edit fields (labels 10154 to 10157):
    // reported with addMessages, else replaced. Whether a level was replaced.
    bool CheckLevelLimits(double* upper, double* lower, const LevelNames& editFields, bool addMessages);
    // A name that no other manifold of the project carries, from the
    // project's count of manifolds up.
    std::string FreeManifoldName(Project& project);

private:
    int MemoryTestTagB;

public:
    char IName[128];
    char INote[1024];
    int Locked; // never set by the system; neither loaded nor saved
    int IManifoldType_ID;
    int ICabinetType_ID; // 0: no cabinet
    int ISystem_ID;      // the host system's ID
    int IHeighLevel_ID;  // which level is given; 0 unset
    double ICabinetBottomLevel_mm;
    double ICabinetTopLevel_mm;
    int ROrderNumberInProject; // from 1; 0 or less: not numbered yet

private:
    int MemoryTestTagE;

    void LoadOwnAttributes(ticpp::Element* xmlel);
    void SaveOwnAttributes(ticpp::Element* xmlel);
};
