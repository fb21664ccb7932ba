#pragma once
// Common base of the floor-heating and the tap-water manifold: what both
// kinds share, their number in the project and the order of their circuits.
#include "ObjectModel/FreeNumbers.h"
#include "ObjectModel/GeometryRecords.h"
#include "ObjectModel/HostRecords.h"
#include "ObjectModel/InputCheck.h"
#include "ObjectModel/Part.h"

#include <functional>
#include <optional>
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
    // The circuits' checks within number their circuits from one index.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override = 0;
    std::string GetName() override;

    // What every command and dialog that calculates the manifold runs: the
    // check and update of the manifold and of every part below it with
    // messages, on error lists cleared first, then Calculate unless an input
    // error (level 1) stands in the manifold or below it; the error lists say
    // what held it back or stopped it. A calculation held back empties the
    // results it would renew (EmptyCalculationResults).
    void UpdateAndCalculate();
    // The results a calculation of the manifold renews, of the manifold and
    // the parts below it, as they are before their first calculation: for a
    // calculation held back, so that no result stands as if current. The
    // kind's own; a kind without results has none to empty.
    virtual void EmptyCalculationResults() {}

    // Writes the kind's inputs as the user's defaults; -1 when the settings
    // key cannot be opened.
    virtual int SaveAsDefaultToRegistry() = 0;
    // Derives the other levels from the one IHeighLevel_ID names; -1 for a
    // reference the kind does not know.
    virtual int UpdateLevelAttributes() = 0;

    // The geometry the host draws, appended to the manifold's element after
    // everything its save wrote before.
    // One "manifoldg" for the side that systemtype names; 0, or -1 when the
    // side cannot be written, and then nothing of it is appended.
    virtual int SaveOneManifoldGeometry(ticpp::Element* xmlel, const char* systemtype) = 0;
    // Every side of the kind, then "cabinetg" when the manifold has a
    // cabinet. The status of the last side written; -1 without an element
    // or when the kind writes no side.
    virtual int SaveGeometry(ticpp::Element* xmlel) = 0;
    // The x of the cabinet's centre relative to the manifold.
    virtual double GetCabinetXCoordinate();
    // The bar: both ends and one outlet spacing for each outlet, of which
    // there are as many as the circuits or the largest circuit order number,
    // whichever is more; at least 250.
    virtual double CalculateManifoldLength();

    // The direct circuit children by their order number in the manifold;
    // circuits of equal numbers keep their child order.
    void GetCircuits(std::vector<Circuit*>& out, bool clear);
    static bool CompareCircuitOrder(const Circuit* a, const Circuit* b);
    // The smallest number of 1 or more that no circuit carries.
    int GetNextFreeCircuitOrderNumber();
    // The same number, for a circuit without one. REQUIRES: the circuit
    // stores it at once; while the manifold's check runs, a circuit child of
    // the manifold then counts as carrying it.
    [[nodiscard]] int TakeFreeCircuitOrderNumber(const Circuit& circuit);
    // 0 without circuits or when none is numbered.
    int GetMaxCircuitOrderNumber();
    bool HasDrawnCircuits();
    // False when every coordinate of the position a save keeps is below 1e-7
    // in magnitude (Part::SavedPosition).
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
    // ISystem_ID of a manifold that has not chosen a host system.
    static constexpr int UNSET_SYSTEM = 0;
    // Main pipe position id: the pipes leave the bar on the left.
    static constexpr int PIPE_POSITION_LEFT = 1;
    // The text id of the warning that another manifold has the same name.
    static constexpr int TEXT_SAME_NAME = 10211;

protected:
    // The notes on the host system of the kind that the manifold chose, and
    // on the one left out that the file gave it (Project::HostNotesOnSystem).
    [[nodiscard]] std::vector<HostNoteUse> SystemNoteUses(HostRecordKind kind);
    // What the system choice takes now, as a row says it.
    [[nodiscard]] std::string TakenSystemText(HostRecordKind kind);
    // Names of the four levels in the order upper manifold, lower manifold,
    // cabinet bottom, cabinet top.
    struct LevelNames {
        const char* upper;
        const char* lower;
        const char* bottom;
        const char* top;
    };
    // The reference levels of a kind: its ids of the upper and the lower
    // manifold level (the cabinet's are shared), and the reference an unset
    // or unknown one takes: the user's registry value of registryName when
    // the kind knows it, else dflt.
    struct LevelReferences {
        int upper;
        int lower;
        const char* registryName;
        int dflt;
    };
    // Unset levels take the user's registry defaults stored under the names.
    // Whether some level was unset.
    bool FillUnsetLevels(double* upper, double* lower, const LevelNames& registryNames);
    // The given level (the one IHeighLevel_ID names; REQUIRES: a reference
    // the kind knows) against its edit field, reported with addMessages,
    // else replaced; then, unless it is reported or unset, the other levels
    // derived from it and, with addMessages, reported when outside their edit
    // fields, never replaced. Labels 10154 to 10157 in the order of
    // LevelNames. Whether the given level was replaced: derived levels are
    // no input of their own.
    bool CheckAndDeriveLevels(const LevelReferences& references, double* upper, double* lower,
                              const LevelNames& editFields, bool addMessages);
    // How the rows name the host system of the kind that the check
    // replaced, unless the notes on the host's records say it.
    [[nodiscard]] ChoiceNote SystemChoiceNote(HostRecordKind kind);
    // The given level (IHeighLevel_ID) the check changed from before, named
    // in the rows as not offered, unless it was never set (0); with its
    // level's name where it is one of this manifold's levels (ownLevel).
    void NoteReplacedReference(int before, bool ownLevel);
    // An unnamed manifold of a project takes a name that no other manifold
    // of it carries, from the project's count of manifolds up. Whether it did.
    bool CompleteName();
    // The passes of a manifold kind's check: the base check, then the kind's
    // choices, until none is replaced and the reference level is one the kind
    // knows (an unset or unknown one takes the default of references).
    // Sets *changed when something changed; false when a list is missing or
    // the passes do not end (logged under the caller's file, line, operation).
    bool RunChoicePasses(const char* file, int line, const char* operation, int flags, int options,
                         bool addMessages, const std::function<ChoiceCheck()>& choices,
                         const LevelReferences& references, bool* changed);

    // The side texts of the "systemtype" attribute.
    static constexpr const char* SYSTEM_FLOOR_SUPPLY = "20";
    static constexpr const char* SYSTEM_FLOOR_RETURN = "21";
    static constexpr const char* SYSTEM_TAP_COLD = "30";
    static constexpr const char* SYSTEM_TAP_HOT = "31";

    // Where a geometry message is logged: the caller's file, line and operation.
    struct GeometryLog {
        const char* file;
        int line;
        const char* operation;
    };

    // The geometry steps that both kinds share.
    //
    // The one record of its kind (GMANIFOLD, GMAINVALVE, GMINORVALVE or
    // GCABINET) that the technical database holds for key in class "clA",
    // its texts right-trimmed. Any other number of items logs the warning
    // "ASSERT(nitems==1) <kind> missing for <named>" under log (named is key
    // when NULL) and gives a record of zeros; the caller goes on with it.
    template <class Record>
    Record ReadGeometryRecord(const char* key, const GeometryLog& log, const char* named = nullptr) const;
    // A number of the geometry as the host reads it: rounded half up and
    // printed without decimals by the converter; empty for an unset value
    // (NULLDOUBLE or -9999); a value that rounds to zero is "0", never "-0".
    std::string WholeNumberText(double value) const;
    // "%.0f %.0f %.0f" in the C locale, a zero never printed as "-0".
    static std::string CoordinateText(double x, double y, double z);
    // Runs build on a detached "manifoldg" and appends that to xmlel only
    // when build returns 0, so a side that fails leaves nothing behind. A
    // NULL xmlel ("(xmlel==NULL) ") and an XML failure (its text) are logged
    // as errors under log; the result is build's, or -1.
    int AppendManifoldGeometry(ticpp::Element* xmlel, const GeometryLog& log,
                               const std::function<int(ticpp::Element& side)>& build);
    // The attributes of a "manifoldg" in their order: systemtype, position,
    // normal "0 0 1", direction "1 0 0" (forward) or "-1 0 0", shape.
    static void SetManifoldGeometryHead(ticpp::Element& side, const char* systemtype, const std::string& position,
                                        bool forward, const std::string& shape);
    // The start of a shape text: "710 ", then the whole-number texts of
    // length, ManifoldDepth, outlets, EndLength and OutletSpacing, then "1 "
    // for main pipe position 1 (else "2 "), then "0 "; every item ends in a blank.
    std::string ShapeTextHead(double length, const GMANIFOLD& bar, int outlets, bool positionOne) const;
    // The attributes of a "pipeg": serieid, shapeid "0", diameter, length_str.
    void SetOutletPipe(ticpp::Element& pipe, const std::string& serieId, double diameter, double lengthStr) const;
    // Appends a "mainpipeg" to side: the host pipe series of pipeKey, the
    // outer diameter of pipeKey's TPIPEDIM item (looked up by key alone), the
    // straight and angled lengths of the supply or the return fields of
    // valves, and with withValve the main "valveg" from the same fields.
    // -1, with nothing appended, when the key has no TPIPEDIM item or more
    // than one: the error "TPIPEDIM missing for <named>" or "Too many
    // TPIPEDIM items for <named>" under log.
    int AppendMainPipe(ticpp::Element& side, const char* pipeKey, const char* named, const GMAINVALVE& valves,
                       bool supplyFields, bool withValve, const GeometryLog& log);
    // SaveGeometry of either kind: the sides in the order given, each
    // through SaveOneManifoldGeometry, then "cabinetg" unless the cabinet
    // type is 0, its centre LowerDrop / 2 above the manifold with cabinetUp,
    // else below.
    int SaveGeometrySides(ticpp::Element* xmlel, const GeometryLog& log, const std::vector<const char*>& sides,
                          bool cabinetUp);
    // Derives the other levels from the one IHeighLevel_ID names (upperId
    // and lowerId: the kind's ids of its upper and lower manifold) with the
    // sizes of the GMANIFOLD and GCABINET records of the key; without a
    // cabinet the cabinet levels end as 0. 0, or -1 (logged under log,
    // nothing changed) for an id the kind does not know.
    int DeriveLevels(int upperId, int lowerId, double* upper, double* lower, const GeometryLog& log);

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

    CheckIndex<FreeNumbers<int>> FreeCircuitNumbers;
    // The host system the file gave the manifold; none when it gave none.
    std::optional<int> LoadedSystemID;

    std::vector<XmlField> OwnFields();
    // The order numbers of the circuit children, free from 1 up.
    FreeNumbers<int> IndexCircuitNumbers();
    void LoadOwnAttributes(ticpp::Element* xmlel);
    void AppendCabinetGeometry(ticpp::Element* xmlel, const GMANIFOLD& bar, const GCABINET& cabinet, bool cabinetUp);
};
