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
