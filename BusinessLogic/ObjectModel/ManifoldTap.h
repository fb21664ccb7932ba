#pragma once
// A tap-water manifold: a cold side, a hot side or both (IManifoldType_ID
// 1, 2, 3), each with its pipe series and size, outlet counts down and up,
// valve type, main pipe position and level.
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/Manifold.h"

#include <optional>
#include <string>
#include <vector>

struct ManifoldTapDialogVars;

class Manifold_Tap : public Manifold {
public:
    // Side numbers of the per-side operations.
    static constexpr int SIDE_COLD = 1;
    static constexpr int SIDE_HOT = 2;
    // Manifold types.
    static constexpr int TYPE_COLD = 1;
    static constexpr int TYPE_HOT = 2;
    static constexpr int TYPE_COLD_AND_HOT = 3;
    // Kinds of a side key (its field 9): the main pipe, the outlets.
    static constexpr int KIND_MAIN_PIPE = 1;
    static constexpr int KIND_OUTLETS = 2;
    // The most pipes any pipe-count list offers in one direction.
    static constexpr int MAX_PIPES_PER_DIRECTION = 12;
    // Whether the side (SIDE_COLD or SIDE_HOT) has more pipes in one
    // direction than that, which only a check that cannot run leaves
    // standing: the check reports it as an error, and the geometry leaves the
    // side out of the file.
    bool HasTooManyPipes(int side) const;

    Manifold_Tap(const char* id, C_BLDll2* owner);
    ~Manifold_Tap() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    // Passes over the fifteen choices against the lists of the current keys
    // until all are offered, then the reference level, levels, name and
    // limits; the other levels are derived when nothing changed. Whether a
    // field changed; false when a list is missing or the passes run out.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override;
    // Only warns of another tap-water manifold of the same name; 0.
    int Calculate() override;
    // A manifold with both sides lists the optional accessories of both side
    // keys, each accessory code once.
    void GetBomItems(std::vector<BomItem>& out) override;
    int SaveAsDefaultToRegistry() override;
    int UpdateLevelAttributes() override;
    // Reads the block into the manifold, checks and calculates it, and writes
    // it back with fresh lists, states, accessory lines and results. 1 when
    // the check found an input error, else 0; -1 (logged) for no block or a
    // list that cannot be built, the fields after that list not written.
    int DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate);
    // Type 1 writes the cold side, 2 the hot side, 3 both.
    int SaveGeometry(ticpp::Element* xmlel) override;
    // "30" writes the cold side, any other text the hot side. -1, with
    // nothing appended, when the side's main pipe has not exactly one size
    // or the side more pipes in one direction than any list offers.
    int SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype) override;
    double GetCabinetXCoordinate() override;
    // The bar of a side (1 cold, any other hot): both ends and a spacing
    // between each two pipes down, at least 200. Up pipes stand beside
    // down pipes and add nothing.
    using Manifold::CalculateManifoldLength;
    double CalculateManifoldLength(int side);
    // The x of the hot side's origin, key being its outlet key: beside the
    // cold side when their main pipes leave at opposite ends, else 0.
    double GetHotManifoldXCoordinate(const char* key);

    // The key of one side: side 1 the cold side, any other the hot side;
    // kind KIND_MAIN_PIPE or KIND_OUTLETS.
    std::string GetSideProductKey(int side, int kind);
    // The id text of the project's host pipe series chosen for a side (2 the
    // hot side, any other the cold side); "0" when there is none. The text
    // is not read.
    std::string GetPlandorPipeSerieID_Circuit(const char* text, int side);

    // The pipe counts a side may take, by the cabinet type (and for the
    // upward counts the same side's count down). A new list that belongs to
    // the caller; NULL (logged) for a cabinet type outside 0 to 7.
    ComboListItem* GetNumberOfPipesCombo_Cold_Down();
    ComboListItem* GetNumberOfPipesCombo_Cold_Up();
    ComboListItem* GetNumberOfPipesCombo_Hot_Down();
    ComboListItem* GetNumberOfPipesCombo_Hot_Up();

private:
    int MemoryTestTagB;

public:
    std::string Cold_ID; // the host's ids of the sides, carried through the file only
    std::string Hot_ID;
    int IPipeSeries_Cold_ID;
    int IPipeSeries_Hot_ID;
    double IPipeOuterDiameter_Cold_mm;
    double IPipeOuterDiameter_Hot_mm;
    int INumberOfPipes_Cold_Down;
    int INumberOfPipes_Cold_Up;
    int INumberOfPipes_Hot_Down;
    int INumberOfPipes_Hot_Up;
    int IMainPipePosition_Cold_ID; // 1 left, 2 right
    int IMainPipePosition_Hot_ID;
    double IColdManifoldLevel_mm;
    double IHotManifoldLevel_mm;
    int IValveType_Cold_ID;
    int IValveType_Hot_ID;
    int ISupplyAndReturnPipePosition_ID; // the cold side's for types 1 and 3, else the hot side's
    int IManifoldsInstalled_Flag;

protected:
    // Its water system, and the pipe series and sizes of the sides its type
    // has: each record once, with what the choices it changed take now.
    std::vector<std::string> NotesOnUsedHostRecords() override;

private:
    int MemoryTestTagE;

    // The pipe series and diameter the file gave each side.
    std::optional<PipeChoice> LoadedColdPipe;
    std::optional<PipeChoice> LoadedHotPipe;

    // The name of the host's pipe series chosen for the side; none (logged)
    // without a list.
    std::optional<std::string> PlandorPipeSerieName(int side);
    // What one side puts into a key.
    struct SideValues {
        int valveType;
        int mainPipePosition;
        double pipeDiameter;
        int pipesUp;
        int pipesDown;
    };
    SideValues ValuesOf(int side) const;
    // Whether the manifold's type has the side.
    bool HasSide(int side) const;
    // The error of each side the manifold has that HasTooManyPipes.
    void CheckPipeCounts();
    // OutletSpacing of the GMANIFOLD record of the current key, rounded; 0
    // when the key is empty or does not find exactly one record.
    int OutletSpacing();

    std::vector<XmlField> OwnFields();

    // The choice lists that the check and the dialog offer.
    enum class ChoiceList {
        WaterSystem,
        ManifoldType,
        CabinetType,
        PipeSeries,
        PipeOuterDiameter,
        PipesDown,
        PipesUp,
        ValveType,
        MainPipePosition,
    };
    // A new list for the manifold's values as they stand (side: SIDE_COLD or
    // SIDE_HOT for the lists of one side); NULL when it cannot be built.
    ComboListItem* BuildChoiceList(ChoiceList list, int side);
    // How the rows name a choice of the list (of the side, or 0 for the
    // manifold's) that the check replaced; label names it with its value.
    ChoiceNote ChoiceNoteOf(ChoiceList list, int side, int label);
    // The same of the side's pipe series or diameter (label tells which),
    // whose list is built by key.
    ChoiceNote SidePipeNote(int label, int side, const std::string& key);
    // The notes on the host's pipe series of the name and the side's size of it.
    std::vector<HostNoteUse> SidePipeNoteUses(int side, const std::string& serie);
    // One pass over the choices: InList when all are offered.
    ChoiceCheck CheckChoices();
    // The steps once every choice and the reference are set, before the
    // levels are checked and derived.
    bool CompletePass();
    bool MatchReferenceToCabinetAndType();
    ComboListItem* PipesDownCombo(int valveType, const char* operation);
    ComboListItem* PipesUpCombo(int pipesDown, const char* operation);
    // The "manifoldg" of one side into side; 0 or -1.
    int BuildSideGeometry(ticpp::Element& side, const char* systemtype, const GeometryLog& log);
};
